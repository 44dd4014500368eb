// Start-up tables, the new-game state, the title's mode choices, the calendar and the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/screen_kit.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

// Fixture for the start-up tests: every test begins from a started test mode, the game's resources
// and a fresh new game.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start must report 0 before any game global is touched.
        ASSERT_EQ(testmode::Start(), 0);
        // Being static, the one LoadedOnce outlives each test, so its state carries from one SetUp
        // to the next; the lambda is the loader it is given.
        static kvtest::LoadedOnce resources;
        resources.Restore([] { LoadGameResources(); });
        // Both research tables are zeroed before InitNewGame because a new game keeps the research
        // still available from the game before it. Without this, one test's research would reach
        // into the next.
        std::memset(gResearchDone, 0, sizeof gResearchDone);
        std::memset(gResearchAvailable, 0, sizeof gResearchAvailable);
        InitNewGame();
    }
};

// Each row checks one unit kind. SCOPED_TRACE tags any failure with that kind, so the failing row
// shows.
TEST_F(StartupTest, UnitTableHoldsAttackAndDefenceFiveBelowTheStoredValues) {
    struct Row { int kind, attack, defence, hp; };
    const Row rows[] = {{0, 3, 5, 100}, {8, 9, 5, 999}, {19, 10, 10, 150}, {23, 3, 3, 80},
                        {4, 7, 5, 120}, {27, 7, 7, 120}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(gUnitAttack[row.kind], row.attack);
        EXPECT_EQ(gUnitDefence[row.kind], row.defence);
        EXPECT_EQ(gUnitHp[row.kind], row.hp);
    }
    // Single values from the other unit tables and the player's army kinds.
    EXPECT_EQ(gUnitSpeed[11], 15);
    EXPECT_EQ(gUnitStamina[8], 99);
    EXPECT_EQ(gUnitHolding[0], 15);
    EXPECT_EQ(gUnitTypeFront[SIDE_PLAYER], 5);
    EXPECT_EQ(gUnitTypeBack[SIDE_PLAYER], 6);
    EXPECT_EQ(gCommanderUnitType[SIDE_PLAYER], 24);
}

// Each named colour must equal MakeColor of its components; red and blue are only required to
// differ.
TEST_F(StartupTest, ColoursAreMadeFromTheirComponents) {
    EXPECT_EQ(gTextColor, MakeColor(255, 255, 255));
    EXPECT_EQ(gColorGrey, MakeColor(122, 122, 122));
    EXPECT_EQ(gColorPink, MakeColor(255, 150, 150));
    EXPECT_EQ(gColorLightBlue, MakeColor(150, 150, 255));
    EXPECT_EQ(gColorLightGreen, MakeColor(150, 255, 150));
    EXPECT_NE(gColorRed, gColorBlue);
}

TEST_F(StartupTest, NewGameState) {
    // Only territory 0 starts as the player's own; every other index up to TERRITORY_COUNT is
    // unknown.
    EXPECT_EQ(gTerritoryState[0], TERRITORY_OWN);
    for (int i = 1; i < TERRITORY_COUNT; i++) EXPECT_EQ(gTerritoryState[i], TERRITORY_UNKNOWN) << i;
    EXPECT_EQ(gFunds, 1000000);
    EXPECT_EQ(gPeople, 500);
    EXPECT_EQ(gIndustry, 0);
    EXPECT_EQ(gNationalPower, 0);
    EXPECT_EQ(gTurn, 1);
    // Formations 0, 1 and 2 are owned at the start, and no others.
    for (int f = 0; f < OWNABLE_FORMATION_COUNT; f++) EXPECT_EQ(gFormationOwned[f], f < 3 ? 1 : 0);
    EXPECT_EQ(gOrganizationFormation[0], 1);
    EXPECT_EQ(gOrganizationFormation[1], 2);
    // Both organisations get the same tactic list; the last three slots hold 0.
    const int tactics[ORGANIZATION_SLOTS] = {1, 2, 3, 4, 5, 57, 0, 0, 0};
    for (int org = 0; org < 2; org++)
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
            EXPECT_EQ(gOrganizationTactics[org][slot], tactics[slot]);
    // The starting research entries are the only ones both done and available; every other entry
    // must be 0 in both tables.
    const int starting[] = {0, 9, 19, 23, 24, 36};
    for (int e = 0; e < RESEARCH_ENTRY_COUNT; e++) {
        bool isStarting = std::find(std::begin(starting), std::end(starting), e) != std::end(starting);
        EXPECT_EQ(gResearchDone[e], isStarting ? 1 : 0) << e;
        EXPECT_EQ(gResearchAvailable[e], isStarting ? 1 : 0) << e;
    }
}

TEST_F(StartupTest, TerritoryTableIsWrittenByteExact) {
    struct Row { int i, goodwill, power, x, y, kind; const char* name; };
    const Row rows[] = {{0, 0, 0, 255, 140, 24, "ロア"},
                        {3, 750, 300, 70, 90, 23, "ユルテム"},
                        {13, 1000, 100, 230, 380, 3, "パネイル"},
                        {21, 500, 500, 375, 250, 3, "クィンティン"},
                        {29, 0, 1000, 600, 125, 21, "海帝宮"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.i);
        EXPECT_EQ(gTerritoryGoodwill[row.i], row.goodwill);
        EXPECT_EQ(gTerritoryPower[row.i], row.power);
        EXPECT_EQ(gTerritoryX[row.i], row.x);
        EXPECT_EQ(gTerritoryY[row.i], row.y);
        EXPECT_EQ(gTerritoryUnitType[row.i], row.kind);
        // The literal is UTF-8, so it is turned into Shift-JIS before being compared with the
        // stored bytes.
        EXPECT_EQ(std::string(gTerritoryName[row.i]), testmode::ToSjis(row.name));
    }
    // Territory 5 ends with the kanji for two, not the katakana ni.
    const std::string name5 = gTerritoryName[5];
    // Reading the last two bytes needs at least two, so a short name fails here instead of
    // indexing out of range.
    ASSERT_GE(name5.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(name5[name5.size() - 2]), 0x93);
    EXPECT_EQ(static_cast<unsigned char>(name5[name5.size() - 1]), 0xF1);
}

// Sets state as a finished game would leave it, then checks which parts InitNewGame resets and
// which it keeps.
TEST_F(StartupTest, NewGameAfterAFinishedGameKeepsItsResearchOpenAndTheRulerUntouched) {
    gResearchDone[7] = 1;        // learned in the finished game
    gResearchAvailable[12] = 1;  // only available there
    gResearchDone[0] = 1;
    strcpy_s(gRulerName, NAME_TEXT_SIZE, testmode::ToSjis("王").c_str());
    gPlayTimeMs = 4242;
    gWarriorMercenaries[SIDE_ENEMY] = 7;
    gNinjaMercenaries[SIDE_ENEMY] = 5;
    gWarriorMercenaries[SIDE_PLAYER] = 3;
    gStoryFlags[40] = 1;
    gTurn = 200;

    InitNewGame();

    EXPECT_EQ(gResearchDone[7], 0);
    EXPECT_EQ(gResearchAvailable[7], 1);
    EXPECT_EQ(gResearchAvailable[12], 1);
    EXPECT_EQ(gResearchDone[12], 0);
    // Entry 36 is one of the starting entries, so it is done again after the reset.
    EXPECT_EQ(gResearchDone[36], 1);
    EXPECT_EQ(gResearchAvailable[36], 1);
    EXPECT_EQ(std::string(gRulerName), testmode::ToSjis("王"));
    EXPECT_EQ(gPlayTimeMs, 4242);
    EXPECT_EQ(gWarriorMercenaries[SIDE_ENEMY], 7);
    EXPECT_EQ(gNinjaMercenaries[SIDE_ENEMY], 5);
    // The player's mercenaries are cleared while the enemy's counts survive.
    EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 0);
    EXPECT_EQ(gStoryFlags[40], 0);
    EXPECT_EQ(gTurn, 1);
}

// Omake mode swaps in formation 21 and its nine tactics for organisation 1 only. It consumes the
// title choice, resetting it to normal, and leaves the play time at 0.
TEST_F(StartupTest, OmakeChoiceReplacesOnlyTheSecondOrganisation) {
    gTitleChoice = TITLE_OMAKE_MODE;
    gPlayTimeMs = 0;
    StartCampaignFromTitle();
    EXPECT_EQ(gOrganizationFormation[1], 21);
    const int omake[ORGANIZATION_SLOTS] = {37, 61, 62, 60, 64, 65, 66, 67, 63};
    const int first[ORGANIZATION_SLOTS] = {1, 2, 3, 4, 5, 57, 0, 0, 0};
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        EXPECT_EQ(gOrganizationTactics[1][slot], omake[slot]);
        EXPECT_EQ(gOrganizationTactics[0][slot], first[slot]);
    }
    EXPECT_EQ(gOrganizationFormation[0], 1);
    EXPECT_EQ(gStoryFlags[STORY_OMAKE_MODE], 1);
    EXPECT_EQ(gStoryFlags[STORY_EXTRA_MODE], 0);
    EXPECT_EQ(gTitleChoice, TITLE_NORMAL);
    EXPECT_EQ(gPlayTimeMs, 0);
}

// 360000000 ms is 100 h (100 × 3600 × 1000).
TEST_F(StartupTest, ExtraModeStartsWithOneHundredHoursUnlessTheSlotHadPlayTime) {
    struct Case { int choice, extraFlag, playTime, expected; };
    const Case cases[] = {{TITLE_EXTRA_MODE, 0, 0, 360000000},
                          {TITLE_NORMAL, 1, 0, 360000000},  // an Extra-mode slot with no time
                          {TITLE_NORMAL, 1, 5000, 5000},    // a continued Extra slot keeps its time
                          {TITLE_NORMAL, 0, 0, 0}};
    for (const Case& c : cases) {
        // Each case starts from a new game so flags from the case before do not carry over.
        InitNewGame();
        gStoryFlags[STORY_EXTRA_MODE] = c.extraFlag;
        gTitleChoice = c.choice;
        gPlayTimeMs = c.playTime;
        // The clock is fixed at 777 so the check below shows the play clock starts from the
        // current time in every case.
        testmode::SetTimeMillis(777);
        StartCampaignFromTitle();
        EXPECT_EQ(gPlayTimeMs, c.expected);
        // Choosing Extra mode sets the flag; otherwise the slot's flag stays as it was.
        EXPECT_EQ(gStoryFlags[STORY_EXTRA_MODE], c.choice == TITLE_EXTRA_MODE ? 1 : c.extraFlag);
        EXPECT_EQ(gPlayClockStart, 777);
    }
}

// Two turns make a month. Turn 1 is the first half of January and 2 the second half; 23 and 24 are
// December's halves, and 25 wraps back to January.
TEST_F(StartupTest, CalendarNamesTheHalfOfTheMonth) {
    struct Case { int turn; const char* text; };
    // The last two are turns only a damaged slot holds: they must not overflow.
    const Case cases[] = {{1, "1月前期"},  {2, "1月後期"}, {3, "2月前期"},           {23, "12月前期"},
                          {24, "12月後期"}, {25, "1月前期"}, {INT_MIN, "-3月後期"}, {INT_MAX, "4月前期"}};
    for (const Case& c : cases) {
        // ToUtf8 turns the formatted text back to UTF-8 to compare with the literals.
        FormatCalendar(gMessage, sizeof gMessage, c.turn);
        EXPECT_EQ(testmode::ToUtf8(gMessage), c.text) << c.turn;
    }
}

TEST_F(StartupTest, BrownFrameGeometry) {
    // Opaque blending, full brightness and a black screen make each probed pixel either a frame
    // colour or 0.
    SetBlendMode(BLEND_OPAQUE, 255);
    SetDrawBrightness(255, 255, 255);
    DrawBox(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
    // The probes at x 490 and y 360 read black, so the right and bottom coordinates lie just
    // outside the drawn frame.
    DrawBrownFrame(150, 280, 490, 360);
    // Packs a colour as 0xRRGGBB, the form the probes compare PixelAt's results in.
    auto rgb = [](int r, int g, int b) { return static_cast<unsigned>((r << 16) | (g << 8) | b); };
    const unsigned shadow = rgb(42, 42, 42), face = rgb(225, 205, 172), outer = rgb(82, 45, 20),
                   inner = rgb(175, 135, 92), corner = rgb(135, 95, 60), black = 0;
    struct Probe { int x, y; unsigned colour; };
    const Probe probes[] = {
        {489, 359, shadow}, {490, 359, black}, {489, 360, black}, {149, 300, black},
        {488, 300, shadow}, {300, 358, shadow},               // the 4-pixel shadow strip
        {300, 300, face},   {485, 355, face},                 // the face inside the edges
        {487, 300, outer},  {300, 357, outer}, {487, 357, outer},
        {486, 300, inner},  {300, 356, inner}, {150, 300, inner}, {300, 280, inner},
        {486, 357, corner},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(testmode::PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
}

}  // namespace
