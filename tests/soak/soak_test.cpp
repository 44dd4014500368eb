// The soak run, beyond CI: random input through the whole game from the title, seed after seed,
// for as many frames as asked. Skipped unless KV_SOAK_FRAMES is set; tools/soak.sh runs it under
// the sanitizers. Input favours the places where something happens (title items, name grid,
// territories, menu rows, slot panels, the tactic menu) over noise, and rests now and then so
// that battles are fought to their end. A run is fully determined by its seed (KV_SOAK_SEED).
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/scene_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define KV_HAVE_SANITIZER_CALLBACK 1
#endif

namespace {

using kvtest::At;
using testmode::InputFrame;

// Where the run is, for the fault report; written every frame, read by the fault handlers.
unsigned gSeed = 0;
long long gFrame = 0;
const char* gSetUpName = "";   // "tactics" for the set-ups with many tactics

void SayWhere() {
    char line[200];
    const int n = std::snprintf(line, sizeof line,
                                "\nSOAK FAULT: seed %u, frame %lld (replay: KV_SOAK_SETUP=%s KV_SOAK_SEED=%u "
                                "KV_SOAK_FRAMES=%lld)\n",
                                gSeed, gFrame, gSetUpName, gSeed, gFrame + 1);
    if (n > 0) (void)!write(2, line, static_cast<std::size_t>(n));
}

void OnSignal(int number) {
    SayWhere();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Texts that only one screen draws.
const std::map<std::string, std::string> kScreenTexts = {
    {"New Game", "title"},         {"決定", "name entry"},      {"陣形編成", "domestic menu"},
    {"宣戦布告", "diplomacy"},      {"第一編成", "organisation"}, {"資金", "research"},
    {"軽い", "tax"},               {"小額", "industry"},        {"武器強化", "equipment"},
    {"戦士雇用", "mercenaries"},    {"SAVE1", "save screen"},    {"LOAD1", "load screen"},
    {"勝利!!", "battle result"},   {"敗北‥", "battle result"},  {"引き分け‥", "battle result"},
};

struct HotSpot {
    int x, y, dx, dy;   // centre and spread
};

std::vector<HotSpot> HotSpots() {
    std::vector<HotSpot> spots = {
        {300, 270, 20, 10}, {300, 320, 20, 10}, {300, 384, 20, 10}, {300, 434, 20, 10},   // title
        {270, 260, 200, 140},                                    // name grid
        {535, 280, 40, 160},                                     // board labels
        {200, 440, 60, 15},                                      // confirm
        {300, 110, 200, 50}, {300, 230, 200, 50}, {300, 350, 200, 50},   // slot panels
        {320, 240, 300, 230},                                    // anywhere: pickers, tactic menu
    };
    for (int row = 1; row <= 8; row++) spots.push_back({170, 14 + 44 * row + 22, 100, 18});   // menu rows
    for (int t = 0; t < TERRITORY_COUNT; t++) spots.push_back({gTerritoryX[t], gTerritoryY[t], 12, 12});
    return spots;
}

// The random player: bursts of presses on the hot spots, noise and rests, handed out one frame
// at a time, so that it can answer what the battle shows. A battle that runs past
// kAdvanceAfterSteps makes it open the tactic menu and order an advance, and again every
// kOrderEverySteps while the battle lasts; one that runs past kStuckAfterSteps is a fault.
const int kAdvanceAfterSteps = 20000;   // more than five minutes of play
const int kOrderEverySteps = 600;
const int kStuckAfterSteps = 60000;

// The advances the player looks for in the menu, the plain one first.
const char* const kAdvances[] = {"全軍前進", "全軍前進・強", "速攻前進", "強撃前進", "全軍突撃"};

class RandomPlayer {
public:
    RandomPlayer(std::mt19937& random, std::vector<HotSpot> spots) : random_(random), spots_(std::move(spots)) {}

    /// The input of the next frame; `stepping` says whether the battle loop ran since the last.
    InputFrame Next(bool stepping) {
        if (ordering_) return Order();
        if (stepping && gBattleStep >= nextOrderStep_) {
            ordering_ = true;
            menuWait_ = 0;
            queued_.clear();
            queued_.assign(3, At(600, 450));   // let go of whatever is held, then open the menu
            queued_.push_back(At(600, 450, MOUSE_RIGHT));
            nextOrderStep_ = gBattleStep + kOrderEverySteps;
            return Order();
        }
        if (pending_.empty()) Refill();
        InputFrame next = pending_.front();
        pending_.erase(pending_.begin());
        return next;
    }

    /// A new battle: no advance is ordered before it has run kAdvanceAfterSteps.
    void NewBattle() { nextOrderStep_ = kAdvanceAfterSteps; }
    /// Input given before the random play of a game (loading a slot, choosing a mode).
    void Prefix(const std::vector<InputFrame>& frames) { pending_.insert(pending_.begin(), frames.begin(), frames.end()); }
    long long Orders() const { return orders_; }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void Refill() {
        const int what = Pick(0, 99);
        if (what < 4) {   // rest: a battle runs on, sometimes fast
            InputFrame rest = At(Pick(0, 639), Pick(0, 479));
            rest.wheel = Pick(0, 2) == 0 ? 1 : 0;
            pending_.push_back(rest);
            rest.wheel = 0;
            for (int n = Pick(60, 600); n > 0; n--) pending_.push_back(rest);
            return;
        }
        int x, y;
        if (what < 80) {
            const HotSpot& spot = spots_[static_cast<std::size_t>(Pick(0, int(spots_.size()) - 1))];
            x = spot.x + Pick(-spot.dx, spot.dx);
            y = spot.y + Pick(-spot.dy, spot.dy);
        } else {
            x = Pick(-40, 680);
            y = Pick(-40, 520);
        }
        const int roll = Pick(0, 99);
        const int buttons = roll < 60 ? MOUSE_LEFT : roll < 80 ? MOUSE_RIGHT : roll < 83 ? 3 : 0;
        for (int n = Pick(1, 4); n > 0; n--) pending_.push_back(At(x, y, buttons));
        for (int n = Pick(1, 4); n > 0; n--) pending_.push_back(At(x, y));
    }

    // Opens the menu, then presses the first enabled advance it shows (any enabled row when it
    // shows none); closes it again when every row is grey. Gives up when no menu appears.
    InputFrame Order() {
        if (!queued_.empty()) {
            InputFrame next = queued_.front();
            queued_.erase(queued_.begin());
            if (queued_.empty() && next.buttons == 0 && chosen_) ordering_ = false;
            return next;
        }
        chosen_ = false;
        int row = MenuRowToChoose();
        if (row == kNoMenu) {
            if (++menuWait_ > 5) ordering_ = false;
            return At(600, 450);
        }
        chosen_ = true;
        if (row == kNothingEnabled) {
            queued_ = {At(600, 450, MOUSE_RIGHT), At(600, 450)};
        } else {
            orders_++;
            queued_ = {At(300, 44 * row + 36, MOUSE_LEFT), At(600, 450)};
        }
        return At(600, 450);
    }

    static constexpr int kNoMenu = -1;
    static constexpr int kNothingEnabled = -2;

    // The menu's rows as the last frame drew them: texts at x 180, one row each 44 pixels.
    static int MenuRowToChoose() {
        const testmode::Frame& frame = testmode::Frames().back();
        std::string rows[ORGANIZATION_SLOTS];
        bool enabled[ORGANIZATION_SLOTS] = {};
        bool seen = false;
        for (const testmode::DrawRecord& draw : frame.draws) {
            if (draw.kind != testmode::DrawRecord::TEXT || draw.x != 180 || draw.handle != gMenuFont) continue;
            const int row = (draw.y - 20) / 44;
            if (row < 0 || row >= ORGANIZATION_SLOTS || draw.y != 44 * row + 20) continue;
            rows[row] = draw.text;
            enabled[row] = draw.color != gColorGrey;
            seen = true;
        }
        if (!seen) return kNoMenu;
        for (const char* advance : kAdvances)
            for (int row = 0; row < ORGANIZATION_SLOTS; row++)
                if (enabled[row] && rows[row] == advance) return row;
        for (int row = 0; row < ORGANIZATION_SLOTS; row++)
            if (enabled[row]) return row;
        return kNothingEnabled;
    }

    std::mt19937& random_;
    std::vector<HotSpot> spots_;
    std::vector<InputFrame> pending_;
    std::vector<InputFrame> queued_;
    bool ordering_ = false;
    bool chosen_ = false;
    int menuWait_ = 0;
    int nextOrderStep_ = kAdvanceAfterSteps;
    long long orders_ = 0;
};

// Set-ups with many tactics: every entry researched, every formation owned, two slots whose
// organisations hold nine tactics each (the first often the limited and row tactics that can
// leave an army with no slot to run), and the extra modes open on the title. Each game then
// begins by loading one of the slots or by starting one of the extra modes.
const int kSpendable[ORGANIZATION_SLOTS] = {59, 11, 30, 44, 25, 45, 43, 15, 7};

void WriteTacticSlots(std::mt19937& random) {
    std::vector<int> researchable;
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++) {
        gValue = entry;
        LookUpResearchEntry();
        researchable.push_back(gShownId);
    }
    InitNewGame();
    strcpy_s(gRulerName, sizeof gRulerName, "soak");
    gStoryFlags[STORY_OPENING_SHOWN] = 1;
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++) gResearchDone[entry] = gResearchAvailable[entry] = 1;
    for (int& owned : gFormationOwned) owned = 1;
    for (int slot = 0; slot < 2; slot++) {
        gTurn = 1 + static_cast<int>(random() % 24);
        for (int org = 0; org < 2; org++) {
            std::shuffle(researchable.begin(), researchable.end(), random);
            gOrganizationFormation[org] = 1 + static_cast<int>(random() % 20);
            for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[org][k] = researchable[k];
        }
        if (random() % 2 == 0)
            for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[0][k] = kSpendable[k];
        gSide = slot;
        WriteSaveSlot();
    }
    gExtrasUnlocked = 1;
    WriteSystemSave();
    InitNewGame();
}

// Continue and one of the two slots, or one of the extra modes.
std::vector<InputFrame> TacticSetUpPrefix(std::mt19937& random) {
    std::vector<InputFrame> frames(30, At(300, 200));
    auto press = [&frames](int x, int y) {
        frames.insert(frames.end(), 2, At(x, y, MOUSE_LEFT));
        frames.insert(frames.end(), 10, At(x, y));
    };
    switch (random() % 4) {
    case 0: press(300, 334); press(300, 110); break;
    case 1: press(300, 334); press(300, 230); break;
    case 2: press(300, 384); break;
    default: press(300, 434); break;
    }
    return frames;
}

class Soak : public kvtest::TestMode {};

TEST_F(Soak, RandomInputThroughEveryScreenAndRealBattles) {
    const char* framesText = std::getenv("KV_SOAK_FRAMES");
    if (!framesText) GTEST_SKIP() << "a long run: tools/soak.sh starts it";
    const long long total = std::atoll(framesText);
    const char* seedText = std::getenv("KV_SOAK_SEED");
    gSeed = seedText ? static_cast<unsigned>(std::atoll(seedText)) : 1u;
    const char* setUpText = std::getenv("KV_SOAK_SETUP");
    const bool manyTactics = setUpText && std::string(setUpText) == "tactics";
    if (manyTactics) gSetUpName = "tactics";
    kvtest::ScopedTempDir dir(true);
    KV_REQUIRE_ASSETS(dir);
    std::signal(SIGSEGV, OnSignal);
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGFPE, OnSignal);
#ifdef KV_HAVE_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(SayWhere);
#endif

    std::mt19937 random(gSeed);
    testmode::SeedRandom(gSeed);
    InitNewGame();   // the territories' places, for the hot spots
    RandomPlayer player(random, HotSpots());

    std::set<std::string> screens;
    long long battles = 0, games = 0, endings = 0, chunkFrames = 0, chunk = 0;
    int lastStep = 0, longest = 0;
    bool stuck = false;
    testmode::SetFrameHistory(1);
    testmode::SetFrameHook([&] {
        const testmode::Frame& frame = testmode::Frames().back();
        gFrame++;
        for (const testmode::DrawRecord& draw : frame.draws) {
            if (draw.kind != testmode::DrawRecord::TEXT) continue;
            if (auto it = kScreenTexts.find(draw.text); it != kScreenTexts.end()) screens.insert(it->second);
        }
        if (gBattleStep > 0) screens.insert("battle");
        if (gDialogueLine[0][0] != 0 || gDialogueLine[3][0] != 0) screens.insert("story scene");
        if (gBattleStep < lastStep || (lastStep == 0 && gBattleStep > 0)) {
            battles++;
            player.NewBattle();
        }
        const bool stepping = gBattleStep > lastStep;
        lastStep = gBattleStep;
        longest = std::max(longest, gBattleStep);
        if (gBattleStep > kStuckAfterSteps) stuck = true;
        // The script grows one frame at a time until the game's share of the run is used up.
        if (!stuck && ++chunkFrames < chunk) testmode::AddFrames({player.Next(stepping)});
    });

    while (gFrame < total && !stuck) {
        games++;
        chunk = std::min<long long>(total - gFrame, 30000);
        chunkFrames = 0;
        if (manyTactics) {
            WriteTacticSlots(random);
            player.Prefix(TacticSetUpPrefix(random));
        }
        testmode::SetScript({player.Next(false)});
        const testmode::RunResult result = testmode::Run([] { RunGame(); });
        if (result.gameEnded) endings++;
        std::printf("soak seed %u: game %lld ran to frame %lld, %lld battles so far, longest %d steps\n", gSeed,
                    games, gFrame, battles, longest);
        std::fflush(stdout);
        testmode::ClearSounds();
        if (stuck) break;
        // Whatever the game holds now can be saved and loaded back as it is.
        const int side = gSide;
        gSide = 2;
        WriteSaveSlot();
        ASSERT_EQ(gValue, 1) << "seed " << gSeed << " frame " << gFrame;
        ReadSaveSlot();
        ASSERT_EQ(gValue, 1) << "a saved game does not load: seed " << gSeed << " frame " << gFrame;
        gSide = side;
    }
    testmode::SetFrameHook({});
    if (stuck) {
        SayWhere();
        ADD_FAILURE() << "a battle still runs after " << kStuckAfterSteps << " steps, " << player.Orders()
                      << " advances ordered in this run";
    }

    std::string reached;
    for (const std::string& screen : screens) reached += (reached.empty() ? "" : ", ") + screen;
    std::printf("SOAK seed %u: %lld frames, %lld games (%lld ended by the game), %lld battles, longest %d steps, "
                "%lld advances ordered; screens: %s\n",
                gSeed, gFrame, games, endings, battles, longest, player.Orders(), reached.c_str());
}

}  // namespace
