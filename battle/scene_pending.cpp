// Temporary stand-ins until the battle drawing is built: a frame and its cues draw nothing.
#include "battle/battle.h"

void DrawBattleScene() {}
void ShowCommanderShout() {}
void PlayArmyGlowAnimation() {}
