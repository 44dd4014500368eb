// One drawn battle frame with 200 troops walking at scale 2, some balloons, fires and fences,
// the bars, and the present. Argument 0: a clear sky and 40 popups. Argument 1, the worst case:
// rain (everything but popups and field objects dimmed), one army glowing, 300 popups.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

// The KV_GAME_DIR environment variable, when set, overrides the directory built into the program.
std::string GameDir() {
    const char* env = std::getenv("KV_GAME_DIR");
    return env ? env : KV_GAME_DIR;
}

// Fills every slot of both armies, with the commander in the last slot; the worst case adds rain
// and a glow on the player's army.
void SetUpBusyField(bool worst) {
    gBattlefield = 3;
    gWeather = worst ? WEATHER_RAIN : WEATHER_NONE;
    gTextColor = gColorWhite;
    for (int s = 0; s < 2; s++) {
        gCommanderIndex[s] = MAX_TROOPS - 1;
        gArmyMorale[s] = 6000;
        gArmyFatigue[s] = 40000;
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopType[s][i] = (i * 7 + s) % UNIT_KIND_COUNT;
            // Ten columns 20000 apart, starting at 380000 for the player and 60000 for the enemy;
            // rows are 30000 apart, so slot 99 stands at y 270000.
            gTroopX[s][i] = (s == SIDE_PLAYER ? 380000 : 60000) + (i % 10) * 20000;
            gTroopY[s][i] = (i / 10) * 30000;
            gTroopHp[s][i] = 50;
            gTroopDeathTimer[s][i] = 0;
            gTroopBrokeThrough[s][i] = 0;
            gTroopFacing[s][i] = 1 - s;
            gTroopAnimCounter[s][i] = i;
            // Every fourth troop shows a balloon numbered 1 + i % 10, so slot 0 gets 1 and slot 4
            // gets 5.
            gTroopBalloon[s][i] = i % 4 == 0 ? 1 + i % 10 : 0;
            gTroopGlow[s][i] = worst && s == SIDE_PLAYER ? 120 : 0;
            gTroopOrderState[s][i] = i % 3 == 0 ? 4 : 50;
            gTroopStun[s][i] = i % 9 == 0;
        }
    }
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        // Fires burn on objects 0, 10, 20 and so on, and fences stand on 5, 15, 25 and so on, so
        // the two never share an index.
        gFireLife[k] = k % 10 == 0 ? 500 : 0;
        gFireX[k] = gFenceX[k] = k * 6000;
        gFireY[k] = gFenceY[k] = 150000;
        gFenceHp[k] = k % 10 == 5 ? 100 : 0;
    }
}

void BM_BattleFrame(benchmark::State& state) {
    testmode::Start();
    testmode::SetFrameHistory(2);
    const std::string previous = fs::current_path().string();
    // Resources load from the current directory, so the directory is switched to the game's and
    // then restored.
    fs::current_path(GameDir());
    LoadGameResources();
    fs::current_path(previous);
    // A negative handle for the first unit sprite means nothing was loaded.
    if (gUnitSprite[0][0][0] < 0) {
        state.SkipWithError("no built File/ tree (build the game first)");
        return;
    }
    const bool worst = state.range(0) != 0;
    SetUpBusyField(worst);
    const int popups = worst ? 300 : 40;
    const int kScript = 100000;
    int frame = 0;
    testmode::SetScript(std::vector<testmode::InputFrame>(kScript));
    for (auto _ : state) {
        // The empty input script is set again every kScript iterations, so a long run does not use
        // it up.
        if (++frame % kScript == 0) testmode::SetScript(std::vector<testmode::InputFrame>(kScript));
        for (int k = 0; k < popups; k++) {
            // Only popups that have run out are refilled, so the first `popups` entries stay in
            // use from frame to frame.
            if (gPopupLife[k] > 0) continue;
            gPopupLife[k] = 50;
            gPopupX[k] = 20 + k * 2;
            gPopupY[k] = (k * 37) % 300;
            gPopupValue[k] = (k % 2) * 1000 + k % 12;
        }
        DrawBattleScene();
        FlipScreen();
        // Reading one pixel keeps the drawing from being optimized away.
        benchmark::DoNotOptimize(testmode::Pixels()[1000]);
    }
    // A look at the frame: KV_FRAME_PNG names where to save the last one.
    if (const char* png = std::getenv("KV_FRAME_PNG")) testmode::SavePng(png);
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
