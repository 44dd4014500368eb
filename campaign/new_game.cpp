// The state of a new game.
#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {
// Research entries that count as learned at the start of every new game.
const int kStartingResearch[] = {0, 9, 19, 23, 24, 36};
// Tactic ids for each organisation's nine slots. A 0 leaves the slot empty, as the organising
// screen shows.
const int kStartingTactics[ORGANIZATION_SLOTS] = {1, 2, 3, 4, 5, 57, 0, 0, 0};
}  // namespace

// Resets everything except gResearchAvailable, which builds up over successive games instead.
void InitNewGame() {
    for (int i = 0; i < OWNABLE_FORMATION_COUNT; i++) {
        gFormationOwned[i] = 0;
        gEquipment[i] = 0;
    }
    for (int i = 0; i < TERRITORY_COUNT; i++) {
        gTerritoryState[i] = TERRITORY_UNKNOWN;
        gTerritoryLastSeen[i] = 0;
    }
    gWarriorMercenaries[SIDE_PLAYER] = 0;
    gNinjaMercenaries[SIDE_PLAYER] = 0;
    gBattles = 0;
    gWins = 0;
    gLosses = 0;
    gRetreats = 0;
    gKillScore = 0;
    gSurvivalScore = 0;
    for (int i = 0; i < STORY_FLAG_COUNT; i++) gStoryFlags[i] = 0;

    for (int i = 0; i < TERRITORY_COUNT; i++) {
        const TerritoryRow& row = kTerritoryTable[i];
        gTerritoryGoodwill[i] = row.goodwill;
        gTerritoryPower[i] = row.power;
        gTerritoryX[i] = row.x;
        gTerritoryY[i] = row.y;
        gTerritoryUnitType[i] = row.unitType;
        strcpy_s(gTerritoryName[i], NAME_TEXT_SIZE, row.name);
    }
    // Territory 0 starts as the player's own, so on the first map frame its row in the reveal
    // table shows its neighbours.
    gTerritoryState[0] = TERRITORY_OWN;

    gPeople = 500;
    gIndustry = 0;
    gNationalPower = 0;
    gFunds = 1000000;

    // Formation ids are one more than their gFormationOwned index, so ids 1 and 2 are owned
    // entries 0 and 1.
    gOrganizationFormation[0] = 1;
    gOrganizationFormation[1] = 2;
    for (int org = 0; org < 2; org++)
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
            gOrganizationTactics[org][slot] = kStartingTactics[slot];

    gFormationOwned[0] = 1;
    gFormationOwned[1] = 1;
    gFormationOwned[2] = 1;

    // What the previous game had learned stays open for research; only the six starting
    // entries count as learned.
    for (int entry : kStartingResearch) gResearchDone[entry] = 1;
    for (int i = 0; i < RESEARCH_ENTRY_COUNT; i++)
        if (gResearchDone[i] == 1) gResearchAvailable[i] = 1;
    // This clear must come after the copy into gResearchAvailable, or the previous game's entries
    // would be lost.
    for (int i = 0; i < RESEARCH_ENTRY_COUNT; i++) gResearchDone[i] = 0;
    for (int entry : kStartingResearch) gResearchDone[entry] = 1;

    // Any turn above 24 means a finished game, so turn 1 starts a fresh one.
    gTurn = 1;
}
