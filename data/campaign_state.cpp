#include "data/campaign_state.h"

char gRulerName[NAME_TEXT_SIZE];

char gTerritoryName[TERRITORY_COUNT][NAME_TEXT_SIZE];
int gTerritoryState[TERRITORY_COUNT];
int gTerritoryGoodwill[TERRITORY_COUNT];
int gTerritoryPower[TERRITORY_COUNT];
int gTerritoryX[TERRITORY_COUNT];
int gTerritoryY[TERRITORY_COUNT];
int gTerritoryUnitType[TERRITORY_COUNT];
int gTerritoryLastSeen[TERRITORY_COUNT];
int gTerritoryBlink[TERRITORY_COUNT];

int gFunds;
int gPeople;
int gIndustry;
int gNationalPower;

int gTurn;
int gPlayTimeMs;
int gPlayClockStart;

int gOrganizationFormation[2];
int gOrganizationTactics[2][ORGANIZATION_SLOTS];
int gFormationOwned[OWNABLE_FORMATION_COUNT];

int gResearchDone[RESEARCH_ENTRY_COUNT];
int gResearchAvailable[RESEARCH_ENTRY_COUNT];

int gEquipment[EQUIPMENT_COUNT];
int gWarriorMercenaries[2];
int gNinjaMercenaries[2];

int gBattles;
int gWins;
int gLosses;
int gRetreats;
int gKillScore;
int gSurvivalScore;

int gStoryFlags[STORY_FLAG_COUNT];

int gExtrasUnlocked;
int gTitleChoice;

// The third character of territory 5 is the kanji for two, not the katakana ni.
const TerritoryRow kTerritoryTable[TERRITORY_COUNT] = {
    {"ロア", 0, 0, 255, 140, 24},
    {"永久凍土", 0, 700, 20, 20, 2},
    {"竜の山", 0, 800, 115, 35, 18},
    {"ユルテム", 750, 300, 70, 90, 23},
    {"双龍の峰", 0, 1000, 25, 180, 22},
    {"プド\u4e8c", 250, 500, 75, 220, 5},
    {"ベア", 250, 1000, 135, 155, 26},
    {"小鬼の巣窟", 0, 100, 190, 110, 1},
    {"ツィガフ", 0, 200, 205, 180, 3},
    {"ボロンカ", 750, 200, 225, 240, 3},
    {"ローブルグ", 0, 500, 145, 300, 10},
    {"カトマ", 500, 800, 220, 320, 26},
    {"朱雀要塞", 0, 1000, 135, 365, 20},
    {"パネイル", 1000, 100, 230, 380, 3},
    {"精霊の森", 750, 500, 275, 40, 25},
    {"魔神殿", 0, 1000, 360, 30, 17},
    {"スピア", 500, 400, 295, 100, 6},
    {"バカダ", 250, 600, 355, 150, 5},
    {"東の森", 0, 300, 285, 200, 0},
    {"アントラ", 250, 900, 440, 160, 26},
    {"テリザロ", 0, 750, 405, 205, 26},
    {"クィンティン", 500, 500, 375, 250, 3},
    {"バルバード", 250, 700, 410, 365, 16},
    {"スバイツア", 500, 800, 470, 220, 26},
    {"アロンダイ", 250, 300, 510, 250, 6},
    {"深淵", 0, 1000, 540, 290, 19},
    {"冥王の塔", 0, 1000, 535, 360, 27},
    {"サイズヅ", 0, 600, 595, 255, 9},
    {"コウガイ", 750, 500, 495, 125, 11},
    {"海帝宮", 0, 1000, 600, 125, 21},
};
