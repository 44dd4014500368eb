// Temporary stand-in until the battle engine is built: every battle is won with no losses,
// unless a test has scripted the battle.
#include "battle/battle.h"
#include "battle/battle_pending.h"
#include "data/battle_link.h"
#include "platform/platform.h"

void (*gScriptedBattle)() = nullptr;

void RunBattle() {
    if (gCommanderIndex[SIDE_PLAYER] < 9) gCommanderIndex[SIDE_PLAYER] = 9;
    if (gScriptedBattle) {
        gScriptedBattle();
    } else {
        gBattleResult = RESULT_ENEMY_ANNIHILATED;
        gAliveCount[SIDE_PLAYER] = gCommanderIndex[SIDE_PLAYER] + 1;
    }
    // The result screen leaves the picture at full brightness.
    SetDrawBrightness(255, 255, 255);
}
