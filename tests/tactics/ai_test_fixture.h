// A quiet battlefield for the enemy's AI: two small armies far apart, nothing burning, no weather,
// both sides advancing and every budget cell empty, so that no rule of any pattern acts and the
// posture table holds. A test changes only what its case is about and reads what the AI ran
// from the tactic trace and the budget.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "data/ai_state.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/testmode.h"
#include "tactics/enemy_ai.h"
#include "tactics/tactics.h"
#include "tests/support/kvtest.h"

class AiTest : public kvtest::TestMode {
protected:
    static constexpr int kTroops = 40;   // the enemy commander stands in slot 40

    void SetUp() override {
        kvtest::TestMode::SetUp();
        // Tactic routines animate; give them idle frames to draw.
        testmode::SetFrameHistory(1);
        testmode::SetScript({});
        testmode::Hold(kvtest::At(600, 400), 200000);
        for (int s = 0; s < 2; s++) {
            gCommanderIndex[s] = kTroops;
            for (int i = 0; i < MAX_TROOPS; i++) {
                bool used = i <= kTroops;
                gTroopHp[s][i] = used ? 100 : 0;
                gTroopDeathTimer[s][i] = used ? 0 : 999;
                gTroopBrokeThrough[s][i] = 0;
                gTroopGone[s][i] = 0;
                gTroopX[s][i] = s == 0 ? 500000 : 140000;
                gTroopY[s][i] = used ? 20000 + 6000 * (i % 40) : -1000000;
                gTroopRow[s][i] = i % 2;
                gTroopMorale[s][i] = 8000;
                gTroopOrderState[s][i] = used ? ORDER_LIGHT_ATTACK : 0;
                gTroopDisorder[s][i] = 0;
                gTroopType[s][i] = 3;
                gTroopSpeed[s][i] = 5;
                gTroopBalloon[s][i] = 0;
            }
            gTroopType[s][kTroops] = UNIT_OFFICER;
            gTroopMorale[s][kTroops] = 5000;
            gTroopHp[s][kTroops] = 1000;
            gFrontLineX[s] = gBackLineX[s] = gLeadLineX[s] = s == 0 ? 500000 : 140000;
            gArmyMorale[s] = gLeadMorale[s] = 8000;
            gArmyFatigue[s] = 0;
            gRowMode[s] = 2;
            gUpperWingCount[s] = gLowerWingCount[s] = 20;
            gAliveCount[s] = kTroops + 1;
            gCommanderLost[s] = 0;
            gCurrentOrder[s] = 1;
            gOrderAge[s] = 5;
            gPosture[s] = POSTURE_ATTACKING;
            gDamageEstimate[s] = 0;
            gStoneTimer[s] = gExplosiveTimer[s] = gOrdersBlockedTimer[s] = 0;
            gRallyTimer[s] = gReformTimer[s] = gRowSwapPhase[s] = 0;
        }
        gFrontTipX[1] = 140000;
        gPlayerBrokeIn = 0;
        for (int k = 0; k < FIELD_OBJECT_COUNT; k++) gFireLife[k] = gFenceHp[k] = gPitKind[k] = 0;
        gWeather = WEATHER_NONE;
        gWeatherTimer = 0;
        gBattleStep = 1000;
        for (int& cell : gAiTacticUses) cell = 0;
        gAiAttackChoice = gAiDefenceChoice = 0;
        gEnemyAiPattern = 1;
        gTacticTraceCount = 0;
        gSide = SIDE_ENEMY;
    }

    /// Runs pattern p (1..23) as the AI's turn does after its assessment.
    static void RunPattern(int p) {
        static void (*const kPatterns[24])() = {
            nullptr,        RunAiPattern01, RunAiPattern02, RunAiPattern03, RunAiPattern04,
            RunAiPattern05, RunAiPattern06, RunAiPattern07, RunAiPattern08, RunAiPattern09,
            RunAiPattern10, RunAiPattern11, RunAiPattern12, RunAiPattern13, RunAiPattern14,
            RunAiPattern15, RunAiPattern16, RunAiPattern17, RunAiPattern18, RunAiPattern19,
            RunAiPattern20, RunAiPattern21, RunAiPattern22, RunAiPattern23,
        };
        gTacticTraceCount = 0;
        gAiTurnEnded = 0;
        gAiAttackChoice = gAiDefenceChoice = 0;
        gSide = SIDE_ENEMY;
        ASSERT_TRUE(testmode::Run(kPatterns[p]).returned);
        EXPECT_EQ(gSide, SIDE_ENEMY);
    }

    /// The tactic ids run since the last RunPattern or trace reset, in order.
    static std::vector<int> Trace() {
        return std::vector<int>(gTacticTrace, gTacticTrace + gTacticTraceCount);
    }
};
