// The battle's frames and steps on the real path: a window of its own (run under a display, e.g.
// xvfb-run), no test-mode recording, the present without the 60 Hz pacing. The floor comes
// first (a bare present, a screen-sized memcpy), then fast-mode frames with and without their
// present, drawn frames by weather, the army-glow, tactic-menu and rain-over-glow draws, steps
// by troop count and in a packed band, the worst steps, and scale-2 keyed sprites against a row
// memcpy.
//
// Steps change the scene, so it is built afresh (untimed) every kRebuild iterations; popups
// that ran out are put back before each frame so a pool stays as full as asked.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "bench/battle_scenes.h"
#include "bench/floor.h"
#include "data/tactic_state.h"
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

KV_BENCHMARK_FLOOR();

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

/// A fast-mode frame: three steps, the drawing and, when `shown`, the present; 2×50 troops in
/// contact. Arguments: popups in use, objects of each kind.
void FastModeFrame(benchmark::State& state, bool shown) {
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
            if (shown) Present();
        });
}

void BM_FastModeFrame(benchmark::State& state) { FastModeFrame(state, true); }
BENCHMARK(BM_FastModeFrame)
    ->Args({0, 0})
    ->Args({40, 10})
    ->Args({300, 25})
    ->Args({300, 50})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

/// The same frame without its present: against the whole frame and a bare present, it tells
/// what the copy to the window takes.
void BM_FastModeUnshown(benchmark::State& state) { FastModeFrame(state, false); }
BENCHMARK(BM_FastModeUnshown)->Args({40, 10})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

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

/// The player's army in its glow (red, as for an attack order) at the strength halfway through
/// the animation; the rest as a drawn frame. Drawing only, no present.
void BM_ArmyGlowFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
    kvscene::FillPools(40, 10);
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopGlow[SIDE_PLAYER][i] = 120;
        gTroopOrderState[SIDE_PLAYER][i] = 3;
    }
    for (auto _ : state) {
        KeepPopups(40);
        DrawBattleScene();
    }
}
BENCHMARK(BM_ArmyGlowFrame)->Unit(benchmark::kMicrosecond);

/// The tactic menu over a drawn frame, as the menu draws it: the translucent panel, the row
/// under the pointer and nine rows of text with their shadows and counts. Drawing only.
void BM_TacticMenuFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
    kvscene::FillPools(40, 10);
    gSide = SIDE_PLAYER;
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
        gSideTactics[SIDE_PLAYER][k] = 1 + k * 6;
        gSideTacticUses[SIDE_PLAYER][k] = k % 2 ? 10 : k;
    }
    const int blue = MakeColor(0, 0, 255);
    for (auto _ : state) {
        KeepPopups(40);
        DrawBattleScene();
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(160, 10, 480, 410, blue, 1);
        DrawBox(170, 44 * 3 + 19, 470, 44 * 3 + 53, blue, 1);
        SetBlendMode(BLEND_OPAQUE, 255);
        for (gI = 0; gI < ORGANIZATION_SLOTS; gI++) DrawTacticMenuRow();
    }
}
BENCHMARK(BM_TacticMenuFrame)->Unit(benchmark::kMicrosecond);

/// Half the player's army glowing and a quarter of each army fading as it falls, drawn dry
/// (argument 0) or in the rain (1): the rain's cost is the ratio of the two. Drawing only.
void BM_GlowAndFadingDraw(benchmark::State& state) {
    if (!Ready(state)) return;
    kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
    kvscene::FillPools(40, 10);
    gWeather = state.range(0) ? WEATHER_RAIN : WEATHER_NONE;
    gWeatherTimer = 1000;
    for (int i = 0; i < MAX_TROOPS; i += 2) {
        gTroopGlow[SIDE_PLAYER][i] = 120;
        gTroopOrderState[SIDE_PLAYER][i] = 3;
    }
    for (auto _ : state) {
        KeepPopups(40);
        // Fading troops (never a commander, who would speak) at a point of their fall.
        for (int s = 0; s < 2; s++)
            for (int i = 1; i < MAX_TROOPS - 1; i += 4) gTroopDeathTimer[s][i] = 20 + i % 50;
        DrawBattleScene();
    }
}
BENCHMARK(BM_GlowAndFadingDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

/// One step with both armies crowded into one narrow band. Argument: troops on the field.
void BM_PackedStep(benchmark::State& state) { StepsFrom(state, kvscene::Lines::kPacked); }
BENCHMARK(BM_PackedStep)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// One step, 2×100 troops standing as `lines` says, every troop exhausted. Arguments: popups in
/// use (1000: no free entry), objects of each kind.
void WorstStepFrom(benchmark::State& state, kvscene::Lines lines) {
    const int popups = int(state.range(0)), objects = int(state.range(1));
    OverRebuiltScene(
        state,
        [&] {
            kvscene::SetUpArmies(100, lines);
            kvscene::FillPools(popups, objects);
        },
        [&] {
            kvscene::ExhaustEveryone();
            KeepPopups(popups);
            kvscene::RunStep();
        });
}

/// The worst step in contact.
void BM_WorstStep(benchmark::State& state) { WorstStepFrom(state, kvscene::Lines::kInContact); }
BENCHMARK(BM_WorstStep)
    ->Args({0, 0})
    ->Args({300, 25})
    ->Args({1000, 50})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

/// The same with both armies crowded into one narrow band.
void BM_WorstPackedStep(benchmark::State& state) { WorstStepFrom(state, kvscene::Lines::kPacked); }
BENCHMARK(BM_WorstPackedStep)->Args({0, 0})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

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
