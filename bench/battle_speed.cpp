// The battle's frames and steps on the real path: a window of its own (run under a display, e.g.
// xvfb-run), no test-mode recording, the present without the 60 Hz pacing. The floor comes
// first (a bare present, a screen-sized memcpy), then fast-mode frames, drawn frames by weather,
// steps by troop count, the worst step, and scale-2 keyed sprites against a row memcpy.
//
// Steps change the scene, so it is built afresh (untimed) every kRebuild iterations; popups
// that ran out are put back before each frame so a pool stays as full as asked.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/battle_scenes.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

const int kRebuild = 32;

std::string GameDir() {
    const char* env = std::getenv("KV_GAME_DIR");
    return env ? env : KV_GAME_DIR;
}

/// Opens the window and loads the game's resources once; false (with the reason set) when
/// there is no display or no built File/ tree.
bool Ready(benchmark::State& state) {
    static int ready = -1;
    if (ready < 0) {
        ready = 0;
        if (InitPlatform() == 0) {
            const std::string previous = fs::current_path().string();
            fs::current_path(GameDir());
            LoadGameResources();
            kvp::FinishDeferredLoads();  // as the title's idle frames would have
            fs::current_path(previous);
            ready = gUnitSprite[0][0][0] >= 0 && gBattleBackground[3] >= 0 ? 1 : 2;
        }
    }
    if (ready == 0) state.SkipWithError("no display (run under xvfb-run)");
    if (ready == 2) state.SkipWithError("no built File/ tree (build the game first)");
    return ready == 1;
}

void Present() { kvp::PresentToWindow(); }

/// Exactly the first `popups` entries of the pool in use, whatever the last iteration did.
void KeepPopups(int popups) {
    for (int k = 0; k < POPUP_COUNT; k++)
        if ((gPopupLife[k] > 0) != (k < popups)) gPopupLife[k] = k < popups ? 50 : 0;
}

void BM_BarePresent(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) Present();
}
BENCHMARK(BM_BarePresent)->Unit(benchmark::kMicrosecond);

void BM_ScreenMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(640 * 480, 0x123456u), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenMemcpy)->Unit(benchmark::kMicrosecond);

// Runs `body` once per iteration over a scene that `setUp` builds, rebuilt now and then (off the
// clock) so the armies never run out.
template <class SetUp, class Body>
void OverRebuiltScene(benchmark::State& state, SetUp setUp, Body body) {
    if (!Ready(state)) return;
    int iteration = 0;
    for (auto _ : state) {
        if (iteration++ % kRebuild == 0) {
            state.PauseTiming();
            setUp();
            state.ResumeTiming();
        }
        body();
    }
}

/// A fast-mode frame: three steps, the drawing and the present, 2×50 troops in contact.
/// Arguments: popups in use, objects of each kind.
void BM_FastModeFrame(benchmark::State& state) {
    const int popups = int(state.range(0)), objects = int(state.range(1));
    OverRebuiltScene(
        state,
        [&] {
            kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
            kvscene::FillPools(popups, objects);
        },
        [&] {
            KeepPopups(popups);
            for (int step = 0; step < 3; step++) kvscene::RunStep();
            DrawBattleScene();
            Present();
        });
}
BENCHMARK(BM_FastModeFrame)
    ->Args({0, 0})
    ->Args({40, 10})
    ->Args({300, 25})
    ->Args({300, 50})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

/// One drawn frame and its present, 40 popups and 10 objects. Argument: the weather.
void BM_DrawnFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
    kvscene::FillPools(40, 10);
    gWeather = int(state.range(0));
    gWeatherTimer = 1000;
    for (auto _ : state) {
        KeepPopups(40);
        DrawBattleScene();
        Present();
    }
}
BENCHMARK(BM_DrawnFrame)->DenseRange(WEATHER_NONE, WEATHER_SNOW)->Unit(benchmark::kMicrosecond);

// Steps from one of the scenes. Argument: troops on the field.
void StepsFrom(benchmark::State& state, kvscene::Lines lines) {
    const int troops = int(state.range(0));
    OverRebuiltScene(state, [&] { kvscene::SetUpArmies(troops / 2, lines); }, [] { kvscene::RunStep(); });
}

/// One step with every troop face to face with an enemy. Argument: troops on the field.
void BM_StepInContact(benchmark::State& state) { StepsFrom(state, kvscene::Lines::kInContact); }
BENCHMARK(BM_StepInContact)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// One step of two lines still marching toward each other. Argument: troops on the field.
void BM_MarchingStep(benchmark::State& state) { StepsFrom(state, kvscene::Lines::kApart); }
BENCHMARK(BM_MarchingStep)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// One step, 2×100 troops in contact, every troop exhausted. Arguments: popups in use (1000:
/// no free entry), objects of each kind.
void BM_WorstStep(benchmark::State& state) {
    const int popups = int(state.range(0)), objects = int(state.range(1));
    OverRebuiltScene(
        state,
        [&] {
            kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
            kvscene::FillPools(popups, objects);
        },
        [&] {
            kvscene::ExhaustEveryone();
            KeepPopups(popups);
            kvscene::RunStep();
        });
}
BENCHMARK(BM_WorstStep)
    ->Args({0, 0})
    ->Args({300, 25})
    ->Args({1000, 50})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

/// 200 keyed 16×16 unit sprites at scale 2 over the field; bytes are the pixels covered.
void BM_ScaledKeyedSprites(benchmark::State& state) {
    if (!Ready(state)) return;
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_OPAQUE, 255);
    for (auto _ : state) {
        for (int i = 0; i < 200; i++)
            DrawImageRotated(40 + (i % 20) * 30, 40 + (i / 20) * 40, 2.0, 0.0, gUnitSprite[i % 20][0][i % 12], 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 200 * 32 * 32 * 4);
}
BENCHMARK(BM_ScaledKeyedSprites)->Unit(benchmark::kMicrosecond);

/// The same bytes as rows of a memcpy into a screen: the ceiling for the sprites above.
void BM_SpriteRowsMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(32 * 32, 0x123456u), screen(640 * 480);
    for (auto _ : state) {
        for (int i = 0; i < 200; i++) {
            std::uint32_t* at = screen.data() + (40 + (i / 20) * 40 - 16) * 640 + 40 + (i % 20) * 30 - 16;
            for (int row = 0; row < 32; row++) std::memcpy(at + row * 640, from.data() + row * 32, 32 * 4);
        }
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 200 * 32 * 32 * 4);
}
BENCHMARK(BM_SpriteRowsMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
