/*
 * Defines the battle link's cells, which as globals start at zero before anything writes them.
 */
#include "data/battle_link.h"

int gEnemyCommanderId;
int gBattlefield;
int gBattleResult;
int gCampaignTarget;
int gDragonBattle;
int gCommanderIndex[2];
int gAliveCount[2];

int gUnitTypeFront[2];
int gUnitTypeBack[2];
int gCommanderUnitType[2];
