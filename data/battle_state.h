// The battle's state: every troop slot of both armies, the per-side state, the enemy commander's
// template and the damage popups. Global for the whole process; a battle's set-up rebuilds what
// it needs and the rest carries over from the battle before.
//
// Coordinates are in 1/1000 pixel: x 0..640000 across the field, y 0..300000 with 150000 on the
// centre line. The player (side 0) starts on the right and advances toward smaller x.
#pragma once

#include "data/battle_link.h"
#include "data/types.h"

const int FORMATION_COUNT = 21;        // FormationId 1..21; 0 is the empty entry
const int TACTIC_COUNT = 67;           // TacticId 1..67; 0 is the empty entry
const int COMMANDER_COUNT = 39;        // CommanderId 1..39
const int AI_BUDGET_CELLS = 63;        // gAiTacticUses is indexed by TacticId 0..62
const int POPUP_COUNT = 1000;
const int MILLI_FIELD_WIDTH = 640000;  // the enemy's formation is the player's mirrored in this

enum OrderState {
    ORDER_UNGUARDED = 0,
    ORDER_LIGHT_ATTACK = 2,
    ORDER_MEDIUM_ATTACK = 3,
    ORDER_STRONG_ATTACK = 4,
    ORDER_COMMANDER_CHARGE = 5,
    ORDER_LIGHT_DEFENCE = 40,
    ORDER_MEDIUM_DEFENCE = 50,
    ORDER_STRONG_DEFENCE = 60,
    ORDER_LAST_STAND = 90,
    ORDER_WITHDRAW = 100,
    ORDER_GLOW = 200   // added for the length of a recovery animation
};

enum Weather { WEATHER_NONE = 0, WEATHER_RAIN = 1, WEATHER_SNOW = 2 };

// What a troop's balloon shows (gTroopBalloon); balloon b is drawn from cell b - 1 of the sheet.
enum Balloon {
    BALLOON_NONE = 0,
    BALLOON_CHARGE = 1,
    BALLOON_ORDERS_BLOCKED = 2,
    BALLOON_COUNTDOWN_LONG = 3,    // more than 120 steps to go
    BALLOON_COUNTDOWN_MIDDLE = 4,  // more than 60
    BALLOON_COUNTDOWN_SHORT = 5,   // 60 or fewer
    BALLOON_ANGRY = 6,
    BALLOON_HEALING = 7,
    BALLOON_SHOCKED = 8,
    BALLOON_SPARKLE = 9,
    BALLOON_ARMED = 10             // carries explosives
};

// ---- Troop slots: [side][slot]; slots 0..N-1 ordinary troops, slot N the commander ------------

extern int gTroopType[2][MAX_TROOPS];
extern int gTroopX[2][MAX_TROOPS];
extern int gTroopY[2][MAX_TROOPS];              // -1000000 in an empty slot
extern int gTroopVelX[2][MAX_TROOPS];
extern int gTroopKnockback[2][MAX_TROOPS];
extern int gTroopHp[2][MAX_TROOPS];             // 0 or below: dead; 0 in an empty slot
extern int gTroopAttack[2][MAX_TROOPS];
extern int gTroopDefence[2][MAX_TROOPS];
extern int gTroopSpeed[2][MAX_TROOPS];
extern int gTroopStamina[2][MAX_TROOPS];
extern int gTroopHolding[2][MAX_TROOPS];
extern int gTroopMorale[2][MAX_TROOPS];         // 0..10000
extern int gTroopMoraleRate[2][MAX_TROOPS];
extern int gTroopFatigue[2][MAX_TROOPS];
extern int gTroopOrderState[2][MAX_TROOPS];     // OrderState
extern int gTroopRow[2][MAX_TROOPS];            // 0 front row, 1 back row
extern int gTroopRowTemplate[2][MAX_TROOPS];    // the row as deployed
extern int gTroopFormationOffset[2][MAX_TROOPS];
extern int gTroopFacing[2][MAX_TROOPS];         // 1 faces smaller x, 0 larger x
extern int gTroopDeathTimer[2][MAX_TROOPS];     // 0 standing, 999 empty slot, 1000 left the field
extern int gTroopBrokeThrough[2][MAX_TROOPS];
extern int gTroopGone[2][MAX_TROOPS];
extern int gTroopCharging[2][MAX_TROOPS];
extern int gTroopDisorder[2][MAX_TROOPS];
extern int gTroopStun[2][MAX_TROOPS];
extern int gTroopExplosive[2][MAX_TROOPS];
extern int gTroopJump[2][MAX_TROOPS];           // lift in 1/10 pixel
extern int gTroopGlow[2][MAX_TROOPS];           // 0..255
extern int gTroopBalloon[2][MAX_TROOPS];        // Balloon
extern int gTroopRadius[2][MAX_TROOPS];         // body half-width
extern int gTroopMoveFrom[2][MAX_TROOPS];
extern int gTroopMoveTo[2][MAX_TROOPS];
extern int gTroopAnimCounter[2][MAX_TROOPS];
extern int gTroopReadiness[2][MAX_TROOPS];      // 0..100
extern int gTroopExhaustion[2][MAX_TROOPS];

// ---- Per side ---------------------------------------------------------------------------------

extern int gSideFormation[2];
extern char gArmyName[2][NAME_TEXT_SIZE];
extern char gFormationName[2][NAME_TEXT_SIZE];
extern int gArmyMorale[2];
extern int gArmyFatigue[2];
extern int gFrontLineX[2];
extern int gBackLineX[2];
extern int gRowMode[2];          // 2 with two rows, 1 once they merged
extern int gUpperWingCount[2];
extern int gLowerWingCount[2];
extern int gCommanderLost[2];
extern int gCurrentOrder[2];
extern int gOrderAge[2];
extern int gSideTactics[2][ORGANIZATION_SLOTS];
extern int gSideTacticUses[2][ORGANIZATION_SLOTS];   // 10 or more: unlimited
extern int gSideTacticLocked[2][ORGANIZATION_SLOTS];
// The plain orders an army without a usable slot falls back on: what the player keeps once the
// commander has fallen, and what the tactic menu offers while none of the nine slots can run.
extern const int kFallbackTactics[ORGANIZATION_SLOTS];
extern const int kFallbackUses[ORGANIZATION_SLOTS];
extern int gFallbackUses[ORGANIZATION_SLOTS];   // what the menu's plain orders have left this battle
extern int gRallyTimer[2];
extern int gReformTimer[2];
extern int gRowSwapPhase[2];
extern int gRowSwapLine[2];
extern int gSavedFrontLine[2];
extern int gPlayDeadTimer[2];
extern int gStoneTimer[2];
extern int gStoneTargetX[2];
extern int gOrdersBlockedTimer[2];
extern int gEnraged[2];
extern int gExplosiveTimer[2];

// ---- Battle-wide ------------------------------------------------------------------------------

extern int gBattleStep;
extern int gFastMode;
extern int gFastModeLatch;
extern int gWeather;             // Weather
extern int gWeatherTimer;
extern int gElvesJoin;           // 1 when the elves fight on the player's side
extern int gActiveOrganization;  // the organisation taken into battle
extern int gEnemyAiPattern;      // AiPattern 1..23
extern int gAiTacticUses[AI_BUDGET_CELLS];   // the enemy commander's budget; 0 or below: none

// Offset of the rain and snow particles, + 2 per drawn frame while the weather lasts. It is kept
// below WEATHER_DRIFT_PERIOD: the particles repeat after that many pixels of drift, so the
// picture is the same and the cell never overflows in a long session.
extern int gWeatherDrift;
const int WEATHER_DRIFT_PERIOD = 2640;

// ---- Changing formation: the organisation menu and the walk into a new formation -----------------

// 1 while a formation change runs under the open menu, which each of its frames then draws too.
extern int gMenuDuringAnim;
// Where each troop of the side being re-formed starts and ends its walk into a new formation.
// The caller fills both before the change is animated.
extern int gOldTroopX[MAX_TROOPS];
extern int gOldTroopY[MAX_TROOPS];
extern int gNewTroopX[MAX_TROOPS];
extern int gNewTroopY[MAX_TROOPS];

// ---- The result screen ------------------------------------------------------------------------

extern char gMessageTitle[TITLE_TEXT_SIZE];   // the verdict, or the category of a lesson learned

// ---- Damage popups: a life of 0 or below is a free entry ---------------------------------------

extern int gPopupLife[POPUP_COUNT];
extern int gPopupX[POPUP_COUNT];       // screen pixels
extern int gPopupY[POPUP_COUNT];
extern int gPopupValue[POPUP_COUNT];   // the number shown, plus 1000 for a player's troop
