// The posture table and its two executors: whether the enemy attacks, defends or holds its
// order this step, and the budget each candidate costs.
#include <cstddef>

#include "data/ai_state.h"
#include "data/battle_state.h"
#include "data/work.h"
#include "tactics/ai_blocks.h"
#include "tactics/enemy_ai.h"

namespace {

// HOLD makes ChooseAiPosture run nothing, so the enemy keeps the order it already has.
enum Decision { HOLD, ATTACK, DEFEND };

// One executor entry: the tactic id to run and the budget cell AiSpend is charged with after it
// runs.
struct ExecutorRow {
    int id;
    int cell;   // AI_NO_CELL: the run costs nothing
};

// The great heat wave and the hyper delta have no cells of their own: they spend their base's.
const ExecutorRow kAttackRows[] = {
    {1, AI_NO_CELL}, {6, AI_NO_CELL}, {7, AI_NO_CELL}, {8, 8}, {9, 9},
    {11, 11},        {12, 12},        {56, 56},        {66, 58},
};
// Every id from 10 to 57 here spends the cell of its own number; 2 spends none.
const ExecutorRow kDefenceRows[] = {
    {2, AI_NO_CELL}, {10, 10}, {19, 19}, {20, 20}, {21, 21}, {24, 24}, {27, 27},
    {31, 31},        {36, 36}, {39, 39}, {41, 41}, {49, 49}, {57, 57}, {64, 41},
};

// Linear search: the first row whose id matches runs, then spends, and the search stops there; an
// id in no row neither runs nor spends.
template <std::size_t N>
void Execute(const ExecutorRow (&rows)[N], int id) {
    for (const ExecutorRow& row : rows) {
        if (row.id != id) continue;
        AiRun(row.id);
        AiSpend(row.cell);
        return;
    }
}

// Rows are tried top to bottom and the first matching posture pair decides. With player posture 0,
// an orderly fall-back counts as enemy posture 0 before the e == 1 and e == 2 rows are reached;
// with player posture 1, the e == 0 row is checked first. Pairs in no row hold.
Decision DecidePosture() {
    const int farTip = gAiThresholds[AI_TIP_FAR_ADVANCED];
    const int advancedTip = gAiThresholds[AI_TIP_ADVANCED];
    const int nearTip = gAiThresholds[AI_TIP_NEAR_EDGE];
    const int high = gAiThresholds[AI_MORALE_HIGH];
    const int good = gAiThresholds[AI_MORALE_GOOD];
    const int shaken = gAiThresholds[AI_MORALE_SHAKEN];
    const int broken = gAiThresholds[AI_MORALE_BROKEN];
    const int margin = gAiThresholds[AI_ESTIMATE_MARGIN];
    const int estimateFloor = gAiThresholds[AI_ESTIMATE_FLOOR];
    int p = gPosture[0];
    int e = gPosture[1];
    int m = gLeadMorale[1];
    int mp = gLeadMorale[0];
    int mall = gArmyMorale[1];
    int tip = gFrontTipX[1];
    int da = gDamageEstimate[0];
    int dp = gDamageEstimate[1];
    bool fallingBack = IsOrderlyFallBack(gCurrentOrder[1]);

    if (p == 0 && (e == 0 || fallingBack)) return m > high || tip < nearTip ? ATTACK : HOLD;
    if (p == 0 && e == 1) return m < broken && tip > farTip ? DEFEND : HOLD;
    if (p == 0 && e == 2) return m < broken && tip > farTip ? DEFEND : ATTACK;
    if (p == 1 && e == 0) return m > good || tip < advancedTip ? ATTACK : HOLD;
    if (p == 1 && fallingBack) return m > high || tip < nearTip ? ATTACK : HOLD;
    if (p == 1 && e == 2) {
        if (m > mp || tip < advancedTip) return ATTACK;
        if (m < broken && tip > farTip) return DEFEND;
        return m < broken ? ATTACK : HOLD;
    }
    if (p == 1 && e == 1)
        return da + margin < dp && mall <= shaken && tip >= farTip ? DEFEND : HOLD;
    if (p == 2 && (e == 0 || fallingBack)) return m > high || tip < nearTip ? ATTACK : HOLD;
    if (p == 2 && e == 2) return m > mp || tip < farTip ? ATTACK : DEFEND;
    if (p == 2 && e == 1)
        return da < estimateFloor && m <= shaken && tip >= farTip && mall <= good ? DEFEND : HOLD;
    return HOLD;
}

}  // namespace

// gSide is set to the enemy before deciding, so whichever tactic routine the executor runs acts
// for side 1; on HOLD, gSide is still left at 1.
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
