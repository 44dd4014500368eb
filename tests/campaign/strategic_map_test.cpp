// The strategic map and the domestic menu, driven by scripted input.
#include <set>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/map.h"
#include "campaign/scene_engine.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "map_support.h"
#include "platform/platform.h"

namespace maptest {
namespace {

using testmode::DrawRecord;
using testmode::InputFrame;

// Scripts park the cursor here so that no hover panel opens.
const int kEmptyX = 620, kEmptyY = 470;   // map ground no territory answers to

// Only a rotated, alpha-blended image from sheet 2, in any unit cell, counts as a blink overlay.
// Figures drawn in other ways are ignored.
bool IsGlowOverlay(const DrawRecord& draw) {
    if (draw.kind != DrawRecord::IMAGE_ROTATED || draw.blendMode != BLEND_ALPHA) return false;
    for (int cell = 0; cell < UNIT_CELL_COUNT; cell++)
        if (draw.handle == SheetHandle(2, cell)) return true;
    return false;
}

std::vector<DrawRecord> Overlays(const testmode::Frame& frame) {
    std::vector<DrawRecord> overlays;
    for (const DrawRecord& draw : frame.draws)
        if (IsGlowOverlay(draw)) overlays.push_back(draw);
    return overlays;
}

bool ShowsDomesticMenu(const testmode::Frame& frame) {
    return testmode::FindText(frame, "陣形編成") != nullptr;
}

bool ShowsDiplomacyMenu(const testmode::Frame& frame) {
    return testmode::FindText(frame, "宣戦布告") != nullptr;
}

using MapScreenTest = MapTest;

// Each DrawStrategicMap call advances gCounter by one, and the walk cell follows {1,0,1,2}[(call %
// 60) / 15]. Call 15 gives quarter 1 and cell 0, call 59 gives cell 2, and call 60 wraps to cell
// 1. After 120 calls the counter reads 120.
TEST_F(MapScreenTest, WalkFrameHoldsEachStepFor15Calls) {
    MapTest::SettleNewGame();
    gCounter = 0;
    for (int call = 1; call <= 120; call++) {
        DrawStrategicMap();
        int q = (call % 60) / 15;
        const int expected[] = {1, 0, 1, 2};
        ASSERT_EQ(gJ, expected[q]) << call;
    }
    EXPECT_EQ(gCounter, 120);
}

// The leading frames click through the opening. The 100 idle frames give the 60-frame blink room
// to finish before the script ends.
TEST_F(MapScreenTest, FirstFrameOfANewGamePlaysTheOpeningThenBlinksWhatBecameKnown) {
    auto script = ClickThrough(60, kEmptyX, kEmptyY);
    for (int i = 0; i < 100; i++) script.push_back(At(kEmptyX, kEmptyY));
    testmode::SetScript(script);
    auto result = testmode::Run([] { RunStrategicMap(); });
    EXPECT_TRUE(result.scriptEnded);

    // The opening is marked as shown and its scene id is recorded. Territories 7 and 18 become
    // hostile and 8, 9, 16 and 17 become neutral, which are the six lands that blink.
    EXPECT_EQ(gStoryFlags[STORY_OPENING_SHOWN], 1);
    EXPECT_EQ(gSceneId, SCENE_OPENING);
    for (int t : {7, 18}) EXPECT_EQ(gTerritoryState[t], TERRITORY_HOSTILE) << t;
    for (int t : {8, 9, 16, 17}) EXPECT_EQ(gTerritoryState[t], TERRITORY_NEUTRAL) << t;

    // The home and the six newly known lands blink together for 60 presented frames.
    std::vector<std::vector<DrawRecord>> blinks;
    for (const auto& frame : testmode::Frames()) {
        auto overlays = Overlays(frame);
        if (!overlays.empty()) blinks.push_back(overlays);
    }
    ASSERT_EQ(blinks.size(), 60u);
    const std::set<int> blinking = {0, 7, 8, 9, 16, 17, 18};
    for (const auto& overlays : blinks) {
        ASSERT_EQ(overlays.size(), blinking.size());
        std::set<int> seen;
        for (const DrawRecord& draw : overlays) {
            for (int t : blinking) {
                if (draw.x != gTerritoryX[t] || draw.y != gTerritoryY[t]) continue;
                seen.insert(t);
                // Blue for the home, red for the lands that became neutral or hostile.
                EXPECT_EQ(draw.brightR, t == 0 ? 0 : 255);
                EXPECT_EQ(draw.brightB, t == 0 ? 255 : 0);
                EXPECT_EQ(draw.brightG, 0);
            }
        }
        EXPECT_EQ(seen, blinking);
    }
    // The overlay alpha rises by 10 per frame from 0 (100 at frame 10, 250 at frame 25) and holds
    // at 255 around frames 26 to 30. It then falls, reaching 250 at frame 35 and 10 at frame 59.
    const int frames[] = {0, 10, 25, 26, 30, 35, 59};
    const int alphas[] = {0, 100, 250, 255, 255, 250, 10};
    for (int i = 0; i < 7; i++) EXPECT_EQ(blinks[frames[i]][0].blendValue, alphas[i]) << frames[i];
    // Once the blink has run out, no territory keeps a pending blink counter.
    for (int t = 0; t < TERRITORY_COUNT; t++) EXPECT_EQ(gTerritoryBlink[t], 0);
}

// Conquering territory 8 also makes its neighbours 5 and 6 known in the same frame. All three
// changes share one 60-frame blink instead of producing separate ones.
TEST_F(MapScreenTest, OneBlinkShowsEveryChangeOfAFrame) {
    MapTest::SettleNewGame();
    gTerritoryState[8] = TERRITORY_OWN;   // a conquest reveals its neighbours in the same frame
    testmode::SetScript(std::vector<InputFrame>(80, At(kEmptyX, kEmptyY)));
    testmode::Run([] { RunStrategicMap(); });

    int blinkFrames = 0;
    std::set<std::pair<int, int>> places;
    for (const auto& frame : testmode::Frames()) {
        auto overlays = Overlays(frame);
        if (overlays.empty()) continue;
        blinkFrames++;
        for (const DrawRecord& draw : overlays) places.insert({draw.x, draw.y});
    }
    EXPECT_EQ(blinkFrames, 60);
    std::set<std::pair<int, int>> expected;
    for (int t : {5, 6, 8}) expected.insert({gTerritoryX[t], gTerritoryY[t]});
    EXPECT_EQ(places, expected);
}

// Home's hit area ends between x 274 and 275: 274 shows ロア and 275 shows no panel. An unknown
// territory shows nothing even under the cursor. A point 19 pixels left of and below territory 16
// still counts as territory 16.
TEST_F(MapScreenTest, HoverShowsThePanelOfAKnownTerritoryOnly) {
    MapTest::SettleNewGame();
    testmode::SetScript({At(274, 140), At(275, 140), At(gTerritoryX[1], gTerritoryY[1]),
                         At(gTerritoryX[16] - 19, gTerritoryY[16] + 19)});
    testmode::Run([] { RunStrategicMap(); });
    const auto& frames = testmode::Frames();
    ASSERT_GE(frames.size(), 4u);
    auto nameAt = [](const testmode::Frame& frame) -> std::string {
        for (const DrawRecord& draw : frame.draws)
            if (draw.kind == DrawRecord::TEXT && draw.x == 240 && draw.y == 340) return draw.text;
        return "(none)";
    };
    EXPECT_EQ(nameAt(frames[0]), "ロア");
    EXPECT_EQ(nameAt(frames[1]), "(none)");
    EXPECT_EQ(nameAt(frames[2]), "(none)");   // territory 1 is still unknown
    EXPECT_EQ(nameAt(frames[3]), "スピア");
}

// The press starts on empty ground and is held onto the target. Only a known territory opens
// diplomacy with its panel and sets the enemy commander to 99. The button state and latch are
// reset on each case so the previous case's presses do not carry over.
TEST_F(MapScreenTest, HeldPressOpensDiplomacyOnReachingAKnownTerritory) {
    struct Case { int target; bool opens; };
    const Case cases[] = {{16, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        MapTest::SettleNewGame();
        gEnemyCommanderId = 0;
        gLeftButtonState = 0;
        gMouseLatch = 0;
        testmode::ClearFrames();
        const int x = gTerritoryX[c.target], y = gTerritoryY[c.target];
        std::vector<InputFrame> script = {At(kEmptyX, kEmptyY, MOUSE_LEFT), At(x, y, MOUSE_LEFT),
                                          At(x, y, MOUSE_LEFT), At(x, y), At(x, y, MOUSE_RIGHT),
                                          At(x, y)};
        testmode::SetScript(script);
        testmode::Run([] { RunStrategicMap(); });

        bool diplomacy = false;
        for (const auto& frame : testmode::Frames()) {
            if (!ShowsDiplomacyMenu(frame)) continue;
            diplomacy = true;
            const DrawRecord* name = nullptr;
            for (const DrawRecord& draw : frame.draws)
                if (draw.kind == DrawRecord::TEXT && draw.x == 240 && draw.y == 340) name = &draw;
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text, "スピア");
        }
        EXPECT_EQ(diplomacy, c.opens);
        EXPECT_EQ(gEnemyCommanderId, c.opens ? 99 : 0);
    }
}

// The first right press opens the menu, and the menu stays open through the release. The next
// press closes it with one cancel sound, and holding or releasing does not reopen it. Only the
// fresh press in frame 6 opens it again.
TEST_F(MapScreenTest, RightClickOrAClickOnHomeOpensTheDomesticMenu) {
    MapTest::SettleNewGame();
    // Right press, release, press (leaves), held on, release, press again.
    const int r = MOUSE_RIGHT;
    testmode::SetScript({At(600, 450, r), At(600, 450), At(600, 450, r), At(600, 450, r),
                         At(600, 450, r), At(600, 450), At(600, 450, r), At(600, 450)});
    testmode::Run([] { RunStrategicMap(); });
    const auto& frames = testmode::Frames();
    ASSERT_GE(frames.size(), 8u);
    const bool menu[] = {true, true, false, false, false, false, true, true};
    for (int i = 0; i < 8; i++) EXPECT_EQ(ShowsDomesticMenu(frames[i]), menu[i]) << i;
    EXPECT_EQ(SoundPlays(gSound[SOUND_CANCEL]), 1);

    testmode::ClearFrames();
    gMouseLatch = 0;
    // A left click on home also opens the domestic menu, and the menu stays shown after the
    // release.
    testmode::SetScript({At(255, 140, MOUSE_LEFT), At(255, 140), At(255, 140)});
    testmode::Run([] { RunStrategicMap(); });
    EXPECT_TRUE(ShowsDomesticMenu(testmode::Frames()[0]));
    EXPECT_TRUE(ShowsDomesticMenu(testmode::Frames()[1]));
}

// Escape, or closing the window, ends the game with exit code 1 on the map, during a blink and
// inside the menu that a held right button opens. The ending frame itself is never presented, so
// exactly 10 frames are. The script is padded to 40 frames so that the end cannot come from the
// script running out.
TEST_F(MapScreenTest, EscapeOrClosingTheWindowEndsTheGameAnywhere) {
    struct Case { const char* where; int change; int buttons; bool close; };
    const Case cases[] = {
        {"map", -1, 0, false},
        {"blink", 8, 0, false},            // a conquest makes the map blink
        {"domestic menu", -1, MOUSE_RIGHT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        MapTest::SettleNewGame();
        gMouseLatch = 0;
        if (c.change >= 0) gTerritoryState[c.change] = TERRITORY_OWN;
        std::vector<InputFrame> script(10, At(kEmptyX, kEmptyY, c.buttons));
        InputFrame end = At(kEmptyX, kEmptyY, c.buttons);
        end.escape = !c.close;
        end.close = c.close;
        script.push_back(end);
        script.resize(40, At(kEmptyX, kEmptyY));
        testmode::SetScript(script);
        auto result = testmode::Run([] { RunStrategicMap(); });
        EXPECT_TRUE(result.gameEnded);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.framesPresented, 10);
    }
}

// Bad unit kinds on territories 8 and 9 and bad states on 3, 16 and 17 draw no figure. Copying
// each state into gTerritoryLastSeen keeps these changes from starting a blink. Only home and the
// hostile lands 7 and 18 keep their figures.
TEST_F(MapScreenTest, DamagedTerritoryValuesDrawNoFigureOnTheMap) {
    MapTest::SettleNewGame();
    gTerritoryUnitType[8] = 99;
    gTerritoryUnitType[9] = -4;
    gTerritoryState[16] = 7;
    gTerritoryState[17] = -2;
    gTerritoryState[3] = 5;
    for (int t = 0; t < TERRITORY_COUNT; t++) gTerritoryLastSeen[t] = gTerritoryState[t];
    testmode::SetScript({At(kEmptyX, kEmptyY), At(gTerritoryX[16], gTerritoryY[16])});
    testmode::Run([] { RunStrategicMap(); });
    std::set<std::pair<int, int>> figures;
    for (const DrawRecord& draw : testmode::Frames()[0].draws)
        if (draw.kind == DrawRecord::IMAGE_ROTATED) figures.insert({draw.x, draw.y});
    std::set<std::pair<int, int>> expected;
    for (int t : {0, 7, 18}) expected.insert({gTerritoryX[t], gTerritoryY[t]});
    EXPECT_EQ(figures, expected);
}

class DomesticMenuTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        MapTest::SettleNewGame();
    }
    // Opens the menu with a click on home, then plays the script inside it.
    static void RunMenu(std::vector<InputFrame> script) {
        script.insert(script.begin(), At(255, 140, MOUSE_LEFT));
        testmode::SetScript(script);
        testmode::Run([] { RunStrategicMap(); });
    }
};

TEST_F(DomesticMenuTest, HoveredRowIsDarkenedAndExplained) {
    struct Case { int y; int row; const char* label; const char* line1; const char* line2; };
    const Case cases[] = {
        {59, 1, "陣形編成", "陣形と戦術を編成します", nullptr},
        {200, 4, "工業振興", "工業を振興・援助し", "産業を発展させます"},
        {409, 8, "ロード", "記録を読込ます", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        testmode::ClearFrames();
        RunMenu({At(150, c.y)});
        const auto& frame = testmode::Frames().back();
        std::vector<DrawRecord> draws = frame.draws;
        const DrawRecord* label = TextAt(draws, 314, 64);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(label->handle, -1);   // the default font
        ASSERT_NE(TextAt(draws, 314, 94), nullptr);
        EXPECT_EQ(TextAt(draws, 314, 94)->text, c.line1);
        if (c.line2) {
            ASSERT_NE(TextAt(draws, 314, 124), nullptr);
            EXPECT_EQ(TextAt(draws, 314, 124)->text, c.line2);
        }
        bool darkened = false;
        for (const DrawRecord& draw : draws)
            if (draw.kind == DrawRecord::BOX && draw.x == 70 && draw.y == 44 * c.row + 19 &&
                draw.x2 == 270 && draw.y2 == 44 * c.row + 53)
                darkened = true;
        EXPECT_TRUE(darkened);
    }
    // Just outside the panel nothing is explained.
    for (int y : {58, 410}) {
        testmode::ClearFrames();
        RunMenu({At(150, y)});
        std::vector<DrawRecord> draws = testmode::Frames().back().draws;
        EXPECT_EQ(TextAt(draws, 314, 64), nullptr) << y;
    }
}

// The press that opened the menu must not select row 1 even while it is still held. After the
// release, a new press held from outside the panel onto row 3 selects 税金徴収 with a single click
// sound. Afterwards the left button state is back at 0.
TEST_F(DomesticMenuTest, OpeningPressDoesNotActButAHeldNewPressActsOnReachingARow) {
    const int l = MOUSE_LEFT;
    RunMenu({At(150, 80, l),      // still the press that opened the menu, over row 1
             At(150, 80),         // released
             At(30, 300, l),      // a new press outside the panel
             At(150, 160, l),     // held onto row 3
             At(150, 160, l), At(150, 160)});
    EXPECT_EQ(SoundPlays(gSound[SOUND_CLICK]), 1);
    const auto& frames = testmode::Frames();
    ASSERT_GE(frames.size(), 5u);
    std::vector<DrawRecord> draws = frames[4].draws;
    ASSERT_NE(TextAt(draws, 314, 64), nullptr);
    EXPECT_EQ(TextAt(draws, 314, 64)->text, "税金徴収");
    EXPECT_EQ(gLeftButtonState, 0);
}

// y 340 falls in row 7 (Save) and y 390 in row 8 (Load). Each screen is recognised by its first
// slot label.
TEST_F(DomesticMenuTest, SaveAndLoadRowsOpenTheirScreens) {
    struct Case { int y; const char* label; };
    const Case cases[] = {{340, "SAVE1"}, {390, "LOAD1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testmode::ClearFrames();
        RunMenu({At(150, c.y), At(150, c.y, MOUSE_LEFT), At(150, c.y), At(150, c.y)});
        bool shown = false;
        for (const auto& frame : testmode::Frames())
            if (testmode::FindText(frame, c.label)) shown = true;
        EXPECT_TRUE(shown);
    }
}

// The menu frame also carries the status panel: turn 0 reads おまけ, and funds of 1000000 draw "1"
// first at x 397. Every row label is drawn exactly twice in the frame.
TEST_F(DomesticMenuTest, ShowsTheStatusPanel) {
    gTurn = 0;
    gFunds = 1000000;
    RunMenu({At(600, 450)});
    const auto& frame = testmode::Frames().back();
    std::vector<DrawRecord> draws = frame.draws;
    ASSERT_NE(TextAt(draws, 320, 196), nullptr);
    EXPECT_EQ(TextAt(draws, 320, 196)->text, "おまけ");
    ASSERT_NE(TextAt(draws, 397, 372), nullptr);
    EXPECT_EQ(TextAt(draws, 397, 372)->text, "1");
    for (const char* label : {"陣形編成", "戦術研究", "税金徴収", "工業振興", "武器開発",
                              "傭兵雇用", "セーブ", "ロード"})
        EXPECT_EQ(CountText(draws, label), 2) << label;
}

}  // namespace
}  // namespace maptest
