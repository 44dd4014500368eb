// The soak run, beyond CI: random input through the whole game from the title, seed after seed,
// for as many frames as asked. Skipped unless KV_SOAK_FRAMES is set; tools/soak.sh runs it under
// the sanitizers. Input favours the places where something happens (title items, name grid,
// territories, menu rows, slot panels, the tactic menu) over noise, and rests now and then so
// that battles are fought to their end. A run is fully determined by its seed (KV_SOAK_SEED).
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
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

void SayWhere() {
    char line[160];
    const int n = std::snprintf(line, sizeof line,
                                "\nSOAK FAULT: seed %u, frame %lld (replay: KV_SOAK_SEED=%u KV_SOAK_FRAMES=%lld)\n",
                                gSeed, gFrame, gSeed, gFrame + 1);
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

std::vector<InputFrame> RandomScript(std::mt19937& random, long long frames) {
    const std::vector<HotSpot> spots = HotSpots();
    std::vector<InputFrame> script;
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    while (static_cast<long long>(script.size()) < frames) {
        const int what = pick(0, 99);
        if (what < 4) {   // rest: a battle runs on, sometimes fast
            InputFrame rest = At(pick(0, 639), pick(0, 479));
            rest.wheel = pick(0, 2) == 0 ? 1 : 0;
            script.push_back(rest);
            rest.wheel = 0;
            for (int n = pick(60, 600); n > 0; n--) script.push_back(rest);
            continue;
        }
        int x, y;
        if (what < 80) {
            const HotSpot& spot = spots[static_cast<std::size_t>(pick(0, int(spots.size()) - 1))];
            x = spot.x + pick(-spot.dx, spot.dx);
            y = spot.y + pick(-spot.dy, spot.dy);
        } else {
            x = pick(-40, 680);
            y = pick(-40, 520);
        }
        const int roll = pick(0, 99);
        const int buttons = roll < 60 ? MOUSE_LEFT : roll < 80 ? MOUSE_RIGHT : roll < 83 ? 3 : 0;
        for (int n = pick(1, 4); n > 0; n--) script.push_back(At(x, y, buttons));
        for (int n = pick(1, 4); n > 0; n--) script.push_back(At(x, y));
    }
    script.resize(static_cast<std::size_t>(frames));
    return script;
}

class Soak : public kvtest::TestMode {};

TEST_F(Soak, RandomInputThroughEveryScreenAndRealBattles) {
    const char* framesText = std::getenv("KV_SOAK_FRAMES");
    if (!framesText) GTEST_SKIP() << "a long run: tools/soak.sh starts it";
    const long long total = std::atoll(framesText);
    const char* seedText = std::getenv("KV_SOAK_SEED");
    gSeed = seedText ? static_cast<unsigned>(std::atoll(seedText)) : 1u;
    kvtest::ScopedTempDir dir(true);
    KV_REQUIRE_ASSETS(dir);
    std::signal(SIGSEGV, OnSignal);
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGFPE, OnSignal);
#ifdef KV_HAVE_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(SayWhere);
#endif

    std::set<std::string> screens;
    long long battles = 0, games = 0, endings = 0;
    int lastStep = 0;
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
        if (gBattleStep < lastStep || (lastStep == 0 && gBattleStep > 0)) battles++;
        lastStep = gBattleStep;
    });

    std::mt19937 random(gSeed);
    testmode::SeedRandom(gSeed);
    InitNewGame();   // the territories' places, for the script
    while (gFrame < total) {
        games++;
        const long long chunk = std::min<long long>(total - gFrame, 30000);
        testmode::SetScript(RandomScript(random, chunk));
        const testmode::RunResult result = testmode::Run([] { RunGame(); });
        if (result.gameEnded) endings++;
        std::printf("soak seed %u: game %lld ran to frame %lld, %lld battles so far\n", gSeed, games, gFrame,
                    battles);
        std::fflush(stdout);
        testmode::ClearSounds();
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

    std::string reached;
    for (const std::string& screen : screens) reached += (reached.empty() ? "" : ", ") + screen;
    std::printf("SOAK seed %u: %lld frames, %lld games (%lld ended by the game), %lld battles; screens: %s\n",
                gSeed, gFrame, games, endings, battles, reached.c_str());
}

}  // namespace
