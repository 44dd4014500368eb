// Small checks on a troop's state shared by the per-step routines of the battle.
#pragma once

#include <climits>

#include "data/battle_link.h"
#include "data/battle_state.h"

/// Standing: not dying, not lying down and not gone past the enemy's edge.
inline bool TroopStanding(int s, int i) {
    return gTroopDeathTimer[s][i] == 0 && gTroopBrokeThrough[s][i] == 0;
}

/// The side's commander is fallen or lying down. An army size beyond the slots has no commander.
inline bool CommanderDown(int s) {
    int n = gCommanderIndex[s];
    return n >= 0 && n < MAX_TROOPS && gTroopDeathTimer[s][n] > 0;
}

/// A 64-bit result brought back into an int cell, held at the int limits.
inline int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}
