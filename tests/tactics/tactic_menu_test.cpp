// The player's tactic menu: which row the pointer picks, its latches, the uses it spends, the
// rows it refuses; and whole battles in which the player runs tactics from the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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
    // The last slot holds a real tactic, so the menu shows the slots themselves.
    const int ids[ORGANIZATION_SLOTS - 1] = {68, -1, 1000, -2147483647 - 1, 2147483647, 0, 99, -67};
    for (int k = 0; k < ORGANIZATION_SLOTS - 1; k++) {
        gSideTactics[0][k] = ids[k];
        gSideTacticUses[0][k] = 3;
    }
    std::vector<InputFrame> presses;
    for (int k = 0; k < ORGANIZATION_SLOTS - 1; k++) presses.push_back(At(300, RowY(k), MOUSE_LEFT));
    OpenMenu(presses);
    EXPECT_TRUE(Trace().empty());
    for (int k = 0; k < ORGANIZATION_SLOTS - 1; k++) {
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

// The rows of the menu as a frame drew them: each row's text and whether it was enabled (white).
std::vector<std::pair<std::string, bool>> MenuRows(const testmode::Frame& frame) {
    std::vector<std::pair<std::string, bool>> rows(ORGANIZATION_SLOTS);
    for (const auto& d : frame.draws)
        if (d.kind == testmode::DrawRecord::TEXT && d.x == 180 && (d.y - 20) % 44 == 0 && d.y >= 20 && d.y <= 372)
            rows[(d.y - 20) / 44] = {d.text, d.color != gColorGrey};
    return rows;
}

const char kDashes[] = "――――――";
const std::vector<std::pair<std::string, bool>> kPlainOrderRows = {
    {"全軍前進", true}, {"全軍後退", true}, {"全軍防御", true}, {"全軍突撃", true}, {"全軍退却", true},
    {kDashes, false},   {kDashes, false},   {kDashes, false},   {kDashes, false},
};

// Slots none of which can run: eight spent, and the unlimited back-row advance while the rows
// have merged.
const int kSpentTactics[ORGANIZATION_SLOTS] = {59, 11, 30, 44, 25, 45, 43, 15, 7};

class PlainOrdersTest : public TacticMenuTest {
protected:
    void SetUp() override {
        TacticMenuTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
            gSideTactics[0][k] = kSpentTactics[k];
            gSideTacticUses[0][k] = kSpentTactics[k] == 7 ? 10 : 0;
            gFallbackUses[k] = kFallbackUses[k];
        }
        gRowMode[0] = 1;
    }

    /// The menu's first frame after opening it and pressing at `row` (-1: no press).
    static std::vector<std::pair<std::string, bool>> OpenAndPress(int row) {
        testmode::ClearFrames();
        OpenMenu(row < 0 ? std::vector<InputFrame>{} : std::vector<InputFrame>{At(300, RowY(row), MOUSE_LEFT)});
        // A commander who has just fallen speaks first; the menu is the first frame with rows.
        for (const auto& frame : testmode::Frames()) {
            auto rows = MenuRows(frame);
            if (!rows[0].first.empty()) return rows;
        }
        return {};
    }

    static std::vector<int> Slots(const int (&table)[2][ORGANIZATION_SLOTS]) {
        return std::vector<int>(table[0], table[0] + ORGANIZATION_SLOTS);
    }
};

TEST_F(PlainOrdersTest, WithNoSlotToRunTheMenuOffersThePlainOrdersUntilTheRowsManUpAgain) {
    const std::vector<int> tactics = Slots(gSideTactics);
    const std::vector<int> uses = Slots(gSideTacticUses);

    EXPECT_EQ(OpenAndPress(3), kPlainOrderRows);
    EXPECT_EQ(Trace(), std::vector<int>{4});
    EXPECT_EQ(gFallbackUses[3], 0);
    // The slots themselves are kept as they were.
    EXPECT_EQ(Slots(gSideTactics), tactics);
    EXPECT_EQ(Slots(gSideTacticUses), uses);

    // The one charge is spent for the battle: reopening does not give it back.
    std::vector<std::pair<std::string, bool>> spent = kPlainOrderRows;
    spent[3].second = false;
    EXPECT_EQ(OpenAndPress(3), spent);
    EXPECT_TRUE(Trace().empty());

    // Both rows manned again: the slots are back, and the back-row advance runs.
    gRowMode[0] = 2;
    auto rows = OpenAndPress(8);
    EXPECT_EQ(rows[8], std::make_pair(std::string("後列前進"), true));
    EXPECT_EQ(rows[0], std::make_pair(std::string("地割れ作戦"), false));
    EXPECT_EQ(Trace(), std::vector<int>{7});

    // Merged once more: the plain orders again, the charge still spent, and the plain advance runs.
    gRowMode[0] = 1;
    EXPECT_EQ(OpenAndPress(0), spent);
    EXPECT_EQ(Trace(), std::vector<int>{1});
    EXPECT_EQ(gFallbackUses[0], 10);
}

// The plain orders come only when no slot can run, now or once the orders are free again.
TEST_F(PlainOrdersTest, OnlyWhenEverySlotIsEmptySpentOrLockedForGood) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool plainOrders;
    };
    const Case cases[] = {
        {"every slot spent or locked by the merged rows", [] {}, true},
        {"rows manned", [] { gRowMode[0] = 2; }, false},
        {"one use left", [] { gSideTacticUses[0][4] = 1; }, false},
        {"a count below zero is not spent", [] { gSideTacticUses[0][4] = -2; }, false},
        {"every slot empty", [] { for (int& t : gSideTactics[0]) t = 0; }, true},
        {"ids no tactic has", [] { for (int& t : gSideTactics[0]) t = 68; }, true},
        {"commander down, only tactics beyond the plain orders",
         [] {
             gRowMode[0] = 2;
             gTroopHp[0][tactictest::kCommander] = 0;
         },
         true},
        {"commander down, a plain order in a slot",
         [] {
             gTroopHp[0][tactictest::kCommander] = 0;
             gSideTactics[0][2] = 2;
             gSideTacticUses[0][2] = 10;
         },
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change();
        auto rows = OpenAndPress(-1);
        EXPECT_EQ(rows[0].first == "全軍前進" && rows[5].first == kDashes, c.plainOrders) << c.what;
        EXPECT_EQ(rows == kPlainOrderRows, c.plainOrders) << c.what;
    }
}

TEST_F(PlainOrdersTest, BlockedOrdersGreyThemAndDoNotStandInForTheSlots) {
    // Blocked with slots that can run once the block ends: the slots, all grey.
    gRowMode[0] = 2;
    gOrdersBlockedTimer[0] = 30;
    auto rows = OpenAndPress(8);
    EXPECT_EQ(rows[8], std::make_pair(std::string("後列前進"), false));
    EXPECT_TRUE(Trace().empty());
    // Blocked with no slot to run: the plain orders, all grey.
    gRowMode[0] = 1;
    rows = OpenAndPress(0);
    EXPECT_EQ(rows[0], std::make_pair(std::string("全軍前進"), false));
    EXPECT_TRUE(Trace().empty());
}

TEST_F(PlainOrdersTest, AChargeTheSlotsAlreadySpentStaysSpent) {
    gSideTactics[0][1] = 4;   // the organisation's own charge, used up
    auto rows = OpenAndPress(3);
    EXPECT_EQ(rows[3], std::make_pair(std::string("全軍突撃"), false));
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(gFallbackUses[3], 1);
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

// A battle that used to have no end: every slot the player brought is spent but the back-row
// advance, which the merged rows lock; four troops and their commander hold still in light
// defence near their own edge, and the enemy's commander, alone with 7 hit points, keeps its
// ground far off. Nothing ever meets, so only an order of the player's can end it: the menu
// offers the plain orders, the player presses the advance, and the battle ends.
class StandstillBattleTest : public kvtest::GameTest {
protected:
    static constexpr int kOrderStep = 6000;   // long after the standstill has set in

    // The standstill, staged once the battle's first step has run.
    static void Stage() {
        for (int k = 0; k < ORGANIZATION_SLOTS; k++)
            if (gSideTactics[0][k] != 7) gSideTacticUses[0][k] = 0;
        const int n = gCommanderIndex[SIDE_PLAYER];
        int standing = 0;
        for (int i = 0; i < n; i++) {
            if (gTroopRow[SIDE_PLAYER][i] == 0 && standing < 4) {
                standing++;
            } else {
                gTroopHp[SIDE_PLAYER][i] = 0;
            }
        }
        gTroopRow[SIDE_PLAYER][n] = 0;   // the back row is gone: the rows merge
        for (int i = 0; i <= n; i++) {
            gTroopX[SIDE_PLAYER][i] = 571000;
            gTroopOrderState[SIDE_PLAYER][i] = ORDER_LIGHT_DEFENCE;
            gTroopVelX[SIDE_PLAYER][i] = 0;
            gTroopMoraleRate[SIDE_PLAYER][i] = 0;
        }
        gCurrentOrder[SIDE_PLAYER] = 3;
        const int e = gCommanderIndex[SIDE_ENEMY];
        for (int i = 0; i < e; i++) gTroopHp[SIDE_ENEMY][i] = 0;
        gTroopHp[SIDE_ENEMY][e] = 7;
        gTroopX[SIDE_ENEMY][e] = 40000;
        gTroopY[SIDE_ENEMY][e] = 150000;
        gTroopOrderState[SIDE_ENEMY][e] = ORDER_LIGHT_DEFENCE;
        gTroopVelX[SIDE_ENEMY][e] = 0;
        gTroopMoraleRate[SIDE_ENEMY][e] = 0;
        gCurrentOrder[SIDE_ENEMY] = 3;
        gEnemyAiPattern = 0;   // it keeps its ground: nothing of either army meets
        for (int& cell : gAiTacticUses) cell = 0;
    }
};

TEST_F(StandstillBattleTest, ThePlainAdvanceFromTheMenuEndsIt) {
    if (IsSkipped()) return;
    testmode::SetFrameHistory(2);
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[0][k] = kSpentTactics[k];
    gOrganizationFormation[0] = 2;
    gEnemyCommanderId = 35;
    gBattlefield = 3;
    gCommanderIndex[SIDE_PLAYER] = 9;
    gFastMode = gFastModeLatch = gMouseLatch = 0;
    gBattleStep = 0;
    gTacticTraceCount = 0;
    testmode::SeedRandom(35);

    // The input answers the battle: right presses close the organisation menu during the set-up,
    // the fast mode runs the standstill, then the menu is opened and its first row pressed.
    bool staged = false, ordered = false;
    int frame = 0, orderFrame = -1, stepAtOrder = 0, rowsMergedAtOrder = 0;
    std::vector<int> positionsAtOrder;
    std::vector<std::pair<std::string, bool>> menu;
    testmode::SetScript({At(600, 450)});
    testmode::SetFrameHook([&] {
        frame++;
        testmode::InputFrame next = At(600, 450);
        if (gBattleStep == 0) {
            if (frame % 10 == 0) next.buttons = MOUSE_RIGHT;
        } else if (!staged) {
            Stage();
            staged = true;
            next.wheel = 1;
        } else if (!ordered && gBattleStep >= kOrderStep) {
            ordered = true;
            orderFrame = frame;
            stepAtOrder = gBattleStep;
            rowsMergedAtOrder = gRowMode[SIDE_PLAYER];
            positionsAtOrder = {gTroopX[SIDE_PLAYER][0], gTroopX[SIDE_ENEMY][gCommanderIndex[SIDE_ENEMY]]};
            next.buttons = MOUSE_RIGHT;
        } else if (frame == orderFrame + 2) {
            menu = MenuRows(testmode::Frames().back());
            next = At(300, RowY(0), MOUSE_LEFT);
        }
        // A battle that still runs long after the order has no end: the script ends instead.
        if (gBattleStep < kOrderStep + 20000 && frame < 30000) testmode::AddFrames({next});
    });
    auto result = testmode::Run([] { RunBattle(); });
    testmode::SetFrameHook({});
    const std::vector<int> trace(gTacticTrace, gTacticTrace + gTacticTraceCount);
    ASSERT_TRUE(result.returned);
    // Nothing had moved for thousands of steps, and the battle would have gone on.
    EXPECT_EQ(stepAtOrder, kOrderStep);
    EXPECT_EQ(rowsMergedAtOrder, 1);
    EXPECT_EQ(positionsAtOrder, (std::vector<int>{571000, 40000}));
    // The menu offered the plain orders, the advance ran, and the battle ended after it, won.
    EXPECT_EQ(menu, kPlainOrderRows);
    EXPECT_EQ(trace, std::vector<int>{1});
    EXPECT_GT(gBattleStep, kOrderStep);
    EXPECT_GE(gBattleResult, RESULT_ENEMY_ANNIHILATED);
    EXPECT_LE(gBattleResult, RESULT_MORE_SURVIVORS);
}

}  // namespace
