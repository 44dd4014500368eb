// One enemy AI turn over two full armies of 100 troops: the assessment and the posture table,
// with candidates the executors do not list, so nothing animates.
#include <benchmark/benchmark.h>

#include "data/ai_state.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "tactics/enemy_ai.h"

namespace {

void SetUpArmies() {
    for (int s = 0; s < 2; s++) {
        gCommanderIndex[s] = MAX_TROOPS - 1;
        gSideFormation[s] = s == 0 ? 9 : 3;
        gUnitTypeFront[s] = 3 + s;
        gUnitTypeBack[s] = 5;
        gFrontLineX[s] = s == 0 ? 380000 : 240000;
        gBackLineX[s] = s == 0 ? 420000 : 200000;
        gArmyMorale[s] = 7000;
        gCurrentOrder[s] = 1;
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopX[s][i] = (s == 0 ? 380000 : 200000) + (i % 10) * 4000;
            gTroopRow[s][i] = i % 2;
            gTroopMorale[s][i] = 5000 + 40 * i;
            gTroopOrderState[s][i] = i % 3 == 0 ? 3 : 50;
            gTroopHp[s][i] = 50;
            gTroopDeathTimer[s][i] = i % 17 == 0 ? 5 : 0;
            gTroopBrokeThrough[s][i] = 0;
            gTroopDisorder[s][i] = i % 4;
        }
    }
    gAiAttackChoice = gAiDefenceChoice = 0;
}

void BM_AiTurnWithoutAnimation(benchmark::State& state) {
    SetUpArmies();
    for (auto _ : state) {
        AssessBattleSituation();
        ChooseAiPosture();
        benchmark::DoNotOptimize(gDamageEstimate);
    }
}
BENCHMARK(BM_AiTurnWithoutAnimation);

}  // namespace

BENCHMARK_MAIN();
