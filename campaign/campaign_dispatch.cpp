// The campaign: from a declaration of war through the territory's battles to the turn's end.
#include "battle/battle.h"
#include "campaign/campaign.h"
#include "campaign/scenes.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// Each battle that is won leads to the next commander; 0 ends the line-up. With `penalty` a
// lost battle makes the territory neutral and costs funds, a drawn one makes it neutral.
struct CampaignPlan {
    int commanders[3];
    int battlefield;
    int penalty;
};

const CampaignPlan kCampaignPlans[TERRITORY_COUNT] = {
    {{0, 0, 0}, 0, 0},     // 0: home, never attacked
    {{23, 0, 0}, 0, 0},    // 1
    {{28, 0, 0}, 7, 0},    // 2: the dragon's mountain, fought by FightDragonMountain
    {{21, 0, 0}, 0, 1},    // 3
    {{33, 0, 0}, 4, 0},    // 4
    {{4, 0, 0}, 4, 1},     // 5
    {{35, 30, 2}, 6, 1},   // 6
    {{1, 0, 0}, 6, 0},     // 7: the goblins, who come back
    {{3, 0, 0}, 6, 1},     // 8
    {{5, 0, 0}, 6, 1},     // 9
    {{11, 0, 0}, 8, 0},    // 10
    {{20, 17, 0}, 5, 1},   // 11
    {{25, 0, 0}, 8, 0},    // 12
    {{31, 0, 0}, 1, 1},    // 13
    {{13, 22, 0}, 5, 1},   // 14
    {{24, 0, 0}, 2, 0},    // 15
    {{9, 0, 0}, 6, 1},     // 16
    {{14, 0, 0}, 5, 1},    // 17
    {{36, 0, 0}, 6, 0},    // 18: the witch's army when she has come
    {{10, 18, 0}, 2, 1},   // 19
    {{19, 12, 0}, 2, 1},   // 20
    {{7, 0, 0}, 6, 1},     // 21
    {{6, 0, 0}, 1, 1},     // 22
    {{8, 29, 0}, 2, 1},    // 23
    {{15, 0, 0}, 5, 1},    // 24
    {{34, 0, 0}, 10, 0},   // 25
    {{26, 27, 0}, 3, 1},   // 26
    {{39, 0, 0}, 4, 0},    // 27
    {{16, 0, 0}, 6, 1},    // 28: the field a fresh game would have used
    {{32, 0, 0}, 4, 0},    // 29
};

const int kDragonMountain = LAND_DRAGON_MOUNTAIN;
const int kWitchCommander = 37;
const int kDragonGuardCommander = 28;
const int kDragonCommander = COMMANDER_38;

// Ordinary troops from national power. The elves may add 20 and the commander takes the slot
// after the ordinary troops, so an army must leave 21 of the 100 slots free.
const int kCampaignTroopLimit = MAX_TROOPS - 1 - 20;

bool BattleWon() { return gBattleResult < RESULT_OWN_ANNIHILATED; }

// A chain battle continues with what survived, the commander not counted.
void CarrySurvivorsOver() { gCommanderIndex[SIDE_PLAYER] = gAliveCount[SIDE_PLAYER] - 1; }

void FightTerritoryPlan() {
    const CampaignPlan& plan = kCampaignPlans[gCampaignTarget];
    gBattlefield = plan.battlefield;
    for (int battle = 0; battle < 3 && plan.commanders[battle] != 0; battle++) {
        if (battle > 0) CarrySurvivorsOver();
        gEnemyCommanderId = plan.commanders[battle];
        if (gCampaignTarget == LAND_EAST_FOREST && gTerritoryUnitType[LAND_EAST_FOREST] == UNIT_WITCH)
            gEnemyCommanderId = kWitchCommander;
        RunBattle();
        if (!BattleWon()) {
            if (plan.penalty) {
                gTerritoryState[gCampaignTarget] = TERRITORY_NEUTRAL;
                if (gBattleResult != RESULT_DRAW) gFunds -= 100000;
            }
            return;
        }
    }
    ConquerTerritory();
    if (gCampaignTarget == LAND_GOBLIN_DEN) gStoryFlags[STORY_GOBLIN_RETURN_TURN] = gTurn + 3;
}

// The guard, then whatever the player chooses before the dragon; no defeat here costs anything.
void FightDragonMountain() {
    gBattlefield = kCampaignPlans[kDragonMountain].battlefield;
    gEnemyCommanderId = kDragonGuardCommander;
    RunBattle();
    if (gTerritoryState[LAND_TWIN_DRAGON_PEAKS] == TERRITORY_HOSTILE)
        PlayDragonAllianceScene();
    else if (gStoryFlags[STORY_DRAGON_ALLIED] == 1)
        PlayDragonPleaScene();
    else
        PlayDragonLairScene();
    // The scene leaves the battle's result alone; option 1 is the challenge.
    if (!BattleWon() || gValue != 1) return;
    CarrySurvivorsOver();
    gEnemyCommanderId = kDragonCommander;
    RunBattle();
    if (BattleWon()) ConquerTerritory();
}

}  // namespace

void RunCampaign() {
    for (gFrame = 0; gFrame < 64; gFrame++) {
        SetDrawBrightness(255 - 4 * gFrame, 255 - 4 * gFrame, 255 - 4 * gFrame);
        DrawStrategicMap();
        FlipScreen();
    }

    gCampaignTarget = gK;
    gBattleResult = RESULT_ENEMY_ANNIHILATED;
    const int troops = gNationalPower / 50 + 39;
    gCommanderIndex[SIDE_PLAYER] = troops < kCampaignTroopLimit ? troops : kCampaignTroopLimit;
    if (gStoryFlags[STORY_WARRIOR_GUILD] == 1) gWarriorMercenaries[SIDE_PLAYER] += 2;
    if (gStoryFlags[STORY_NINJA_VILLAGE] == 1) gNinjaMercenaries[SIDE_PLAYER] += 2;

    if (gCampaignTarget == kDragonMountain)
        FightDragonMountain();
    else if (gCampaignTarget > 0 && gCampaignTarget < TERRITORY_COUNT)
        FightTerritoryPlan();

    gTurn += 1;

    // Walking away from the dragon leaves without the curtain.
    if (!(gEnemyCommanderId == kDragonGuardCommander && gValue == 2)) {
        for (gFrame = 0; gFrame < 60; gFrame++) {
            DrawStrategicMap();
            DrawBox(320 + 6 * gFrame, 0, 680, 480, gColorBlack, 1);
            DrawBox(-40, 0, 320 - 6 * gFrame, 480, gColorBlack, 1);
            FlipScreen();
        }
    }

    if (gEnemyCommanderId == kDragonCommander) {
        if (!BattleWon())
            PlayDragonTriumphScene();   // the game ends there
        else if (gStoryFlags[STORY_DRAGON_ALLIED] == 1)
            PlayDragonSlainFateScene();
        else
            PlayDragonSlainDisbeliefScene();
    }

    if (gNationalPower < 0) gNationalPower = 0;
    if (gFunds < 0) gFunds = 0;
    // Hired and granted mercenaries serve one campaign only.
    gWarriorMercenaries[SIDE_PLAYER] = 0;
    gNinjaMercenaries[SIDE_PLAYER] = 0;

    PlayMusicFile("File/music/naisei.mp3", 3);
}

void ConquerTerritory() {
    const int t = gCampaignTarget;
    const bool hostile = gTerritoryState[t] == TERRITORY_HOSTILE;
    // Taking a land at least as strong as the nation counts for more; grades are steps of 250.
    const bool strong = gNationalPower / 250 <= gTerritoryPower[t] / 250;
    if (hostile) {
        gNationalPower += strong ? 60 : 20;
        gPeople += strong ? 200 : 100;
    } else {
        gNationalPower += strong ? 90 : 30;
        gPeople += strong ? 100 : 50;
    }
    if (gNationalPower > 1000) gNationalPower = 1000;
    if (!hostile) gFunds += 50000;
    // A game that would outgrow what a slot stores could never be loaded again.
    if (gPeople > NATIONAL_VALUE_LIMIT) gPeople = NATIONAL_VALUE_LIMIT;
    if (gFunds > NATIONAL_VALUE_LIMIT) gFunds = NATIONAL_VALUE_LIMIT;
    gTerritoryState[t] = TERRITORY_OWN;
}
