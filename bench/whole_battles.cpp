// Every drawn frame of whole battles with tactics on both sides: eight battles of 2×100 troops
// against commanders whose AI casts the boss spells, the player opening the tactic menu every
// few seconds and picking the next row, all in fast mode. Test mode (scripted input, no present,
// each draw also recorded), the game's own resources.
//
// A frame is the CPU time from one present to the next. Each run starts from freshly loaded
// resources, so whatever a battle builds on first use is paid in every run; the figure for a
// frame is its minimum over the runs (the battles replay exactly), and the program prints the
// p50, p99 and maximum of those against a screen memcpy timed in the same run.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "bench/floor.h"
#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

// Commanders whose patterns cast the boss spells 60 to 67 between them.
const int kCommanders[] = {34, 36, 37, 26, 25, 32, 33, 23};
const int kRuns = 3;

std::string GameDir() {
    const char* env = std::getenv("KV_GAME_DIR");
    return env ? env : KV_GAME_DIR;
}

// The resources as the title leaves them: loaded, decoded in its idle time, and the default face
// opened by its texts.
void LoadResources() {
    const std::string previous = fs::current_path().string();
    fs::current_path(GameDir());
    LoadGameResources();
    kvp::FinishDeferredLoads();
    fs::current_path(previous);
    GetTextWidth("A", 1, 0);
}

double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

testmode::InputFrame At(int x, int y, int buttons = 0, int wheel = 0) {
    testmode::InputFrame frame;
    frame.x = x;
    frame.y = y;
    frame.buttons = buttons;
    frame.wheel = wheel;
    return frame;
}

// The player's nine tactics in battle b: between them the eight battles bring 1 to 59.
void PrepareBattle(int b) {
    InitNewGame();
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[0][k] = 1 + (b * ORGANIZATION_SLOTS + k) % 59;
    gOrganizationFormation[0] = 2;
    gEnemyCommanderId = kCommanders[b];
    gBattlefield = kCommanders[b] % 11;
    gCommanderIndex[SIDE_PLAYER] = MAX_TROOPS - 1;
    gCommanderIndex[SIDE_ENEMY] = MAX_TROOPS - 1;
    gMouseLatch = 0;
    gFastMode = gFastModeLatch = 0;
    gTacticTraceCount = 0;
    testmode::SeedRandom(1000u + unsigned(b));
}

// Right clicks that close the organisation menu whenever the set-up opens it.
std::vector<testmode::InputFrame> SetUpClicks() {
    std::vector<testmode::InputFrame> frames;
    for (int f = 0; f < 2000; f += 21) {
        frames.insert(frames.end(), 20, At(600, 400));
        frames.push_back(At(600, 400, MOUSE_RIGHT));
    }
    return frames;
}

// The set-up's clicks cut to the frames it takes (a right click left over would open the tactic
// menu), then fast mode, and every 200 frames the menu with its next row.
std::vector<testmode::InputFrame> BattleScript(int setUpFrames) {
    std::vector<testmode::InputFrame> frames = SetUpClicks();
    frames.resize(std::size_t(setUpFrames));
    frames.push_back(At(600, 400, 0, 1));
    for (int f = 0, row = 0; f < 60000; f += 200, row = (row + 1) % ORGANIZATION_SLOTS) {
        frames.insert(frames.end(), 190, At(600, 400));
        frames.push_back(At(600, 400, MOUSE_RIGHT));
        frames.insert(frames.end(), 4, At(600, 400));
        frames.push_back(At(300, 44 * row + 36, MOUSE_LEFT));
        frames.insert(frames.end(), 2, At(600, 400));
        frames.push_back(At(600, 400, 0, 1));
    }
    return frames;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

KV_BENCHMARK_FLOOR();

void BM_WholeBattles(benchmark::State& state) {
    if (testmode::Start() != 0) {
        state.SkipWithError("test mode did not start");
        return;
    }
    testmode::SetFrameHistory(1);
    LoadResources();
    if (gUnitSprite[0][0][0] < 0) {
        state.SkipWithError("no built File/ tree (build the game first)");
        return;
    }
    // How many frames each set-up takes, found once off the clock.
    std::vector<int> setUpFrames;
    for (int b = 0; b < int(std::size(kCommanders)); b++) {
        PrepareBattle(b);
        testmode::SetScript(SetUpClicks());
        setUpFrames.push_back(testmode::Run(SetUpBattle).framesPresented);
    }

    std::vector<std::vector<double>> best;   // per battle, per frame: the least over the runs
    std::vector<double> floors;
    int results = 0;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; run++) {
            state.PauseTiming();
            testmode::ForgetLoaded();
            LoadResources();
            floors.push_back(kvbench::MemcpyMicros());
            state.ResumeTiming();
            for (int b = 0; b < int(std::size(kCommanders)); b++) {
                PrepareBattle(b);
                testmode::SetScript(BattleScript(setUpFrames[std::size_t(b)]));
                std::vector<double> frames;
                double last = CpuMicros();
                testmode::SetFrameHook([&] {
                    const double now = CpuMicros();
                    frames.push_back(now - last);
                    last = now;
                });
                gBattleResult = 0;
                testmode::Run([] { RunBattle(); });
                testmode::SetFrameHook({});
                results += gBattleResult != 0;
                if (best.size() <= std::size_t(b)) best.emplace_back(frames);
                auto& kept = best[std::size_t(b)];
                if (kept.size() != frames.size()) {
                    state.SkipWithError("a battle took another course in a later run");
                    return;
                }
                for (std::size_t f = 0; f < frames.size(); f++) kept[f] = std::min(kept[f], frames[f]);
            }
        }
    }
    std::vector<double> all;
    for (const auto& battle : best) all.insert(all.end(), battle.begin(), battle.end());
    const double floor = Percentile(floors, 0.5);
    const double p50 = Percentile(all, 0.5), p99 = Percentile(all, 0.99), worst = Percentile(all, 1.0);
    state.counters["frames"] = double(all.size());
    state.counters["floor_us"] = floor;
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = worst;
    state.counters["p50_x"] = p50 / floor;
    state.counters["p99_x"] = p99 / floor;
    state.counters["max_x"] = worst / floor;
    state.counters["ended"] = double(results);
    // Where the slowest frames are: battle, frame and time.
    std::vector<std::pair<double, std::pair<int, int>>> slow;
    for (std::size_t b = 0; b < best.size(); b++)
        for (std::size_t f = 0; f < best[b].size(); f++) slow.push_back({best[b][f], {int(b), int(f)}});
    std::sort(slow.rbegin(), slow.rend());
    for (std::size_t k = 0; k < std::min<std::size_t>(8, slow.size()); k++)
        std::fprintf(stderr, "slow frame: battle %d frame %d %.0f us\n", slow[k].second.first, slow[k].second.second,
                     slow[k].first);
}
BENCHMARK(BM_WholeBattles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
