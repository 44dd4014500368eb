// Two armies of nine troops and a commander deployed in the vertical line, then parked apart
// (the player at x 500000, the enemy at 140000) so that nothing touches until a test places it.
// Every kind has the same plain values (attack 5, defence 3, holding power 10, speed 10,
// stamina 50, hit points 30); morale rates are 0 and no timer or weather is running.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "battle/army.h"
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/testmode.h"
#include "tests/support/kvtest.h"

const int kTroops = 9;   // ordinary troops per side; the commander stands in slot 9

class BattleTest : public kvtest::TestMode {
protected:
    void SetUp() override {
        TestMode::SetUp();
        for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
            gUnitAttack[kind] = 5;
            gUnitDefence[kind] = 3;
            gUnitHolding[kind] = 9;   // 10 with the vertical line's bonus
            gUnitSpeed[kind] = 10;
            gUnitStamina[kind] = 50;
            gUnitHp[kind] = 30;
        }
        for (int s = 0; s < 2; s++) {
            gUnitTypeFront[s] = 1;
            gUnitTypeBack[s] = 3;
            gCommanderUnitType[s] = UNIT_OFFICER;
            gWarriorMercenaries[s] = 0;
            gNinjaMercenaries[s] = 0;
        }
        for (int& flag : gStoryFlags) flag = 0;
        gElvesJoin = 0;
        gEnemyCommanderId = 1;
        gDragonBattle = 0;
        for (int s = 0; s < 2; s++) {
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopHp[s][i] = 0;
                gTroopDeathTimer[s][i] = 999;
                gTroopY[s][i] = -1000000;
            }
            gSide = s;
            gSideFormation[s] = 1;
            gCommanderIndex[s] = kTroops;
            DeployArmyInFormation();
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopX[s][i] = s == SIDE_PLAYER ? 500000 : 140000;
                gTroopMoraleRate[s][i] = 0;
                gTroopReadiness[s][i] = 100;
            }
            gReformTimer[s] = gExplosiveTimer[s] = 0;
            gFrontLineX[s] = gBackLineX[s] = gSavedFrontLine[s] = 0;
        }
        ClearFieldEffects();
        gWeatherTimer = 0;
        gBattleStep = 1;
        for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 0;
        for (int k = 0; k < FIELD_OBJECT_COUNT; k++) gFireX[k] = gFireY[k] = gFireVelX[k] = 0;
        gSide = SIDE_PLAYER;
    }

    /// Popups in use, in pool order: {x, y, value}.
    static std::vector<std::array<int, 3>> Popups() {
        std::vector<std::array<int, 3>> shown;
        for (int k = 0; k < POPUP_COUNT; k++)
            if (gPopupLife[k] > 0) shown.push_back({gPopupX[k], gPopupY[k], gPopupValue[k]});
        return shown;
    }
};
