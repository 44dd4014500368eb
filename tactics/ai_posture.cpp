// The posture table and its two executors: whether the enemy attacks, defends or holds its
// order this step, and the budget each candidate costs.
#include <cstddef>

#include "data/ai_state.h"
#include "data/battle_state.h"
#include "data/work.h"
#include "tactics/ai_blocks.h"
#include "tactics/enemy_ai.h"

namespace {

enum Decision { HOLD, ATTACK, DEFEND };

struct ExecutorRow {
    int id;
    int cell;   // AI_NO_CELL: the run costs nothing
};

// The great heat wave and the hyper delta have no cells of their own: they spend their base's.
const ExecutorRow kAttackRows[] = {
    {1, AI_NO_CELL}, {6, AI_NO_CELL}, {7, AI_NO_CELL}, {8, 8}, {9, 9},
    {11, 11},        {12, 12},        {56, 56},        {66, 58},
};
const ExecutorRow kDefenceRows[] = {
    {2, AI_NO_CELL}, {10, 10}, {19, 19}, {20, 20}, {21, 21}, {24, 24}, {27, 27},
    {31, 31},        {36, 36}, {39, 39}, {41, 41}, {49, 49}, {57, 57}, {64, 41},
};

template <std::size_t N>
void Execute(const ExecutorRow (&rows)[N], int id) {
    for (const ExecutorRow& row : rows) {
        if (row.id != id) continue;
        AiRun(row.id);
        AiSpend(row.cell);
        return;
    }
}

Decision DecidePosture() {
    const int* t = gAiThresholds;
    int p = gPosture[0];
    int e = gPosture[1];
    int m = gLeadMorale[1];
    int mp = gLeadMorale[0];
    int mall = gArmyMorale[1];
    int tip = gFrontTipX[1];
    int da = gDamageEstimate[0];
    int dp = gDamageEstimate[1];
    bool fallingBack =
        gCurrentOrder[1] == TACTIC_FALL_BACK_ATTACK || gCurrentOrder[1] == TACTIC_FALL_BACK_DEFEND;

    if (p == 0 && (e == 0 || fallingBack)) return m > t[3] || tip < t[2] ? ATTACK : HOLD;
    if (p == 0 && e == 1) return m < t[6] && tip > t[0] ? DEFEND : HOLD;
    if (p == 0 && e == 2) return m < t[6] && tip > t[0] ? DEFEND : ATTACK;
    if (p == 1 && e == 0) return m > t[4] || tip < t[1] ? ATTACK : HOLD;
    if (p == 1 && fallingBack) return m > t[3] || tip < t[2] ? ATTACK : HOLD;
    if (p == 1 && e == 2) {
        if (m > mp || tip < t[1]) return ATTACK;
        if (m < t[6] && tip > t[0]) return DEFEND;
        return m < t[6] ? ATTACK : HOLD;
    }
    if (p == 1 && e == 1)
        return da + t[7] < dp && mall <= t[5] && tip >= t[0] ? DEFEND : HOLD;
    if (p == 2 && (e == 0 || fallingBack)) return m > t[3] || tip < t[2] ? ATTACK : HOLD;
    if (p == 2 && e == 2) return m > mp || tip < t[0] ? ATTACK : DEFEND;
    if (p == 2 && e == 1)
        return da < t[8] && m <= t[5] && tip >= t[0] && mall <= t[4] ? DEFEND : HOLD;
    return HOLD;
}

}  // namespace

void ChooseAiPosture() {
    gSide = SIDE_ENEMY;
    switch (DecidePosture()) {
    case ATTACK: RunAiAttackChoice(); break;
    case DEFEND: RunAiDefenceChoice(); break;
    case HOLD: break;
    }
}

void RunAiAttackChoice() { Execute(kAttackRows, gAiAttackChoice); }
void RunAiDefenceChoice() { Execute(kDefenceRows, gAiDefenceChoice); }
