// Army orders and charges: the settings each part of the army gets, the common frame around them
// (order code, research, timers, shout, glow) and the charge's leap and impact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "tests/tactics/tactic_fixture.h"

namespace {

using tactictest::kCommander;
using tactictest::TacticTest;

// One row of the settings table: the tactic id played, the acting side and the slot checked, then
// the expected gTroopOrderState, gTroopMoraleRate, gTroopVelX and gTroopFacing for that slot after
// the tactic.
struct SettingCase {
    int id, side, slot;
    int state, rate, velocity, facing;
};

// Each row is checked separately. Sides mirror each other: tactic 6 gives side 0 slot 0 velocity
// -150 at state 3, and tactic 7 gives side 1 slot 10 velocity +150 at the same state.
TEST_F(TacticTest, EachPartOfTheArmyGetsItsSetting) {
    // Slots 0 front/upper, 1 front/lower, 10 back/upper; the commander (back row) and an empty
    // slot are written like any other. Speed 3 everywhere.
    const SettingCase cases[] = {
        {1, 0, 0, 2, -5, -150, 1},
        {2, 1, 0, 0, 12, -90, 1},          // turned away from the player
        {3, 0, 50, 40, -1, 0, 1},
        {5, 0, kCommander, 100, 0, 135, 0},
        {6, 0, 0, 3, -5, -150, 1},
        {6, 0, 10, 40, -1, 0, 1},
        {7, 1, 10, 3, -5, 150, 0},
        {7, 1, 0, 40, -1, 0, 0},
        {8, 0, 0, 3, -5, -225, 1},
        {8, 0, 10, 0, 12, 0, 1},
        {9, 0, 1, 4, -5, -75, 1},
        {10, 0, 0, 4, 4, 30, 1},           // backs off facing the enemy
        {11, 1, 0, 4, -5, 150, 0},
        {11, 1, 1, 50, -2, 0, 0},
        {12, 0, 1, 4, -5, -150, 1},
        {12, 0, 10, 50, -2, 0, 1},
        {17, 0, 0, 50, -1, 0, 1},
        {17, 0, 10, 0, 12, 0, 1},
        {18, 1, 3, 60, -3, 0, 0},
        {19, 0, 0, 50, 5, 30, 1},
        {20, 0, 10, 0, 12, 135, 0},
        {29, 0, 0, 90, -3, 0, 1},
        {29, 0, kCommander, 0, 12, 0, 1},
        {55, 1, 50, 100, 0, -300, 1},
        {56, 0, 0, 4, -6, -150, 1},
        {57, 1, 5, 0, 12, 0, 0},
    };
    // SetUp runs again for each case, so one tactic's writes cannot leak into the next row's
    // expectations.
    for (const SettingCase& c : cases) {
        SetUp();
        // Every slot of the acting side starts as charging, so the zero expected below shows the
        // tactic cleared the flag rather than the fixture leaving it clear.
        for (int i = 0; i < MAX_TROOPS; i++) gTroopCharging[c.side][i] = 1;
        PlayTactic(c.id, c.side);
        SCOPED_TRACE("tactic " + std::to_string(c.id) + " slot " + std::to_string(c.slot));
        EXPECT_EQ(gTroopOrderState[c.side][c.slot], c.state);
        EXPECT_EQ(gTroopMoraleRate[c.side][c.slot], c.rate);
        EXPECT_EQ(gTroopVelX[c.side][c.slot], c.velocity);
        EXPECT_EQ(gTroopFacing[c.side][c.slot], c.facing);
        EXPECT_EQ(gTroopCharging[c.side][c.slot], 0);
        // Every row expects morale 10000, whatever state and rate the tactic chose.
        EXPECT_EQ(gTroopMorale[c.side][c.slot], 10000);
    }
}

// Only the acting side changes. The enemy gets code 6, age 0 and zeroed rally, row-swap and reform
// timers. The player keeps the fixture's order 1 and age 7 and the 100, 2 and 200 set here.
TEST_F(TacticTest, AnOrderStoresItsCodeMarksItsResearchAndCancelsProcedures) {
    for (int s = 0; s < 2; s++) {
        gRallyTimer[s] = 100;
        gRowSwapPhase[s] = 2;
        gReformTimer[s] = 200;
    }
    PlayTactic(6, SIDE_ENEMY);
    EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], 6);
    EXPECT_EQ(gOrderAge[SIDE_ENEMY], 0);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 1);
    EXPECT_EQ(gOrderAge[SIDE_PLAYER], 7);
    EXPECT_EQ(gRallyTimer[SIDE_ENEMY] + gRowSwapPhase[SIDE_ENEMY] + gReformTimer[SIDE_ENEMY], 0);
    EXPECT_EQ(gRallyTimer[SIDE_PLAYER], 100);
    EXPECT_EQ(gRowSwapPhase[SIDE_PLAYER], 2);
    EXPECT_EQ(gReformTimer[SIDE_PLAYER], 200);

    // FindResearchEntry takes gShownId and leaves the entry index in gValue. The test then
    // requires that exactly one research flag is set, and that it is the flag for this entry.
    gShownId = 6;
    FindResearchEntry();
    ASSERT_GE(gValue, 0);
    int available = 0;
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++) available += gResearchAvailable[entry];
    EXPECT_EQ(available, 1);
    EXPECT_EQ(gResearchAvailable[gValue], 1);
    // The tactic trace records just the one tactic that ran.
    EXPECT_EQ(gTacticTraceCount, 1);
    EXPECT_EQ(gTacticTrace[0], 6);
}

// Frame counts separate the shout alone (50) from a shout followed by the glow (100). A witch
// commander changes the shout of tactics 2 and 57, but tactic 6 still shouts its own name.
TEST_F(TacticTest, TheShoutIsTheNameOrTheWitchsOwnWordsAndOnlySomeOrdersGlow) {
    struct Case {
        int id;
        bool witch;
        const char* shout;
        int frames;   // 50 for the shout, 50 more with the glow
    };
    const Case cases[] = {
        {6, false, "前列前進", 100},  {2, false, "全軍後退", 50},  {5, false, "全軍退却", 50},
        {20, false, "速攻後退", 50},  {55, false, "速攻退却", 50}, {18, false, "全軍防御・強", 100},
        {57, true, "うとうと", 100},  {2, true, "ほえ～", 50},     {6, true, "前列前進", 100},
    };
    for (const Case& c : cases) {
        SetUp();
        testmode::SetFrameHistory(0);
        gTroopType[SIDE_ENEMY][kCommander] = c.witch ? UNIT_WITCH : UNIT_KING;
        EXPECT_EQ(PlayTactic(c.id, SIDE_ENEMY), c.frames) << c.id;
        auto texts = TextsSeen();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.shout), texts.end()) << c.id;
        // gMessage holds the shout in Shift-JIS, so the expected UTF-8 text is converted before
        // comparing.
        EXPECT_EQ(gMessage, testmode::ToSjis(c.shout)) << c.id;
    }
}

// One random draw is queued per slot, giving results 0, 1, 0, 1 and so on.
TEST_F(TacticTest, TheAllOutChargeLeapsAndShakesEveryEnemySlot) {
    std::vector<int> draws;
    for (int i = 0; i < MAX_TROOPS; i++) draws.push_back(i % 2);
    testmode::QueueRandom(draws);
    testmode::ClearRandomLog();
    testmode::ClearSounds();

    EXPECT_EQ(PlayTactic(4), 280);

    // The charge makes one random call per enemy slot, each with argument 1. The queued result
    // then sets the disorder: slot 0 draws 0 and gets 300, and slot 1 draws 1 and keeps 7.
    EXPECT_EQ(testmode::RandomArgs(), std::vector<int>(MAX_TROOPS, 1));
    // Both sounds play once each, the charge sound before the shock.
    EXPECT_EQ(SoundsPlayed(), (std::vector<int>{SOUND_CHARGE, SOUND_SHOCK}));
    for (int i = 0; i < MAX_TROOPS; i++) {
        SCOPED_TRACE(i);
        // Morale is clamped by the battle step, not here.
        EXPECT_EQ(gTroopMorale[0][i], 16000);
        EXPECT_EQ(gTroopFatigue[0][i], 25000);
        EXPECT_EQ(gTroopDisorder[0][i], 3);
        EXPECT_EQ(gTroopCharging[0][i], 1);
        EXPECT_EQ(gTroopOrderState[0][i], 3);
        EXPECT_EQ(gTroopJump[0][i], 0);   // three whole leaps, back on the ground
        EXPECT_EQ(gTroopMorale[1][i], 6000);
        EXPECT_EQ(gTroopDisorder[1][i], i % 2 == 0 ? 300 : 7);
        EXPECT_EQ(gTroopBalloon[0][i] + gTroopBalloon[1][i], 0);   // the glow cleared them
    }
}

// A part charge draws with argument 2 rather than the all-out charge's 1. Chargers reach 15000
// morale instead of 16000, and enemy morale falls to 7500 instead of 6000.
TEST_F(TacticTest, APartChargeHitsTheWholeEnemyEvenWhenNobodyCharges) {
    struct Case {
        int id;
        int charger;   // a slot that charges, or -1
        int stays;     // a slot that does not
        bool singleRow;
    };
    const Case cases[] = {
        {13, 0, 10, false}, {14, 10, 0, false}, {15, 0, 1, false}, {16, 1, 0, false}, {14, -1, 10, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // With every player troop in row 0, tactic 14 has no charger (slot 10 charges in the
        // two-row case), yet the enemy is still hit.
        if (c.singleRow)
            for (int i = 0; i < MAX_TROOPS; i++) gTroopRow[SIDE_PLAYER][i] = 0;
        testmode::ClearRandomLog();
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PlayTactic(c.id), 280);
        EXPECT_EQ(testmode::RandomArgs(), std::vector<int>(MAX_TROOPS, 2));
        if (c.charger >= 0) {
            EXPECT_EQ(gTroopMorale[0][c.charger], 15000);
            EXPECT_EQ(gTroopFatigue[0][c.charger], 25000);
            EXPECT_EQ(gTroopCharging[0][c.charger], 1);
        }
        // A slot that stays out keeps its morale and disorder and gets no fatigue.
        EXPECT_EQ(gTroopMorale[0][c.stays], 10000);
        EXPECT_EQ(gTroopFatigue[0][c.stays], 0);
        EXPECT_EQ(gTroopDisorder[0][c.stays], 7);
        EXPECT_EQ(gTroopCharging[0][c.stays], 0);
        for (int i = 0; i < MAX_TROOPS; i++) EXPECT_EQ(gTroopMorale[1][i], 7500) << i;
    }
}

// MarkTacticResearched reads gTacticId and gSide and sets at most one flag. Ids 36 map to entry 15
// for either side; 38, 63 and the out-of-range 0, 68 and -4 set none.
TEST_F(TacticTest, ResearchOpensTheTacticsEntryForEitherSideAndNoneForUnmappedIds) {
    struct Case {
        int id, side, entry;   // entry -1: none
    };
    const Case cases[] = {{36, SIDE_ENEMY, 15}, {36, SIDE_PLAYER, 15}, {38, SIDE_ENEMY, -1},
                          {63, SIDE_ENEMY, -1}, {0, SIDE_PLAYER, -1},  {68, SIDE_PLAYER, -1},
                          {-4, SIDE_PLAYER, -1}};
    for (const Case& c : cases) {
        // No SetUp runs between cases, so the flags are cleared here for each case.
        for (int& entry : gResearchAvailable) entry = 0;
        gShownId = 5;
        gValue = 6;
        gTacticId = c.id;
        gSide = c.side;
        MarkTacticResearched();
        int available = 0;
        for (int entry : gResearchAvailable) available += entry;
        EXPECT_EQ(available, c.entry >= 0 ? 1 : 0) << c.id;
        if (c.entry >= 0) {
            EXPECT_EQ(gResearchAvailable[c.entry], 1) << c.id;
        }
        // gShownId and gValue come back with the values planted before the call.
        EXPECT_EQ(gShownId, 5);
        EXPECT_EQ(gValue, 6);
    }
}

// The player's tactic 1 takes 200 frames in all: its own shout plus the enemy commander's 100
// frames of dying words.
TEST_F(TacticTest, DyingWordsInsideATacticLeaveItsSideMessageAndCountersAsTheyWere) {
    // The enemy's commander has just fallen: the first frame drawn makes it speak, 100 frames
    // nested inside the player's shout.
    gTroopHp[SIDE_ENEMY][kCommander] = 0;
    gFrame = 1234;
    gI = 77;
    gJ = 5;
    gK = 6;
    EXPECT_EQ(PlayTactic(1), 200);
    // The nested speech must hand back the acting side, the player's shout text, the frame counter
    // and the gI, gJ and gK counters exactly as they were.
    EXPECT_EQ(gSide, SIDE_PLAYER);
    EXPECT_EQ(testmode::ToUtf8(gMessage), "全軍前進");
    EXPECT_EQ(gFrame, 1234);
    EXPECT_EQ(gI, 77);
    EXPECT_EQ(gJ, 5);
    EXPECT_EQ(gK, 6);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 1);
    EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], 1);
    EXPECT_EQ(gOrderAge[SIDE_ENEMY], 7);
    // The player's slot 0 still gets its setting, while the enemy's orders and movement stay
    // untouched.
    EXPECT_EQ(gTroopVelX[SIDE_PLAYER][0], -150);
    EXPECT_EQ(gTroopVelX[SIDE_ENEMY][0], 0);
}

}  // namespace
