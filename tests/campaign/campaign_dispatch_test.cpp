// The campaign dispatch: plans, chains, penalties, conquest, the dragon's mountain, the turn.
#include <algorithm>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign_fixture.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"

namespace {

// The second value is the survivors a battle reports; a chained battle after it is fought with one
// fewer troop (40 gives 39, 50 gives 49, 21 gives 20).
const BattleOutcome kWin{RESULT_ENEMY_ANNIHILATED, 30};
const BattleOutcome kLoss{RESULT_OWN_ANNIHILATED, 0};
const BattleOutcome kDraw{RESULT_DRAW, 10};

// Collects the commander of each fought battle in the order fought, so a whole line-up compares as
// one vector.
std::vector<int> Commanders(const std::vector<FoughtBattle>& fought) {
    std::vector<int> ids;
    for (const FoughtBattle& battle : fought) ids.push_back(battle.commander);
    return ids;
}

class RunCampaignTest : public CampaignTest {
protected:
    // War on territory `t`, which stands in `state` before the campaign.
    testmode::RunResult WarOn(int t, int state) {
        // RunCampaign takes its target territory from the work cell gK; the other tests that call
        // RunCampaign directly set gK to 2 the same way.
        gTerritoryState[t] = state;
        gK = t;
        return RunWithIdleFrames(RunCampaign);
    }

    // The option the player takes in the scene at the dragon's mountain. Pages advance on any
    // click and the option is clicked where the choice box shows it.
    void ChooseAtDragon(int option) {
        // The choice box shows option 1 at y 195 and the other option at y 245.
        const int y = option == 1 ? 195 : 245;
        // A thousand press-and-release pairs queue more clicks than the scene has pages, so every
        // page advances and the choice is clicked at the same spot.
        for (int i = 0; i < 1000; i++) {
            testmode::AddFrames({testmode::InputFrame{320, y, 1}, testmode::InputFrame{320, y, 0}});
        }
    }

    // Calls testmode::Run directly rather than RunWithIdleFrames, so the clicks queued by
    // ChooseAtDragon drive the dragon's scene.
    testmode::RunResult RunCampaignAsScripted() { return testmode::Run(RunCampaign); }

    // Scans every recorded frame, so a text counts even if it shows for a single frame.
    static bool AnyFrameShows(const std::string& utf8) {
        for (const testmode::Frame& frame : testmode::Frames())
            if (testmode::FindText(frame, utf8)) return true;
        return false;
    }

    // True when some frame shows the curtain's first picture: black from x 320 outward.
    static bool CurtainShown() {
        // Only the curtain's opening box spans x 320 to 680; any other box drawn on the way is not
        // counted.
        for (const testmode::Frame& frame : testmode::Frames())
            for (const testmode::DrawRecord& draw : frame.draws)
                if (draw.kind == testmode::DrawRecord::BOX && draw.x == 320 && draw.x2 == 680)
                    return true;
        return false;
    }
};

struct PlanCase {
    int territory;
    std::vector<int> commanders;   // fought in order when every battle is won
    int battlefield;
    bool penalty;                  // a lost first battle makes the land neutral and costs funds
};

// Territory 2 is left to the dragon tests: its second battle depends on the scene's choice.
const PlanCase kPlans[] = {
    {1, {23}, 0, false},        {3, {21}, 0, true},         {4, {33}, 4, false},
    {5, {4}, 4, true},          {6, {35, 30, 2}, 6, true},  {7, {1}, 6, false},
    {8, {3}, 6, true},          {9, {5}, 6, true},          {10, {11}, 8, false},
    {11, {20, 17}, 5, true},    {12, {25}, 8, false},       {13, {31}, 1, true},
    {14, {13, 22}, 5, true},    {15, {24}, 2, false},       {16, {9}, 6, true},
    {17, {14}, 5, true},        {18, {36}, 6, false},       {19, {10, 18}, 2, true},
    {20, {19, 12}, 2, true},    {21, {7}, 6, true},         {22, {6}, 1, true},
    {23, {8, 29}, 2, true},     {24, {15}, 5, true},        {25, {34}, 10, false},
    {26, {26, 27}, 3, true},    {27, {39}, 4, false},       {28, {16}, 6, true},
    {29, {32}, 4, false},
};

// Each plan runs three times from a fresh Reset: once winning every battle, then with a first
// battle lost and with one drawn.
TEST_F(RunCampaignTest, EveryPlanFightsItsLineUpAndAppliesItsOutcome) {
    for (const PlanCase& plan : kPlans) {
        SCOPED_TRACE("territory " + std::to_string(plan.territory));

        // Every battle won: the whole line-up on one field, then the conquest.
        Reset();
        WarOn(plan.territory, TERRITORY_HOSTILE);
        EXPECT_EQ(Commanders(Fought()), plan.commanders);
        for (const FoughtBattle& battle : Fought()) EXPECT_EQ(battle.battlefield, plan.battlefield);
        EXPECT_EQ(gTerritoryState[plan.territory], TERRITORY_OWN);
        // Winning costs nothing, and the turn moves on to 2 however the campaign ends.
        EXPECT_EQ(gFunds, 1000000);
        EXPECT_EQ(gTurn, 2);

        // The first battle lost or drawn: the campaign stops there.
        for (const BattleOutcome& outcome : {kLoss, kDraw}) {
            Reset();
            ScriptBattles({outcome});
            WarOn(plan.territory, TERRITORY_HOSTILE);
            EXPECT_EQ(Fought().size(), 1u);
            EXPECT_EQ(gTerritoryState[plan.territory],
                      plan.penalty ? TERRITORY_NEUTRAL : TERRITORY_HOSTILE);
            // A draw can make a penalty land neutral but never fines; only a loss takes 100000 of
            // the 1000000 funds.
            const bool fined = plan.penalty && outcome.result != RESULT_DRAW;
            EXPECT_EQ(gFunds, fined ? 900000 : 1000000);
            EXPECT_EQ(gTurn, 2);
        }
    }
}

// With the witch stationed there, territory 18 is defended by commander 37 in place of the plan's
// 36.
TEST_F(RunCampaignTest, WitchArmyDefendsTerritory18OnceSheHasCome) {
    gTerritoryUnitType[18] = UNIT_WITCH;
    WarOn(18, TERRITORY_HOSTILE);
    EXPECT_EQ(Commanders(Fought()), std::vector<int>{37});
}

// A lost second battle still fines and leaves the land neutral, even after a won first battle and
// on a land that started neutral.
TEST_F(RunCampaignTest, ChainCarriesSurvivorsAndStopsAtALoss) {
    ScriptBattles({{RESULT_ENEMY_ANNIHILATED, 40}, kLoss});
    WarOn(6, TERRITORY_NEUTRAL);
    ASSERT_EQ(Commanders(Fought()), (std::vector<int>{35, 30}));
    EXPECT_EQ(Fought()[1].troops, 39);
    EXPECT_EQ(Fought()[1].battlefield, 6);
    EXPECT_EQ(gTerritoryState[6], TERRITORY_NEUTRAL);
    EXPECT_EQ(gFunds, 900000);
    EXPECT_EQ(gTurn, 2);
}

// Each chained battle starts with the previous battle's survivors minus one; the final win
// conquers the land.
TEST_F(RunCampaignTest, ChainCarriesSurvivorsIntoEachLaterBattle) {
    ScriptBattles({{RESULT_ENEMY_RETREATED, 50}, {RESULT_MORE_SURVIVORS, 21}, kWin});
    WarOn(6, TERRITORY_HOSTILE);
    ASSERT_EQ(Fought().size(), 3u);
    EXPECT_EQ(Fought()[1].troops, 49);
    EXPECT_EQ(Fought()[2].troops, 20);
    EXPECT_EQ(gTerritoryState[6], TERRITORY_OWN);
}

TEST_F(RunCampaignTest, DrawInAChainMakesTheLandNeutralWithoutAFine) {
    ScriptBattles({kWin, kDraw});
    WarOn(23, TERRITORY_HOSTILE);
    EXPECT_EQ(Fought().size(), 2u);
    EXPECT_EQ(gTerritoryState[23], TERRITORY_NEUTRAL);
    EXPECT_EQ(gFunds, 1000000);
}

// 50000 minus the 100000 fine clamps at 0 rather than going negative.
TEST_F(RunCampaignTest, FineNeverLeavesFundsBelowZero) {
    gFunds = 50000;
    ScriptBattles({kLoss});
    WarOn(8, TERRITORY_NEUTRAL);
    EXPECT_EQ(gFunds, 0);
}

// The cases fit 39 + power / 50 capped at 79: power 749 gives 39 + 14 = 53, and 2000 and 3000 both
// give 79.
TEST_F(RunCampaignTest, TroopCountFollowsNationalPowerAndLeavesRoomForTheElves) {
    struct Case {
        int power;
        int troops;
    };
    // A saved power far beyond its scale must not overrun the 100-slot troop arrays, even with
    // the elves' 20 and the commander's slot on top.
    const Case cases[] = {{0, 39}, {749, 53}, {1000, 59}, {2000, 79}, {3000, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        Reset();
        gNationalPower = c.power;
        WarOn(1, TERRITORY_HOSTILE);
        ASSERT_EQ(Fought().size(), 1u);
        EXPECT_EQ(Fought()[0].troops, c.troops);
        // 79 troops plus 20 elves is 99, which leaves the last slot of the troop arrays free for
        // the commander.
        EXPECT_LE(Fought()[0].troops + 20, MAX_TROOPS - 1);
    }
}

TEST_F(RunCampaignTest, GuildAndVillageGrantMercenariesForOneCampaign) {
    gStoryFlags[STORY_WARRIOR_GUILD] = 1;
    gStoryFlags[STORY_NINJA_VILLAGE] = 1;
    // Together with the guild's grant, these 3 hired warriors make the 5 expected in each battle.
    gWarriorMercenaries[SIDE_PLAYER] = 3;   // hired before the war
    ScriptBattles({kWin, kWin});
    WarOn(11, TERRITORY_HOSTILE);
    ASSERT_EQ(Fought().size(), 2u);
    for (const FoughtBattle& battle : Fought()) {
        EXPECT_EQ(battle.warriors, 5);
        EXPECT_EQ(battle.ninjas, 2);
    }
    // Both mercenary counters are cleared once the campaign ends, including the warriors hired
    // before it.
    EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 0);
    EXPECT_EQ(gNinjaMercenaries[SIDE_PLAYER], 0);
}

// A win on territory 7 at turn 5 records turn 8 as the goblins' return; a loss leaves the flag at
// 0.
TEST_F(RunCampaignTest, GoblinsComeBackThreeTurnsAfterTheirDefeat) {
    gTurn = 5;
    WarOn(7, TERRITORY_HOSTILE);
    EXPECT_EQ(gStoryFlags[STORY_GOBLIN_RETURN_TURN], 8);
    EXPECT_EQ(gTurn, 6);

    Reset();
    gTurn = 5;
    ScriptBattles({kLoss});
    WarOn(7, TERRITORY_HOSTILE);
    EXPECT_EQ(gStoryFlags[STORY_GOBLIN_RETURN_TURN], 0);
}

TEST_F(RunCampaignTest, FadesTheMapThenOpensTheCurtainToTheMapMusic) {
    WarOn(1, TERRITORY_HOSTILE);
    // The map sinks to near black over 64 frames before the battle.
    const std::vector<testmode::Frame>& frames = testmode::Frames();
    ASSERT_GE(frames.size(), 64u);
    // The map's brightness falls by 4 a frame from 255, so frame 1 is 251 and frame 63 is 255 -
    // 252 = 3.
    const int fadeBrightness[][2] = {{0, 255}, {1, 251}, {63, 3}};
    for (const auto& [frame, brightness] : fadeBrightness) {
        SCOPED_TRACE(frame);
        // Finds the draw of the map image in that frame; the test fails at once if the map was not
        // drawn.
        const auto map = std::find_if(frames[frame].draws.begin(), frames[frame].draws.end(),
                                      [](const testmode::DrawRecord& draw) { return draw.handle == gMapImage; });
        ASSERT_NE(map, frames[frame].draws.end());
        EXPECT_EQ(map->brightR, brightness);
    }
    EXPECT_TRUE(CurtainShown());
    ASSERT_FALSE(testmode::Sounds().empty());
    const testmode::SoundEvent& last = testmode::Sounds().back();
    EXPECT_EQ(last.kind, testmode::SoundEvent::MUSIC);
    // The last sound queued is the map music, so the curtain opens back onto the map's tune.
    EXPECT_EQ(last.path, "File/music/naisei.mp3");
}

// After losing to the guard, commander 28 on field 7, the scene still runs and option 1 is
// clicked, yet no dragon battle follows; the land stays hostile with no fine.
TEST_F(RunCampaignTest, DragonGuardLostStillOffersTheSceneButNoDragon) {
    ScriptBattles({kLoss});
    ChooseAtDragon(1);
    gTerritoryState[2] = TERRITORY_HOSTILE;
    gK = 2;
    RunCampaignAsScripted();
    EXPECT_EQ(Commanders(Fought()), std::vector<int>{28});
    EXPECT_EQ(Fought()[0].battlefield, 7);
    EXPECT_EQ(gTerritoryState[2], TERRITORY_HOSTILE);
    EXPECT_EQ(gFunds, 1000000);
    EXPECT_EQ(gTurn, 2);
}

TEST_F(RunCampaignTest, DragonMountainSceneFollowsTheOldFoeAndThePact) {
    enum Scene { LAIR, ALLIANCE, PLEA };
    // Only three combinations of territory 4's state and the pact flag are checked; other
    // combinations are not covered.
    struct Case {
        int territory4;
        int allied;
        Scene scene;
    };
    // The guard's result does not matter: the scene comes after a loss too.
    const Case cases[] = {
        {TERRITORY_HOSTILE, 1, ALLIANCE},
        {TERRITORY_NEUTRAL, 1, PLEA},
        {TERRITORY_OWN, 0, LAIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Reset();
        testmode::SetFrameHistory(0);
        gTerritoryState[4] = c.territory4;
        gStoryFlags[STORY_DRAGON_ALLIED] = c.allied;
        ScriptBattles({kLoss});
        ChooseAtDragon(1);
        gTerritoryState[2] = TERRITORY_HOSTILE;
        gK = 2;
        RunCampaignAsScripted();
        // The alliance scene opens as the lair does and offers help in place of leaving.
        EXPECT_EQ(AnyFrameShows("ここは我の縄張りだ。"), c.scene != PLEA);
        EXPECT_EQ(AnyFrameShows("協力を頼む"), c.scene == ALLIANCE);
        EXPECT_EQ(AnyFrameShows("久しいな、王よ。何用だ？"), c.scene == PLEA);
    }
}

// The guard won with 25 survivors lets the dragon, commander 38, be fought on field 7 with 24
// troops; winning conquers the land and sets gEquipment[2].
TEST_F(RunCampaignTest, DragonFoughtOnTheChallengeAndConqueredWhenSlain) {
    struct Case {
        int allied;
        const char* dragonsLastWords;
    };
    const Case cases[] = {{0, "信じられぬ、人間ごときに…"}, {1, "敗れるもまた我が運命か…"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allied);
        Reset();
        testmode::SetFrameHistory(0);
        gStoryFlags[STORY_DRAGON_ALLIED] = c.allied;
        ScriptBattles({{RESULT_ENEMY_ANNIHILATED, 25}, kWin});
        ChooseAtDragon(1);
        gTerritoryState[2] = TERRITORY_HOSTILE;
        gK = 2;
        RunCampaignAsScripted();
        ASSERT_EQ(Commanders(Fought()), (std::vector<int>{28, 38}));
        EXPECT_EQ(Fought()[1].troops, 24);
        EXPECT_EQ(Fought()[1].battlefield, 7);
        EXPECT_EQ(gTerritoryState[2], TERRITORY_OWN);
        EXPECT_TRUE(CurtainShown());
        // Whether the dragon was allied decides which last words it speaks.
        EXPECT_TRUE(AnyFrameShows(c.dragonsLastWords));
        EXPECT_EQ(gEquipment[2], 1);
    }
}

TEST_F(RunCampaignTest, WalkingAwayFromTheDragonSkipsTheCurtain) {
    ScriptBattles({kWin});
    // Option 2 walks away: only the guard battle is fought, no curtain is drawn and the land stays
    // hostile.
    ChooseAtDragon(2);
    gTerritoryState[2] = TERRITORY_HOSTILE;
    gK = 2;
    RunCampaignAsScripted();
    EXPECT_EQ(Commanders(Fought()), std::vector<int>{28});
    EXPECT_EQ(gTerritoryState[2], TERRITORY_HOSTILE);
    EXPECT_FALSE(CurtainShown());
    EXPECT_EQ(gTurn, 2);
}

TEST_F(RunCampaignTest, LosingToTheDragonCostsNothingButTheGame) {
    ScriptBattles({kWin, kLoss});
    ChooseAtDragon(1);
    gTerritoryState[2] = TERRITORY_HOSTILE;
    gK = 2;
    const testmode::RunResult run = RunCampaignAsScripted();
    EXPECT_EQ(Commanders(Fought()), (std::vector<int>{28, 38}));
    EXPECT_EQ(gTerritoryState[2], TERRITORY_HOSTILE);
    EXPECT_EQ(gFunds, 1000000);
    // Losing to the dragon ends the game with exit code 1 rather than returning to the map, and
    // takes no funds.
    EXPECT_TRUE(run.gameEnded);
    EXPECT_EQ(run.exitCode, 1);
}

// InitNewGame starts from 500 people and 1000000 funds, so each row gives only the gains;
// ConquerTerritory reads its target from gCampaignTarget.
TEST(ConquerTerritoryTest, GainsDependOnRelationAndGrade) {
    struct Case {
        int state;
        int territoryPower;
        int power;
        int powerAfter;
        int peopleGain;
        int fundsGain;
    };
    // Conquering a neutral land adds 50000 funds, a hostile one adds none; the people gained and
    // the new power depend on both powers, as in the rows.
    const Case cases[] = {
        {TERRITORY_NEUTRAL, 500, 0, 90, 100, 50000},
        {TERRITORY_NEUTRAL, 100, 600, 630, 50, 50000},
        {TERRITORY_NEUTRAL, 1000, 999, 1000, 100, 50000},   // same grade, capped
        {TERRITORY_HOSTILE, 100, 600, 620, 100, 0},
        {TERRITORY_HOSTILE, 500, 500, 560, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        InitNewGame();
        gCampaignTarget = 9;
        gTerritoryState[9] = c.state;
        gTerritoryPower[9] = c.territoryPower;
        gNationalPower = c.power;
        ConquerTerritory();
        EXPECT_EQ(gNationalPower, c.powerAfter);
        EXPECT_EQ(gPeople, 500 + c.peopleGain);
        EXPECT_EQ(gFunds, 1000000 + c.fundsGain);
        EXPECT_EQ(gTerritoryState[9], TERRITORY_OWN);
    }
}

// Both gains stop at NATIONAL_VALUE_LIMIT: funds 10000 below the limit plus 50000, and people 20
// below it, both end exactly at the limit.
TEST(ConquerTerritoryTest, GainsStopWhereASlotCanStillHoldThem) {
    InitNewGame();
    gCampaignTarget = 9;
    gTerritoryState[9] = TERRITORY_NEUTRAL;
    gFunds = NATIONAL_VALUE_LIMIT - 10000;
    gPeople = NATIONAL_VALUE_LIMIT - 20;
    ConquerTerritory();
    EXPECT_EQ(gFunds, NATIONAL_VALUE_LIMIT);
    EXPECT_EQ(gPeople, NATIONAL_VALUE_LIMIT);
}

}  // namespace
