// Timed procedures: row swap, rally, reform and play dead, started by their tactics and finished
// by their steps when the battle loop's and the army update's drivers find them due.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "tests/tactics/tactic_fixture.h"

namespace {

using tactictest::kCommander;
using tactictest::TacticTest;

int gDrivenFrames;   // frames the last Drive presented

// Runs `steps` passes of a driver in test mode (the due steps animate) and returns, per pass,
// the value `watch` reads after it.
std::vector<int> Drive(void (*driver)(), int steps, int (*watch)()) {
    static std::vector<int> seen;
    static void (*run)();
    static int (*look)();
    static int count;
    seen.clear();
    run = driver;
    look = watch;
    count = steps;
    testmode::SetScript(std::vector<testmode::InputFrame>(2000, kvtest::At(0, 0)));
    auto result = testmode::Run([] {
        for (int k = 0; k < count; k++) {
            run();
            seen.push_back(look());
        }
    });
    EXPECT_TRUE(result.returned);
    gDrivenFrames = result.framesPresented;
    return seen;
}

TEST_F(TacticTest, ARowSwapSendsTheBackRowThroughAndItsStepsExchangeTheRows) {
    struct Case {
        int id, phase;
        int oldFrontVelocity;   // after step 22: k -40 at speed 3, half again for the fast swap
    };
    for (Case c : {Case{21, 1, 120}, Case{24, 4, 180}}) {
        SetUp();
        gRallyTimer[0] = gReformTimer[0] = 50;
        EXPECT_EQ(PlayTactic(c.id), 100);   // shout and glow
        EXPECT_EQ(gCurrentOrder[0], c.id);
        EXPECT_EQ(gRowSwapPhase[0], c.phase);
        EXPECT_EQ(gRowSwapLine[0], tactictest::kBackX[0]);
        EXPECT_EQ(gRallyTimer[0] + gReformTimer[0], 0);
        EXPECT_EQ(gTroopOrderState[0][0], 50);
        EXPECT_EQ(gTroopVelX[0][0], 0);
        EXPECT_EQ(gTroopOrderState[0][10], 3);
        EXPECT_EQ(gTroopVelX[0][10], -150);

        // The lines meet: the old front (slot 0) turns and falls back as the back row.
        gFrontLineX[0] = 516000;
        gBackLineX[0] = 519000;
        auto phases = Drive(AdvanceRowSwaps, 1, [] { return gRowSwapPhase[0]; });
        EXPECT_EQ(phases, std::vector<int>{c.phase + 1});
        EXPECT_EQ(gDrivenFrames, 0);
        EXPECT_EQ(gCurrentOrder[0], 22);
        EXPECT_EQ(gTroopRow[0][0], 1);
        EXPECT_EQ(gTroopVelX[0][0], c.oldFrontVelocity);
        EXPECT_EQ(gTroopFacing[0][0], 0);
        EXPECT_EQ(gTroopRow[0][10], 0);
        EXPECT_EQ(gTroopOrderState[0][10], 50);
        EXPECT_EQ(gTroopMoraleRate[0][10], 4);

        // The old front is back at the saved line: the new front advances, the old one rests.
        gBackLineX[0] = tactictest::kBackX[0];
        phases = Drive(AdvanceRowSwaps, 1, [] { return gRowSwapPhase[0]; });
        EXPECT_EQ(phases, std::vector<int>{0});
        EXPECT_EQ(gCurrentOrder[0], 23);
        EXPECT_EQ(gTroopVelX[0][10], -150);
        EXPECT_EQ(gTroopMoraleRate[0][10], -5);
        EXPECT_EQ(gTroopOrderState[0][0], 0);
        EXPECT_EQ(gTroopMoraleRate[0][0], 12);
        EXPECT_EQ(gTroopVelX[0][0], 0);
        EXPECT_EQ(gTroopFacing[0][0], 1);
    }
}

TEST_F(TacticTest, TheEnemysRowSwapWaitsForItsLinesSeenFromItsSide) {
    // The enemy advances toward larger x: its lines meet at front <= back + 5000, and the old
    // front is home at back <= the saved line.
    struct Case {
        int front, back, line;
        int phase;
    };
    const Case cases[] = {
        {125000, 120000, 100000, 2},   // met, not home
        {125001, 120000, 100000, 1},   // not met
        {125000, 120000, 120000, 0},   // met and home at once: both steps in one battle step
    };
    for (const Case& c : cases) {
        gRowSwapPhase[1] = 1;
        gFrontLineX[1] = c.front;
        gBackLineX[1] = c.back;
        gRowSwapLine[1] = c.line;
        auto phases = Drive(AdvanceRowSwaps, 1, [] { return gRowSwapPhase[1]; });
        EXPECT_EQ(phases, std::vector<int>{c.phase}) << c.front << " " << c.line;
    }
}

TEST_F(TacticTest, ARallyCountsDownUnderItsBalloonsAndRecoversTheArmyOnTheHundredEightiethStep) {
    struct Case {
        int id;
        int morale, fatigue;   // from 5000 and 30000
    };
    for (Case c : {Case{25, 6000, 20000}, Case{30, 7000, 10000}}) {
        SetUp();
        gRowSwapPhase[1] = gReformTimer[1] = 3;
        EXPECT_EQ(PlayTactic(c.id, SIDE_ENEMY), 50);   // a shout, no glow
        // The army keeps its last order and its movement.
        EXPECT_EQ(gCurrentOrder[1], 1);
        EXPECT_EQ(gOrderAge[1], 7);
        EXPECT_EQ(gRowSwapPhase[1] + gReformTimer[1], 0);
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopMorale[1][i] = 5000;
            gTroopFatigue[1][i] = 30000;
            gTroopOrderState[1][i] = 2;
        }
        testmode::ClearSounds();
        auto balloons = Drive(CountDownBattleTimers, 179, [] { return gTroopBalloon[1][kCommander]; });
        std::vector<int> expected(59, 3);
        expected.insert(expected.end(), 60, 4);
        expected.insert(expected.end(), 60, 5);
        EXPECT_EQ(balloons, expected);
        EXPECT_EQ(gTroopMorale[1][0], 5000);

        Drive(CountDownBattleTimers, 1, [] { return 0; });
        EXPECT_EQ(gDrivenFrames, 100);   // glow, then the sparkle
        EXPECT_EQ(gRallyTimer[1], 0);
        EXPECT_EQ(SoundsPlayed(), std::vector<int>{SOUND_RECOVER});
        for (int i : {0, kCommander, 99}) {
            EXPECT_EQ(gTroopMorale[1][i], c.morale) << c.id;
            EXPECT_EQ(gTroopFatigue[1][i], c.fatigue) << c.id;
            EXPECT_EQ(gTroopOrderState[1][i], 2);
            EXPECT_EQ(gTroopDisorder[1][i], 3);
            EXPECT_EQ(gTroopBalloon[1][i], 0);
        }
    }
}

TEST_F(TacticTest, AReformComesDueOnItsUpdateAndRestoresMoraleRowsAndDefence) {
    struct Case {
        int id, rate, due;
    };
    for (Case c : {Case{27, 6, 360}, Case{31, 4, 300}}) {
        SetUp();
        gRallyTimer[0] = 9;
        gRowSwapPhase[0] = 2;
        gTroopRow[0][0] = 1;   // as a row swap may have left it
        gTroopCharging[0][3] = 1;
        EXPECT_EQ(PlayTactic(c.id), 50);   // a shout, no glow
        EXPECT_EQ(gCurrentOrder[0], c.id);
        EXPECT_EQ(gRallyTimer[0] + gRowSwapPhase[0], 0);
        EXPECT_EQ(gSavedFrontLine[0], tactictest::kFrontX[0]);
        EXPECT_EQ(gTroopOrderState[0][3], 0);
        EXPECT_EQ(gTroopMoraleRate[0][3], c.rate);
        EXPECT_EQ(gTroopCharging[0][3], 0);

        auto states = Drive(UpdateArmies, c.due, [] { return gCurrentOrder[0]; });
        EXPECT_EQ(std::find(states.begin(), states.end(), 28) - states.begin(), c.due - 1) << c.id;
        EXPECT_EQ(gReformTimer[0], 0);
        EXPECT_EQ(gDrivenFrames, 150);   // glow, sparkle, glow
        for (int i = 0; i < MAX_TROOPS; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(gTroopMorale[0][i], 10000);
            EXPECT_EQ(gTroopRow[0][i], gTroopRowTemplate[0][i]);
            EXPECT_EQ(gTroopOrderState[0][i], 40);
            EXPECT_EQ(gTroopMoraleRate[0][i], -1);
            EXPECT_EQ(gTroopVelX[0][i], 0);
            EXPECT_EQ(gTroopDisorder[0][i], 0);
        }
    }
}

TEST_F(TacticTest, PlayingDeadLaysTheFrontDownAndTheAmbushShakesWhoeverCamePastTheLine) {
    const int line = tactictest::kFrontX[0];
    gTroopDeathTimer[0][3] = 5;   // already dying: falls back with the rest
    gTroopRow[0][kCommander] = 1;
    gRallyTimer[0] = gRowSwapPhase[0] = gReformTimer[0] = 4;
    EXPECT_EQ(PlayTactic(32), 0);   // no shout, no glow
    EXPECT_EQ(gCurrentOrder[0], 32);
    EXPECT_EQ(gPlayDeadTimer[0], 300);
    EXPECT_EQ(gSavedFrontLine[0], line);
    EXPECT_EQ(gRallyTimer[0] + gRowSwapPhase[0] + gReformTimer[0], 0);
    for (int i : {0, 9, kCommander}) {
        EXPECT_EQ(gTroopDeathTimer[0][i], 1) << i;
        EXPECT_EQ(gTroopVelX[0][i], 0) << i;
        EXPECT_EQ(gTroopFacing[0][i], 0) << i;
    }
    for (int i : {3, 10, 19, 50}) {
        EXPECT_EQ(gTroopVelX[0][i], 120) << i;
        EXPECT_EQ(gTroopMoraleRate[0][i], 12) << i;
        EXPECT_EQ(gTroopFacing[0][i], 0) << i;
    }
    EXPECT_EQ(gTroopDeathTimer[0][10], 0);

    // Meanwhile the enemy comes on; a lying troop is killed; another order changes nothing.
    gTroopX[1][0] = line + 1;
    gTroopX[1][1] = line;
    gTroopX[1][50] = line + 1000;   // an empty slot counts by its place alone
    gTroopHp[0][9] = 0;
    gTroopRow[0][0] = 1;
    auto timers = Drive(CountDownBattleTimers, 299, [] { return gPlayDeadTimer[0]; });
    EXPECT_EQ(timers.back(), 1);
    EXPECT_EQ(gTroopDeathTimer[0][0], 1);

    testmode::SetFrameHistory(0);
    testmode::ClearSounds();
    Drive(CountDownBattleTimers, 1, [] { return 0; });
    EXPECT_EQ(gDrivenFrames, 200);   // two shouts, the shock, the glow
    auto texts = TextsSeen();
    auto first = std::find(texts.begin(), texts.end(), "奇策の兵法");
    EXPECT_NE(std::find(first, texts.end(), "死んだフリ作戦"), texts.end());
    EXPECT_EQ(SoundsPlayed(), std::vector<int>{SOUND_SHOCK});
    EXPECT_EQ(gCurrentOrder[0], 33);
    EXPECT_EQ(gTroopDeathTimer[0][0], 0);
    EXPECT_EQ(gTroopDeathTimer[0][kCommander], 0);
    EXPECT_NE(gTroopDeathTimer[0][9], 0);   // the dead stay down
    for (int i : {0, 50}) {
        EXPECT_EQ(gTroopMorale[1][i], 7000) << i;
        EXPECT_EQ(gTroopDisorder[1][i], 300) << i;
    }
    EXPECT_EQ(gTroopMorale[1][1], 10000);
    EXPECT_EQ(gTroopDisorder[1][1], 7);
    for (int i : {0, 10, kCommander}) {
        EXPECT_EQ(gTroopVelX[0][i], -150) << i;
        EXPECT_EQ(gTroopOrderState[0][i], 3) << i;
        EXPECT_EQ(gTroopRow[0][i], gTroopRowTemplate[0][i]) << i;
    }
}

}  // namespace
