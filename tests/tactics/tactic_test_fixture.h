// Two small armies apart on the field, for the tactic routines of orders and procedures: per side
// ten front-row troops (slots 0..9), ten back-row troops (10..19) and the commander in slot 20.
// Even slots stand in the upper wing, odd ones in the lower. Every troop has speed 3, morale
// 10000, fatigue 0 and disorder 7; no timer runs and no research entry is available. The
// player's army stands at x 500000..520000, the enemy's at 120000..140000.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactics.h"
#include "tests/support/kvtest.h"

namespace tactictest {

const int kCommander = 20;
const int kFrontX[2] = {500000, 140000};
const int kBackX[2] = {520000, 120000};

class TacticTest : public kvtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(2);
        for (int s = 0; s < 2; s++) {
            gCommanderIndex[s] = kCommander;
            for (int i = 0; i < MAX_TROOPS; i++) {
                bool used = i <= kCommander;
                int row = i < 10 ? 0 : 1;
                gTroopType[s][i] = i == kCommander ? UNIT_KING : 1;
                gTroopHp[s][i] = used ? 50 : 0;
                gTroopDeathTimer[s][i] = used ? 0 : 999;
                gTroopX[s][i] = row == 0 ? kFrontX[s] : kBackX[s];
                gTroopY[s][i] = used ? (i % 2 == 0 ? 100000 : 200000) : -1000000;
                gTroopRow[s][i] = gTroopRowTemplate[s][i] = row;
                gTroopSpeed[s][i] = 3;
                gTroopStamina[s][i] = 50;
                gTroopMorale[s][i] = 10000;
                gTroopFatigue[s][i] = 0;
                gTroopDisorder[s][i] = 7;
                gTroopBrokeThrough[s][i] = gTroopGone[s][i] = gTroopStun[s][i] = 0;
                gTroopJump[s][i] = gTroopGlow[s][i] = gTroopBalloon[s][i] = 0;
                gTroopKnockback[s][i] = gTroopExplosive[s][i] = gTroopExhaustion[s][i] = 0;
                gTroopOrderState[s][i] = gTroopMoraleRate[s][i] = gTroopVelX[s][i] = 0;
                gTroopCharging[s][i] = gTroopFormationOffset[s][i] = 0;
                gTroopFacing[s][i] = 1 - s;
            }
            gFrontLineX[s] = kFrontX[s];
            gBackLineX[s] = kBackX[s];
            gRowMode[s] = 2;
            gRallyTimer[s] = gReformTimer[s] = gRowSwapPhase[s] = gPlayDeadTimer[s] = 0;
            gStoneTimer[s] = gOrdersBlockedTimer[s] = gEnraged[s] = gExplosiveTimer[s] = 0;
            gCurrentOrder[s] = 1;
            gOrderAge[s] = 7;
        }
        for (int& entry : gResearchAvailable) entry = 0;
        for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 0;
        for (int k = 0; k < FIELD_OBJECT_COUNT; k++) gFireLife[k] = gFenceHp[k] = gPitKind[k] = 0;
        gWeather = WEATHER_NONE;
        gWeatherTimer = 0;
        gBattlefield = 0;
        gBattleStep = 1;
        gTacticTraceCount = 0;
        gSide = SIDE_PLAYER;
    }

    /// Runs a routine for gSide with idle input; returns the frames it presented.
    static int Play(void (*routine)(), int side = SIDE_PLAYER) {
        gSide = side;
        testmode::SetScript(std::vector<testmode::InputFrame>(2000, kvtest::At(0, 0)));
        auto run = testmode::Run(routine);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gSide, side);
        return run.framesPresented;
    }

    /// Runs the tactic `id` through the dispatcher for `side`; returns the frames it presented.
    static int PlayTactic(int id, int side = SIDE_PLAYER) {
        gValue = id;
        return Play([] { RunTactic(); }, side);
    }

    /// Every text drawn since the last ClearFrames, in order (UTF-8).
    static std::vector<std::string> TextsSeen() {
        std::vector<std::string> texts;
        for (const auto& frame : testmode::Frames())
            for (const auto& text : testmode::Texts(frame)) texts.push_back(text);
        return texts;
    }

    /// Sounds played since the last ClearSounds, as SoundIds.
    static std::vector<int> SoundsPlayed() {
        std::vector<int> played;
        for (const auto& event : testmode::Sounds()) {
            if (event.kind != testmode::SoundEvent::PLAY) continue;
            for (int id = 0; id < SOUND_COUNT; id++)
                if (gSound[id] == event.handle) played.push_back(id);
        }
        return played;
    }
};

}  // namespace tactictest
