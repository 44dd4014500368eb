// The diplomacy menu: its three actions, their prices and refusals, the latches and the treasury.
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign_fixture.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// Screen y of each menu row under a pointer at x 320: war, peace, alliance.
const int kRowY[3] = {130, 180, 220};   // pointer over war, peace, alliance
const int kTarget = 9;

class DiplomacyMenuTest : public CampaignTest {
protected:
    // The territory under negotiation, neutral unless a test says otherwise.
    void Negotiate(int state, int goodwill, int territoryPower) {
        // gK selects the territory the menu acts on.
        gK = kTarget;
        gTerritoryState[kTarget] = state;
        gTerritoryGoodwill[kTarget] = goodwill;
        gTerritoryPower[kTarget] = territoryPower;
    }

    // Releases the button that opened the menu, clicks the row, then idles (for a campaign).
    testmode::RunResult ClickRow(int row, int idleFrames = 0) {
        const int y = kRowY[row];
        // Release, press, release at the row; the menu acts only on a press that follows a
        // release.
        testmode::SetScript({{320, y, 0}, {320, y, 1}, {320, y, 0}});
        // Extra idle frames after the click let a war run the whole campaign before the script
        // ends.
        testmode::Hold(testmode::InputFrame{320, y, 0}, idleFrames);
        return testmode::Run(RunDiplomacyMenu);
    }

    // The coloured pass of a text drawn at (x, y) in a frame, or null.
    static const testmode::DrawRecord* TextAt(const testmode::Frame& frame, int x, int y) {
        for (const testmode::DrawRecord& draw : frame.draws)
            if (draw.kind == testmode::DrawRecord::TEXT && draw.x == x && draw.y == y) return &draw;
        return nullptr;
    }

    static std::string TextOrEmpty(const testmode::Frame& frame, int x, int y) {
        const testmode::DrawRecord* draw = TextAt(frame, x, y);
        return draw ? draw->text : std::string();
    }
};

TEST_F(DiplomacyMenuTest, PeaceCostsByPowerAndGoodwillAndEndsTheVisit) {
    struct Case {
        int territoryPower;
        int goodwill;
        int power;
        int cost;
        int goodwillAfter;
    };
    const Case cases[] = {
        {300, 750, 0, 52500, 1000},
        {300, 900, 800, 10000, 1000},   // the price never falls below 10000
        {1000, 0, 0, 125000, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        Reset();
        Negotiate(TERRITORY_NEUTRAL, c.goodwill, c.territoryPower);
        gNationalPower = c.power;
        const testmode::RunResult run = ClickRow(1);
        EXPECT_TRUE(run.returned);
        // Reset starts a new game whose funds are 1000000, so the difference is the price paid.
        EXPECT_EQ(gFunds, 1000000 - c.cost);
        EXPECT_EQ(gTerritoryGoodwill[kTarget], c.goodwillAfter);
        EXPECT_EQ(gTerritoryState[kTarget], TERRITORY_NEUTRAL);
        EXPECT_EQ(PlayedSounds(), std::vector<int>{gSound[SOUND_CONFIRM]});
        EXPECT_EQ(gGoodwillPreview, 0);
        // Reset zeroed this, so 99 shows the peace itself wrote it.
        EXPECT_EQ(gEnemyCommanderId, 99);
    }
}

TEST_F(DiplomacyMenuTest, RefusedPeaceChangesNothing) {
    struct Case {
        const char* why;
        int state;
        int goodwill;
        int funds;
    };
    const Case cases[] = {
        {"goodwill already full", TERRITORY_NEUTRAL, 1000, 1000000},
        {"price above the funds", TERRITORY_NEUTRAL, 750, 52499},
        {"hostile", TERRITORY_HOSTILE, 0, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Reset();
        Negotiate(c.state, c.goodwill, 300);
        gFunds = c.funds;
        const testmode::RunResult run = ClickRow(1);
        // A refusal leaves the menu open, so the run ends with the script used up instead of
        // returning.
        EXPECT_TRUE(run.scriptEnded);
        EXPECT_EQ(gFunds, c.funds);
        EXPECT_EQ(gTerritoryGoodwill[kTarget], c.goodwill);
        EXPECT_EQ(PlayedSounds(), std::vector<int>{gSound[SOUND_CANCEL]});
    }
}

TEST_F(DiplomacyMenuTest, PeaceLabelIsGreyWhenGoodwillIsFull) {
    Negotiate(TERRITORY_NEUTRAL, 1000, 300);
    ClickRow(1);
    // Frame 0 is the menu as first drawn, before any click is handled.
    const testmode::DrawRecord* label = TextAt(testmode::Frames().at(0), 255, 164);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "和平交渉");
    EXPECT_EQ(label->color, gColorGrey);
}

TEST_F(DiplomacyMenuTest, AllianceRaisesPowerByGrade) {
    struct Case {
        int power;
        int territoryPower;
        int powerAfter;
    };
    const Case cases[] = {
        {100, 500, 180}, {450, 500, 550}, {600, 500, 640}, {900, 500, 920}, {990, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Reset();
        // Goodwill high enough that the alliance is offered at every power of the table.
        Negotiate(TERRITORY_NEUTRAL, 2000, c.territoryPower);
        gNationalPower = c.power;
        const testmode::RunResult run = ClickRow(2);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gNationalPower, c.powerAfter);
        EXPECT_EQ(gTerritoryState[kTarget], TERRITORY_ALLY);
        EXPECT_EQ(gFunds, 1000000);
        EXPECT_EQ(PlayedSounds(), std::vector<int>{gSound[SOUND_CONFIRM]});
    }
}

TEST_F(DiplomacyMenuTest, AllianceNeedsGoodwillBeyondTheGapInPower) {
    // Territory 13 at the start of a game: goodwill 1000 against power 100 allies at once.
    Negotiate(TERRITORY_NEUTRAL, 1000, 100);
    // 0 - 100 + 1000 = 900, which is above 750, so the alliance goes through.
    EXPECT_TRUE(ClickRow(2).returned);
    EXPECT_EQ(gTerritoryState[kTarget], TERRITORY_ALLY);

    Reset();
    Negotiate(TERRITORY_NEUTRAL, 850, 100);   // 0 - 100 + 850 is not above 750
    EXPECT_TRUE(ClickRow(2).scriptEnded);
    EXPECT_EQ(gTerritoryState[kTarget], TERRITORY_NEUTRAL);
    // A refused alliance leaves national power at the 0 a new game starts with.
    EXPECT_EQ(gNationalPower, 0);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{gSound[SOUND_CANCEL]});
}

TEST_F(DiplomacyMenuTest, WarLowersGoodwillAndRunsTheCampaign) {
    struct Case {
        int state;
        int goodwill;
        int goodwillAfter;
    };
    const Case cases[] = {
        {TERRITORY_NEUTRAL, 300, 0},
        {TERRITORY_HOSTILE, 750, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goodwill);
        Reset();
        // One battle, lost with nobody left, is enough to end the campaign.
        ScriptBattles({{RESULT_OWN_ANNIHILATED, 0}});
        Negotiate(c.state, c.goodwill, 200);
        const testmode::RunResult run = ClickRow(0, 200);
        EXPECT_TRUE(run.returned);
        // Goodwill drops by 500 and stops at 0: 300 to 0, 750 to 250.
        EXPECT_EQ(gTerritoryGoodwill[kTarget], c.goodwillAfter);
        ASSERT_EQ(Fought().size(), 1u);
        EXPECT_EQ(Fought()[0].commander, 5);
        // One campaign advances the turn from 1 to 2.
        EXPECT_EQ(gTurn, 2);
        EXPECT_EQ(PlayedSounds().front(), gSound[SOUND_CONFIRM]);
    }
}

TEST_F(DiplomacyMenuTest, WarOnOwnOrAlliedLandIsRefused) {
    for (int state : {TERRITORY_OWN, TERRITORY_ALLY}) {
        SCOPED_TRACE(state);
        Reset();
        Negotiate(state, 500, 200);
        // Five idle frames would let any started campaign begin, so an empty Fought() shows none
        // did.
        const testmode::RunResult run = ClickRow(0, 5);
        EXPECT_TRUE(run.scriptEnded);
        EXPECT_TRUE(Fought().empty());
        EXPECT_EQ(gTerritoryGoodwill[kTarget], 500);
        EXPECT_EQ(gTurn, 1);
        EXPECT_EQ(PlayedSounds(), std::vector<int>{gSound[SOUND_CANCEL]});
    }
}

TEST_F(DiplomacyMenuTest, OpeningPressIsSpentAndRightClickLeaves) {
    Negotiate(TERRITORY_NEUTRAL, 300, 200);
    gFunds = 1000000;
    // Both buttons still held from the map: neither acts until released.
    testmode::SetScript({});
    // Both buttons held for five frames, as if still down from the map: a held press that was
    // never released does nothing.
    testmode::Hold(testmode::InputFrame{320, kRowY[0], MOUSE_LEFT | MOUSE_RIGHT}, 5);
    // After the release, a right press leaves the menu with the cancel sound.
    testmode::AddFrames({{320, kRowY[0], 0}, {320, kRowY[0], MOUSE_RIGHT}, {320, kRowY[0], 0}});
    const testmode::RunResult run = testmode::Run(RunDiplomacyMenu);
    EXPECT_TRUE(run.returned);
    EXPECT_TRUE(Fought().empty());
    EXPECT_EQ(gTerritoryGoodwill[kTarget], 300);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{gSound[SOUND_CANCEL]});
    EXPECT_EQ(gLeftButtonState, 2);
    EXPECT_EQ(gMouseLatch, 1);
}

TEST_F(DiplomacyMenuTest, TreasuryShowsFundsAndThePriceOfPeace) {
    // 1000000 is "1", "0", "0" in units of 10000; peace at 52500 would leave 947500.
    Negotiate(TERRITORY_NEUTRAL, 750, 300);
    testmode::SetScript({{320, kRowY[1], 0}});
    testmode::Run(RunDiplomacyMenu);
    const testmode::Frame& frame = testmode::Frames().at(0);
    // Funds are shown in units of 10000, one digit every 20 pixels at x 277, 297 and 317.
    EXPECT_EQ(TextOrEmpty(frame, 277, 252), "1");
    EXPECT_EQ(TextOrEmpty(frame, 297, 252), "0");
    EXPECT_EQ(TextOrEmpty(frame, 317, 252), "0");
    EXPECT_EQ(TextOrEmpty(frame, 345, 252), "→");
    // 947500 in units of 10000 is 94, so the hundreds place after the arrow stays blank and 9 and
    // 4 follow at x 407 and 427.
    EXPECT_EQ(TextAt(frame, 387, 252), nullptr);
    ASSERT_NE(TextAt(frame, 407, 252), nullptr);
    EXPECT_EQ(TextAt(frame, 407, 252)->text, "9");
    // The digits after the arrow are drawn in pink.
    EXPECT_EQ(TextAt(frame, 407, 252)->color, gColorPink);
    EXPECT_EQ(TextOrEmpty(frame, 427, 252), "4");
    // The menu leaves the text colour white when it finishes.
    EXPECT_EQ(gTextColor, MakeColor(255, 255, 255));
}

TEST_F(DiplomacyMenuTest, TreasuryShowsAPriceBeyondTheFundsAsAPinkZero) {
    Negotiate(TERRITORY_NEUTRAL, 750, 300);
    gFunds = 50000;
    testmode::SetScript({{320, kRowY[1], 0}});
    testmode::Run(RunDiplomacyMenu);
    const testmode::Frame& frame = testmode::Frames().at(0);
    // 50000 is 5 in units of 10000: the leading places stay blank and 5 sits at x 317.
    EXPECT_EQ(TextAt(frame, 297, 252), nullptr);
    EXPECT_EQ(TextOrEmpty(frame, 317, 252), "5");
    // 52500 is more than 50000, so the result after the arrow is a lone 0 in the last place.
    EXPECT_EQ(TextAt(frame, 407, 252), nullptr);
    const testmode::DrawRecord* zero = TextAt(frame, 427, 252);
    const testmode::DrawRecord* shadow = TextAt(frame, 428, 253);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(zero->text, "0");
    EXPECT_EQ(zero->color, gColorPink);
    // Its shadow, at one pixel right and down, is red instead of black.
    EXPECT_EQ(shadow->color, gColorRed);
}

TEST_F(DiplomacyMenuTest, TreasuryDigitsTurnOverWhereThePanelsStop) {
    // The panels show 9999999 for anything larger; the treasury shows the digits themselves.
    Negotiate(TERRITORY_HOSTILE, 0, 300);
    gFunds = 12340000;
    testmode::SetScript({{320, kRowY[1], 0}});
    testmode::Run(RunDiplomacyMenu);
    const testmode::Frame& frame = testmode::Frames().at(0);
    // 12340000 is 1234 in units of 10000; only the last three digits, 2, 3 and 4, fit.
    EXPECT_EQ(TextOrEmpty(frame, 277, 252), "2");
    EXPECT_EQ(TextOrEmpty(frame, 297, 252), "3");
    EXPECT_EQ(TextOrEmpty(frame, 317, 252), "4");
}

TEST_F(DiplomacyMenuTest, TreasuryAlwaysShowsTheTenThousandsDigit) {
    struct Case {
        int funds;
        const char* tenThousands;
    };
    // A loaded slot may hold funds below 0; the digit is shown as it computes.
    const Case cases[] = {{0, "0"}, {-50000, "-5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.funds);
        Reset();
        Negotiate(TERRITORY_HOSTILE, 0, 300);
        gFunds = c.funds;
        testmode::SetScript({{320, kRowY[1], 0}});
        testmode::Run(RunDiplomacyMenu);
        const testmode::Frame& frame = testmode::Frames().at(0);
        EXPECT_EQ(TextAt(frame, 277, 252), nullptr);
        EXPECT_EQ(TextAt(frame, 297, 252), nullptr);
        EXPECT_EQ(TextOrEmpty(frame, 317, 252), c.tenThousands);
    }
}

}  // namespace
