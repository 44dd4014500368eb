// The campaign state: everything that describes one game in progress and survives from battle
// to battle. Fixed-size globals for the whole process.
#pragma once

#include "data/types.h"

extern char gRulerName[NAME_TEXT_SIZE];

extern char gTerritoryName[TERRITORY_COUNT][NAME_TEXT_SIZE];
extern int gTerritoryState[TERRITORY_COUNT];
extern int gTerritoryGoodwill[TERRITORY_COUNT];
extern int gTerritoryPower[TERRITORY_COUNT];
extern int gTerritoryX[TERRITORY_COUNT];
extern int gTerritoryY[TERRITORY_COUNT];
extern int gTerritoryUnitType[TERRITORY_COUNT];
extern int gTerritoryLastSeen[TERRITORY_COUNT];
extern int gTerritoryBlink[TERRITORY_COUNT];

// Funds, people and industry stay within ±NATIONAL_VALUE_LIMIT: far beyond anything play
// reaches, and far enough from the int limits that no gain or fine can overflow. A slot outside
// it is refused, so nothing may ever store past it.
const int NATIONAL_VALUE_LIMIT = 1000000000;

extern int gFunds;
extern int gPeople;
extern int gIndustry;
extern int gNationalPower;

extern int gTurn;
extern int gPlayTimeMs;
extern int gPlayClockStart;

extern int gOrganizationFormation[2];
extern int gOrganizationTactics[2][ORGANIZATION_SLOTS];
extern int gFormationOwned[OWNABLE_FORMATION_COUNT];

extern int gResearchDone[RESEARCH_ENTRY_COUNT];
extern int gResearchAvailable[RESEARCH_ENTRY_COUNT];

extern int gEquipment[EQUIPMENT_COUNT];   // [0] weapon, [1] armour, [2] dragon scales

// Play finds three dragon scales; a find beyond DRAGON_SCALE_LIMIT is not counted, and a slot
// holding more is refused, so the count can never overflow however often a game is reloaded.
const int DRAGON_SCALE_LIMIT = 1000;

extern int gWarriorMercenaries[2];
extern int gNinjaMercenaries[2];

extern int gBattles;
extern int gWins;
extern int gLosses;
extern int gRetreats;
extern int gKillScore;
extern int gSurvivalScore;

extern int gStoryFlags[STORY_FLAG_COUNT];

extern int gExtrasUnlocked;   // the system save's flag, not part of a slot
extern int gTitleChoice;      // TitleChoice left by the title menu

/// One row of the territory table a new game writes.
struct TerritoryRow {
    const char* name;
    int goodwill;
    int power;
    int x;
    int y;
    int unitType;
};
extern const TerritoryRow kTerritoryTable[TERRITORY_COUNT];
