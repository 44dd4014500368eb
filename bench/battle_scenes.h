// Battle scenes shared by the speed benchmarks and the tests that pin their results: armies in
// lines, pools filled to a given count, and one battle step as the battle loop runs it (without
// the player's input and the enemy's AI). Needs the game's resources loaded (unit values,
// sprites); every scene is built from scratch, so the same calls give the same state.
#pragma once

#include "battle/army.h"
#include "battle/battle.h"
#include "battle/battle_loop.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/work.h"

namespace kvscene {

/// How the two armies stand at the start.
enum class Lines {
    kApart,      // front lines 200 pixels apart, marching toward each other
    kInContact,  // every troop face to face with an enemy troop, column by column
    kPacked,     // both armies crowded into one band 18 pixels wide, their rows down the field
};

/// `perSide` troops a side (2..100, the commander in the last one) in ten rows, the player's on
/// the right. Empty slots as a battle leaves them. No pool entry in use, no weather.
inline void SetUpArmies(int perSide, Lines lines) {
    gDragonBattle = 0;
    gBattlefield = 3;
    gWeather = WEATHER_NONE;
    gWeatherTimer = 0;
    gBattleStep = 0;
    gWeatherDrift = 0;
    gTextColor = gColorWhite;
    for (int s = 0; s < 2; s++) {
        gSide = s;
        gCommanderIndex[s] = perSide - 1;
        gSideFormation[s] = 1;
        gReformTimer[s] = gExplosiveTimer[s] = gRowSwapPhase[s] = 0;
        gRallyTimer[s] = gStoneTimer[s] = gOrdersBlockedTimer[s] = gPlayDeadTimer[s] = 0;
        gCommanderLost[s] = 0;
        gEnraged[s] = 0;
        for (int i = 0; i < MAX_TROOPS; i++) {
            gI = i;
            gK = i == perSide - 1 ? UNIT_OFFICER : (i % 3 == 0 ? 5 : 1 + (i * 7 + s) % 20);
            InitTroopFromUnitType();
            const int column = i / 10, row = i % 10;
            const int toward = s == SIDE_PLAYER ? 1 : -1;
            // Apart, each army's columns run back from its front; in contact the enemy's
            // columns stand in the player's, each troop 20 pixels from its opponent.
            if (lines == Lines::kApart)
                gTroopX[s][i] = 320000 + toward * (100000 + column * 24000);
            else if (lines == Lines::kInContact)
                gTroopX[s][i] = 330000 + column * 24000 - (s == SIDE_ENEMY ? 20000 : 0);
            else
                gTroopX[s][i] = 311000 + column * 2000 - (s == SIDE_ENEMY ? 1000 : 0);
            gTroopY[s][i] = 15000 + row * 30000;
            gTroopVelX[s][i] = -toward * gTroopSpeed[s][i] * 40;
            gTroopRow[s][i] = column > 0 ? 1 : 0;
            gTroopReadiness[s][i] = 100;
            gTroopAnimCounter[s][i] = i * 5;
            gTroopGlow[s][i] = 0;
            if (i >= perSide) {
                gTroopHp[s][i] = 0;
                gTroopDeathTimer[s][i] = 999;
                gTroopY[s][i] = -1000000;
                gTroopVelX[s][i] = 0;
            }
        }
    }
    // Unused entries are cleared whole, so no scene sees what the one before left in them.
    for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = gPopupX[k] = gPopupY[k] = gPopupValue[k] = 0;
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        gFireLife[k] = gFireX[k] = gFireY[k] = gFireVelX[k] = 0;
        gFenceHp[k] = gFenceX[k] = gFenceY[k] = 0;
        gPitKind[k] = gPitX[k] = gPitY[k] = 0;
    }
}

/// `popups` damage numbers in use (the first entries of the pool) and `objects` each of fires,
/// fences and pits spread over the field.
inline void FillPools(int popups, int objects) {
    for (int k = 0; k < POPUP_COUNT; k++) {
        gPopupLife[k] = k < popups ? 5 + k % 46 : 0;
        gPopupX[k] = 20 + (k * 13) % 600;
        gPopupY[k] = (k * 37) % 300;
        gPopupValue[k] = (k % 2) * 1000 + k % 12;
    }
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        const bool used = k < objects;
        gFireLife[k] = used ? 400 + k : 0;
        gFireX[k] = 40000 + (k * 61000) % 560000;
        gFireY[k] = (k % 10) * 30000 + 12000;
        gFireVelX[k] = k % 3 - 1;
        gFenceHp[k] = used ? 5000 : 0;
        gFenceX[k] = 40000 + (k * 47000) % 560000;
        gFenceY[k] = (k % 10) * 30000 + 18000;
        gPitKind[k] = used ? 1 + k % 2 : 0;
        gPitX[k] = 40000 + (k * 53000) % 560000;
        gPitY[k] = (k % 10) * 30000 + 15000;
    }
}

/// Every troop tired past its limit, so each step hurts it and wants a popup for it.
/// The commanders are spared: a fallen one would stop the battle to speak.
inline void ExhaustEveryone() {
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MAX_TROOPS; i++) gTroopExhaustion[s][i] = i == gCommanderIndex[s] ? 0 : 150;
}

/// One battle step: what the battle loop runs between the player's input and the drawing.
inline void RunStep() {
    gBattleStep++;
    AdvanceRowSwaps();
    CountDownBattleTimers();
    UpdateArmies();
    FindMeleeContacts();
    UpdateFires();
    UpdateFences();
    UpdatePits();
    CheckFallenCommanders();
}

}  // namespace kvscene
