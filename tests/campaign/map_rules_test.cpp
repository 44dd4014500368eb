// The rules of every map frame: story triggers, the goblins' return, the finale, the Omake-mode
// reset, the time-over endings and the reveal of neighbours.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/map.h"
#include "campaign/scene_engine.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "map_support.h"
#include "platform/platform.h"

namespace maptest {
namespace {

class MapRulesTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        MapTest::SettleNewGame();
        // -1 marks "no scene played", so each test can tell whether a rule ran a scene.
        gSceneId = -1;
    }
    // One application of the rules, with clicks enough to page through any scene and to leave
    // the save screen of an ending.
    static testmode::RunResult ApplyRules() {
        // Enough clicks to page through any scene and leave the save screen of an ending.
        testmode::SetScript(ClickThrough(2000, 20, 20, true));
        // Clearing the frames limits ShowedSaveScreen to this one run.
        testmode::ClearFrames();
        return testmode::Run([] { ApplyMapRules(); });
    }
    static bool ShowedSaveScreen() {
        for (const auto& frame : testmode::Frames())
            if (testmode::FindText(frame, "SAVE1")) return true;
        return false;
    }
    // The extras flag as the system save holds it, -1 when there is none.
    static int SystemSaveOnDisk() {
        std::ifstream file("File/save/save_sys.sav", std::ios::binary);
        unsigned char bytes[4];
        if (!file.read(reinterpret_cast<char*>(bytes), 4)) return -1;
        // The first four bytes of the system save, read as a little-endian int.
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    }
};

TEST_F(MapRulesTest, EachStoryTriggerFiresOnceOnItsCondition) {
    struct Case { int territory; int state; int flag; int scene; };
    const Case cases[] = {
        {1, TERRITORY_OWN, STORY_ICE_SWORD, SCENE_ICE_SWORD},
        {14, TERRITORY_ALLY, STORY_ELF_CHIEF, SCENE_ELF_CHIEF},
        {22, TERRITORY_OWN, STORY_WARRIOR_GUILD, SCENE_WARRIOR_GUILD_TAKEN},
        {22, TERRITORY_ALLY, STORY_WARRIOR_GUILD, SCENE_WARRIOR_GUILD_TAKEN},
        {28, TERRITORY_OWN, STORY_NINJA_VILLAGE, SCENE_NINJA_VILLAGE_TAKEN},
        {28, TERRITORY_ALLY, STORY_NINJA_VILLAGE, SCENE_NINJA_VILLAGE_TAKEN},
        {4, TERRITORY_OWN, STORY_DRAGON_SCALE_TREASURE, SCENE_DRAGON_SCALE_TREASURE},
        {12, TERRITORY_OWN, STORY_PHOENIX_FEATHER, SCENE_PHOENIX_FEATHER_TREASURE},
        {29, TERRITORY_OWN, STORY_DROP_OF_LIFE, SCENE_LIFE_DROP_TREASURE},
        {15, TERRITORY_OWN, STORY_DEMON_SPEAR, SCENE_DEMON_SPEAR_TREASURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.territory << " " << c.state);
        MapTest::SettleNewGame();
        gTerritoryState[c.territory] = c.state;
        gSceneId = -1;
        EXPECT_TRUE(ApplyRules().returned);
        EXPECT_EQ(gSceneId, c.scene);
        EXPECT_EQ(gStoryFlags[c.flag], 1);
        gSceneId = -1;
        // The flag is now 1, so a second pass over the same map plays no scene.
        ApplyRules();
        EXPECT_EQ(gSceneId, -1);
    }
}

TEST_F(MapRulesTest, TriggersWithTheWrongRelationStayQuiet) {
    struct Case { int territory; int state; };
    const Case cases[] = {{14, TERRITORY_OWN}, {1, TERRITORY_ALLY}, {4, TERRITORY_ALLY},
                          {22, TERRITORY_NEUTRAL}, {28, TERRITORY_HOSTILE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.territory);
        MapTest::SettleNewGame();
        gTerritoryState[c.territory] = c.state;
        gSceneId = -1;
        ApplyRules();
        EXPECT_EQ(gSceneId, -1);
    }
    EXPECT_EQ(gStoryFlags[STORY_ELF_CHIEF], 0);
}

TEST_F(MapRulesTest, TheFourTreasuresThenTheAbyssGateInOneFrame) {
    for (int t : {4, 12, 15, 29}) gTerritoryState[t] = TERRITORY_OWN;
    // All four treasures fire in one pass, and the abyss gate follows in that same pass.
    ApplyRules();
    for (int flag : {STORY_DRAGON_SCALE_TREASURE, STORY_PHOENIX_FEATHER, STORY_DROP_OF_LIFE,
                     STORY_DEMON_SPEAR, STORY_ABYSS_GATE})
        EXPECT_EQ(gStoryFlags[flag], 1) << flag;
    EXPECT_EQ(gSceneId, SCENE_ABYSS_GATE);
    EXPECT_EQ(gTerritoryState[25], TERRITORY_HOSTILE);   // the abyss shows itself

    // One of the four lost again: the abyss stays as it is, known or not.
    MapTest::SettleNewGame();
    for (int t : {4, 12, 15}) gTerritoryState[t] = TERRITORY_OWN;
    gTerritoryState[29] = TERRITORY_ALLY;
    ApplyRules();
    EXPECT_EQ(gStoryFlags[STORY_ABYSS_GATE], 0);
    // With one of the four only allied, the gate does not open and territory 25 stays unknown.
    EXPECT_EQ(gTerritoryState[25], TERRITORY_UNKNOWN);
}

TEST_F(MapRulesTest, WitchRumourArmsTerritory18WhateverItWas) {
    gNationalPower = gIndustry = 1000;
    gPeople = 999;
    // Power and industry at 1000 but people at 999 is not enough.
    ApplyRules();
    EXPECT_EQ(gStoryFlags[STORY_WITCH_RUMOUR], 0);

    gPeople = 1000;
    gTerritoryState[18] = TERRITORY_OWN;
    ApplyRules();
    EXPECT_EQ(gSceneId, SCENE_WITCH_RUMOUR);
    EXPECT_EQ(gStoryFlags[STORY_WITCH_RUMOUR], 1);
    // Territory 18 becomes hostile and is held by a witch even though the player owned it.
    EXPECT_EQ(gTerritoryState[18], TERRITORY_HOSTILE);
    EXPECT_EQ(gTerritoryUnitType[18], UNIT_WITCH);
}

TEST_F(MapRulesTest, DragonRaidRetakesTheMountainOnlyWithTheDragonAllied) {
    gTerritoryState[2] = TERRITORY_ALLY;
    gTerritoryState[4] = TERRITORY_OWN;
    // Territory 2 allied and territory 4 owned are not enough without STORY_DRAGON_ALLIED.
    ApplyRules();
    EXPECT_EQ(gStoryFlags[STORY_DRAGON_RAID], 0);
    EXPECT_EQ(gTerritoryState[2], TERRITORY_ALLY);

    gStoryFlags[STORY_DRAGON_ALLIED] = 1;
    ApplyRules();
    EXPECT_EQ(gSceneId, SCENE_DRAGON_RAID);
    EXPECT_EQ(gStoryFlags[STORY_DRAGON_RAID], 1);
    EXPECT_EQ(gTerritoryState[2], TERRITORY_HOSTILE);
}

TEST_F(MapRulesTest, GoblinsReturnOnTheirTurn) {
    gTerritoryState[7] = TERRITORY_OWN;
    // The flag holds the turn the goblins come back on.
    gStoryFlags[STORY_GOBLIN_RETURN_TURN] = 6;
    gTurn = 5;
    ApplyRules();
    // Turn 5 is before turn 6, so nothing changes yet.
    EXPECT_EQ(gTerritoryState[7], TERRITORY_OWN);
    EXPECT_EQ(gSceneId, -1);

    gTurn = 6;
    ApplyRules();
    EXPECT_EQ(gSceneId, SCENE_GOBLIN_RETURN);
    EXPECT_EQ(gTerritoryState[7], TERRITORY_HOSTILE);
    // Firing clears the turn, so the goblins return only once.
    EXPECT_EQ(gStoryFlags[STORY_GOBLIN_RETURN_TURN], 0);
}

TEST_F(MapRulesTest, FinaleUnlocksTheExtrasOffersTheSaveAndEnds) {
    gTerritoryState[25] = TERRITORY_OWN;
    // Turn 24 is still play, so only the finale can end this game.
    gTurn = 24;
    auto result = ApplyRules();
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(gSceneId, SCENE_ABYSS_KING_FINALE);
    EXPECT_EQ(gExtrasUnlocked, 1);
    // The finale sets the turn to 200; the time-over endings set 100.
    EXPECT_EQ(gTurn, 200);
    EXPECT_TRUE(ShowedSaveScreen());
    // The extras flag is written to disk as well as held in gExtrasUnlocked.
    EXPECT_EQ(SystemSaveOnDisk(), 1);
}

TEST_F(MapRulesTest, FinaleComesBeforeTheTimeOverEnding) {
    gTerritoryState[25] = TERRITORY_OWN;
    gTurn = 25;
    auto result = ApplyRules();
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(gSceneId, SCENE_ABYSS_KING_FINALE);
    EXPECT_EQ(gTurn, 200);
}

TEST_F(MapRulesTest, OmakeModeResetsTheWorldEveryFrameAndSurvivesTheFinale) {
    gStoryFlags[STORY_OMAKE_MODE] = 1;
    gTerritoryState[25] = TERRITORY_OWN;
    gTerritoryState[5] = TERRITORY_ALLY;
    gTurn = 3;
    // In Omake mode the finale plays and the extras unlock, yet the run returns instead of ending
    // the game.
    auto result = ApplyRules();
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(gSceneId, SCENE_ABYSS_KING_FINALE);
    EXPECT_EQ(gExtrasUnlocked, 1);
    EXPECT_EQ(SystemSaveOnDisk(), 1);
    EXPECT_FALSE(ShowedSaveScreen());
    EXPECT_EQ(gTurn, 0);
    EXPECT_EQ(gTerritoryState[0], TERRITORY_OWN);
    // The world is reset to turn 0, with territory 0 owned and every other territory hostile.
    for (int t = 1; t < TERRITORY_COUNT; t++) EXPECT_EQ(gTerritoryState[t], TERRITORY_HOSTILE) << t;
}

TEST_F(MapRulesTest, TimeOverEndingFollowsPeopleAndPower) {
    struct Case { int people, power, scene; };
    const Case cases[] = {
        {0, 1000, SCENE_REVOLT_ENDING},       {-40, 0, SCENE_REVOLT_ENDING},
        {500, 249, SCENE_INVASION_ENDING},    {500, 250, SCENE_SURRENDER_ENDING},
        {500, 499, SCENE_SURRENDER_ENDING},   {500, 500, SCENE_WAR_GOES_ON_ENDING},
        {1000, 749, SCENE_WAR_GOES_ON_ENDING}, {999, 1000, SCENE_GREAT_POWER_ENDING},
        {1000, 750, SCENE_GREAT_POWER_ENDING}, {1000, 1000, SCENE_LEGEND_ENDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.people << " " << c.power);
        MapTest::SettleNewGame();
        gPeople = c.people;
        gNationalPower = c.power;
        gTurn = 25;
        gSceneId = -1;
        auto result = ApplyRules();
        EXPECT_TRUE(result.gameEnded);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(gSceneId, c.scene);
        // Every time-over ending sets the turn to 100.
        EXPECT_EQ(gTurn, 100);
        EXPECT_TRUE(ShowedSaveScreen());
    }
    // Turn 24 is still play.
    MapTest::SettleNewGame();
    gTurn = 24;
    EXPECT_TRUE(ApplyRules().returned);
}

TEST_F(MapRulesTest, RevealShowsOnlyUnknownNeighbours) {
    gTerritoryState[5] = TERRITORY_OWN;
    gTerritoryState[4] = TERRITORY_NEUTRAL;   // known before: stays as it is
    ApplyRules();
    // Owning territory 5 reveals its unknown neighbours 3, 6 and 8 as neutral and 10 as hostile.
    for (int t : {3, 6, 8}) EXPECT_EQ(gTerritoryState[t], TERRITORY_NEUTRAL) << t;
    EXPECT_EQ(gTerritoryState[10], TERRITORY_HOSTILE);
    EXPECT_EQ(gTerritoryState[4], TERRITORY_NEUTRAL);
    // Territory 1 is not a neighbour of 5 and stays unknown.
    EXPECT_EQ(gTerritoryState[1], TERRITORY_UNKNOWN);
}

TEST_F(MapRulesTest, FortressShowsFromTheSouthOnlyWhileTerritory10IsOwn) {
    struct Case { int from, fromState, state10, expected12; };
    const Case cases[] = {
        {11, TERRITORY_OWN, TERRITORY_HOSTILE, TERRITORY_UNKNOWN},
        {11, TERRITORY_OWN, TERRITORY_OWN, TERRITORY_HOSTILE},
        {13, TERRITORY_ALLY, TERRITORY_NEUTRAL, TERRITORY_UNKNOWN},
        {13, TERRITORY_ALLY, TERRITORY_OWN, TERRITORY_HOSTILE},
        // Territory 10 allied shows its own neighbours, the fortress among them.
        {11, TERRITORY_OWN, TERRITORY_ALLY, TERRITORY_HOSTILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.state10);
        MapTest::SettleNewGame();
        gTerritoryState[c.from] = c.fromState;
        gTerritoryState[10] = c.state10;
        ApplyRules();
        EXPECT_EQ(gTerritoryState[12], c.expected12);
    }
}

TEST_F(MapRulesTest, EveryTerritoryIsRevealedInItsOwnFixedState) {
    // Each territory surrounded by allies shows up in the state it always shows up in.
    const int hostile[] = {1, 2, 4, 7, 10, 12, 15, 18, 27, 29};
    for (int target = 1; target < TERRITORY_COUNT; target++) {
        if (target == 25) continue;   // the abyss has its own rule
        SCOPED_TRACE(target);
        MapTest::SettleNewGame();
        // Every one-shot flag set to 1 counts each story trigger as fired, so no scene changes a
        // territory's state.
        for (int flag = 0; flag < STORY_FLAG_COUNT; flag++) gStoryFlags[flag] = 1;
        // A goblin return turn of 0 and Omake and extra modes off keep those rules from resetting
        // or retaking territories.
        gStoryFlags[STORY_GOBLIN_RETURN_TURN] = 0;
        gStoryFlags[STORY_OMAKE_MODE] = 0;
        gStoryFlags[STORY_EXTRA_MODE] = 0;
        // Every other territory allied, so the target is a neighbour of allied land, whatever its
        // position.
        for (int t = 1; t < TERRITORY_COUNT; t++) gTerritoryState[t] = TERRITORY_ALLY;
        gTerritoryState[target] = TERRITORY_UNKNOWN;
        ApplyRules();
        bool isHostile = std::find(std::begin(hostile), std::end(hostile), target) != std::end(hostile);
        EXPECT_EQ(gTerritoryState[target], isHostile ? TERRITORY_HOSTILE : TERRITORY_NEUTRAL);
    }
}

}  // namespace
}  // namespace maptest
