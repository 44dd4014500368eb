// The research screen: buying entries, the colours and previews of the grid, the chain of the
// information operations and the latches of both buttons.
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::DrawRecord;
using testmode::InputFrame;

using kvtest::At;

// Where the name of an entry is drawn, and a point inside its cell.
int NameX(int entry) { return 128 * (entry / 10) + 5; }
int NameY(int entry) { return 30 * (entry % 10) + 30; }
InputFrame Over(int entry, int buttons = 0) {
    return At(NameX(entry) + 40, NameY(entry) + 10, buttons);
}

const int kOffGrid = 340;   // a y between the grid and the lower panel

class ResearchTest : public kvtest::GameTest {
protected:
    void SetUp() override {
        kvtest::GameTest::SetUp();
        if (IsSkipped()) return;
        for (int e = 0; e < RESEARCH_ENTRY_COUNT; e++) gResearchAvailable[e] = gResearchDone[e] = 0;
        gFunds = 0;
        gLeftButtonState = 2;   // as the domestic menu leaves it
        testmode::SetFrameHistory(0);
    }

    // Runs the screen over the script; the script ends it unless it leaves by itself.
    testmode::RunResult Run(std::vector<InputFrame> script) {
        testmode::SetScript(std::move(script));
        testmode::ClearFrames();
        testmode::ClearSounds();
        return testmode::Run(RunTacticResearch);
    }

    static std::vector<int> Played() {
        std::vector<int> handles;
        for (const auto& event : testmode::Sounds())
            if (event.kind == testmode::SoundEvent::PLAY) handles.push_back(event.handle);
        return handles;
    }

    static const DrawRecord* RawTextAt(const testmode::Frame& frame, int x, int y) {
        for (const DrawRecord& draw : frame.draws)
            if (draw.kind == DrawRecord::TEXT && draw.x == x && draw.y == y) return &draw;
        return nullptr;
    }
    // The coloured pass of the text at (x, y) in a frame, after checking its black shadow one
    // pixel right and down.
    static const DrawRecord* TextAt(const testmode::Frame& frame, int x, int y) {
        const DrawRecord* text = RawTextAt(frame, x, y);
        if (text) {
            const DrawRecord* under = RawTextAt(frame, x + 1, y + 1);
            EXPECT_TRUE(under && under->text == text->text) << text->text;
            if (under) {
                EXPECT_EQ(under->color, gColorBlack) << text->text;
            }
        }
        return text;
    }
    static std::string ShownAt(const testmode::Frame& frame, int x, int y) {
        const DrawRecord* text = TextAt(frame, x, y);
        return text ? text->text : "(none)";
    }
};

TEST_F(ResearchTest, AClickBuysOnlyWhatIsAvailableUnresearchedAndAffordable) {
    struct Case {
        const char* what;
        int entry, funds, available, done;
        bool bought;
        int fundsAfter;
    };
    const Case cases[] = {
        {"funds of exactly the price", 0, 50000, 1, 0, true, 0},
        {"the dearest entry", 49, 2147483647, 1, 0, true, 2147483647 - 300000},
        {"funds short of the price", 15, 60000, 1, 0, false, 60000},
        {"not yet available", 3, 5000000, 0, 0, false, 5000000},
        {"already researched", 3, 5000000, 1, 1, false, 5000000},
        // A damaged slot's treasury must not wrap round into a purchase.
        {"the lowest treasury", 0, -2147483647 - 1, 1, 0, false, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gFunds = c.funds;
        gResearchAvailable[c.entry] = c.available;
        gResearchDone[c.entry] = c.done;
        Run({Over(c.entry), Over(c.entry, MOUSE_LEFT), Over(c.entry, MOUSE_LEFT)});
        EXPECT_EQ(gFunds, c.fundsAfter);
        EXPECT_EQ(gResearchDone[c.entry], c.bought || c.done ? 1 : 0);
        EXPECT_EQ(gResearchAvailable[c.entry], c.available);
        // One attempt per press, whatever its outcome.
        EXPECT_EQ(Played(), std::vector<int>{gSound[c.bought ? SOUND_PURCHASE : SOUND_CANCEL]});
        EXPECT_EQ(gLeftButtonState, 2);
    }
}

TEST_F(ResearchTest, NamesShowWhetherAnEntryCanStillBeBought) {
    // Entries 15 (pink, 300000), 25 (light blue, 100000), 40 (light green) and 7 (researched);
    // entry 30 has never been seen.
    struct Case {
        int funds, entry;
        const char* name;
        int color;   // 0: the grey of what cannot be bought
    };
    const int grey = MakeColor(125, 125, 125);
    const Case cases[] = {
        // Enough for the cheapest entry: the class colour, even where the price is higher.
        {60000, 15, "分断作戦", gColorPink},
        {60000, 25, "速攻後退", gColorLightBlue},
        {60000, 40, "死んだフリ", gColorLightGreen},
        {60000, 7, "全軍前進･強", gColorWhite},
        {60000, 30, "―――――", grey},
        // Below it everything unresearched is grey.
        {40000, 15, "分断作戦", grey},
        {40000, 40, "死んだフリ", grey},
        {40000, 7, "全軍前進･強", gColorWhite},
    };
    for (int e : {15, 25, 40, 7}) gResearchAvailable[e] = 1;
    gResearchDone[7] = 1;
    for (int funds : {60000, 40000}) {
        gFunds = funds;
        Run({At(320, kOffGrid)});
        const testmode::Frame& frame = testmode::Frames().at(0);
        for (const Case& c : cases) {
            if (c.funds != funds) continue;
            SCOPED_TRACE(testing::Message() << funds << " entry " << c.entry);
            const DrawRecord* name = TextAt(frame, NameX(c.entry), NameY(c.entry));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text, c.name);
            EXPECT_EQ(name->color, c.color);
        }
    }
    EXPECT_EQ(gTextColor, gColorWhite);
}

TEST_F(ResearchTest, HoveringPreviewsTheFundsAfterThePurchase) {
    gResearchAvailable[15] = 1;
    gResearchAvailable[0] = 1;
    struct Case {
        const char* what;
        int funds;
        InputFrame pointer;
        std::vector<std::pair<int, std::string>> fundsDigits;   // at y 360, x 397..437
        std::vector<std::pair<int, std::string>> after;         // x 507..547; empty: none
        const char* title;                                      // description; nullptr: none
        bool overdrawn;                                         // the lone zero
    };
    const Case cases[] = {
        {"more than the treasury holds", 60000, Over(15), {{437, "6"}}, {}, "分断作戦", true},
        {"a cheap entry", 1000000, Over(0), {{397, "1"}, {417, "0"}, {437, "0"}},
         {{527, "9"}, {547, "5"}}, "全軍前進", false},
        {"an entry not yet seen", 1000000, Over(35), {{397, "1"}, {417, "0"}, {437, "0"}},
         {{527, "8"}, {547, "0"}}, nullptr, false},
        {"no entry under the pointer", 1000000, At(320, kOffGrid),
         {{397, "1"}, {417, "0"}, {437, "0"}}, {}, nullptr, false},
        // Three digits of 10000s cannot show more than their top.
        {"a treasury beyond three digits", 12345678, Over(0), {{397, "9"}, {417, "9"}, {437, "9"}},
         {{507, "9"}, {527, "9"}, {547, "9"}}, "全軍前進", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFunds = c.funds;
        Run({c.pointer});
        const testmode::Frame& frame = testmode::Frames().at(0);
        EXPECT_EQ(ShownAt(frame, 320, 360), "資金");
        std::vector<std::pair<int, std::string>> shown;
        for (int x : {397, 417, 437})
            if (const DrawRecord* text = TextAt(frame, x, 360)) shown.push_back({x, text->text});
        EXPECT_EQ(shown, c.fundsDigits);

        if (c.overdrawn) {
            // A pink zero over a red shadow two pixels right and one down.
            const DrawRecord* zero = RawTextAt(frame, 547, 360);
            const DrawRecord* shadow = RawTextAt(frame, 549, 361);
            ASSERT_TRUE(zero && shadow);
            EXPECT_EQ(zero->text, "0");
            EXPECT_EQ(zero->color, gColorPink);
            EXPECT_EQ(shadow->text, "0");
            EXPECT_EQ(shadow->color, gColorRed);
            EXPECT_EQ(RawTextAt(frame, 507, 360), nullptr);
            EXPECT_EQ(RawTextAt(frame, 527, 360), nullptr);
        } else {
            shown.clear();
            for (int x : {507, 527, 547}) {
                const DrawRecord* text = TextAt(frame, x, 360);
                if (!text) continue;
                shown.push_back({x, text->text});
                EXPECT_EQ(text->color, gColorPink);
            }
            EXPECT_EQ(shown, c.after);
        }
        const bool preview = c.overdrawn || !c.after.empty();
        EXPECT_EQ(ShownAt(frame, 465, 360), preview ? "→" : "(none)");

        const DrawRecord* title = TextAt(frame, 10, 360);
        if (c.title) {
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text, c.title);
        } else {
            EXPECT_EQ(title, nullptr);
        }
        EXPECT_EQ(gFunds, c.funds);
    }
}

TEST_F(ResearchTest, InformationOperationsOpenOneLevelAtATime) {
    // L1 learned in battle: the first frame opens L2.
    gResearchAvailable[45] = gResearchDone[45] = 1;
    gFunds = 5000000;
    Run({At(320, kOffGrid)});
    EXPECT_EQ(gResearchAvailable[46], 1);
    EXPECT_EQ(gResearchAvailable[47], 0);

    // Buying each level opens the next; the last opens nothing beyond the grid.
    std::vector<InputFrame> script = {At(320, kOffGrid)};
    for (int entry = 46; entry <= 49; entry++) {
        script.push_back(Over(entry, MOUSE_LEFT));
        script.push_back(Over(entry));
    }
    Run(script);
    for (int entry = 45; entry <= 49; entry++) {
        EXPECT_EQ(gResearchDone[entry], 1) << entry;
        EXPECT_EQ(gResearchAvailable[entry], 1) << entry;
    }
    EXPECT_EQ(gFunds, 5000000 - 200000 - 250000 - 300000 - 300000);
    EXPECT_EQ(gResearchAvailable[0], 0);
}

TEST_F(ResearchTest, HeldLeftButtonBuysOnlyTheFirstEntryItReaches) {
    for (int e = 0; e < RESEARCH_ENTRY_COUNT; e++) gResearchAvailable[e] = 1;
    gFunds = 5000000;
    // Still held from the domestic menu: nothing, even over an entry.
    std::vector<InputFrame> script = {Over(0, MOUSE_LEFT), Over(1, MOUSE_LEFT), At(0, 0)};
    // A new press off the grid, then swept over three entries.
    script.push_back(At(320, kOffGrid, MOUSE_LEFT));
    script.push_back(At(320, kOffGrid, MOUSE_LEFT));
    for (int entry : {2, 3, 4}) script.push_back(Over(entry, MOUSE_LEFT));
    Run(script);
    for (int entry = 0; entry < 5; entry++)
        EXPECT_EQ(gResearchDone[entry], entry == 2 ? 1 : 0) << entry;
    EXPECT_EQ(gFunds, 5000000 - 50000);
    EXPECT_EQ(Played(), std::vector<int>{gSound[SOUND_PURCHASE]});
}

TEST_F(ResearchTest, RightClickLeavesOnlyAfterTheOpeningPressIsReleased) {
    gResearchAvailable[0] = 1;
    gFunds = 100000;
    auto result = Run({Over(0, MOUSE_RIGHT), Over(0, MOUSE_RIGHT), Over(0), Over(0, MOUSE_RIGHT),
                       Over(0)});
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(result.framesPresented, 3);
    EXPECT_EQ(Played(), std::vector<int>{gSound[SOUND_CANCEL]});
    EXPECT_EQ(gMouseLatch, 1);
    // The price it showed is not left for the domestic menu's panel to preview.
    EXPECT_EQ(gFundsPreview, 0);
    EXPECT_EQ(gResearchDone[0], 0);
}

TEST_F(ResearchTest, EscapeEndsTheGame) {
    InputFrame escape = At(320, kOffGrid);
    escape.escape = true;
    auto result = Run({escape, escape});
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(result.exitCode, 1);
}

}  // namespace
