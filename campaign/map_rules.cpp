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
const int kAbyssKeys[] = {LAND_TWIN_DRAGON_PEAKS, LAND_PHOENIX_FORTRESS, LAND_DEMON_TEMPLE,
                          LAND_SEA_PALACE};
int gAbyssKeysOwn;

void CheckAbyssKeys() {
    gAbyssKeysOwn = 1;
    for (int territory : kAbyssKeys)
        if (gTerritoryState[territory] != TERRITORY_OWN) gAbyssKeysOwn = 0;
}

// What a story trigger waits for.
enum TriggerCondition {
    ALWAYS,
    LAND_OWN,            // the trigger's land is own
    LAND_ALLY,           // the trigger's land is allied
    LAND_OWN_OR_ALLY,
    LAND_OWN_WITH_DRAGON,   // the land is own and the dragon is the player's ally
    ABYSS_KEYS_OWN,         // the four treasure lands are own
    NATION_AT_TOP,          // power, industry and people each at the top of their scale
};

// The map changes two scenes bring with them.
void SendWitchToEastForest() {
    gTerritoryUnitType[LAND_EAST_FOREST] = UNIT_WITCH;
    gTerritoryState[LAND_EAST_FOREST] = TERRITORY_HOSTILE;
}
void TurnDragonMountainHostile() { gTerritoryState[LAND_DRAGON_MOUNTAIN] = TERRITORY_HOSTILE; }

struct StoryTrigger {
    int flag;
    int condition;   // TriggerCondition
    int land;        // the territory a LAND_ condition looks at
    void (*scene)();
    void (*after)();   // what the scene changes on the map, or none
};
const StoryTrigger kStoryTriggers[] = {
    {STORY_OPENING_SHOWN, ALWAYS, 0, PlayOpeningScene, nullptr},
    {STORY_ICE_SWORD, LAND_OWN, LAND_PERMAFROST, PlayIceSwordScene, nullptr},
    {STORY_ELF_CHIEF, LAND_ALLY, LAND_SPIRIT_FOREST, PlayElfChiefScene, nullptr},
    {STORY_WARRIOR_GUILD, LAND_OWN_OR_ALLY, LAND_WARRIOR_GUILD, PlayWarriorGuildTakenScene,
     nullptr},
    {STORY_NINJA_VILLAGE, LAND_OWN_OR_ALLY, LAND_NINJA_VILLAGE, PlayNinjaVillageTakenScene,
     nullptr},
    {STORY_DRAGON_SCALE_TREASURE, LAND_OWN, LAND_TWIN_DRAGON_PEAKS, PlayDragonScaleTreasureScene,
     nullptr},
    {STORY_PHOENIX_FEATHER, LAND_OWN, LAND_PHOENIX_FORTRESS, PlayPhoenixFeatherTreasureScene,
     nullptr},
    {STORY_DROP_OF_LIFE, LAND_OWN, LAND_SEA_PALACE, PlayLifeDropTreasureScene, nullptr},
    {STORY_DEMON_SPEAR, LAND_OWN, LAND_DEMON_TEMPLE, PlayDemonSpearTreasureScene, nullptr},
    {STORY_ABYSS_GATE, ABYSS_KEYS_OWN, 0, PlayAbyssGateScene, nullptr},
    {STORY_WITCH_RUMOUR, NATION_AT_TOP, 0, PlayWitchRumourScene, SendWitchToEastForest},
    {STORY_DRAGON_RAID, LAND_OWN_WITH_DRAGON, LAND_TWIN_DRAGON_PEAKS, PlayDragonRaidScene,
     TurnDragonMountainHostile},
};

// Conditions are read in table order, each after the scenes before it have changed the map.
bool TriggerHolds(const StoryTrigger& trigger) {
    const int state = gTerritoryState[trigger.land];
    switch (trigger.condition) {
        case ALWAYS: return true;
        case LAND_OWN: return state == TERRITORY_OWN;
        case LAND_ALLY: return state == TERRITORY_ALLY;
        case LAND_OWN_OR_ALLY: return state == TERRITORY_OWN || state == TERRITORY_ALLY;
        case LAND_OWN_WITH_DRAGON:
            return state == TERRITORY_OWN && gStoryFlags[STORY_DRAGON_ALLIED] == 1;
        case ABYSS_KEYS_OWN: CheckAbyssKeys(); return gAbyssKeysOwn != 0;
        case NATION_AT_TOP:
            return gNationalPower >= kTopValue && gIndustry >= kTopValue && gPeople >= kTopValue;
        default: return false;
    }
}

void RunStoryTriggers() {
    // Each trigger fires once: its flag is raised only after its scene has played.
    for (const StoryTrigger& trigger : kStoryTriggers) {
        if (gStoryFlags[trigger.flag] != 0 || !TriggerHolds(trigger)) continue;
        trigger.scene();
        gStoryFlags[trigger.flag] = 1;
        if (trigger.after) trigger.after();
    }

    // The one trigger that can come back: a won battle at the goblins' den sets their turn.
    if (gTerritoryState[LAND_GOBLIN_DEN] == TERRITORY_OWN &&
        gStoryFlags[STORY_GOBLIN_RETURN_TURN] == gTurn) {
        PlayGoblinReturnScene();
        gStoryFlags[STORY_GOBLIN_RETURN_TURN] = 0;
        gTerritoryState[LAND_GOBLIN_DEN] = TERRITORY_HOSTILE;
    }
}

// The save screen lets the player keep the finished game before the process ends.
void OfferSaveAndEnd() {
    RunSaveScreen();
    EndPlatform();
    ExitGame(1);
}

void RunFinale() {
    if (gTerritoryState[LAND_ABYSS] != TERRITORY_OWN) return;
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
    // The fortress shows from its southern neighbours only once Loburg itself is ours.
    const int katoma = gTerritoryState[LAND_KATOMA];
    const int paneil = gTerritoryState[LAND_PANEIL];
    int south = katoma == TERRITORY_OWN || katoma == TERRITORY_ALLY || paneil == TERRITORY_OWN ||
                paneil == TERRITORY_ALLY;
    if (south && gTerritoryState[LAND_LOBURG] == TERRITORY_OWN &&
        gTerritoryState[LAND_PHOENIX_FORTRESS] == TERRITORY_UNKNOWN)
        gTerritoryState[LAND_PHOENIX_FORTRESS] = TERRITORY_HOSTILE;
    // The abyss opens once the four treasure lands are held.
    CheckAbyssKeys();
    if (gAbyssKeysOwn && gTerritoryState[LAND_ABYSS] == TERRITORY_UNKNOWN)
        gTerritoryState[LAND_ABYSS] = TERRITORY_HOSTILE;
}

}  // namespace

void ApplyMapRules() {
    RunStoryTriggers();
    RunFinale();
    ResetOmakeMode();
    RunTimeOverEnding();
    RevealNeighbours();
}
