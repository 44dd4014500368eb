// The enemy commanders' set-up.
#include <string>

#include "tests/support/battle_fixture.h"
#include "platform/testmode.h"

namespace {

using CommanderTest = ArmyTest;

// Fixes gSide to the enemy before each set-up, so every check reads index 1 of the side arrays.
void SetUpCommander(int id) {
    gEnemyCommanderId = id;
    gSide = SIDE_ENEMY;
    SetUpEnemyCommander();
}

// Copies the whole AI tactic-use table so a budget can be compared in one EXPECT_EQ.
std::vector<int> Budget() { return std::vector<int>(gAiTacticUses, gAiTacticUses + AI_BUDGET_CELLS); }

TEST_F(CommanderTest, CommanderTwosTemplate) {
    SetUpCommander(2);
    EXPECT_EQ(testmode::ToUtf8(gArmyName[1]), "神将グレィト");
    EXPECT_EQ(gSideFormation[1], 1);
    EXPECT_EQ(gEnemyAiPattern, 1);
    EXPECT_EQ(gCommanderIndex[1], 59);
    EXPECT_EQ(gCommanderUnitType[1], UNIT_OFFICER);
    EXPECT_EQ(gUnitTypeFront[1], 5);
    EXPECT_EQ(gUnitTypeBack[1], 6);
    EXPECT_EQ(gWarriorMercenaries[1], 7);
    EXPECT_EQ(gNinjaMercenaries[1], 7);
    // Commander two's budget is 0 in every cell but five, with cell 4 holding the single charge
    // every commander starts with.
    std::vector<int> budget(AI_BUDGET_CELLS, 0);
    budget[4] = 1;
    budget[8] = 4;
    budget[19] = 3;
    budget[30] = 1;
    budget[57] = 3;
    EXPECT_EQ(Budget(), budget);
    EXPECT_EQ(gDragonBattle, 0);
}

TEST_F(CommanderTest, EveryCommanderStartsFromAClearedBudgetWithOneCharge) {
    for (int id : {1, 3, 21, 31}) {
        SetUpCommander(34);   // a full budget and no mercenaries...
        gWarriorMercenaries[1] = 5;
        SetUpCommander(id);   // ...is gone before the next commander brings nothing
        std::vector<int> budget(AI_BUDGET_CELLS, 0);
        budget[4] = 1;
        EXPECT_EQ(Budget(), budget) << "commander " << id;
        EXPECT_EQ(gWarriorMercenaries[1], 0);
    }
    // Every commander's extra troops fit the quarter its army allows.
    for (int id = 1; id <= COMMANDER_COUNT; id++) {
        // Commander 35 runs first so each id is set up over the same earlier army. The cap is a
        // quarter of the army index, e.g. 59 / 4 = 14.
        SetUpCommander(35);
        SetUpCommander(id);
        EXPECT_GE(gAiTacticUses[4], 1) << "commander " << id;
        EXPECT_LE(gWarriorMercenaries[1], gCommanderIndex[1] / 4) << "commander " << id;
        EXPECT_LE(gNinjaMercenaries[1], gCommanderIndex[1] / 4) << "commander " << id;
    }
}

TEST_F(CommanderTest, CommanderThirtyKeepsTheArmySizeOfTheEnemyBefore) {
    SetUpCommander(35);
    // After commander 35 the army index is 39, and after 27 it is 99. Commander 30 takes whichever
    // index was there, while still setting its own name.
    SetUpCommander(30);
    EXPECT_EQ(gCommanderIndex[1], 39);
    SetUpCommander(27);
    SetUpCommander(30);
    EXPECT_EQ(gCommanderIndex[1], 99);
    EXPECT_EQ(testmode::ToUtf8(gArmyName[1]), "鉄槌のネイムフ");
}

TEST_F(CommanderTest, TheDragonEmperorStartsTheDragonBattle) {
    SetUpCommander(38);
    EXPECT_EQ(gDragonBattle, 1);
    EXPECT_EQ(gCommanderIndex[1], 9);
    EXPECT_EQ(gCommanderUnitType[1], UNIT_DRAGON);
    EXPECT_EQ(gEnemyAiPattern, 23);
    // Only the result clears the flag; another set-up leaves it.
    SetUpCommander(1);
    EXPECT_EQ(gDragonBattle, 1);
}

TEST_F(CommanderTest, AnUnknownCommanderLeavesTheArmyBeforeWithABareBudget) {
    for (int id : {0, 40, -1, 99}) {
        // Commander 12 is set up first. An unknown id leaves its name, formation, pattern, index
        // and front type, but clears the budget to the single charge and the ninjas to 0.
        SetUpCommander(12);
        SetUpCommander(id);
        EXPECT_EQ(testmode::ToUtf8(gArmyName[1]), "智将ゴリアレフ");
        EXPECT_EQ(gSideFormation[1], 6);
        EXPECT_EQ(gEnemyAiPattern, 6);
        EXPECT_EQ(gCommanderIndex[1], 53);
        EXPECT_EQ(gUnitTypeFront[1], 5);
        std::vector<int> budget(AI_BUDGET_CELLS, 0);
        budget[4] = 1;
        EXPECT_EQ(Budget(), budget);
        EXPECT_EQ(gNinjaMercenaries[1], 0);
    }
}

}  // namespace
