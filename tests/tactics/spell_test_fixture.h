// A small battle for the boss spells: each side has eight ordinary troops in two rows and its
// commander in slot 8, all standing; the other 91 slots are empty as set-up leaves them. Casts
// run through the dispatcher in test mode and record every frame, so a test can read the
// shouts, the sounds and the frames a spell took.
#pragma once

#include <string>
#include <vector>

#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactics.h"
#include "tests/support/kvtest.h"

class SpellTest : public kvtest::GameTest {
protected:
    static constexpr int kTroops = 8;             // ordinary troops; the commander is slot 8
    static constexpr int kPlayerFront = 400000;   // front lines as the last step left them
    static constexpr int kEnemyFront = 200000;

    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        for (int s = 0; s < 2; s++) {
            gCommanderIndex[s] = kTroops;
            gArmyMorale[s] = gArmyFatigue[s] = 5000;
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopType[s][i] = 1;
                gTroopHp[s][i] = 0;
                gTroopDeathTimer[s][i] = 999;
                gTroopX[s][i] = 0;
                gTroopY[s][i] = -1000000;
                gTroopRow[s][i] = 0;
                gTroopSpeed[s][i] = 10;
                gTroopAttack[s][i] = 7;
                gTroopMorale[s][i] = 4000;
                gTroopFatigue[s][i] = 30000;
                gTroopDisorder[s][i] = 7;
                gTroopGone[s][i] = gTroopBrokeThrough[s][i] = gTroopStun[s][i] = 0;
                gTroopJump[s][i] = gTroopGlow[s][i] = gTroopBalloon[s][i] = 0;
                gTroopExplosive[s][i] = gTroopCharging[s][i] = gTroopOrderState[s][i] = 0;
                gTroopAnimCounter[s][i] = 0;
                gTroopFacing[s][i] = 1 - s;
            }
            int base = s == SIDE_PLAYER ? kPlayerFront : kEnemyFront;
            for (int i = 0; i <= kTroops; i++) {
                gTroopHp[s][i] = 60;
                gTroopDeathTimer[s][i] = 0;
                gTroopRow[s][i] = i % 2;   // even slots front row, odd back row
                gTroopX[s][i] = base + (1 - 2 * s) * 20000 * (i % 2);
                gTroopY[s][i] = 30000 * i + 15000;
            }
            gTroopX[s][kTroops] = base + (1 - 2 * s) * 60000;
            gRallyTimer[s] = gRowSwapPhase[s] = gReformTimer[s] = 9;
            gCurrentOrder[s] = 1;
            gOrderAge[s] = 33;
            gExplosiveTimer[s] = 0;
        }
        gFrontLineX[SIDE_PLAYER] = kPlayerFront;
        gFrontLineX[SIDE_ENEMY] = kEnemyFront;
        for (int k = 0; k < FIELD_OBJECT_COUNT; k++) gFireLife[k] = gFenceHp[k] = gPitKind[k] = 0;
        for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 0;
        for (int& available : gResearchAvailable) available = 0;
        gWeather = WEATHER_NONE;
        gWeatherTimer = 0;
        gBattlefield = 0;
        gTacticTraceCount = 0;
        SetDrawBrightness(255, 255, 255);
    }

    /// Casts spell `id` for `side` through the dispatcher; returns the frames it presented.
    static int Cast(int id, int side = SIDE_ENEMY) {
        testmode::ClearFrames();
        testmode::ClearSounds();
        testmode::SetScript(std::vector<testmode::InputFrame>(600, kvtest::At(0, 0)));
        gSide = side;
        gValue = id;
        castStart = testmode::FramesPresented();
        auto run = testmode::Run(RunTactic);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gSide, side);
        return testmode::FramesPresented() - castStart;
    }

    /// The texts shown in the recorded frames, one entry per run of frames showing the same one.
    static std::vector<std::string> Shouts() {
        std::vector<std::string> shouts;
        std::string last;
        for (const auto& frame : testmode::Frames()) {
            auto texts = testmode::Texts(frame);
            std::string text = texts.empty() ? std::string() : texts.front();
            if (!text.empty() && text != last) shouts.push_back(text);
            last = text;
        }
        return shouts;
    }

    /// The frames of the last cast, counted from its start, in which `sound` started.
    static std::vector<int> PlayFrames(int sound) {
        std::vector<int> at;
        for (const auto& e : testmode::Sounds())
            if (e.kind == testmode::SoundEvent::PLAY && e.handle == gSound[sound]) at.push_back(e.frame - castStart);
        return at;
    }

    static inline int castStart = 0;

    static void MakeWitch(int side) { gTroopType[side][kTroops] = UNIT_WITCH; }
};
