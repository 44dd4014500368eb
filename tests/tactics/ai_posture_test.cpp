// The posture table's ten rows and the two executors with their budget.
#include <map>

#include "tests/tactics/tactic_fixture.h"

namespace {

// Shared fixture from tactic_fixture.h; each test leans on its set-up to give a quiet field before
// setting the globals it checks.
class AiPostureTest : public tactictest::AiTest {};

// HOLD expects an empty trace, ATTACK a trace of {1} and DEFEND a trace of {2}, matching the two
// choices each case loads.
enum Outcome { HOLD, ATTACK, DEFEND };

TEST_F(AiPostureTest, TheFirstMatchingRowDecides) {
    struct Case {
        int p, e, order;   // postures and the AI's last order (10, 19: falling back in order)
        // m, mp and mall go to gLeadMorale[1], gLeadMorale[0] and gArmyMorale[1]; tip goes to
        // gFrontTipX[1]; da and dp go to gDamageEstimate[0] and gDamageEstimate[1]. Paired cases
        // step a single value across a boundary, as 9000 and 9001 do for m in row 1.
        int m, mp, mall, tip, da, dp;
        Outcome expected;
    };
    const Case cases[] = {
        // Row 1: both idle.
        {0, 0, 1, 9001, 5000, 5000, 60000, 0, 0, ATTACK},
        {0, 0, 1, 9000, 5000, 5000, 60000, 0, 0, HOLD},
        {0, 0, 1, 9000, 5000, 5000, 59999, 0, 0, ATTACK},
        {0, 2, 19, 9000, 5000, 5000, 100000, 0, 0, HOLD},   // falling back: row 1, not row 3
        // Rows 2 and 3.
        {0, 1, 1, 1999, 5000, 5000, 180001, 0, 0, DEFEND},
        {0, 1, 1, 1999, 5000, 5000, 180000, 0, 0, HOLD},
        {0, 2, 1, 1999, 5000, 5000, 180001, 0, 0, DEFEND},
        {0, 2, 1, 2000, 5000, 5000, 180001, 0, 0, ATTACK},
        // Row 4, then row 5 for an AI falling back in order.
        {1, 0, 10, 7501, 5000, 5000, 200000, 0, 0, ATTACK},
        {1, 0, 1, 7500, 5000, 5000, 119999, 0, 0, ATTACK},
        {1, 0, 1, 7500, 5000, 5000, 120000, 0, 0, HOLD},
        {1, 2, 10, 8000, 5000, 5000, 200000, 0, 0, HOLD},
        {1, 1, 19, 9001, 5000, 5000, 200000, 0, 0, ATTACK},
        // Row 6.
        {1, 2, 1, 5001, 5000, 5000, 200000, 0, 0, ATTACK},
        {1, 2, 1, 1999, 5000, 5000, 180001, 0, 0, DEFEND},
        {1, 2, 1, 1999, 5000, 5000, 180000, 0, 0, ATTACK},
        {1, 2, 1, 2000, 5000, 5000, 180000, 0, 0, HOLD},
        // Row 7.
        {1, 1, 1, 5000, 5000, 5000, 180000, 35, 41, DEFEND},
        {1, 1, 1, 5000, 5000, 5000, 180000, 35, 40, HOLD},
        {1, 1, 1, 5000, 5000, 5001, 180000, 35, 41, HOLD},
        {1, 1, 1, 5000, 5000, 5000, 179999, 35, 41, HOLD},
        // Rows 8 to 10.
        {2, 0, 1, 9001, 5000, 5000, 200000, 0, 0, ATTACK},
        {2, 2, 19, 5001, 5000, 5000, 180000, 0, 0, HOLD},   // falling back: row 8, not row 9
        {2, 1, 10, 5000, 5000, 7500, 180000, 9, 0, HOLD},   // nor row 10
        {2, 2, 1, 5000, 5000, 5000, 179999, 0, 0, ATTACK},
        {2, 2, 1, 5000, 5000, 5000, 180000, 0, 0, DEFEND},
        {2, 1, 1, 5000, 5000, 7500, 180000, 9, 0, DEFEND},
        {2, 1, 1, 5000, 5000, 7500, 180000, 10, 0, HOLD},
        {2, 1, 1, 5001, 5000, 7500, 180000, 9, 0, HOLD},
    };
    // Each case writes every global ChooseAiPosture is given here, so no case depends on the one
    // before it.
    for (const Case& c : cases) {
        gPosture[0] = c.p;
        gPosture[1] = c.e;
        gCurrentOrder[1] = c.order;
        gLeadMorale[1] = c.m;
        gLeadMorale[0] = c.mp;
        gArmyMorale[1] = c.mall;
        gFrontTipX[1] = c.tip;
        gDamageEstimate[0] = c.da;
        gDamageEstimate[1] = c.dp;
        // Attack is loaded with id 1 and defence with id 2, so the trace alone shows which
        // executor ran, if any.
        gAiAttackChoice = 1;
        gAiDefenceChoice = 2;
        // Clearing the trace count keeps the last case's tactics out of this case's Trace().
        gTacticTraceCount = 0;
        // Starting on the player's side lets the check below show that the routine leaves gSide on
        // the enemy.
        gSide = SIDE_PLAYER;
        ASSERT_TRUE(testmode::Run(ChooseAiPosture).returned);
        std::vector<int> expected;
        if (c.expected == ATTACK) expected = {1};
        if (c.expected == DEFEND) expected = {2};
        EXPECT_EQ(Trace(), expected) << "P" << c.p << " E" << c.e << " order " << c.order << " M "
                                     << c.m << " Mall " << c.mall << " T " << c.tip << " Da " << c.da
                                     << " Dp " << c.dp;
        EXPECT_EQ(gSide, SIDE_ENEMY);
    }
}

// For each executor and each id, the trace must hold the id only when the table lists it. Only the
// mapped cell may drop from 1 to 0. For example, attack id 66 must leave cell 58 at 0 and every
// other cell at 1, while id 3 must run nothing and spend nothing.
TEST_F(AiPostureTest, ExecutorsRunTheirListedIdsAndSpendOnlyTheirCells) {
    // id -> the cell spent (-1: none). Spells 64 and 66 pay with the cells of 41 and 58.
    const std::map<int, int> attack = {{1, -1}, {6, -1}, {7, -1}, {8, 8},   {9, 9},
                                       {11, 11}, {12, 12}, {56, 56}, {66, 58}};
    const std::map<int, int> defence = {{2, -1},  {10, 10}, {19, 19}, {20, 20}, {21, 21},
                                        {24, 24}, {27, 27}, {31, 31}, {36, 36}, {39, 39},
                                        {41, 41}, {49, 49}, {57, 57}, {64, 41}};
    for (int side = 0; side < 2; side++) {
        const std::map<int, int>& table = side == 0 ? attack : defence;
        // The range runs from -1 to 70, so it covers ids missing from both tables as well as the
        // listed ones.
        for (int id = -1; id <= 70; id++) {
            // Every cell is refilled to 1, so a spend shows as 0 and a spend from the wrong cell
            // is caught.
            for (int k = 0; k < AI_BUDGET_CELLS; k++) gAiTacticUses[k] = 1;
            gAiAttackChoice = gAiDefenceChoice = id;
            gTacticTraceCount = 0;
            ASSERT_TRUE(testmode::Run(side == 0 ? RunAiAttackChoice : RunAiDefenceChoice).returned);
            auto row = table.find(id);
            std::vector<int> expected;
            if (row != table.end()) expected = {id};
            EXPECT_EQ(Trace(), expected) << side << " " << id;
            for (int k = 0; k < AI_BUDGET_CELLS; k++) {
                // spent is 1 only for the cell the table maps this id to; ids mapped to -1 match
                // no cell.
                int spent = row != table.end() && row->second == k ? 1 : 0;
                EXPECT_EQ(gAiTacticUses[k], 1 - spent) << side << " " << id << " cell " << k;
            }
        }
    }
}

TEST_F(AiPostureTest, AnExecutorDoesNotTestTheCellItSpends) {
    // With cell 58 already empty, id 66 still runs and the cell goes to -1, so the executor spends
    // without first checking what is left.
    gAiTacticUses[58] = 0;
    gAiAttackChoice = 66;
    ASSERT_TRUE(testmode::Run(RunAiAttackChoice).returned);
    EXPECT_EQ(Trace(), std::vector<int>{66});
    EXPECT_EQ(gAiTacticUses[58], -1);
}

TEST_F(AiPostureTest, SpellCandidatesStoreTheirBaseOrderAndPayWithItsCell) {
    struct Case {
        bool attack;
        int id, order, cell;   // the order code left, the cell that pays (-1: nothing runs)
    };
    // Attack 66 leaves order 58 and spends cell 58, and defence 64 leaves order 41 and spends cell
    // 41. Attack 4 is not an attack id, so order 1 and age 5 stay untouched.
    const Case cases[] = {{true, 66, 58, 58}, {false, 64, 41, 41}, {true, 4, 1, -1}};
    for (const Case& c : cases) {
        for (int k = 0; k < AI_BUDGET_CELLS; k++) gAiTacticUses[k] = 1;
        // Order 1 and age 5 are starting values that differ from every expected result, so any
        // write shows.
        gCurrentOrder[SIDE_ENEMY] = 1;
        gOrderAge[SIDE_ENEMY] = 5;
        gAiAttackChoice = gAiDefenceChoice = c.id;
        ASSERT_TRUE(testmode::Run(c.attack ? RunAiAttackChoice : RunAiDefenceChoice).returned);
        EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], c.order) << c.id;
        // When something runs, its order age restarts at 0.
        EXPECT_EQ(gOrderAge[SIDE_ENEMY], c.cell < 0 ? 5 : 0) << c.id;
        if (c.cell >= 0) {
            EXPECT_EQ(gAiTacticUses[c.cell], 0) << c.id;
        }
        EXPECT_EQ(gSide, SIDE_ENEMY);
    }
}

}  // namespace
