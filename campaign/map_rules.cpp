// The rules the campaign applies on every map frame: the story triggers, the goblins' return,
// the finale, the Omake-mode reset, the time-over endings and the reveal of neighbours.
#include "campaign/campaign.h"
#include "campaign/map.h"
#include "campaign/scenes.h"
#include "data/campaign_state.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

const int kLastTurn = 24;
const int kTurnAfterEnding = 100;
const int kTurnAfterFinale = 200;
const int kTopValue = 1000;

// What a known own or allied territory shows of its neighbours, each list ended by -1. Each
// territory is always revealed in the same state, so the order of the rows does not matter.
struct RevealRow {
    int from;
    int neutral[6];
    int hostile[5];
};
const RevealRow kRevealTable[] = {
    {0, {8, 9, 16, 17, -1}, {7, 18, -1}},
    {2, {3, 6, -1}, {7, -1}},
    {3, {5, 6, -1}, {1, 2, 4, 7, -1}},
    {4, {3, 5, -1}, {-1}},
    {5, {3, 6, 8, -1}, {4, 10, -1}},
    {6, {3, 5, 8, -1}, {2, 7, -1}},
    {7, {3, 6, 8, -1}, {2, -1}},
    {8, {5, 6, 9, -1}, {7, -1}},
    {9, {8, 11, -1}, {10, 18, -1}},
    {10, {5, 9, 11, 13, -1}, {12, -1}},
    {11, {9, 13, -1}, {10, -1}},
    {13, {11, 22, -1}, {10, -1}},
    {14, {16, -1}, {15, -1}},
    {16, {14, 17, -1}, {7, -1}},
    {17, {16, 19, 20, 21, 23, -1}, {18, -1}},
    {19, {17, 20, 23, 24, 28, -1}, {-1}},
    {20, {17, 19, 21, 23, 24, -1}, {-1}},
    {21, {17, 20, 22, 24, -1}, {-1}},
    {22, {13, 21, -1}, {-1}},
    {23, {17, 19, 20, 24, -1}, {-1}},
    {24, {19, 20, 21, 23, 26, -1}, {27, -1}},
    {27, {24, 26, -1}, {29, -1}},
    {28, {19, -1}, {29, -1}},
    {29, {28, -1}, {27, -1}},
};

// The four treasure lands that open the way to the abyss.
const int kAbyssKeys[] = {4, 12, 15, 29};
int gAbyssKeysOwn;

void CheckAbyssKeys() {
    gAbyssKeysOwn = 1;
    for (int territory : kAbyssKeys)
        if (gTerritoryState[territory] != TERRITORY_OWN) gAbyssKeysOwn = 0;
}

void RunStoryTriggers() {
    // Each trigger fires once: its flag is raised only after its scene has played.
    if (gStoryFlags[STORY_OPENING_SHOWN] == 0) {
        PlayOpeningScene();
        gStoryFlags[STORY_OPENING_SHOWN] = 1;
    }
    if (gStoryFlags[STORY_ICE_SWORD] == 0 && gTerritoryState[1] == TERRITORY_OWN) {
        PlayIceSwordScene();
        gStoryFlags[STORY_ICE_SWORD] = 1;
    }
    if (gStoryFlags[STORY_ELF_CHIEF] == 0 && gTerritoryState[14] == TERRITORY_ALLY) {
        PlayElfChiefScene();
        gStoryFlags[STORY_ELF_CHIEF] = 1;
    }
    if (gStoryFlags[STORY_WARRIOR_GUILD] == 0 &&
        (gTerritoryState[22] == TERRITORY_OWN || gTerritoryState[22] == TERRITORY_ALLY)) {
        PlayWarriorGuildTakenScene();
        gStoryFlags[STORY_WARRIOR_GUILD] = 1;
    }
    if (gStoryFlags[STORY_NINJA_VILLAGE] == 0 &&
        (gTerritoryState[28] == TERRITORY_OWN || gTerritoryState[28] == TERRITORY_ALLY)) {
        PlayNinjaVillageTakenScene();
        gStoryFlags[STORY_NINJA_VILLAGE] = 1;
    }
    if (gStoryFlags[STORY_DRAGON_SCALE_TREASURE] == 0 && gTerritoryState[4] == TERRITORY_OWN) {
        PlayDragonScaleTreasureScene();
        gStoryFlags[STORY_DRAGON_SCALE_TREASURE] = 1;
    }
    if (gStoryFlags[STORY_PHOENIX_FEATHER] == 0 && gTerritoryState[12] == TERRITORY_OWN) {
        PlayPhoenixFeatherTreasureScene();
        gStoryFlags[STORY_PHOENIX_FEATHER] = 1;
    }
    if (gStoryFlags[STORY_DROP_OF_LIFE] == 0 && gTerritoryState[29] == TERRITORY_OWN) {
        PlayLifeDropTreasureScene();
        gStoryFlags[STORY_DROP_OF_LIFE] = 1;
    }
    if (gStoryFlags[STORY_DEMON_SPEAR] == 0 && gTerritoryState[15] == TERRITORY_OWN) {
        PlayDemonSpearTreasureScene();
        gStoryFlags[STORY_DEMON_SPEAR] = 1;
    }
    CheckAbyssKeys();
    if (gStoryFlags[STORY_ABYSS_GATE] == 0 && gAbyssKeysOwn) {
        PlayAbyssGateScene();
        gStoryFlags[STORY_ABYSS_GATE] = 1;
    }
    if (gStoryFlags[STORY_WITCH_RUMOUR] == 0 && gNationalPower >= kTopValue &&
        gIndustry >= kTopValue && gPeople >= kTopValue) {
        PlayWitchRumourScene();
        gStoryFlags[STORY_WITCH_RUMOUR] = 1;
        gTerritoryUnitType[18] = UNIT_WITCH;
        gTerritoryState[18] = TERRITORY_HOSTILE;
    }
    if (gStoryFlags[STORY_DRAGON_RAID] == 0 && gTerritoryState[4] == TERRITORY_OWN &&
        gStoryFlags[STORY_DRAGON_ALLIED] == 1) {
        PlayDragonRaidScene();
        gStoryFlags[STORY_DRAGON_RAID] = 1;
        gTerritoryState[2] = TERRITORY_HOSTILE;
    }

    // The one trigger that can come back: a won battle at the goblins' den sets their turn.
    if (gTerritoryState[7] == TERRITORY_OWN && gStoryFlags[STORY_GOBLIN_RETURN_TURN] == gTurn) {
        PlayGoblinReturnScene();
        gStoryFlags[STORY_GOBLIN_RETURN_TURN] = 0;
        gTerritoryState[7] = TERRITORY_HOSTILE;
    }
}

// The save screen lets the player keep the finished game before the process ends.
void OfferSaveAndEnd() {
    RunSaveScreen();
    EndPlatform();
    ExitGame(1);
}

void RunFinale() {
    if (gTerritoryState[25] != TERRITORY_OWN) return;
    PlayAbyssKingFinaleScene();
    gExtrasUnlocked = 1;
    WriteSystemSave();
    if (gStoryFlags[STORY_OMAKE_MODE] == 1) return;
    gTurn = kTurnAfterFinale;
    OfferSaveAndEnd();
}

// Omake mode has no time limit and no lasting conquest: every frame the world turns hostile.
void ResetOmakeMode() {
    if (gStoryFlags[STORY_OMAKE_MODE] != 1) return;
    for (int territory = 1; territory < TERRITORY_COUNT; territory++)
        gTerritoryState[territory] = TERRITORY_HOSTILE;
    gTurn = 0;
}

// After the last turn the people's mood and the nation's power decide how the story ends.
void RunTimeOverEnding() {
    if (gTurn <= kLastTurn) return;
    if (gPeople <= 0)
        PlayRevoltEndingScene();
    else if (gNationalPower < 250)
        PlayInvasionEndingScene();
    else if (gNationalPower < 500)
        PlaySurrenderEndingScene();
    else if (gNationalPower < 750)
        PlayWarGoesOnEndingScene();
    else if (gNationalPower < kTopValue || gPeople < kTopValue)
        PlayGreatPowerEndingScene();
    else
        PlayLegendEndingScene();
    gTurn = kTurnAfterEnding;
    OfferSaveAndEnd();
}

// Revealing only ever turns unknown land into neutral or hostile land, never touches what is
// already known, so the order of the rows does not matter.
void RevealNeighbours() {
    for (const RevealRow& row : kRevealTable) {
        int from = gTerritoryState[row.from];
        if (from != TERRITORY_OWN && from != TERRITORY_ALLY) continue;
        for (int i = 0; row.neutral[i] >= 0; i++)
            if (gTerritoryState[row.neutral[i]] == TERRITORY_UNKNOWN)
                gTerritoryState[row.neutral[i]] = TERRITORY_NEUTRAL;
        for (int i = 0; row.hostile[i] >= 0; i++)
            if (gTerritoryState[row.hostile[i]] == TERRITORY_UNKNOWN)
                gTerritoryState[row.hostile[i]] = TERRITORY_HOSTILE;
    }
    // The fortress shows from its southern neighbours only once territory 10 itself is ours.
    int south = gTerritoryState[11] == TERRITORY_OWN || gTerritoryState[11] == TERRITORY_ALLY ||
                gTerritoryState[13] == TERRITORY_OWN || gTerritoryState[13] == TERRITORY_ALLY;
    if (south && gTerritoryState[10] == TERRITORY_OWN && gTerritoryState[12] == TERRITORY_UNKNOWN)
        gTerritoryState[12] = TERRITORY_HOSTILE;
    // The abyss opens once the four treasure lands are held.
    CheckAbyssKeys();
    if (gAbyssKeysOwn && gTerritoryState[25] == TERRITORY_UNKNOWN)
        gTerritoryState[25] = TERRITORY_HOSTILE;
}

}  // namespace

void ApplyMapRules() {
    RunStoryTriggers();
    RunFinale();
    ResetOmakeMode();
    RunTimeOverEnding();
    RevealNeighbours();
}
