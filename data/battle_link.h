// What the campaign hands to a battle and reads back from it.
#pragma once

#include "data/types.h"

extern int gEnemyCommanderId;    // CommanderId to fight; the diplomacy menu parks 99 here
extern int gBattlefield;         // 0..10, index of gBattleBackground
extern int gBattleResult;        // BattleResult 1..7
extern int gCampaignTarget;      // territory under attack
extern int gDragonBattle;        // set by the dragon's set-up
extern int gCommanderIndex[2];   // per side: number of ordinary troops; the commander's slot
extern int gAliveCount[2];       // per side: troops on the field

// Army composition per side: ordinary troops from front and back kinds, and the commander.
extern int gUnitTypeFront[2];
extern int gUnitTypeBack[2];
extern int gCommanderUnitType[2];
