// The player's tactic slots in battle: uses at the start and the rows of the tactic menu.
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::DrawRecord;

// Uses per battle by tactic id, written out independently of the catalogue.
int ExpectedAllowance(int tactic) {
    // Each use count is paired with the ids that get it, and the lookup scans the groups in order.
    // For example, 55 is in the group for 4, so ExpectedAllowance(55) returns 4.
    static const std::vector<std::pair<int, std::vector<int>>> kLimited = {
        {1, {4, 13, 14, 15, 16, 18, 30, 32, 34, 35, 36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47,
             48, 49, 50, 51, 52, 53, 54, 56, 58, 59, 60, 62, 63}},
        {2, {29, 31, 61, 64, 65, 66, 67}},
        {3, {10, 19, 20, 24, 25, 27}},
        {4, {8, 9, 11, 12, 55, 57}},
    };
    for (const auto& [uses, ids] : kLimited)
        for (int id : ids)
            if (id == tactic) return uses;
    // Any id not listed gets 10 uses. That covers 0, negatives and 1000000.
    return 10;
}

using TacticRowsTest = kvtest::GameTest;

// The ids run from -2 to 70, plus one far out of range, so the unknown, empty and negative ids are
// checked alongside the known ones.
TEST_F(TacticRowsTest, UsesAtBattleStartFollowTheAllowanceOfEveryId) {
    std::vector<int> ids;
    for (int id = -2; id <= 70; id++) ids.push_back(id);
    ids.push_back(1000000);
    // The ids are loaded a batch of ORGANIZATION_SLOTS at a time. The modulo wraps the last batch
    // back to the start of the list, so every slot gets a real id and no index passes the end;
    // with 74 ids, the ids at the front are checked a second time.
    for (size_t first = 0; first < ids.size(); first += ORGANIZATION_SLOTS) {
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
            gSideTactics[SIDE_PLAYER][slot] = ids[(first + slot) % ids.size()];
            // -5 is a value no allowance has, so any slot that InitPlayerTacticUses left unwritten
            // fails the check.
            gSideTacticUses[SIDE_PLAYER][slot] = -5;
        }
        // gValue is a shared work cell, and a marker value here shows whether the call changed it.
        gValue = 1234;
        InitPlayerTacticUses();
        EXPECT_EQ(gValue, 1234) << "the caller's work cell is kept";
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
            int id = gSideTactics[SIDE_PLAYER][slot];
            EXPECT_EQ(gSideTacticUses[SIDE_PLAYER][slot], ExpectedAllowance(id)) << "tactic " << id;
        }
    }
}

// The baseline is the player's side, with commander troop 20 alive at 100 hit points, two rows,
// and orders not blocked. Each case below departs from it in one field.
class MenuRowTest : public kvtest::GameTest {
protected:
    void SetUp() override {
        kvtest::GameTest::SetUp();
        // If the base fixture skipped the test, the game state is left untouched.
        if (IsSkipped()) return;
        gSide = SIDE_PLAYER;
        gCommanderIndex[SIDE_PLAYER] = 20;
        gTroopHp[SIDE_PLAYER][20] = 100;
        gRowMode[SIDE_PLAYER] = 2;
        gOrdersBlockedTimer[SIDE_PLAYER] = 0;
    }

    /// Draws slot `slot` holding `tactic` with `uses` and returns the texts drawn.
    std::vector<DrawRecord> DrawRow(int slot, int tactic, int uses) {
        // The lock flag is preset to -1, so the test only passes if DrawTacticMenuRow itself
        // writes 0 or 1. Only the draws added after `before` are returned.
        gSideTactics[gSide][slot] = tactic;
        gSideTacticUses[gSide][slot] = uses;
        gSideTacticLocked[gSide][slot] = -1;
        size_t before = testmode::Current().draws.size();
        // gI is the row that DrawTacticMenuRow reads.
        gI = slot;
        DrawTacticMenuRow();
        const auto& draws = testmode::Current().draws;
        return std::vector<DrawRecord>(draws.begin() + before, draws.end());
    }
};

TEST_F(MenuRowTest, EveryConditionLocksTheSlotAlone) {
    struct Case {
        const char* what;
        int tactic, uses, rowMode, commanderHp, blocked, locked;
    };
    const Case cases[] = {
        {"usable", 40, 1, 2, 100, 0, 0},
        {"empty slot", 0, 10, 2, 100, 0, 1},
        {"no use left", 40, 0, 2, 100, 0, 1},
        {"unlimited and usable", 1, 10, 2, 100, 0, 0},
        {"row tactic in a single row", 6, 10, 1, 100, 0, 1},
        {"last row tactic in a single row", 49, 1, 1, 100, 0, 1},
        {"row tactic with two rows", 6, 10, 2, 100, 0, 0},
        {"plain tactic in a single row", 8, 4, 1, 100, 0, 0},
        {"no commander, plain order", 5, 10, 2, 0, 0, 0},
        {"no commander, beyond the plain orders", 6, 10, 2, 0, 0, 1},
        {"commander below 0 hit points", 8, 4, 2, -30, 0, 1},
        {"orders blocked", 1, 10, 2, 100, 1, 1},
        // An id no tactic has (a damaged save) must never be run, so it is locked.
        {"unknown id, otherwise free", 68, 10, 2, 100, 0, 1},
        {"negative id", -3, 10, 2, 100, 0, 1},
        {"unknown id without commander", 99, 10, 2, 0, 0, 1},
    };
    // All the cases use slot 3. Every condition field is reset on each pass, so no case inherits
    // the state of the previous one.
    for (const Case& c : cases) {
        gRowMode[gSide] = c.rowMode;
        gTroopHp[gSide][20] = c.commanderHp;
        gOrdersBlockedTimer[gSide] = c.blocked;
        DrawRow(3, c.tactic, c.uses);
        EXPECT_EQ(gSideTacticLocked[gSide][3], c.locked) << c.what;
    }
}

// Each row is drawn in a fixed order: a black shadow one pixel right and down, then the text in
// grey if locked or white if not. The use count at x 430 follows each of these, but only in the
// cases marked showsUses.
TEST_F(MenuRowTest, RowDrawsTextAndUsesOverShadowsGreyWhenLocked) {
    struct Case {
        int slot, tactic, uses;
        const char* text;
        bool showsUses;
        bool locked;
    };
    const Case cases[] = {
        {0, 0, 10, "――――――", false, true},
        {2, 18, 1, "全軍防御・強", true, false},
        {4, 44, 0, "情報操作Ｌ１", true, true},
        {8, 60, 1, "ｽﾗｲﾑﾌｨｰﾊﾞｰ", true, false},
        {5, 1, 10, "全軍前進", false, false},
        {1, 9, 12, "強撃前進", false, false},
    };
    for (const Case& c : cases) {
        auto draws = DrawRow(c.slot, c.tactic, c.uses);
        // After the draw, gMessage holds the row's name in Shift-JIS. It is converted to UTF-8 for
        // the comparison.
        EXPECT_EQ(testmode::ToUtf8(gMessage), c.text);
        // Rows are 44 pixels apart, starting at 20. For example, slot 2 sits at y 108 and its
        // shadow at 109.
        int y = 44 * c.slot + 20;
        int color = c.locked ? gColorGrey : gColorWhite;
        std::vector<std::tuple<int, int, std::string, int>> expected = {
            {181, y + 1, c.text, gColorBlack}};
        if (c.showsUses) expected.push_back({431, y + 1, std::to_string(c.uses), gColorBlack});
        expected.push_back({180, y, c.text, color});
        if (c.showsUses) expected.push_back({430, y, std::to_string(c.uses), color});
        ASSERT_EQ(draws.size(), expected.size()) << c.text;
        for (size_t k = 0; k < draws.size(); k++) {
            EXPECT_EQ(draws[k].kind, DrawRecord::TEXT);
            EXPECT_EQ(draws[k].handle, gMenuFont);
            EXPECT_EQ(std::make_tuple(draws[k].x, draws[k].y, draws[k].text, draws[k].color),
                      expected[k])
                << c.text << " draw " << k;
        }
    }
}

// Id 68 has no name, so gMessage keeps its old text and that text is what gets drawn.
TEST_F(MenuRowTest, UnknownIdKeepsTheTextBeforeAndOutOfRangeRowDrawsNothing) {
    strcpy_s(gMessage, sizeof gMessage, "old");
    auto draws = DrawRow(0, 68, 10);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().text, "old");

    // Rows -1 and 9 add no draws at all.
    for (int row : {-1, 9}) {
        size_t before = testmode::Current().draws.size();
        gI = row;
        DrawTacticMenuRow();
        EXPECT_EQ(testmode::Current().draws.size(), before);
    }
    // A gSide of 2 likewise draws nothing for row 0.
    gSide = 2;
    gI = 0;
    size_t before = testmode::Current().draws.size();
    DrawTacticMenuRow();
    EXPECT_EQ(testmode::Current().draws.size(), before);
}

}  // namespace
