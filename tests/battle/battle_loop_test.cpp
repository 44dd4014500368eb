// The battle's set-up and the parts of its step: bonuses, timers, the AI's gate, the player's
// buttons, a fallen commander, and the army raised to its minimum before the set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_loop.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/kvtest.h"

namespace {

using kvtest::At;
using testmode::InputFrame;

class BattleLoopTest : public kvtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitTable(10, 20, 30, 9, 40, 50);
        for (int s = 0; s < 2; s++) {
            SetArmyKinds(s, UNIT_GOBLIN, UNIT_ICE_GIANT, UNIT_KING);
            gRallyTimer[s] = gStoneTimer[s] = gOrdersBlockedTimer[s] = gPlayDeadTimer[s] = 0;
            gReformTimer[s] = gRowSwapPhase[s] = gEnraged[s] = gCommanderLost[s] = 0;
            gOrderAge[s] = 5;
            gAliveCount[s] = 10;
        }
        for (int& level : gEquipment) level = 0;
        for (int o = 0; o < 2; o++) {
            gOrganizationFormation[o] = 1;
            for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[o][k] = 10 + k;
        }
        strcpy_s(gRulerName, sizeof gRulerName, "ruler");
        gCommanderIndex[SIDE_PLAYER] = 29;
        gCommanderIndex[SIDE_ENEMY] = 20;
        gFastMode = gFastModeLatch = gMouseLatch = 0;
    }

    // Idle frames with right clicks among them, so the organisation menu before the battle is
    // closed whenever it opens.
    static void ScriptSetUp(int frames) {
        testmode::SetScript({});
        for (int f = 0; f < frames; f += 21) {
            testmode::Hold(At(600, 400), 20);
            testmode::Hold(At(600, 400, MOUSE_RIGHT), 1);
        }
    }

    static bool BannerShows(const std::string& text, int x, int y) {
        for (const auto& frame : testmode::Frames())
            for (const auto& d : frame.draws)
                if (d.kind == testmode::DrawRecord::TEXT && d.text == text && d.x == x && d.y == y)
                    return true;
        return false;
    }

    static void PlaceCommander(int side) {
        int n = gCommanderIndex[side];
        gTroopHp[side][n] = 50;
        gTroopGone[side][n] = 0;
        gTroopBrokeThrough[side][n] = 0;
        gTroopBalloon[side][n] = 0;
    }
};

TEST_F(BattleLoopTest, SetUpBuildsSortedArmiesNamesThemAndShowsTheBanner) {
    ScriptSetUp(1200);
    testmode::SetFrameHistory(0);
    auto result = testmode::Run([] { SetUpBattle(); });
    ASSERT_TRUE(result.returned);

    for (int s = 0; s < 2; s++) {
        int n = gCommanderIndex[s];
        for (int i = 0; i + 1 < n; i++) EXPECT_LE(gTroopY[s][i], gTroopY[s][i + 1]) << s << " " << i;
        EXPECT_GT(gTroopHp[s][n], 0);
        for (int i = n + 1; i < MAX_TROOPS; i++) EXPECT_EQ(gTroopY[s][i], -1000000);
        EXPECT_EQ(gArmyMorale[s], 10000);
    }
    EXPECT_EQ(gTroopType[SIDE_PLAYER][29], UNIT_KING);
    EXPECT_STREQ(gArmyName[SIDE_PLAYER], "ruler");
    EXPECT_EQ(gActiveOrganization, 0);
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) EXPECT_EQ(gSideTactics[SIDE_PLAYER][k], 10 + k);
    // Soldiers shown count the commander: 29 ordinary troops and the ruler are 3000.
    EXPECT_TRUE(BannerShows("3000人", 382, 154));
    EXPECT_TRUE(BannerShows("3000人", 381, 153));
    std::string enemy = std::to_string((gCommanderIndex[SIDE_ENEMY] + 1) * 100) + "人";
    EXPECT_TRUE(BannerShows(enemy, 381, 241));
    EXPECT_TRUE(BannerShows("ruler", 161, 109));
}

TEST_F(BattleLoopTest, ElvesJoinAgainstTheirNeighbourButNeverOverflowTheSlots) {
    struct Case {
        int troops;
        int expected;
    };
    for (Case c : {Case{29, 49}, Case{90, 99}}) {
        SetUp();
        gEnemyCommanderId = COMMANDER_24;
        gStoryFlags[STORY_ELF_CHIEF] = 1;
        gCommanderIndex[SIDE_PLAYER] = c.troops;
        ScriptSetUp(1200);
        ASSERT_TRUE(testmode::Run([] { SetUpBattle(); }).returned);
        EXPECT_EQ(gElvesJoin, 1);
        EXPECT_EQ(gCommanderIndex[SIDE_PLAYER], c.expected);
        EXPECT_EQ(gTroopHp[SIDE_PLAYER][c.expected], gUnitHp[UNIT_KING]);
    }
}

TEST_F(BattleLoopTest, AClickEndsTheBannerAndStaysForTheFirstStep) {
    // Idle through the set-up's animations, then hold the left button: the banner ends at the
    // first frame it is seen and leaves the latch open, so the first step toggles the fast mode.
    ScriptSetUp(600);
    testmode::Hold(At(600, 400, MOUSE_LEFT), 2000);
    auto result = testmode::Run([] { SetUpBattle(); });
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(gMouseLatch, 0);
    testmode::SetScript({At(600, 400, MOUSE_LEFT)});
    testmode::Run([] { ReadBattleInput(); });
    EXPECT_EQ(gFastMode, 1);
}

TEST_F(BattleLoopTest, CommanderBonusesFromArmsAndTreasures) {
    struct Case {
        int weapon, armour, flag;
        int attack, defence, hp, stamina, holding, speed, radius;
    };
    const Case cases[] = {
        {0, 0, 0, 10, 20, 50, 40, 30, 9, 15000},
        {1, 2, 0, 11, 22, 50, 40, 30, 9, 15000},
        {3, 4, 0, 13, 25, 50, 40, 30, 9, 15000},   // level 4 adds 5
        {0, 0, STORY_PHOENIX_FEATHER, 10, 20, 70, 40, 30, 9, 15000},
        {0, 0, STORY_DROP_OF_LIFE, 10, 20, 50, 60, 30, 9, 15000},
        {0, 0, STORY_DEMON_SPEAR, 10, 20, 50, 40, 32, 11, 30000},
    };
    for (const Case& c : cases) {
        int n = gCommanderIndex[SIDE_PLAYER];
        gTroopAttack[0][n] = 10, gTroopDefence[0][n] = 20, gTroopHp[0][n] = 50;
        gTroopStamina[0][n] = 40, gTroopHolding[0][n] = 30, gTroopSpeed[0][n] = 9;
        gTroopRadius[0][n] = 15000;
        for (int& flag : gStoryFlags) flag = 0;
        gStoryFlags[c.flag] = c.flag != 0 ? 1 : 0;
        gEquipment[0] = c.weapon;
        gEquipment[1] = c.armour;
        ApplyCommanderBonuses();
        SCOPED_TRACE(c.weapon * 100 + c.armour * 10 + c.flag);
        EXPECT_EQ(gTroopAttack[0][n], c.attack);
        EXPECT_EQ(gTroopDefence[0][n], c.defence);
        EXPECT_EQ(gTroopHp[0][n], c.hp);
        EXPECT_EQ(gTroopStamina[0][n], c.stamina);
        EXPECT_EQ(gTroopHolding[0][n], c.holding);
        EXPECT_EQ(gTroopSpeed[0][n], c.speed);
        EXPECT_EQ(gTroopRadius[0][n], c.radius);
    }
}

// Runs the timers step by step and notes the commander's balloon after each step.
// The follow-up steps that come due animate, so the steps run in test mode with idle input.
std::vector<int> BalloonsOver(int side, int steps) {
    std::vector<int> balloons;
    // A follow-up step that comes due draws frames of its own (the stones fall).
    testmode::SetScript(std::vector<InputFrame>(300, At(0, 0)));
    auto run = testmode::Run([&] {
        for (int k = 0; k < steps; k++) {
            CountDownBattleTimers();
            balloons.push_back(gTroopBalloon[side][gCommanderIndex[side]]);
        }
    });
    EXPECT_TRUE(run.returned);
    return balloons;
}

TEST_F(BattleLoopTest, RallyAndStoneCountDownUnderTheirBalloons) {
    for (int strong : {0, 1000}) {
        SetUp();
        PlaceCommander(SIDE_ENEMY);
        gRallyTimer[SIDE_ENEMY] = strong + 180;
        auto balloons = BalloonsOver(SIDE_ENEMY, 180);
        EXPECT_EQ(balloons[0], 3);     // 179 left
        EXPECT_EQ(balloons[58], 3);    // 121 left
        EXPECT_EQ(balloons[59], 4);    // 120 left
        EXPECT_EQ(balloons[118], 4);   // 61 left
        EXPECT_EQ(balloons[119], 5);   // 60 left
        EXPECT_EQ(balloons[178], 5);
        EXPECT_EQ(balloons[179], 0);
        EXPECT_EQ(gRallyTimer[SIDE_ENEMY], 0) << strong;
    }
    PlaceCommander(SIDE_PLAYER);
    gStoneTimer[SIDE_PLAYER] = 62;
    auto balloons = BalloonsOver(SIDE_PLAYER, 63);
    EXPECT_EQ(balloons[0], 4);
    EXPECT_EQ(balloons[1], 5);
    EXPECT_EQ(balloons[61], 0);
    EXPECT_EQ(gStoneTimer[SIDE_PLAYER], 0);
}

TEST_F(BattleLoopTest, BlockedOrdersShowTheirBalloonAndAnEnragedSideKeepsItsAnger) {
    PlaceCommander(SIDE_PLAYER);
    PlaceCommander(SIDE_ENEMY);
    gOrdersBlockedTimer[SIDE_PLAYER] = 2;
    gOrdersBlockedTimer[SIDE_ENEMY] = 2;
    gEnraged[SIDE_ENEMY] = 1;
    std::vector<int> player, enemy;
    for (int k = 0; k < 3; k++) {
        CountDownBattleTimers();
        player.push_back(gTroopBalloon[0][gCommanderIndex[0]]);
        enemy.push_back(gTroopBalloon[1][gCommanderIndex[1]]);
    }
    EXPECT_EQ(player, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(enemy, (std::vector<int>{6, 6, 6}));
    gPlayDeadTimer[SIDE_ENEMY] = 1;
    BalloonsOver(SIDE_ENEMY, 1);
    EXPECT_EQ(gPlayDeadTimer[SIDE_ENEMY], 0);
}

TEST_F(BattleLoopTest, EnemyAiWaitsForFreeOrdersAndAFreshStep) {
    TestEnemyAiGate();
    EXPECT_EQ(gValue, 1);
    int* const holds[] = {&gOrdersBlockedTimer[1], &gRallyTimer[1], &gReformTimer[1]};
    for (int* hold : holds) {
        *hold = 1;
        TestEnemyAiGate();
        EXPECT_EQ(gValue, 0);
        *hold = 0;
    }
    // The player's own pending timers do not hold the enemy back.
    gOrdersBlockedTimer[0] = gRallyTimer[0] = gReformTimer[0] = 5;
    TestEnemyAiGate();
    EXPECT_EQ(gValue, 1);
    int* const zeros[] = {&gOrderAge[0], &gOrderAge[1], &gAliveCount[0], &gAliveCount[1]};
    for (int* zero : zeros) {
        int kept = *zero;
        *zero = 0;
        TestEnemyAiGate();
        EXPECT_EQ(gValue, 0);
        *zero = kept;
    }
}

TEST_F(BattleLoopTest, LeftPressTogglesOnceTheWheelSetsAndRightReleaseFreesTheMenu) {
    std::vector<InputFrame> script;
    auto frame = [](int buttons, int wheel) {
        InputFrame f = At(300, 300, buttons);
        f.wheel = wheel;
        return f;
    };
    // held left 3 frames, release, press again, wheel up, wheel down; then a right press opens
    // the tactic menu (two frames of its own), the next press after a release closes it, and
    // the battle does not reopen it while that press is held.
    script = {frame(1, 0), frame(1, 0), frame(1, 0), frame(0, 0), frame(1, 0), frame(0, 0),
              frame(0, 1), frame(0, -1), frame(2, 0), frame(0, 0), frame(2, 0), frame(2, 0),
              frame(0, 0)};
    testmode::SetScript(script);
    // An empty field, so that the menu's frames are its own and no fallen commander speaks.
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MAX_TROOPS; i++) gTroopDeathTimer[s][i] = 999;
    static std::vector<int> fast, latch;
    fast.clear();
    latch.clear();
    gMouseLatch = 1;
    testmode::Run([] {
        for (;;) {
            ReadBattleInput();
            fast.push_back(gFastMode);
            latch.push_back(gMouseLatch);
            FlipScreen();
        }
    });
    EXPECT_EQ(fast, (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(latch, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));
}

TEST_F(BattleLoopTest, AFallenCommanderGivesTheFallbackSlotsOnce) {
    for (int s = 0; s < 2; s++) PlaceCommander(s);
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) gSideTactics[0][k] = 30, gSideTacticUses[0][k] = 2;
    gAiTacticUses[4] = 0;

    // Withdrawn or broken through is not fallen.
    gTroopHp[0][29] = gTroopHp[1][20] = 0;
    gTroopGone[0][29] = 1;
    gTroopBrokeThrough[1][20] = 1;
    CheckFallenCommanders();
    EXPECT_EQ(gCommanderLost[0] + gCommanderLost[1], 0);
    EXPECT_EQ(gSideTactics[0][0], 30);

    gTroopGone[0][29] = 0;
    gTroopBrokeThrough[1][20] = 0;
    CheckFallenCommanders();
    EXPECT_EQ(gCommanderLost[0], 1);
    EXPECT_EQ(gCommanderLost[1], 1);
    EXPECT_EQ(gAiTacticUses[4], 1);
    const int tactics[] = {1, 2, 3, 4, 5, 0, 0, 0, 0};
    const int uses[] = {10, 10, 10, 1, 10, 10, 10, 10, 10};
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
        EXPECT_EQ(gSideTactics[0][k], tactics[k]);
        EXPECT_EQ(gSideTacticUses[0][k], uses[k]);
    }
    // The charge spent stays spent.
    gSideTacticUses[0][3] = 0;
    gAiTacticUses[4] = 0;
    CheckFallenCommanders();
    EXPECT_EQ(gSideTacticUses[0][3], 0);
    EXPECT_EQ(gAiTacticUses[4], 0);
}

TEST_F(BattleLoopTest, AFastRowSwapSpeedsTheSideUpWhenItsLinesMeet) {
    struct Case {
        int phase, front, back;
        int oldFront, newFront;   // x velocities after the step
    };
    // Side 0 advances toward smaller x: its front is back when it stands at most 5000 before.
    // The old front row (slot 0) falls back at 40 times its speed 7, the new front stands.
    const Case cases[] = {
        {4, 300000, 305000, 420, 0},   // fast swap, lines met: 280 * 3 / 2
        {1, 300000, 305000, 280, 0},   // plain swap keeps its pace
        {4, 300000, 305001, -7, -7},   // lines not met yet
        {0, 300000, 300000, -7, -7},   // no swap
    };
    for (const Case& c : cases) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopVelX[0][i] = -7;
            gTroopSpeed[0][i] = 7;
            gTroopRow[0][i] = i == 0 ? 0 : 1;
        }
        gRowSwapPhase[0] = c.phase;
        gFrontLineX[0] = c.front;
        gBackLineX[0] = c.back;
        gRowSwapLine[0] = 999999;
        gSide = SIDE_ENEMY;
        AdvanceRowSwaps();
        EXPECT_EQ(gSide, SIDE_ENEMY);
        EXPECT_EQ(gTroopVelX[0][0], c.oldFront) << c.phase << " " << c.back;
        EXPECT_EQ(gTroopVelX[0][99], c.newFront);
    }
}

TEST_F(BattleLoopTest, ASmallArmyIsRaisedToItsMinimumBeforeTheSetUp) {
    gCommanderIndex[SIDE_PLAYER] = 4;
    testmode::SetScript({});
    testmode::Run([] { RunBattle(); });
    EXPECT_EQ(gCommanderIndex[SIDE_PLAYER], 9);
    EXPECT_GT(gTroopHp[SIDE_PLAYER][8], 0);   // the ninth troop was deployed
}

TEST_F(BattleLoopTest, ABattleIsFoughtToItsResult) {
    // Set-up, steps shown fast after a wheel notch, and the result screen, to the end.
    testmode::SetFrameHistory(2);
    ScriptSetUp(600);
    InputFrame wheel = At(600, 400);
    wheel.wheel = 1;
    testmode::Hold(wheel, 1);
    testmode::Hold(At(600, 400), 6000);
    gBattleResult = 0;
    auto result = testmode::Run([] { RunBattle(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(gFastMode, 1);
    EXPECT_GE(gBattleResult, RESULT_ENEMY_ANNIHILATED);
    EXPECT_LE(gBattleResult, RESULT_DRAW);
    EXPECT_GT(gBattleStep, 1);
}

}  // namespace
