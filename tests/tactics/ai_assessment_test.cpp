// The AI's reading of the battlefield: leading rows and their morale, the break-in, the front
// tip, and the combat levels behind the postures and damage estimates.
#include "data/resources.h"
#include "tests/tactics/tactic_fixture.h"

namespace {

class AiAssessmentTest : public tactictest::AiTest {
protected:
    // Only the listed slots of each side stand; everyone else has fallen.
    static void KeepOnly(int side, std::initializer_list<int> slots) {
        for (int i = 0; i < MAX_TROOPS; i++) gTroopDeathTimer[side][i] = 999;
        for (int i : slots) gTroopDeathTimer[side][i] = 0;
    }
};

TEST_F(AiAssessmentTest, LeadMoraleAveragesTheLeadingTroopsAndTheEnemySumStartsAtOne) {
    struct Case {
        int side;
        std::vector<int> morale;   // one standing troop per entry
        int expected;
    };
    const Case cases[] = {
        {1, {10000}, 10001}, {1, {}, 1},  {0, {10000}, 10000},
        {0, {}, 0},          {1, {3000, 4000, 4000}, 3667},   // (11000 + 1) / 3
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < MAX_TROOPS; i++) gTroopDeathTimer[c.side][i] = 999;
        for (std::size_t k = 0; k < c.morale.size(); k++) {
            gTroopDeathTimer[c.side][k] = 0;
            gTroopMorale[c.side][k] = c.morale[k];
            gTroopRow[c.side][k] = 0;
        }
        AssessBattleSituation();
        EXPECT_EQ(gLeadMorale[c.side], c.expected) << c.side << " " << c.morale.size();
        EXPECT_EQ(gSide, SIDE_ENEMY);
    }
}

TEST_F(AiAssessmentTest, TheRowFurtherAheadLeadsUnlessTheLinesAreWithin16Px) {
    // Front row (even slots) at 2000 morale, back row (odd slots) at 6000.
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MAX_TROOPS; i++) gTroopMorale[s][i] = gTroopRow[s][i] == 0 ? 2000 : 6000;
    struct Case {
        int side, front, back;
        int leadLine, morale;
    };
    const Case cases[] = {
        {0, 400000, 450000, 400000, 2000},   // the player's front is further toward smaller x
        {0, 450000, 400000, 400000, 6000},   // its back row has overtaken
        {1, 200000, 150000, 200000, 2000},
        {1, 150000, 200000, 200000, 6000},   // 20 back-row troops: (120000 + 1) / 20
        {1, 200000, 184000, 200000, 3951},   // 16 px apart: all 41 count, (162000 + 1) / 41
        {1, 200000, 183999, 200000, 2000},
    };
    for (const Case& c : cases) {
        gFrontLineX[c.side] = c.front;
        gBackLineX[c.side] = c.back;
        AssessBattleSituation();
        EXPECT_EQ(gLeadLineX[c.side], c.leadLine) << c.side << " " << c.front << " " << c.back;
        EXPECT_EQ(gLeadMorale[c.side], c.morale) << c.side << " " << c.front << " " << c.back;
    }
}

TEST_F(AiAssessmentTest, BreakInNeedsTheDivideAndThePlayersFrontStrictlyInsideTheAiLines) {
    struct Case {
        int playerFront, playerOrder;
        int expected;
    };
    gBackLineX[1] = 100000;
    gFrontLineX[1] = 200000;
    const Case cases[] = {
        {150000, 36, 1}, {150000, 1, 0}, {100000, 36, 0}, {200000, 36, 0}, {250000, 36, 0},
    };
    for (const Case& c : cases) {
        gFrontLineX[0] = c.playerFront;
        gCurrentOrder[0] = c.playerOrder;
        AssessBattleSituation();
        EXPECT_EQ(gPlayerBrokeIn, c.expected) << c.playerFront << " " << c.playerOrder;
    }
}

TEST_F(AiAssessmentTest, FrontTipIsTheRearmostActiveFrontRowTroop) {
    gTroopX[1][0] = 90000;    // front row, but it has broken through
    gTroopBrokeThrough[1][0] = 1;
    gTroopX[1][1] = 50000;    // back row
    gTroopX[1][2] = 120000;   // front row: the rearmost one that counts
    AssessBattleSituation();
    EXPECT_EQ(gFrontTipX[1], 120000);

    for (int i = 0; i < MAX_TROOPS; i += 2) gTroopDeathTimer[1][i] = 1;
    AssessBattleSituation();
    EXPECT_EQ(gFrontTipX[1], 640000);
}

class CombatLevelTest : public AiAssessmentTest {
protected:
    void SetUp() override {
        AiAssessmentTest::SetUp();
        for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) gUnitAttack[kind] = gUnitDefence[kind] = 0;
        // The game's own values for kinds 3, 5 and 6 (the start-up table less 5).
        gUnitAttack[3] = 5;
        gUnitAttack[5] = 5;
        gUnitAttack[6] = 6;
        gUnitDefence[3] = gUnitDefence[6] = 5;
        gUnitDefence[5] = 6;
        // Side 0: formation 9, kinds 5 / 6, state 3, a charge, leaders at 10000.
        // Side 1: formation 3, kinds 6 / 3, state 2, an advance, leaders at 6000.
        Army(0, 9, 5, 6, 3, 10000);
        gCurrentOrder[0] = 4;
        Army(1, 3, 6, 3, 2, 6000);
        gCurrentOrder[1] = 1;
    }

    static void Army(int side, int formation, int front, int back, int state, int morale) {
        KeepOnly(side, {0, 1});
        gSideFormation[side] = formation;
        gUnitTypeFront[side] = front;
        gUnitTypeBack[side] = back;
        for (int i = 0; i < 2; i++) {
            gTroopOrderState[side][i] = state;
            gTroopMorale[side][i] = morale;
            gTroopRow[side][i] = 0;
        }
    }
};

TEST_F(CombatLevelTest, WorkedExampleGivesBothPosturesAndTheEstimates) {
    // Levels A0 10, D0 5, A1 8, D1 5.
    AssessBattleSituation();
    EXPECT_EQ(gLeadMorale[0], 10000);
    EXPECT_EQ(gLeadMorale[1], 6000);
    EXPECT_EQ(gPosture[0], POSTURE_ATTACKING);
    EXPECT_EQ(gPosture[1], POSTURE_ATTACKING);
    EXPECT_EQ(gDamageEstimate[0], 35);
    EXPECT_EQ(gDamageEstimate[1], 75);

    // Without the charge order the player's bonus of 3 is gone: low bound 1, high 11.
    gCurrentOrder[0] = 1;
    AssessBattleSituation();
    EXPECT_EQ(gDamageEstimate[1], 60);
}

TEST_F(CombatLevelTest, TheLastOrderedActiveTroopDecidesAndAnyAttackStateMeansAttacking) {
    // An attack state anywhere makes the side attacking; the highest slot decides the level.
    gTroopOrderState[1][0] = 5;
    gTroopOrderState[1][1] = 40;
    AssessBattleSituation();
    EXPECT_EQ(gPosture[1], POSTURE_ATTACKING);
    // A1 = 5 + 1 + 5 = 11: low 11 - 5 - 6 = 0, high 11 - 5 + 3 + 1 = 10.
    EXPECT_EQ(gDamageEstimate[0], 50);

    // A troop that has fallen does not count: only the defence remains.
    gTroopDeathTimer[1][0] = 1;
    AssessBattleSituation();
    EXPECT_EQ(gPosture[1], POSTURE_DEFENDING);
    EXPECT_EQ(gDamageEstimate[0], 0);

    // Withdrawing and glowing states are no posture at all.
    gTroopOrderState[1][1] = ORDER_WITHDRAW;
    AssessBattleSituation();
    EXPECT_EQ(gPosture[1], POSTURE_NONE);
    EXPECT_EQ(gDamageEstimate[0], 0);
}

TEST_F(CombatLevelTest, AWhollyDisorderedArmyLosesOneAttackLevel) {
    gTroopDisorder[1][0] = gTroopDisorder[1][1] = 50;
    AssessBattleSituation();
    // A1 = 7: high 7 - 5 + 3 + 1 = 6, low 0.
    EXPECT_EQ(gDamageEstimate[0], 30);
    gTroopDisorder[1][1] = 0;
    AssessBattleSituation();
    EXPECT_EQ(gDamageEstimate[0], 35);
}

TEST_F(CombatLevelTest, FormationTermsByFormation) {
    struct Case {
        int formation;
        int estimate;   // the AI's on the player, with A1 = 2 + term + 5 and D0 = 5 + term
    };
    // Player formation 1 (no term): D0 5. Lead morale 6000 gives the high bound + 4.
    const Case cases[] = {
        {1, 30}, {3, 35}, {10, 35}, {21, 35}, {9, 40}, {7, 35}, {2, 30}, {12, 30},
    };
    gSideFormation[0] = 1;
    for (const Case& c : cases) {
        gSideFormation[1] = c.formation;
        AssessBattleSituation();
        EXPECT_EQ(gDamageEstimate[0], c.estimate) << c.formation;
    }
    // A defending formation 7 gains defence instead: the player's estimate on it drops by 5.
    gSideFormation[1] = 7;
    gTroopOrderState[1][0] = gTroopOrderState[1][1] = 40;
    AssessBattleSituation();
    int withTerm = gDamageEstimate[1];
    gSideFormation[1] = 1;
    AssessBattleSituation();
    EXPECT_EQ(gDamageEstimate[1] - withTerm, 5);
}

TEST_F(AiAssessmentTest, TheTurnRunsTheCommandersPatternAndNothingForAnUnknownOne) {
    // Pattern 17 in a quiet field with a charge left and time run out charges at once.
    gAiTacticUses[4] = 1;
    gBattleStep = 20000;
    gEnemyAiPattern = 17;
    gSide = SIDE_PLAYER;
    ASSERT_TRUE(testmode::Run(RunEnemyAi).returned);
    EXPECT_EQ(Trace(), std::vector<int>{4});
    EXPECT_EQ(gAiTacticUses[4], 0);
    EXPECT_EQ(gSide, SIDE_ENEMY);

    for (int pattern : {0, 24, -1}) {
        gAiTacticUses[4] = 1;
        gTacticTraceCount = 0;
        gEnemyAiPattern = pattern;
        ASSERT_TRUE(testmode::Run(RunEnemyAi).returned);
        EXPECT_TRUE(Trace().empty()) << pattern;
        EXPECT_EQ(gAiTacticUses[4], 1);
    }
}

}  // namespace
