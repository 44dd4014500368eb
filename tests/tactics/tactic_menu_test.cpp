// The player's tactic menu: which row the pointer picks, its latches, the uses it spends, the
// rows it refuses; and whole battles in which the player runs tactics from the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/battle_link.h"
#include "tests/tactics/tactic_fixture.h"

namespace {

using kvtest::At;
using tactictest::TacticTest;
using testmode::InputFrame;

// Cheap tactics, each 50 or 100 frames, one per row.
const int kRowTactics[ORGANIZATION_SLOTS] = {1, 3, 6, 7, 17, 18, 19, 57, 10};
const int kIdle = 300;   // frames enough for any of them

// The y of a row's middle.
int RowY(int row) { return 44 * row + 36; }

class TacticMenuTest : public TacticTest {
protected:
    void SetUp() override {
        TacticTest::SetUp();
        if (IsSkipped()) return;
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
            gSideTactics[0][k] = kRowTactics[k];
            gSideTacticUses[0][k] = 10;
        }
        gMouseLatch = 0;
    }

    /// Opens the menu with the right button held (as the battle does) and feeds it `frames`,
    /// then idle frames and a right press that closes it if it is still open.
    static testmode::RunResult OpenMenu(const std::vector<InputFrame>& frames) {
        testmode::SetScript({At(600, 450, MOUSE_RIGHT)});
        testmode::AddFrames(frames);
        testmode::Hold(At(600, 450), kIdle);
        testmode::Hold(At(600, 450, MOUSE_RIGHT), 1);
        gSide = SIDE_PLAYER;
        gTacticTraceCount = 0;
        auto result = testmode::Run([] { RunTacticMenu(); });
        EXPECT_TRUE(result.returned);
        EXPECT_EQ(gSide, SIDE_PLAYER);
        return result;
    }

    static std::vector<int> Trace() { return std::vector<int>(gTacticTrace, gTacticTrace + gTacticTraceCount); }
};

TEST_F(TacticMenuTest, APressRunsTheRowStrictlyInsideThePanelUnderThePointer) {
    struct Case {
        int x, y, row;   // row -1: nothing runs
    };
    const Case cases[] = {
        {300, 11, 0}, {300, 57, 0}, {300, 58, 1}, {300, 409, 8}, {161, 200, 4}, {479, 300, 6},
        {160, 100, -1}, {480, 100, -1}, {300, 410, -1}, {300, 10, -1}, {639, 479, -1}, {0, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        auto result = OpenMenu({At(c.x, c.y, MOUSE_LEFT)});
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        if (c.row < 0) {
            EXPECT_TRUE(Trace().empty());
            EXPECT_EQ(result.framesPresented, 2 + kIdle);   // the close is not presented
        } else {
            EXPECT_EQ(Trace(), std::vector<int>{kRowTactics[c.row]});
            EXPECT_EQ(result.framesPresented, 1 + 100);   // the opening frame, the tactic's 100
        }
    }
}

TEST_F(TacticMenuTest, ThePanelHighlightsTheRowUnderThePointer) {
    testmode::SetFrameHistory(0);
    OpenMenu({At(300, 58)});
    const auto& frame = testmode::Frames()[1];
    std::vector<std::vector<int>> boxes;
    for (const auto& d : frame.draws)
        if (d.kind == testmode::DrawRecord::BOX && d.blendMode == BLEND_ALPHA && d.blendValue == 120)
            boxes.push_back({d.x, d.y, d.x2, d.y2, d.color, d.filled});
    int blue = MakeColor(0, 0, 255);
    EXPECT_EQ(boxes, (std::vector<std::vector<int>>{{160, 10, 480, 410, blue, 1}, {170, 63, 470, 97, blue, 1}}));
}

TEST_F(TacticMenuTest, OnlyASecondRightPressAfterAReleaseClosesTheMenuUnpresented) {
    testmode::SetScript({});
    testmode::Hold(At(300, 300, MOUSE_RIGHT), 3);   // the press that opened it, still held
    testmode::Hold(At(300, 300), 2);
    testmode::Hold(At(300, 300, MOUSE_RIGHT), 1);
    testmode::Hold(At(300, 300, MOUSE_RIGHT), 5);
    gSide = SIDE_PLAYER;
    auto result = testmode::Run([] { RunTacticMenu(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(result.framesPresented, 5);
    EXPECT_EQ(gMouseLatch, 1);   // so the battle does not reopen it while the press is held
    EXPECT_EQ(gTacticTraceCount, 0);
}

TEST_F(TacticMenuTest, AUseIsSpentOnlyFromALimitedSlotAndTheLastOneLocksIt) {
    struct Case {
        int uses, after, locked;
    };
    const Case cases[] = {{10, 10, 0}, {12, 12, 0}, {4, 3, 0}, {1, 0, 1}, {-2, -3, 0}};
    for (const Case& c : cases) {
        SetUp();
        gSideTacticUses[0][2] = c.uses;
        OpenMenu({At(300, RowY(2), MOUSE_LEFT)});
        EXPECT_EQ(Trace(), std::vector<int>{kRowTactics[2]});
        EXPECT_EQ(gSideTacticUses[0][2], c.after) << c.uses;
        // The next time the menu is drawn the row shows what is left, and a spent row refuses.
        OpenMenu({At(300, RowY(2), MOUSE_LEFT)});
        EXPECT_EQ(gSideTacticLocked[0][2], c.locked) << c.uses;
        EXPECT_EQ(Trace().size(), c.locked ? 0u : 1u);
    }
}

TEST_F(TacticMenuTest, TheLeftButtonIsReadAfterTheDrawingAtThePointersEarlierPlace) {
    // The enemy's commander has just fallen: the menu's first drawing holds its 100 frames of
    // dying words. The press that comes meanwhile counts, at the place the pointer had before.
    gTroopHp[SIDE_ENEMY][tactictest::kCommander] = 0;
    testmode::SetScript({At(300, RowY(2), MOUSE_RIGHT)});
    testmode::Hold(At(600, 450, MOUSE_LEFT), 100);
    testmode::Hold(At(600, 450), kIdle);
    testmode::Hold(At(600, 450, MOUSE_RIGHT), 1);
    gSide = SIDE_PLAYER;
    gTacticTraceCount = 0;
    auto result = testmode::Run([] { RunTacticMenu(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(Trace(), std::vector<int>{kRowTactics[2]});
}

TEST_F(TacticMenuTest, AHeldPressRunsTheFirstEnabledRowThePointerReaches) {
    gSideTactics[0][0] = 0;             // empty
    gSideTacticUses[0][1] = 0;          // spent
    gSideTactics[0][2] = 68;            // no such tactic: a damaged save
    gSideTacticUses[0][2] = 1;
    OpenMenu({At(100, RowY(0), MOUSE_LEFT), At(300, RowY(0), MOUSE_LEFT), At(300, RowY(1), MOUSE_LEFT),
              At(300, RowY(2), MOUSE_LEFT), At(300, RowY(3), MOUSE_LEFT), At(300, RowY(4), MOUSE_LEFT)});
    EXPECT_EQ(Trace(), std::vector<int>{kRowTactics[3]});
    EXPECT_EQ(gSideTacticUses[0][2], 1);
}

TEST_F(TacticMenuTest, SlotIdsNoTacticHasAreLockedAndNeverRun) {
    const int ids[ORGANIZATION_SLOTS] = {68, -1, 1000, -2147483647 - 1, 2147483647, 0, 67 + 1, 99, -67};
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
        gSideTactics[0][k] = ids[k];
        gSideTacticUses[0][k] = 3;
    }
    std::vector<InputFrame> presses;
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) presses.push_back(At(300, RowY(k), MOUSE_LEFT));
    OpenMenu(presses);
    EXPECT_TRUE(Trace().empty());
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
        EXPECT_EQ(gSideTacticLocked[0][k], 1) << ids[k];
        EXPECT_EQ(gSideTacticUses[0][k], 3) << ids[k];
    }
    // The dispatcher itself refuses them too.
    for (int id : {0, 68, -1}) {
        gValue = id;
        RunTactic();
    }
    EXPECT_EQ(gTacticTraceCount, 0);
}

TEST_F(TacticMenuTest, WhileOrdersAreBlockedEveryRowIsLocked) {
    gOrdersBlockedTimer[0] = 30;
    std::vector<InputFrame> presses;
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) presses.push_back(At(300, RowY(k), MOUSE_LEFT));
    OpenMenu(presses);
    EXPECT_TRUE(Trace().empty());
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) EXPECT_EQ(gSideTacticLocked[0][k], 1);
}

// Whole battles in test mode: the player takes nine tactics into each, opens the menu and runs
// them one after another from their slots, and the battle is then fought to its result. Across
// the four battles every order, charge and procedure runs, the steps too.
class WholeBattleTest : public kvtest::GameTest, public ::testing::WithParamInterface<int> {};

// The steps that the drivers run are usable from a slot as well. What ends a battle soon (a
// withdrawal, a fall back into the own edge, the ambush) comes last, and play dead after the row
// tactics, which it locks by laying the front row down.
const int kBattles[4][ORGANIZATION_SLOTS] = {
    {1, 2, 3, 4, 6, 7, 8, 9, 5},
    {10, 11, 12, 13, 14, 15, 16, 17, 55},
    {21, 22, 23, 24, 29, 18, 56, 19, 20},
    {25, 26, 27, 28, 30, 31, 57, 32, 33},
};

TEST_P(WholeBattleTest, ThePlayerRunsNineTacticsFromTheMenuToTheBattlesEnd) {
    if (IsSkipped()) return;
    const int* tactics = kBattles[GetParam()];
    testmode::SetFrameHistory(2);
    // Long enough for the longest tactic, a charge with a commander's dying words; a
    // procedure's step comes later and animates in the battle, so it gets longer still.
    tactictest::FightMenuBattle(tactics, 19, [tactics](int row) {
        const int id = tactics[row];
        const bool procedure = id == 25 || id == 27 || id == 30 || id == 31 || id == 32;
        return procedure ? 700 : 400;
    });
    // The player's nine, in slot order, among whatever the enemy ran.
    size_t next = 0;
    for (int k = 0; k < gTacticTraceCount && next < ORGANIZATION_SLOTS; k++)
        if (gTacticTrace[k] == tactics[next]) next++;
    EXPECT_EQ(next, size_t(ORGANIZATION_SLOTS));
}

INSTANTIATE_TEST_SUITE_P(EveryOrderAndProcedure, WholeBattleTest, ::testing::Range(0, 4));

}  // namespace
