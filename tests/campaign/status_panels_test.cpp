// The status panel and the territory panel: dates, word scales, funds digits and previews.
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "map_support.h"
#include "platform/platform.h"

namespace maptest {
namespace {

using testmode::DrawRecord;

class PanelTest : public MapTest {
protected:
    // Notes how many draw records exist before the call and returns only the ones added after it,
    // so each check sees a single status panel. The alpha blend of 120 is set first, so the panel
    // is drawn from a non-default blend state.
    std::vector<DrawRecord> StatusPanel() {
        std::size_t from = testmode::Current().draws.size();
        SetBlendMode(BLEND_ALPHA, 120);
        DrawStatusPanel();
        return DrawsSince(from);
    }
    // The territory panel reads its territory index from the global gK, so gK must be set before
    // the call. Otherwise the panel describes whichever territory was set last.
    std::vector<DrawRecord> TerritoryPanel(int k) {
        std::size_t from = testmode::Current().draws.size();
        gK = k;
        DrawTerritoryPanel();
        return DrawsSince(from);
    }
    // The text at (x, y), with a check that its black shadow lies one pixel right and down.
    static std::string ShownAt(const std::vector<DrawRecord>& draws, int x, int y) {
        // TextAt matches exact coordinates and gives null when nothing was drawn there. Returning
        // "(none)" lets EXPECT_EQ report the mismatch instead of dereferencing null.
        const DrawRecord* text = TextAt(draws, x, y);
        if (!text) return "(none)";
        const DrawRecord* shadow = TextAt(draws, x + 1, y + 1);
        EXPECT_TRUE(shadow && shadow->text == text->text) << text->text;
        return text->text;
    }
};

// Turn 0 shows "おまけ". Other turns count half-months: odd turns are 前期 and even turns are 後期. The
// month wraps every 24 turns: turn 23 is 12月前期, turn 24 is 12月後期 and turn 25 returns to 1月前期.
TEST_F(PanelTest, DateShowsTheHalfMonthOrOmake) {
    struct Case { int turn; const char* date; };
    const Case cases[] = {{0, "おまけ"}, {1, "1月前期"}, {2, "1月後期"}, {23, "12月前期"},
                          {24, "12月後期"}, {25, "1月前期"}};
    for (const Case& c : cases) {
        gTurn = c.turn;
        EXPECT_EQ(ShownAt(StatusPanel(), 320, 196), c.date) << c.turn;
    }
}

// The power, industry and goodwill scales share thresholds of 1000, 750, 500 and 250, each
// inclusive from below. So 999 and 750 both read 強大, and 249 and any negative value read the
// bottom word. The people scale steps by 200 instead: 800, 600, 400 and 200, then 1..199 read 不幸
// and 0 or below read 最低.
TEST_F(PanelTest, WordScalesGradeFromTheTop) {
    // Which panel line shows the value: the nation's power, industry and people on the
    // status panel, a neutral territory's power and goodwill on the territory panel.
    enum Line { POWER, INDUSTRY, PEOPLE, TERRITORY_POWER, RELATION };
    struct Case { Line line; int value; const char* word; };
    const Case cases[] = {
        {POWER, 1000, "最高"}, {POWER, 999, "強大"}, {POWER, 750, "強大"}, {POWER, 749, "中堅"},
        {POWER, 500, "中堅"}, {POWER, 250, "弱小"}, {POWER, 249, "最低"}, {POWER, -5, "最低"},
        {INDUSTRY, 1000, "最高"}, {INDUSTRY, 750, "充実"}, {INDUSTRY, 500, "普通"},
        {INDUSTRY, 250, "不足"}, {INDUSTRY, 249, "最低"},
        {PEOPLE, 1000, "最高"}, {PEOPLE, 800, "幸福"}, {PEOPLE, 799, "満足"}, {PEOPLE, 600, "満足"},
        {PEOPLE, 400, "普通"}, {PEOPLE, 200, "不満"}, {PEOPLE, 1, "不幸"}, {PEOPLE, 0, "最低"},
        {PEOPLE, -300, "最低"},
        {TERRITORY_POWER, 1000, "最高"}, {TERRITORY_POWER, 749, "中堅"},
        {RELATION, 1000, "最高"}, {RELATION, 750, "友好"}, {RELATION, 500, "普通"},
        {RELATION, 250, "険悪"}, {RELATION, 249, "最低"},
    };
    for (const Case& c : cases) {
        // The Line enum streams as its integer, so a failure names the line by number together
        // with the value.
        SCOPED_TRACE(testing::Message() << c.line << " " << c.value);
        switch (c.line) {
            case POWER:
                gNationalPower = c.value;
                EXPECT_EQ(ShownAt(StatusPanel(), 395, 240), c.word);
                break;
            case INDUSTRY:
                gIndustry = c.value;
                EXPECT_EQ(ShownAt(StatusPanel(), 395, 284), c.word);
                break;
            case PEOPLE:
                gPeople = c.value;
                EXPECT_EQ(ShownAt(StatusPanel(), 395, 328), c.word);
                break;
            case TERRITORY_POWER:
                // The territory state is set on every case, because a neutral territory is checked
                // on its power line and a hostile one on its relation line.
                gTerritoryState[17] = TERRITORY_NEUTRAL;
                gTerritoryPower[17] = c.value;
                EXPECT_EQ(ShownAt(TerritoryPanel(17), 275, 380), c.word);
                break;
            case RELATION:
                gTerritoryState[17] = TERRITORY_HOSTILE;
                gTerritoryGoodwill[17] = c.value;
                EXPECT_EQ(ShownAt(TerritoryPanel(17), 275, 420), c.word);
                break;
        }
    }
}

// Funds are shown in units of ten thousand, right-aligned with the last digit at x 437 and a
// 20-pixel step. Leading zeros are not drawn, but 9999 still shows one "0". For example, 1000000
// becomes 100, drawn as "1", "0", "0". Anything above 999 units shows 999: 12345678 is 1234 units
// and reads 999.
TEST_F(PanelTest, FundsShowUpToThreeDigitsOfTenThousands) {
    struct Case { int funds; std::vector<std::pair<int, std::string>> digits; };
    const Case cases[] = {
        {1000000, {{397, "1"}, {417, "0"}, {437, "0"}}},
        {50000, {{437, "5"}}},
        {99999, {{437, "9"}}},
        {9999, {{437, "0"}}},
        {9999999, {{397, "9"}, {417, "9"}, {437, "9"}}},
        // A treasury beyond three digits shows their top, not its lower digits.
        {12345678, {{397, "9"}, {417, "9"}, {437, "9"}}},
        {2147483647, {{397, "9"}, {417, "9"}, {437, "9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funds);
        gFunds = c.funds;
        auto draws = StatusPanel();
        std::vector<std::pair<int, std::string>> shown;
        for (int x : {397, 417, 437})
            if (const DrawRecord* text = TextAt(draws, x, 372)) shown.push_back({x, text->text});
        EXPECT_EQ(shown, c.digits);
        // The 999 cap applies only to the drawn digits; the treasury value itself must stay
        // untouched.
        EXPECT_EQ(gFunds, c.funds);
    }
}

// The outcome of a preview is drawn after a white arrow. Funds of 30000 with a preview of −50000
// would give −20000, which is floored to 0. That shows as a single digit at 547, with 507 and 527
// left empty.
TEST_F(PanelTest, PreviewsShowTheOutcomeInTheColourOfTheChange) {
    gFunds = 30000;
    gFundsPreview = -50000;
    gIndustry = 1000;
    gIndustryPreview = 100;
    gPeople = 100;
    gPeoplePreview = -100;
    gGoodwillPreview = 250;
    auto draws = StatusPanel();

    // Spending more than the treasury holds: one zero, pink over a red shadow.
    const DrawRecord* zero = TextAt(draws, 547, 372);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->text, "0");
    EXPECT_EQ(zero->color, gColorPink);
    const DrawRecord* shadow = TextAt(draws, 548, 373);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->color, gColorRed);
    EXPECT_EQ(TextAt(draws, 507, 372), nullptr);
    EXPECT_EQ(TextAt(draws, 527, 372), nullptr);
    EXPECT_EQ(ShownAt(draws, 465, 372), "→");
    EXPECT_EQ(TextAt(draws, 465, 372)->color, gColorWhite);

    // A gain on industry already at the top stays white; people brought to 0 are pink.
    EXPECT_EQ(ShownAt(draws, 505, 284), "最高");
    EXPECT_EQ(TextAt(draws, 505, 284)->color, gColorWhite);
    EXPECT_EQ(ShownAt(draws, 505, 328), "最低");
    EXPECT_EQ(TextAt(draws, 505, 328)->color, gColorPink);

    // After one draw, the status panel has consumed the funds, industry and people previews by
    // zeroing them. The goodwill preview belongs to the territory panel and is left alone. The
    // text colour is restored to white, so later text does not inherit pink.
    EXPECT_EQ(gFundsPreview, 0);
    EXPECT_EQ(gIndustryPreview, 0);
    EXPECT_EQ(gPeoplePreview, 0);
    EXPECT_EQ(gGoodwillPreview, 250);
    EXPECT_EQ(gTextColor, gColorWhite);

    // Drawn again without a new preview, nothing follows an arrow.
    draws = StatusPanel();
    EXPECT_EQ(CountText(draws, "→"), 0);
}

// The outcome colour follows the shown figure rather than the sign of the preview. 1000000 +
// 250000 gives 125 units in light blue. 9999999 + 10000 still shows 999, so it stays white. Adding
// the largest int to itself must also cap at 999 instead of wrapping negative. 500000 − 20000
// gives 48 units, drawn at 527 and 547 in pink.
TEST_F(PanelTest, FundsGainPreview) {
    struct Case { int funds, preview; std::vector<std::string> digits; int color; };
    const Case cases[] = {
        {1000000, 250000, {"1", "2", "5"}, gColorLightBlue},
        {9999999, 10000, {"9", "9", "9"}, gColorWhite},       // already at the top
        {2147483647, 2147483647, {"9", "9", "9"}, gColorWhite},  // no overflow either
        {500000, -20000, {"4", "8"}, gColorPink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funds);
        gFunds = c.funds;
        gFundsPreview = c.preview;
        auto draws = StatusPanel();
        std::vector<std::string> shown;
        for (int x : {507, 527, 547}) {
            if (const DrawRecord* text = TextAt(draws, x, 372)) {
                shown.push_back(text->text);
                EXPECT_EQ(text->color, c.color);
            }
        }
        EXPECT_EQ(shown, c.digits);
    }
}

// The relation word is fixed for home (本国), own (領国) and allied (同盟) lands. Other lands are graded
// by goodwill: 800 reads 友好 and the untouched territory 18 reads 最低. Exactly one rotated figure is
// drawn at double scale: from sheet 0 for home, own and ally, and from sheet 1 for the other two.
TEST_F(PanelTest, TerritoryPanelShowsArmyNameAndRelation) {
    MapTest::SettleNewGame();
    gTerritoryState[3] = TERRITORY_OWN;
    gTerritoryState[14] = TERRITORY_ALLY;
    gTerritoryGoodwill[17] = 800;
    struct Case { int k; const char* relation; int sheet; };
    const Case cases[] = {{0, "本国", 0}, {3, "領国", 0}, {14, "同盟", 0}, {17, "友好", 1},
                          {18, "最低", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        gCounter = 15;   // walk cell 0
        auto draws = TerritoryPanel(c.k);
        // Territory names are stored in a form that ToUtf8 converts, and the converted name is
        // what the draw records hold.
        EXPECT_EQ(ShownAt(draws, 240, 340), testmode::ToUtf8(gTerritoryName[c.k]));
        EXPECT_EQ(ShownAt(draws, 200, 380), "国力");
        EXPECT_EQ(ShownAt(draws, 200, 420), "関係");
        EXPECT_EQ(ShownAt(draws, 275, 420), c.relation);
        int figures = 0;
        for (const DrawRecord& draw : draws) {
            if (draw.kind != DrawRecord::IMAGE_ROTATED) continue;
            figures++;
            EXPECT_EQ(draw.x, 212);
            EXPECT_EQ(draw.y, 354);
            EXPECT_EQ(draw.scale, 2.0);
            EXPECT_EQ(draw.handle, SheetHandle(c.sheet, 0));
        }
        EXPECT_EQ(figures, 1);
    }
}

// For the home territory, the panel grades the nation's power rather than the stored territory
// power. It also copies that power into gTerritoryPower[0]: 760 reads 強大 and is stored.
TEST_F(PanelTest, HomePanelGradesAndKeepsTheNationalPower) {
    gNationalPower = 760;
    gTerritoryPower[0] = 0;
    auto draws = TerritoryPanel(0);
    EXPECT_EQ(ShownAt(draws, 275, 380), "強大");
    EXPECT_EQ(gTerritoryPower[0], 760);
}

// A goodwill preview on a neutral land draws an arrow at 345 and the outcome at 385. 600 + 250 =
// 850 reads 友好 in light blue. A gain at the top stays white. 300 − 500 = −200 reads 最低 in pink. A
// large enough preview reads 同盟 whatever the goodwill. Each draw consumes the preview.
TEST_F(PanelTest, GoodwillPreview) {
    gTerritoryState[16] = TERRITORY_NEUTRAL;
    struct Case { int goodwill, preview; const char* word; int color; };
    const Case cases[] = {
        {1000, 10000, "同盟", gColorLightBlue},   // an alliance whatever the goodwill
        {600, 250, "友好", gColorLightBlue},
        {1000, 250, "最高", gColorWhite},          // already at the top
        {300, -500, "最低", gColorPink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preview);
        gTerritoryGoodwill[16] = c.goodwill;
        gGoodwillPreview = c.preview;
        auto draws = TerritoryPanel(16);
        EXPECT_EQ(ShownAt(draws, 345, 420), "→");
        EXPECT_EQ(ShownAt(draws, 385, 420), c.word);
        EXPECT_EQ(TextAt(draws, 385, 420)->color, c.color);
        EXPECT_EQ(gGoodwillPreview, 0);
        EXPECT_EQ(gTextColor, gColorWhite);
    }
}

// The walk cell comes from the map clock, and the panel leaves the cell in gJ. It takes
// {1,0,1,2}[(gCounter % 60) / 15]: counter 45 gives quarter 3 and cell 2, and counter 60 wraps to
// cell 1.
TEST_F(PanelTest, WalkCellFollowsTheMapClock) {
    const int expected[] = {1, 0, 1, 2, 1};
    for (int i = 0; i < 5; i++) {
        gCounter = 15 * i;
        TerritoryPanel(0);
        EXPECT_EQ(gJ, expected[i]) << gCounter;
    }
}

// Out-of-range states (5, 7, −3) and unit kinds (28, −1, 1000000) draw no figure, but the
// territory name is still shown.
TEST_F(PanelTest, DamagedTerritoryValuesDrawNoFigure) {
    // Values a damaged slot could bring: no sheet exists for them, so no figure is drawn.
    struct Case { int state, kind; };
    const Case cases[] = {{TERRITORY_HOSTILE, 28}, {TERRITORY_OWN, -1}, {5, 3}, {7, 3}, {-3, 3},
                          {TERRITORY_NEUTRAL, 1000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.kind);
        gTerritoryState[9] = c.state;
        gTerritoryUnitType[9] = c.kind;
        auto draws = TerritoryPanel(9);
        for (const DrawRecord& draw : draws) EXPECT_NE(draw.kind, DrawRecord::IMAGE_ROTATED);
        EXPECT_EQ(ShownAt(draws, 240, 340), testmode::ToUtf8(gTerritoryName[9]));
    }
    // A territory index no territory has shows the bare panel.
    auto draws = TerritoryPanel(30);
    EXPECT_TRUE(AllTexts(draws).empty());
}

}  // namespace
}  // namespace maptest
