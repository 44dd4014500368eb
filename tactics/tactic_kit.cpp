// The tactics' shared helpers.
#include "tactics/tactic_kit.h"

#include "data/battle_state.h"
#include "data/tactic_state.h"
#include "data/work.h"

bool IsSide(int side) { return side == SIDE_PLAYER || side == SIDE_ENEMY; }
bool ValidSide() { return IsSide(gSide); }
// Swaps 0 and 1: gSide 1 gives (1 + 1) % 2 = 0.
int OtherSide() { return (gSide + 1) % 2; }
// gSide 0 gives -1 and gSide 1 gives +1.
int Forward() { return 2 * gSide - 1; }

int CommanderSlot(int side) {
    if (!IsSide(side)) return NO_COMMANDER;
    int n = gCommanderIndex[side];
    // The range check keeps later reads such as gTroopType[side][n] inside the arrays.
    return n >= 0 && n < MAX_TROOPS ? n : NO_COMMANDER;
}

bool CommanderIsWitch() {
    int n = CommanderSlot(gSide);
    return n != NO_COMMANDER && gTroopType[gSide][n] == UNIT_WITCH;
}
