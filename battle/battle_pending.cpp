// Temporary stand-in until the battle engine is built: every battle is won with no losses.
#include "battle/battle.h"
#include "data/battle_link.h"

void RunBattle() {
    gBattleResult = RESULT_ENEMY_ANNIHILATED;
    gAliveCount[SIDE_PLAYER] = gCommanderIndex[SIDE_PLAYER] + 1;
}
