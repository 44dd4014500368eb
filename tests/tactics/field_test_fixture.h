// A small battlefield for the tactics that stage scenes: both armies empty but for the troops a
// test places, every pool, popup, timer and the weather cleared, the game's own images and
// sounds loaded. Routines run under test mode with idle input, so their frames can be counted.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tactics/tactics.h"
#include "tests/support/kvtest.h"

class FieldTest : public kvtest::GameTest {
protected:
    static constexpr int kCommander = 10;   // ordinary troops in slots 0..9
    static constexpr int kSpeed = 10;

    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(2);
        for (int s = 0; s < 2; s++) {
            gCommanderIndex[s] = kCommander;
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopType[s][i] = 1;
                gTroopHp[s][i] = 0;
                gTroopDeathTimer[s][i] = 999;
                gTroopX[s][i] = -2000000;   // far off the field
                gTroopY[s][i] = -1000000;
                gTroopRow[s][i] = 1;
                gTroopSpeed[s][i] = kSpeed;
                gTroopMorale[s][i] = 5000;
                gTroopFacing[s][i] = 1 - s;
                gTroopBrokeThrough[s][i] = gTroopJump[s][i] = gTroopBalloon[s][i] = 0;
                gTroopDisorder[s][i] = gTroopFatigue[s][i] = gTroopCharging[s][i] = 0;
                gTroopExplosive[s][i] = gTroopStun[s][i] = gTroopGlow[s][i] = 0;
                gTroopOrderState[s][i] = ORDER_LIGHT_ATTACK;
                gTroopMoveFrom[s][i] = gTroopMoveTo[s][i] = 0;
            }
            Place(s, kCommander, s == SIDE_PLAYER ? 620000 : 20000, 150000, 1);
            gFrontLineX[s] = gBackLineX[s] = s == SIDE_PLAYER ? 500000 : 140000;
            gCurrentOrder[s] = 1;
            gOrderAge[s] = 7;
            gRallyTimer[s] = gRowSwapPhase[s] = gReformTimer[s] = 0;
            gStoneTimer[s] = gStoneTargetX[s] = 0;
            gOrdersBlockedTimer[s] = gEnraged[s] = gExplosiveTimer[s] = 0;
        }
        for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 0;
        for (int k = 0; k < FIELD_OBJECT_COUNT; k++) gFireLife[k] = gFenceHp[k] = gPitKind[k] = 0;
        for (int& flag : gResearchAvailable) flag = 0;
        gWeather = WEATHER_NONE;
        gWeatherTimer = 0;
        gBattlefield = 0;
        gSide = SIDE_PLAYER;
        SetDrawBrightness(255, 255, 255);
    }

    /// A standing troop with hit points at (x, y) in the given row.
    static void Place(int side, int slot, int x, int y, int row = 0) {
        gTroopHp[side][slot] = 50;
        gTroopDeathTimer[side][slot] = 0;
        gTroopX[side][slot] = x;
        gTroopY[side][slot] = y;
        gTroopRow[side][slot] = row;
    }

    /// Runs a routine for `side` with idle input; returns the frames it presented. The routine
    /// must return with gSide as it found it.
    static int Play(int side, void (*routine)()) {
        testmode::SetScript(std::vector<testmode::InputFrame>(3000, kvtest::At(0, 0)));
        gSide = side;
        auto run = testmode::Run(routine);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gSide, side) << "the acting side is not restored";
        return run.framesPresented;
    }

    static int Plays(int sound) {
        int n = 0;
        for (const auto& e : testmode::Sounds())
            n += e.kind == testmode::SoundEvent::PLAY && e.handle == gSound[sound];
        return n;
    }

    /// gTroopVelX of a troop set to state / rate / k by a tactic of its side.
    static int Velocity(int side, int k) { return (2 * side - 1) * kSpeed * k; }

    static void ExpectOrder(int side, int slot, int state, int rate, int k) {
        SCOPED_TRACE("side " + std::to_string(side) + " slot " + std::to_string(slot));
        EXPECT_EQ(gTroopOrderState[side][slot], state);
        EXPECT_EQ(gTroopMoraleRate[side][slot], rate);
        EXPECT_EQ(gTroopVelX[side][slot], Velocity(side, k));
    }
};
