// A battle with a made-up unit table whose every value names its kind and field, so a test can
// tell which kind a troop was made from and which bonus it got.
#pragma once

#include <gtest/gtest.h>

#include "battle/army.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"

const int kFrontKind = 5;   // the player's kinds
const int kBackKind = 6;

class ArmyTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
            gUnitAttack[kind] = 100 + kind;
            gUnitDefence[kind] = 200 + kind;
            gUnitHolding[kind] = 300 + kind;
            gUnitSpeed[kind] = 10 + kind;
            gUnitStamina[kind] = 400 + kind;
            gUnitHp[kind] = 500 + kind;
        }
        gUnitTypeFront[SIDE_PLAYER] = kFrontKind;
        gUnitTypeBack[SIDE_PLAYER] = kBackKind;
        gCommanderUnitType[SIDE_PLAYER] = UNIT_KING;
        gUnitTypeFront[SIDE_ENEMY] = 1;
        gUnitTypeBack[SIDE_ENEMY] = 3;
        gCommanderUnitType[SIDE_ENEMY] = UNIT_OFFICER;
        for (int s = 0; s < 2; s++) {
            gWarriorMercenaries[s] = 0;
            gNinjaMercenaries[s] = 0;
            ClearSide(s);
        }
        for (int& flag : gStoryFlags) flag = 0;
        gElvesJoin = 0;
        gEnemyCommanderId = 1;
        gDragonBattle = 0;
    }

    /// Empty slots as a battle's set-up leaves them.
    static void ClearSide(int side) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopHp[side][i] = 0;
            gTroopDeathTimer[side][i] = 999;
            gTroopY[side][i] = -1000000;
        }
    }

    static void Deploy(int side, int formation, int troops) {
        gSide = side;
        gSideFormation[side] = formation;
        gCommanderIndex[side] = troops;
        DeployArmyInFormation();
    }
};
