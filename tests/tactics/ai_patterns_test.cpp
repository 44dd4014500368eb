// The behaviour patterns: the shared blocks across every pattern that uses them, and the rules
// of single patterns where they differ.
#include <string>

#include "tests/tactics/ai_test_fixture.h"

namespace {

using Ids = std::vector<int>;

class AiPatternTest : public AiTest {
protected:
    static bool Drew(const std::string& text) {
        for (const auto& frame : testmode::Frames())
            if (testmode::FindText(frame, text)) return true;
        return false;
    }
};

// Patterns whose frame holds each block in its plain form.
const int kPlainFire[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
const int kPlainCharge[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19, 22, 23};

TEST_F(AiPatternTest, AQuietFieldRunsNothingAndClosesThroughThePostureTable) {
    for (int p = 1; p <= 23; p++) {
        if (p == 21) continue;   // the siege never closes through the table
        RunPattern(p);
        EXPECT_TRUE(Trace().empty()) << p;
        EXPECT_EQ(gAiTurnEnded, 1) << p;
        EXPECT_EQ(gAiAttackChoice, p == 7 ? 7 : 1) << p;
        EXPECT_EQ(gAiDefenceChoice, 2) << p;
    }
}

TEST_F(AiPatternTest, ACommanderlessArmyChargesOnceWhileFreshAndNumerousElseWithdraws) {
    struct Case {
        int order, cell4, fatigue, alive;
        Ids expected;
        int cellAfter;
    };
    const Case cases[] = {
        {4, 0, 0, 30, {}, 0},          // its last charge is under way
        {5, 1, 0, 30, {}, 1},          // withdrawing already
        {1, 1, 49999, 21, {4}, 0},
        {1, 1, 49999, 20, {5}, 1},
        {1, 1, 50000, 21, {5}, 1},
        {1, 0, 0, 30, {5}, 0},
    };
    for (int p = 1; p <= 23; p++) {
        if (p == 21) continue;
        for (const Case& c : cases) {
            SetUp();
            gCommanderLost[1] = 1;
            gCurrentOrder[1] = c.order;
            gAiTacticUses[4] = c.cell4;
            gArmyFatigue[1] = c.fatigue;
            gAliveCount[1] = c.alive;
            gFireLife[0] = 100;   // no later rule may act
            RunPattern(p);
            EXPECT_EQ(Trace(), c.expected) << "pattern " << p << " order " << c.order << " alive " << c.alive;
            EXPECT_EQ(gAiTacticUses[4], c.cellAfter) << p;
            EXPECT_EQ(gAiTurnEnded, 1);
        }
    }
}

TEST_F(AiPatternTest, ThePlayersFireTurnsTheArmyBackUnlessItFallsBackAlready) {
    gAiTacticUses[4] = 1;
    gBattleStep = 20000;   // the charge rule would act after the fire rule
    for (int p : kPlainFire) {
        for (int order : {1, 2, 10, 19, 20}) {
            gFireLife[0] = 10;
            gCurrentOrder[1] = order;
            RunPattern(p);
            EXPECT_EQ(Trace(), order == 1 ? Ids{2} : Ids{}) << p << " " << order;
            EXPECT_EQ(gAiTacticUses[4], 1);
        }
    }
}

TEST_F(AiPatternTest, TheChargeRuleNeedsAChargeLeftAndOneOfItsReasons) {
    struct Case {
        int cell4, mp, step, playerOrder;
        Ids expected;
    };
    // M and Mall are 8000.
    const Case cases[] = {
        {1, 13001, 1000, 1, {4}},   // the player's leaders 5001 ahead
        {1, 13000, 1000, 1, {}},
        {1, 8000, 8000, 1, {4}},    // the army's morale no longer above the step
        {1, 8000, 7999, 1, {}},
        {1, 8000, 1000, 4, {4}},    // the player charges
        {0, 13001, 20000, 4, {}},
    };
    for (int p : kPlainCharge) {
        for (const Case& c : cases) {
            SetUp();
            gAiTacticUses[4] = c.cell4;
            gLeadMorale[0] = c.mp;
            gBattleStep = c.step;
            gCurrentOrder[0] = c.playerOrder;
            RunPattern(p);
            EXPECT_EQ(Trace(), c.expected) << "pattern " << p << " Mp " << c.mp << " step " << c.step;
        }
    }
}

TEST_F(AiPatternTest, ChargeWaitKeepsChargingWhileTheLeadersHold) {
    struct Case {
        int pattern, limit;
    };
    const Case cases[] = {{1, 2000}, {2, 4000}, {9, 2000}, {12, 4000}, {16, 4000}, {20, 4000}, {23, 2000}};
    for (const Case& c : cases) {
        for (int m : {c.limit, c.limit + 1}) {
            SetUp();
            gCurrentOrder[1] = 4;
            gLeadMorale[1] = m;
            gPosture[0] = gPosture[1] = POSTURE_NONE;   // the table would advance
            gFrontTipX[1] = 0;
            RunPattern(c.pattern);
            EXPECT_EQ(Trace(), m > c.limit ? Ids{} : Ids{1}) << c.pattern << " M " << m;
        }
    }
}

TEST_F(AiPatternTest, EarthquakeAndRainStandInForTheChargeOnlyWhileAChargeIsLeft) {
    // No charge left, time long run out: neither pattern 12 nor 18 casts or charges.
    gBattleStep = 20000;
    gAiTacticUses[59] = gAiTacticUses[34] = 2;
    for (int p : {12, 18}) {
        RunPattern(p);
        EXPECT_TRUE(Trace().empty()) << p;
    }
    // With a charge left, each casts while its spell lasts, then charges.
    gAiTacticUses[4] = 1;
    RunPattern(12);
    EXPECT_EQ(Trace(), Ids{67});
    EXPECT_EQ(gAiTacticUses[59], 1);
    EXPECT_EQ(gAiTacticUses[4], 1);
    gAiTacticUses[59] = 0;
    RunPattern(12);
    EXPECT_EQ(Trace(), Ids{4});
    EXPECT_EQ(gAiTacticUses[4], 0);

    gAiTacticUses[4] = 1;
    gWeatherTimer = 100;   // weather runs: the rain waits and the army charges
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{4});
    gAiTacticUses[4] = 1;
    gWeatherTimer = 0;
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{65});
    EXPECT_EQ(gAiTacticUses[34], 1);
}

TEST_F(AiPatternTest, Pattern18AnswersEitherFireWithRainWhateverTheWeather) {
    gAiTacticUses[34] = 1;
    gWeatherTimer = 100;
    gFireLife[50] = 10;
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{65});
    EXPECT_EQ(gAiTacticUses[34], 0);
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{2});
}

TEST_F(AiPatternTest, Pattern19NeverFallsBackFromFire) {
    gFireLife[0] = 10;
    gAiTacticUses[58] = 1;
    RunPattern(19);
    EXPECT_EQ(Trace(), Ids{66});
    EXPECT_EQ(gAiTacticUses[58], 0);
    RunPattern(19);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(AiPatternTest, Pattern3sDivideNeverComesAfterItsRowSwap) {
    gCurrentOrder[1] = 21;
    gOrderAge[1] = 120;
    gAiTacticUses[36] = 1;
    RunPattern(3);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(gAiTacticUses[36], 1);
}

TEST_F(AiPatternTest, ABreakInSwapsRowsFastWhileItCanAndWithdrawsFastOnlyWithFourUses) {
    gPlayerBrokeIn = 1;
    RunPattern(2);
    EXPECT_EQ(Trace(), Ids{21});
    gCurrentOrder[1] = 1;   // as if the swap were over
    gRowSwapPhase[1] = 0;
    gAiTacticUses[24] = 1;
    RunPattern(2);
    EXPECT_EQ(Trace(), Ids{24});
    EXPECT_EQ(gAiTacticUses[24], 0);

    gBackLineX[1] = 60001;
    gAiTacticUses[55] = 4;
    RunPattern(4);
    EXPECT_EQ(Trace(), Ids{55});
    EXPECT_EQ(gAiTacticUses[55], 3);
    gCurrentOrder[1] = 55;   // withdrawing: the army waits while the player stays inside
    RunPattern(5);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(gAiTacticUses[55], 3);
}

TEST_F(AiPatternTest, Pattern5LaysFencesAdvancesAndStillReachesThePostureTableInOneTurn) {
    gAiTacticUses[50] = 1;
    gLeadLineX[1] = 140000 + 100001;   // its lead more than 100 px before its commander
    gPosture[0] = gPosture[1] = POSTURE_NONE;
    gFrontTipX[1] = 0;   // the table advances
    RunPattern(5);
    EXPECT_EQ(Trace(), (Ids{50, 1, 1}));
    EXPECT_EQ(gAiTacticUses[50], 0);
    EXPECT_EQ(gAiAttackChoice, 1);
}

TEST_F(AiPatternTest, Pattern14WaitsOnItsExplosivesSaveForOneInformationOperation) {
    gAiTacticUses[45] = 1;
    gAiTacticUses[4] = 1;
    gBattleStep = 20000;
    gCurrentOrder[1] = 61;
    gExplosiveTimer[1] = 240;
    RunPattern(14);
    EXPECT_TRUE(Trace().empty());   // not even the charge
    gExplosiveTimer[1] = 239;
    RunPattern(14);
    EXPECT_EQ(Trace(), Ids{45});
    EXPECT_EQ(gAiTacticUses[45], 0);
}

TEST_F(AiPatternTest, Pattern15WaitsOutARowSwapEvenWithItsCommanderLost) {
    gCurrentOrder[1] = 22;
    gCommanderLost[1] = 1;
    gAiTacticUses[4] = 1;
    RunPattern(15);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(AiPatternTest, Pattern20sCastersCastOnlyWhenWoundedTo1To9) {
    struct Case {
        int n, slot, hp;
        Ids expected;
        int cell;   // the budget cell that must have paid
    };
    const Case cases[] = {
        {59, 55, 5, {65}, 34}, {59, 55, 10, {}, -1}, {59, 55, 0, {}, -1},
        {59, 58, 1, {67}, 59}, {1, 0, 9, {67}, 59},  {0, 0, 5, {}, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        gCommanderIndex[1] = c.n;
        for (int i = 0; i < MAX_TROOPS; i++) gTroopHp[1][i] = 100;
        gTroopHp[1][c.slot] = c.hp;
        for (int cell : {34, 41, 58, 59}) gAiTacticUses[cell] = 1;
        RunPattern(20);
        EXPECT_EQ(Trace(), c.expected) << c.n << " " << c.slot << " " << c.hp;
        for (int cell : {34, 41, 58, 59}) EXPECT_EQ(gAiTacticUses[cell], cell == c.cell ? 0 : 1);
    }
}

TEST_F(AiPatternTest, Pattern21LaysItsFencesThenThrowsStonesAndCallsTheTarget) {
    testmode::SetFrameHistory(0);
    gEnemyAiPattern = 21;
    gAiTacticUses[50] = 1;
    gAiTacticUses[37] = 9;
    gFrontLineX[0] = 500000;
    RunPattern(21);
    EXPECT_EQ(Trace(), Ids{50});
    for (int k = 50; k <= 74; k++) EXPECT_EQ(gFenceHp[k], 1500) << k;
    EXPECT_TRUE(Drew("直撃させろ!!"));
    EXPECT_GE(gAiTacticUses[50], -3);
    EXPECT_LE(gAiTacticUses[50], -1);
    EXPECT_EQ(gStoneTargetX[1], 500);
    EXPECT_EQ(gStoneTimer[1], 180);
    EXPECT_EQ(gAiTacticUses[37], 8);

    // A drop of 2 (GetRandom(2) = 1) from 0 selects the call before the player's front, which
    // the stones may not fall short of 160.
    struct Volley {
        int cell50, front;
        const char* shout;
        int target;
    };
    const Volley volleys[] = {
        {0, 500000, "直撃させろ!!", 500}, {-1, 500000, "後を狙え!!", 600},
        {-2, 500000, "前を狙え!!", 400},  {-2, 200000, "前を狙え!!", 160},
        {-3, 500000, "柵を守れ!!", 160},  {-5, 500000, "後を狙え!!", 600},
    };
    for (const Volley& v : volleys) {
        testmode::ClearFrames();
        gAiTacticUses[50] = v.cell50;
        gAiTacticUses[37] = 1;
        gBattleStep = 5000;   // one stone left: not before step 4800
        gStoneTimer[1] = 0;
        gFrontLineX[0] = v.front;
        testmode::QueueRandom({1});
        RunPattern(21);
        EXPECT_TRUE(Trace().empty());
        EXPECT_TRUE(Drew(v.shout)) << v.cell50;
        EXPECT_EQ(gStoneTargetX[1], v.target) << v.cell50;
        EXPECT_EQ(gAiTacticUses[50], v.cell50 - 2);
        EXPECT_EQ(gAiTacticUses[37], 0);
    }
    // With a volley pending and the fences standing the siege holds.
    gStoneTimer[1] = 100;
    RunPattern(21);
    EXPECT_EQ(gEnemyAiPattern, 21);
}

TEST_F(AiPatternTest, Pattern21SalliesWhenAFenceFallsOrTheStonesRunOut) {
    testmode::SetFrameHistory(0);
    struct Case {
        int stones, fence62, stoneTimer;
        const char* shout;
    };
    const Case cases[] = {{3, 0, 50, "柵が破壊されただと"}, {0, 1500, 0, "これで打ち止めか"}};
    for (const Case& c : cases) {
        SetUp();
        testmode::SetFrameHistory(0);
        for (int k = 50; k <= 74; k++) gFenceHp[k] = 1500;
        gFenceHp[62] = c.fence62;
        gAiTacticUses[37] = c.stones;
        gStoneTimer[1] = c.stoneTimer;
        gEnemyAiPattern = 21;
        RunPattern(21);
        EXPECT_TRUE(Drew(c.shout));
        EXPECT_TRUE(Drew("応戦する!!!"));
        for (int k = 50; k <= 74; k++) EXPECT_EQ(gFenceHp[k], 0);
        EXPECT_EQ(gEnemyAiPattern, 1);
    }
    // Its commander's fall hands over without a word.
    SetUp();
    testmode::SetFrameHistory(0);
    gEnemyAiPattern = 21;
    gCommanderLost[1] = 1;
    RunPattern(21);
    EXPECT_EQ(gEnemyAiPattern, 1);
    EXPECT_TRUE(testmode::Frames().empty());
    EXPECT_TRUE(Trace().empty());
}

TEST_F(AiPatternTest, Pattern22RaisesTheFallenPastHalfAndItsWitchRunsWhenWounded) {
    gCommanderIndex[1] = 49;
    for (int i = 0; i < 49; i++) gTroopDeathTimer[1][i] = 0;
    gTroopHp[1][49] = 1000;
    gAiTacticUses[60] = 1;
    for (int fallen : {25, 24}) {
        for (int i = 0; i < 49; i++) gTroopDeathTimer[1][i] = i < fallen ? 1000 : 0;
        RunPattern(22);
        EXPECT_EQ(Trace(), fallen == 25 ? Ids{60} : Ids{}) << fallen;
    }
    struct Case {
        int type, hp;
        Ids expected;
    };
    const Case cases[] = {{UNIT_WITCH, 499, {5}}, {UNIT_WITCH, 500, {}}, {UNIT_SLIME, 1, {}}};
    for (const Case& c : cases) {
        gTroopType[1][49] = c.type;
        gTroopHp[1][49] = c.hp;
        RunPattern(22);
        EXPECT_EQ(Trace(), c.expected) << c.type << " " << c.hp;
    }
    // A troop at 25 hit points or fewer still on the field is healed.
    gTroopHp[1][49] = 1000;
    gAiTacticUses[62] = 1;
    gTroopHp[1][7] = 25;
    RunPattern(22);
    EXPECT_EQ(Trace(), Ids{62});
    EXPECT_EQ(gAiTacticUses[62], 0);
}

TEST_F(AiPatternTest, Pattern23OpensWithARapidAdvanceWhetherOrNotOneIsLeft) {
    gBattleStep = 5;
    RunPattern(23);
    EXPECT_EQ(Trace(), Ids{8});
    EXPECT_EQ(gAiTacticUses[8], -1);
    gCurrentOrder[1] = 41;
    gBattleStep = 500;
    RunPattern(23);
    EXPECT_EQ(Trace(), Ids{57});
}

}  // namespace
