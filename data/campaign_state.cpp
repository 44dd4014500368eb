/*
 * Defines the campaign's globals and the table of starting territory rows. As globals, every cell
 * starts at zero and every name buffer starts empty until a new game or a loaded slot fills them.
 * Each row of kTerritoryTable carries a name, goodwill, power, map position and unit kind for one
 * territory index. For example, row 5 gives goodwill 250, power 500, position (75, 220) and
 * UNIT_SWORDSMAN.
 */
#include "data/campaign_state.h"

char gRulerName[NAME_TEXT_SIZE];

// Parallel arrays indexed by territory 0..29: entry t in each of them describes the same
// territory, and NamedTerritory gives the indexes rules single out.
char gTerritoryName[TERRITORY_COUNT][NAME_TEXT_SIZE];
int gTerritoryState[TERRITORY_COUNT];
int gTerritoryGoodwill[TERRITORY_COUNT];
int gTerritoryPower[TERRITORY_COUNT];
int gTerritoryX[TERRITORY_COUNT];
int gTerritoryY[TERRITORY_COUNT];
int gTerritoryUnitType[TERRITORY_COUNT];
int gTerritoryLastSeen[TERRITORY_COUNT];
int gTerritoryBlink[TERRITORY_COUNT];

// Of these four, only funds, people and industry are bound by NATIONAL_VALUE_LIMIT; the header
// sets no limit for gNationalPower.
int gFunds;
int gPeople;
int gIndustry;
int gNationalPower;

int gTurn;
// With a 32-bit int this holds at most 2147483647 milliseconds, about 24.8 days of play.
int gPlayTimeMs;
int gPlayClockStart;

// Two organisations, 0 and 1, each with one formation and ORGANIZATION_SLOTS (9) tactic slots.
int gOrganizationFormation[2];
int gOrganizationTactics[2][ORGANIZATION_SLOTS];
// Has OWNABLE_FORMATION_COUNT (20) cells, one fewer than the 21 FormationIds.
int gFormationOwned[OWNABLE_FORMATION_COUNT];

// Indexed by research entry 0..49, the same index that LookUpResearchEntry and FindResearchEntry
// pass in gValue.
int gResearchDone[RESEARCH_ENTRY_COUNT];
int gResearchAvailable[RESEARCH_ENTRY_COUNT];

// Has twenty cells, but the header names only the first three.
int gEquipment[EQUIPMENT_COUNT];
int gWarriorMercenaries[2];
int gNinjaMercenaries[2];

int gBattles;
int gWins;
int gLosses;
int gRetreats;
int gKillScore;
int gSurvivalScore;

// Indexed by StoryFlag. The highest flag named is 99 (STORY_EXTRA_MODE), so 100 cells hold every
// named flag.
int gStoryFlags[STORY_FLAG_COUNT];

// Both start at zero, so extras begin locked and the title choice begins as TITLE_NORMAL.
int gExtrasUnlocked;
int gTitleChoice;

// The third character of territory 5 is the kanji for two, not the katakana ni.
const TerritoryRow kTerritoryTable[TERRITORY_COUNT] = {
    {"ロア", 0, 0, 255, 140, UNIT_KING},
    {"永久凍土", 0, 700, 20, 20, UNIT_ICE_GIANT},
    {"竜の山", 0, 800, 115, 35, UNIT_LIZARDMAN},
    {"ユルテム", 750, 300, 70, 90, UNIT_SMALL_FOLK},
    {"双龍の峰", 0, 1000, 25, 180, UNIT_DRAGOON},
    {"プド\u4e8c", 250, 500, 75, 220, UNIT_SWORDSMAN},
    {"ベア", 250, 1000, 135, 155, UNIT_OFFICER},
    {"小鬼の巣窟", 0, 100, 190, 110, UNIT_GOBLIN},
    {"ツィガフ", 0, 200, 205, 180, UNIT_MILITIA},
    {"ボロンカ", 750, 200, 225, 240, UNIT_MILITIA},
    {"ローブルグ", 0, 500, 145, 300, UNIT_AXEMAN},
    {"カトマ", 500, 800, 220, 320, UNIT_OFFICER},
    {"朱雀要塞", 0, 1000, 135, 365, UNIT_FORTRESS_GUARD},
    {"パネイル", 1000, 100, 230, 380, UNIT_MILITIA},
    {"精霊の森", 750, 500, 275, 40, UNIT_ELF_CHIEF},
    {"魔神殿", 0, 1000, 360, 30, UNIT_TEMPLE_DEMON},
    {"スピア", 500, 400, 295, 100, UNIT_SPEARMAN},
    {"バカダ", 250, 600, 355, 150, UNIT_SWORDSMAN},
    {"東の森", 0, 300, 285, 200, UNIT_SLIME},
    {"アントラ", 250, 900, 440, 160, UNIT_OFFICER},
    {"テリザロ", 0, 750, 405, 205, UNIT_OFFICER},
    {"クィンティン", 500, 500, 375, 250, UNIT_MILITIA},
    {"バルバード", 250, 700, 410, 365, UNIT_GUILD_WARRIOR},
    {"スバイツア", 500, 800, 470, 220, UNIT_OFFICER},
    {"アロンダイ", 250, 300, 510, 250, UNIT_SPEARMAN},
    {"深淵", 0, 1000, 540, 290, UNIT_ABYSS_KING},
    {"冥王の塔", 0, 1000, 535, 360, UNIT_CULT_PRIEST},
    {"サイズヅ", 0, 600, 595, 255, UNIT_HEAVY_KNIGHT},
    {"コウガイ", 750, 500, 495, 125, UNIT_NINJA},
    {"海帝宮", 0, 1000, 600, 125, UNIT_SEA_GUARD},
};
