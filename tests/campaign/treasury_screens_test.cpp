// The tax, industry, equipment and mercenary screens: what a click buys or refuses, the help
// lines and previews of the pointed row, and the latches that decide when a press acts.
#include <cstdint>
#include <fstream>
#include <memory>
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

const int kLeft = MOUSE_LEFT;
const int kRight = MOUSE_RIGHT;
const int kX = 150;   // inside the command panel

// The pointer's height over row r of a screen.
int RowY(int row) { return 44 * row + 30; }

using kvtest::At;

// A short silent WAV, so every sound gets a handle of its own to count plays by.
void WriteSilence(const std::string& path) {
    std::vector<unsigned char> out;
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++) out.push_back((value >> (8 * i)) & 0xFF);
    };
    const int samples = 64;
    for (char c : std::string("RIFF")) out.push_back(static_cast<unsigned char>(c));
    put(36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
    put(samples * 2, 4);
    out.resize(out.size() + samples * 2, 0);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

class TreasuryTest : public kvtest::TestMode {
protected:
    void SetUp() override {
        kvtest::TestMode::SetUp();
        workDir_ = std::make_unique<kvtest::ScopedTempDir>();
        // Fonts and colours as the game makes them; the sounds from a file of our own.
        static kvtest::LoadedOnce resources;
        resources.Restore([] {
            LoadGameResources();
            WriteSilence("silence.wav");
            for (int id = 0; id < SOUND_COUNT; id++) {
                gSound[id] = LoadSoundFile("silence.wav", 3);
                ASSERT_GE(gSound[id], 0);
            }
        });
        if (HasFatalFailure()) return;
        InitNewGame();
        // As the domestic menu leaves them when it opens a screen.
        gLeftButtonState = 2;
        gMouseLatch = 1;
        gFundsPreview = gIndustryPreview = gPeoplePreview = 0;
        gTextColor = gColorWhite;
        testmode::SetFrameHistory(0);
    }
    void TearDown() override { workDir_.reset(); }

    // Releases the press that opened the screen, then clicks `row`; true when the screen ended.
    static bool ClickRow(void (*screen)(), int row) {
        testmode::SetScript({At(kX, RowY(row)), At(kX, RowY(row), kLeft), At(kX, RowY(row))});
        return testmode::Run(screen).returned;
    }

    static int Plays(int sound) {
        int count = 0;
        for (const testmode::SoundEvent& event : testmode::Sounds())
            if (event.kind == testmode::SoundEvent::PLAY && event.handle == gSound[sound]) count++;
        return count;
    }
    // The one sound a click played: SOUND_COINS, SOUND_PURCHASE, SOUND_CANCEL or -1.
    static int ClickSound() {
        int sound = -1, count = 0;
        for (int id : {SOUND_COINS, SOUND_PURCHASE, SOUND_CANCEL})
            if (int plays = Plays(id)) {
                sound = id;
                count += plays;
            }
        return count == 1 ? sound : -2;
    }

    // The text drawn at (x, y) in a frame, "" when none.
    static std::string TextAt(const testmode::Frame& frame, int x, int y) {
        for (const DrawRecord& draw : frame.draws)
            if (draw.kind == DrawRecord::TEXT && draw.x == x && draw.y == y) return draw.text;
        return "";
    }
    // The three help lines of a frame.
    static std::vector<std::string> HelpLines(const testmode::Frame& frame) {
        return {TextAt(frame, 314, 64), TextAt(frame, 314, 94), TextAt(frame, 314, 124)};
    }

    // Hovers (x, y) for two frames, so the second shows the previews the first wrote.
    static const testmode::Frame& Hover(void (*screen)(), int x, int y) {
        testmode::ClearFrames();
        testmode::SetScript({At(x, y), At(x, y)});
        testmode::Run(screen);
        return testmode::Frames().back();
    }

private:
    std::unique_ptr<kvtest::ScopedTempDir> workDir_;
};

TEST_F(TreasuryTest, TaxTurnsPeopleIntoFundsByIndustry) {
    struct Case {
        int people, industry, row;
        int income, peopleAfter;
    };
    const Case cases[] = {
        // A new game: yield 1500 per 4 people.
        {500, 0, 3, 37500, 400}, {500, 0, 4, 75000, 300}, {500, 0, 5, 150000, 100},
        // People and industry at their caps: yield 4000.
        {1000, 1000, 3, 100000, 900}, {5000, 3000, 5, 400000, 4600},
        // Fewer people than the tax takes: all of them pay at the same yield.
        {150, 0, 4, 150 * 1150 / 4, 0}, {399, 10, 5, 399 * 1419 / 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.people << " " << c.industry << " row " << c.row);
        InitNewGame();
        testmode::ClearSounds();
        gPeople = c.people;
        gIndustry = c.industry;
        gFunds = 0;
        EXPECT_TRUE(ClickRow(RunTaxCollection, c.row));
        EXPECT_EQ(gFunds, c.income);
        EXPECT_EQ(gPeople, c.peopleAfter);
        EXPECT_EQ(gIndustry, c.industry);
        EXPECT_EQ(ClickSound(), SOUND_COINS);
    }
}

TEST_F(TreasuryTest, TaxIsRefusedWhenItWouldBringNothing) {
    struct Case {
        const char* what;
        int people, industry, funds;
    };
    const Case cases[] = {
        {"no people left", 0, 500, 0},
        // Values only a damaged slot holds must neither pay the player for taking people
        // nor push the funds past what a slot can store again.
        {"negative people", -1000000000, -1000000000, 0},
        {"treasury full", 1000, 1000, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testmode::ClearSounds();
        gPeople = c.people;
        gIndustry = c.industry;
        gFunds = c.funds;
        EXPECT_TRUE(ClickRow(RunTaxCollection, 5));
        EXPECT_EQ(gPeople, c.people);
        EXPECT_EQ(gFunds, c.funds);
        EXPECT_EQ(ClickSound(), SOUND_CANCEL);
    }
    // Near the top a tax brings only what still fits.
    gPeople = 1000;
    gFunds = 999990000;
    EXPECT_TRUE(ClickRow(RunTaxCollection, 5));
    EXPECT_EQ(gFunds, 1000000000);
    EXPECT_EQ(gPeople, 600);
}

TEST_F(TreasuryTest, SubsidyPriceGrowsWithIndustry) {
    struct Case {
        int industry, funds, row;
        bool bought;
        int industryAfter, fundsAfter;
    };
    const Case cases[] = {
        {0, 1000000, 3, true, 50, 950000},
        {0, 1000000, 4, true, 100, 900000},
        {0, 1000000, 5, true, 200, 800000},
        {500, 1000000, 3, true, 550, 925000},
        {500, 1000000, 4, true, 600, 850000},
        {500, 300000, 5, true, 700, 0},          // exactly the price
        {500, 299999, 5, false, 500, 299999},    // one short
        {990, 1000000, 5, true, 1190, 602000},   // the last subsidy may pass the top
        {1000, 9000000, 3, false, 1000, 9000000},
        // A damaged slot's negative industry must not make a subsidy pay the player.
        {-1000000000, 50000, 3, true, -999999950, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.industry << " " << c.funds << " row " << c.row);
        testmode::ClearSounds();
        gIndustry = c.industry;
        gFunds = c.funds;
        EXPECT_TRUE(ClickRow(RunIndustrySubsidy, c.row));
        EXPECT_EQ(gIndustry, c.industryAfter);
        EXPECT_EQ(gFunds, c.fundsAfter);
        EXPECT_EQ(ClickSound(), c.bought ? SOUND_PURCHASE : SOUND_CANCEL);
    }
}

TEST_F(TreasuryTest, EquipmentNeedsIndustryScalesAndFunds) {
    struct Case {
        int row, level, industry, scales, funds;
        const char* lines[3];
        bool bought;
        int fundsAfter, scalesAfter;
    };
    const Case cases[] = {
        {3, 0, 250, 0, 10000, {"鋼鉄の剣→銘工の剣", "武器を改造します", ""}, true, 0, 0},
        {3, 0, 249, 0, 90000, {"鋼鉄の剣→銘工の剣", "武器を改造します", "産業が足りません"},
         false, 90000, 0},
        {4, 1, 500, 0, 9999, {"銘工の鎧→霊銀の鎧", "武器を改造します", ""}, false, 9999, 0},
        {4, 2, 750, 0, 50000, {"霊銀の鎧→諸王の鎧", "武器を改造します", ""}, true, 40000, 0},
        {3, 3, 1000, 2, 20000, {"諸王の刀→竜鱗の剣", "武器を改造します", "竜鱗が１つ必要です"},
         true, 0, 1},
        {3, 3, 1000, 0, 90000, {"諸王の刀→竜鱗の剣", "武器を改造します", "竜鱗がありません"},
         false, 90000, 0},
        {4, 3, 999, 1, 90000, {"諸王の鎧→竜鱗の鎧", "武器を改造します", "産業が足りません"},
         false, 90000, 1},
        {4, 4, 1000, 3, 90000, {"竜鱗の鎧", "強化出来ません", ""}, false, 90000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " level " << c.level);
        testmode::ClearSounds();
        testmode::ClearFrames();
        const int item = c.row - 3;
        gEquipment[0] = gEquipment[1] = 0;
        gEquipment[item] = c.level;
        gIndustry = c.industry;
        gEquipment[2] = c.scales;
        gFunds = c.funds;
        EXPECT_TRUE(ClickRow(RunEquipmentUpgrade, c.row));
        EXPECT_EQ(HelpLines(testmode::Current()),
                  (std::vector<std::string>{c.lines[0], c.lines[1], c.lines[2]}));
        EXPECT_EQ(gEquipment[item], c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(gEquipment[1 - item], 0);
        EXPECT_EQ(gFunds, c.fundsAfter);
        EXPECT_EQ(gEquipment[2], c.scalesAfter);
        EXPECT_EQ(ClickSound(), c.bought ? SOUND_PURCHASE : SOUND_CANCEL);
    }
}

TEST_F(TreasuryTest, MercenariesAreHiredOncePerCampaign) {
    gFunds = 120000;
    EXPECT_TRUE(ClickRow(RunMercenaryHire, 3));
    EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 5);
    EXPECT_EQ(gFunds, 70000);
    EXPECT_EQ(ClickSound(), SOUND_PURCHASE);

    // Hired already: explained and refused.
    testmode::ClearSounds();
    testmode::ClearFrames();
    EXPECT_TRUE(ClickRow(RunMercenaryHire, 3));
    EXPECT_EQ(HelpLines(testmode::Current()),
              (std::vector<std::string>{"戦士雇用", "雇用済み", ""}));
    EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 5);
    EXPECT_EQ(gFunds, 70000);
    EXPECT_EQ(ClickSound(), SOUND_CANCEL);

    // Ninjas are hired apart from warriors; then the funds run short.
    EXPECT_TRUE(ClickRow(RunMercenaryHire, 4));
    EXPECT_EQ(gNinjaMercenaries[SIDE_PLAYER], 5);
    EXPECT_EQ(gFunds, 20000);
    gWarriorMercenaries[SIDE_PLAYER] = 0;   // as the campaign clears them
    testmode::ClearSounds();
    EXPECT_TRUE(ClickRow(RunMercenaryHire, 3));
    EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 0);
    EXPECT_EQ(gFunds, 20000);
    EXPECT_EQ(ClickSound(), SOUND_CANCEL);
}

TEST_F(TreasuryTest, PointedRowIsExplainedAndPreviewedOnTheStatusPanel) {
    // Normal tax of a new game: +75000 funds (1000000 → 1075000) and 200 fewer people.
    const testmode::Frame& tax = Hover(RunTaxCollection, kX, RowY(4));
    EXPECT_EQ(HelpLines(tax), (std::vector<std::string>{"普通税", "普通の税", "民衆が悪化します"}));
    EXPECT_EQ(TextAt(tax, 465, 372), "→");
    EXPECT_EQ(TextAt(tax, 507, 372), "1");
    EXPECT_EQ(TextAt(tax, 547, 372), "7");
    EXPECT_EQ(TextAt(tax, 465, 328), "→");
    EXPECT_EQ(TextAt(tax, 505, 328), "不満");   // 500 → 300 people
    EXPECT_EQ(TextAt(tax, 134, 196), "普通");   // the row labels
    EXPECT_EQ(TextAt(tax, 134, 240), "重い");

    const testmode::Frame& subsidy = Hover(RunIndustrySubsidy, kX, RowY(5));
    EXPECT_EQ(TextAt(subsidy, 505, 284), "最低");   // industry 0 → 200
    EXPECT_EQ(TextAt(subsidy, 527, 372), "8");      // 1000000 − 200000

    // Hired warriors preview nothing.
    gWarriorMercenaries[SIDE_PLAYER] = 5;
    const testmode::Frame& hired = Hover(RunMercenaryHire, kX, RowY(3));
    EXPECT_EQ(TextAt(hired, 314, 94), "雇用済み");
    EXPECT_EQ(TextAt(hired, 465, 372), "");

    // Between rows, or past the last row of a two-row screen, nothing is explained.
    for (int y : {140, RowY(5)}) {
        const testmode::Frame& none = Hover(RunMercenaryHire, kX, y);
        EXPECT_EQ(HelpLines(none), (std::vector<std::string>{"", "", ""})) << y;
    }
    // The equipment screen darkens any row of its panel but explains only its two items.
    const testmode::Frame& equipment = Hover(RunEquipmentUpgrade, kX, RowY(7));
    EXPECT_EQ(HelpLines(equipment), (std::vector<std::string>{"", "", ""}));
    bool darkened = false;
    for (const DrawRecord& draw : equipment.draws)
        if (draw.kind == DrawRecord::BOX && draw.x == 70 && draw.y == 44 * 7 + 19) darkened = true;
    EXPECT_TRUE(darkened);
}

TEST_F(TreasuryTest, OnlyTheMercenaryScreenLetsAHeldPressReachARow) {
    // Pressed between the rows, then dragged onto the first row while held.
    const std::vector<InputFrame> drag = {At(kX, 100), At(kX, 100, kLeft), At(kX, RowY(3), kLeft),
                                          At(kX, RowY(3), kLeft)};
    testmode::SetScript(drag);
    EXPECT_FALSE(testmode::Run(RunTaxCollection).returned);
    EXPECT_EQ(gFunds, 1000000);
    EXPECT_EQ(gPeople, 500);

    testmode::SetScript(drag);
    EXPECT_TRUE(testmode::Run(RunMercenaryHire).returned);
    EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 5);
    EXPECT_EQ(gLeftButtonState, 2);   // spent: it does not act again in the menu

    // The press that opened a screen does not act while it is held.
    gLeftButtonState = 2;
    testmode::SetScript({At(kX, RowY(4), kLeft), At(kX, RowY(4), kLeft)});
    EXPECT_FALSE(testmode::Run(RunMercenaryHire).returned);
    EXPECT_EQ(gNinjaMercenaries[SIDE_PLAYER], 0);
}

TEST_F(TreasuryTest, RightClickLeavesTheScreenButNotTheMenu) {
    // From the menu: open the tax screen, then a right click held for a few frames.
    gLeftButtonState = 0;
    gMouseLatch = 0;
    std::vector<InputFrame> script = {At(kX, 170), At(kX, 170, kLeft), At(kX, 170)};
    for (int i = 0; i < 4; i++) script.push_back(At(kX, 170, kRight));
    script.push_back(At(kX, 170));
    testmode::SetScript(script);
    testmode::ClearFrames();
    const testmode::RunResult result = testmode::Run(RunDomesticMenu);
    EXPECT_FALSE(result.returned);   // the menu is still open
    EXPECT_EQ(gFunds, 1000000);
    EXPECT_EQ(gPeople, 500);
    EXPECT_EQ(Plays(SOUND_CANCEL), 1);
    // Back in the menu, whose panel shows no preview left over from the screen.
    const std::vector<testmode::Frame>& frames = testmode::Frames();
    std::size_t last = 0;
    for (std::size_t i = 0; i < frames.size(); i++)
        if (TextAt(frames[i], 134, 152) == "軽い") last = i;
    ASSERT_GT(last, 0u);
    for (std::size_t i = last + 1; i < frames.size(); i++)
        EXPECT_EQ(TextAt(frames[i], 465, 328), "") << i;
    EXPECT_EQ(TextAt(frames.back(), 104, 64), "陣形編成");
}

}  // namespace
