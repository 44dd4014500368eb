// An enemy that gives no orders, for whole battles whose script times the player's clicks: an
// enemy commander's animations would take the frames the clicks were meant for. A commander id
// outside 1..39 runs no set-up, so the template set here stays, and pattern 0 runs no AI turn.
#pragma once

#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/types.h"

inline void UseIdleEnemy() {
    gEnemyCommanderId = 0;
    gEnemyAiPattern = 0;
    gCommanderIndex[SIDE_ENEMY] = 39;
    gSideFormation[SIDE_ENEMY] = 1;
    gUnitTypeFront[SIDE_ENEMY] = 1;
    gUnitTypeBack[SIDE_ENEMY] = 1;
    gCommanderUnitType[SIDE_ENEMY] = 18;
}
