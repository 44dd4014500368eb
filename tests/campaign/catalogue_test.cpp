// The catalogue of formations and tactics: names, uses, descriptions and diagrams.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/catalogue.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/scene_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::DrawRecord;

class CatalogueTest : public kvtest::TestMode {
protected:
    void SetUp() override {
        kvtest::TestMode::SetUp();
        gColorBlack = MakeColor(0, 0, 0);
        gTextColor = MakeColor(255, 150, 150);
        gMenuFont = 7;
        // Sprites 100 to 105 stand in the six arrangement cells, so a diagram's handles show which
        // cell each stroke drew; 100 and 103 count as commanders below.
        for (int cell = 0; cell < 6; cell++) gArrangementSprite[cell] = 100 + cell;
    }

    static std::vector<DrawRecord> DrawsSinceStart(size_t from) {
        const auto& draws = testmode::Current().draws;
        // Only the draws recorded after index from, so earlier set-up or other entries do not
        // count.
        return std::vector<DrawRecord>(draws.begin() + from, draws.end());
    }
};

std::string Utf8(const char* sjis) { return testmode::ToUtf8(sjis); }

struct NameCase {
    int tactic;
    const char* name;
    int uses;
};
// The catalogue's own spellings: half-width middle dots, ASCII "L1", half-width katakana.
const NameCase kTacticNames[] = {
    {0, "―――――", 0},     {1, "全軍前進", 0},      {4, "全軍突撃", 1},
    {8, "速攻前進", 4},       {10, "後退攻撃", 3},     {18, "全軍防御･強", 1},
    {22, "※交代用１", 0},    {29, "前列死守", 2},     {44, "情報操作L1", 1},
    {53, "投石攻撃西", 1},    {55, "速攻退却", 4},     {60, "ｽﾗｲﾑﾌｨｰﾊﾞｰ", 1},
    {61, "信じる者達", 2},    {67, "大地震", 2},
};

TEST_F(CatalogueTest, TacticNamesAndUsesOverTheirShadow) {
    for (const NameCase& c : kTacticNames) {
        size_t before = testmode::Current().draws.size();
        gShownId = c.tactic;
        // gTempA and gTempB place the name at (30, 80); the shadow is expected one pixel right and
        // down, in black, before the coloured pass.
        gTempA = 30;
        gTempB = 80;
        // 99 is overwritten with the tactic's use count, so a left-over 99 would show the count
        // was never written.
        gValue = 99;
        DrawTacticName();
        EXPECT_EQ(gValue, c.uses) << "tactic " << c.tactic;
        EXPECT_EQ(Utf8(gMessage), c.name);
        auto draws = DrawsSinceStart(before);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].text, c.name);
        EXPECT_EQ(draws[0].x, 31);
        EXPECT_EQ(draws[0].y, 81);
        EXPECT_EQ(draws[0].color, gColorBlack);
        EXPECT_EQ(draws[1].x, 30);
        EXPECT_EQ(draws[1].y, 80);
        EXPECT_EQ(draws[1].color, gTextColor);
    }
    // The half-width dot is the single byte 0xA5 in the game's text.
    gShownId = 18;
    DrawTacticName();
    // Four double-byte kanji take bytes 0 to 7, the half-width dot is byte 8 and the last kanji
    // two more bytes, 11 in all.
    EXPECT_EQ(std::strlen(gMessage), 11u);
    EXPECT_EQ(static_cast<unsigned char>(gMessage[8]), 0xA5);
}

TEST_F(CatalogueTest, UnknownIdsCopyNothingAndHaveNoLimit) {
    // INT_MIN is spelled as -2147483647 - 1 because 2147483648 alone does not fit in an int.
    for (int id : {-1, 68, 1000, -2147483647 - 1}) {
        std::strcpy(gMessage, "x");
        std::strcpy(gChoiceText1, "y");
        std::strcpy(gChoiceText2, "z");
        gShownId = id;
        gValue = 5;
        DrawTacticName();
        EXPECT_EQ(gValue, 0);
        DrawTacticDescription();
        LookUpRowTactic();
        EXPECT_EQ(gValue, 0);
        EXPECT_STREQ(gMessage, "x");
        EXPECT_STREQ(gChoiceText1, "y");
        EXPECT_STREQ(gChoiceText2, "z");
    }
    // Formation ids run 0 to 21, so 22 is already out of range; gChoiceText1 still holds the "y"
    // set in the loop above.
    for (int id : {-1, 22, 1000}) {
        std::strcpy(gMessage, "x");
        gShownId = id;
        DrawFormationName();
        DrawFormationDescription();
        LookUpSingleLineFormation();
        EXPECT_EQ(gValue, 0);
        EXPECT_STREQ(gMessage, "x");
        EXPECT_STREQ(gChoiceText1, "y");
        size_t before = testmode::Current().draws.size();
        DrawFormationDiagram();
        // An unknown formation draws no cells at all.
        EXPECT_EQ(testmode::Current().draws.size(), before);
    }
}

TEST_F(CatalogueTest, DescriptionsInTheLowerLeft) {
    gShownId = 7;
    size_t before = testmode::Current().draws.size();
    DrawFormationDescription();
    auto draws = DrawsSinceStart(before);
    // Three lines, each a black shadow then a coloured pass: the title at y 360, then the two
    // description lines at y 400 and 435.
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[1].text, "三波状陣");
    EXPECT_EQ(draws[1].handle, gMenuFont);
    EXPECT_EQ((std::vector<int>{draws[0].x, draws[0].y, draws[1].x, draws[1].y}),
              (std::vector<int>{11, 361, 10, 360}));
    EXPECT_EQ(draws[3].text, Utf8(gChoiceText1));
    EXPECT_EQ((std::vector<int>{draws[2].x, draws[2].y, draws[3].x, draws[3].y}),
              (std::vector<int>{11, 401, 10, 400}));
    EXPECT_EQ(draws[5].text, "最前列：防御力＋　中前列：攻撃力＋　後列：移動力＋");
    EXPECT_EQ((std::vector<int>{draws[4].x, draws[4].y, draws[5].x, draws[5].y}),
              (std::vector<int>{11, 436, 10, 435}));
    EXPECT_EQ(draws[4].color, gColorBlack);
    EXPECT_EQ(draws[5].color, gTextColor);

    gShownId = 1;
    DrawFormationDescription();
    EXPECT_EQ(Utf8(gChoiceText1), "戦力を一列に並べた基本的な陣形。");
    gShownId = 4;
    DrawTacticDescription();
    EXPECT_EQ(Utf8(gChoiceText1), "モラルを回復して突撃、敵軍のモラルを激減させます。");
    EXPECT_EQ(Utf8(gChoiceText2), "全軍：中突撃／モラル低下大");
}

TEST_F(CatalogueTest, TitlesAndWhichEntriesHaveNoLines) {
    // The empty entry's title has six bars where its name has five; tactic 32's is in hiragana.
    gShownId = 0;
    DrawTacticDescription();
    EXPECT_EQ(Utf8(gMessage), "――――――");
    DrawFormationDescription();
    EXPECT_EQ(Utf8(gMessage), "――――――");
    EXPECT_STREQ(gChoiceText1, "");
    EXPECT_STREQ(gChoiceText2, "");
    gShownId = 32;
    DrawTacticDescription();
    EXPECT_EQ(Utf8(gMessage), "死んだふり");
    // A boss spell names itself after the tactic it strengthens, in a bare phrase.
    gShownId = 63;
    DrawTacticDescription();
    EXPECT_EQ(Utf8(gChoiceText1), "突撃の強化版");

    // Tactics 1 to 67: follow-up entries and ids 53 and 54 have no first line, ids from 63 on
    // describe a stronger version of another tactic, and the rest hold one sentence.
    for (int id = 1; id <= 67; id++) {
        gShownId = id;
        DrawTacticDescription();
        bool followUp = id == 22 || id == 23 || id == 26 || id == 28 || id == 33 || id == 38;
        bool silent = followUp || id == 53 || id == 54;
        std::string line = Utf8(gChoiceText1);
        if (silent) {
            EXPECT_EQ(line, "") << "tactic " << id;
        } else if (id >= 63) {
            EXPECT_NE(line.find("の強化版"), std::string::npos) << "tactic " << id;
        } else {
            // One sentence that fits its buffer whole.
            ASSERT_GE(line.size(), 3u) << "tactic " << id;
            // The full stop "。" is three bytes in UTF-8, hence the last three bytes.
            EXPECT_EQ(line.substr(line.size() - 3), "。") << "tactic " << id << ": " << line;
        }
    }
    for (int id = 1; id <= 21; id++) {
        gShownId = id;
        DrawFormationDescription();
        std::string line = Utf8(gChoiceText1);
        ASSERT_GE(line.size(), 3u);
        EXPECT_EQ(line.substr(line.size() - 3), "。") << "formation " << id;
        EXPECT_NE(Utf8(gChoiceText2), "") << "formation " << id;
    }
}

TEST_F(CatalogueTest, RowTacticsAndSingleLineFormations) {
    std::vector<int> rowTactics;
    for (int id = 0; id <= 67; id++) {
        gShownId = id;
        LookUpRowTactic();
        // A nonzero gValue marks the tactic as a row tactic.
        if (gValue) rowTactics.push_back(id);
    }
    EXPECT_EQ(rowTactics, (std::vector<int>{6, 7, 13, 14, 17, 21, 24, 29, 32, 36, 49}));
    std::vector<int> singleLine;
    for (int id = 0; id <= 21; id++) {
        gShownId = id;
        LookUpSingleLineFormation();
        if (gValue) singleLine.push_back(id);
    }
    // The same lookup for formations flags the ones drawn as a single line.
    EXPECT_EQ(singleLine, (std::vector<int>{1, 8, 9, 10, 12, 13, 14, 17, 19}));
}

// Same slicing as DrawsSinceStart, kept free so the diagram tests can call it between cases.
std::vector<DrawRecord> Diagram(int formation) {
    size_t before = testmode::Current().draws.size();
    gShownId = formation;
    DrawFormationDiagram();
    const auto& draws = testmode::Current().draws;
    return std::vector<DrawRecord>(draws.begin() + before, draws.end());
}

TEST_F(CatalogueTest, DiagramsDrawTheirCellsInsideTheirPanel) {
    // Cells drawn per formation; the empty entry 0 and the out-of-range 21 draw none.
    const int counts[22] = {0,  17, 34, 34, 29, 29, 25, 51, 17, 35, 18,
                            37, 17, 37, 33, 35, 32, 9,  34, 31, 34, 0};
    for (int formation = 0; formation <= 21; formation++) {
        auto cells = Diagram(formation);
        EXPECT_EQ(static_cast<int>(cells.size()), counts[formation]) << "formation " << formation;
        int commanders = 0;
        for (const DrawRecord& cell : cells) {
            EXPECT_EQ(cell.kind, DrawRecord::IMAGE_ROTATED);
            EXPECT_EQ(cell.scale, 2.0);
            EXPECT_EQ(cell.angle, 0.0);
            EXPECT_GE(cell.handle, 100);
            EXPECT_LE(cell.handle, 105);
            // Every cell must fall inside the diagram panel, x 450 to 614 and y 50 to 310.
            EXPECT_TRUE(cell.x >= 450 && cell.x <= 614 && cell.y >= 50 && cell.y <= 310)
                << "formation " << formation << " at " << cell.x << "," << cell.y;
            if (cell.handle == 100 || cell.handle == 103) commanders++;
        }
        if (formation >= 1 && formation <= 20) {
            // Formations 1 to 20 each have exactly one commander cell.
            EXPECT_EQ(commanders, 1) << "formation " << formation;
        }
    }
}

TEST_F(CatalogueTest, DiagramStrokesInDrawingOrder) {
    // The crossing diagonals alternate, and the commander alone stands where they meet.
    auto cross = Diagram(14);
    EXPECT_EQ((std::vector<int>{cross[0].x, cross[0].y, cross[0].handle, cross[1].x, cross[1].y,
                                cross[1].handle}),
              (std::vector<int>{460, 50, 101, 588, 50, 104}));
    // Cell 16 is the commander at (524, 178), where the diagonals cross, and cell 17 carries on
    // past it at x 532.
    EXPECT_EQ((std::vector<int>{cross[16].x, cross[16].y, cross[16].handle, cross[17].x}),
              (std::vector<int>{524, 178, 100, 532}));

    // The spiral's two arcs.
    auto whirl = Diagram(19);
    std::vector<int> arcs;
    for (int k = 0; k < 26; k++) arcs.push_back(whirl[k].x);
    // The first arc runs out to x 614 and back in 13 cells; the second starts at x 510 and swings
    // out to 450 before ending at 534.
    EXPECT_EQ(arcs, (std::vector<int>{530, 554, 574, 590, 602, 610, 614, 614, 610, 602, 590, 574,
                                      554, 510, 490, 474, 462, 454, 450, 450, 454, 462, 474, 490,
                                      510, 534}));
    EXPECT_EQ(whirl[13].y, 118);
    // Twelve steps of 16 pixels below the second arc's start: 118 + 192 = 310, the panel's lower
    // edge.
    EXPECT_EQ(whirl[25].y, 118 + 12 * 16);

    // The marked cell of a stroke: the horizontal line's commander is its fifth cell.
    auto line = Diagram(17);
    // Index 4 is the fifth cell of the stroke.
    EXPECT_EQ((std::vector<int>{line[4].x, line[4].y, line[4].handle}),
              (std::vector<int>{530, 178, 100}));
}

}  // namespace
