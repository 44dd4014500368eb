// The behaviour patterns: the shared blocks across every pattern that uses them, and the rules
// of single patterns where they differ.
#include <string>

#include "tests/tactics/tactic_fixture.h"

namespace {

using Ids = std::vector<int>;

// Fixture that adds a search over the recorded frames for the tests that check shouts.
class AiPatternTest : public tactictest::AiTest {
protected:
    // True when any recorded frame shows the text. Unlike a frame index it says nothing of order,
    // so it is used here only for presence.
    static bool Drew(const std::string& text) {
        for (const auto& frame : testmode::Frames())
            if (testmode::FindText(frame, text)) return true;
        return false;
    }
};

// Patterns whose frame holds each block in its plain form.
const int kPlainFire[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17};
// Patterns outside these lists are left to their own tests. 18 answers fire with rain, 19 answers
// the player's fire with hyper delta, 20 runs 63 in place of the charge, 23 is not turned by the
// player's fire, and 12 and 18 cast before they charge.
const int kPlainCharge[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19, 22, 23};

// With nothing on the field to react to, every pattern but the siege runs no tactic. Each stores
// the table's defaults: attack 1 (7 for pattern 7) and defence 2.
TEST_F(AiPatternTest, AQuietFieldRunsNothingAndClosesThroughThePostureTable) {
    for (int p = 1; p <= 23; p++) {
        if (p == 21) continue;   // the siege never closes through the table
        // The quiet field is shared by all patterns here, with no reset in between.
        RunPattern(p);
        EXPECT_TRUE(Trace().empty()) << p;
        EXPECT_EQ(gAiTurnEnded, 1) << p;
        EXPECT_EQ(gAiAttackChoice, p == 7 ? 7 : 1) << p;
        EXPECT_EQ(gAiDefenceChoice, 2) << p;
    }
}

// With the commander lost, a pattern charges (4) while a charge is left, fatigue is under 50000
// and more than 20 troops live. Otherwise it withdraws (5). Either order already under way makes
// it wait.
TEST_F(AiPatternTest, ACommanderlessArmyChargesOnceWhileFreshAndNumerousElseWithdraws) {
    struct Case {
        // order is the army's current order, cell4 the charges left, and fatigue and alive the two
        // limits.
        int order, cell4, fatigue, alive;
        Ids expected;
        int cellAfter;
    };
    // Read at the edges. Fatigue 49999 with 21 alive charges and takes the cell to 0. 20 alive, or
    // fatigue 50000, withdraws and leaves the cell at 1. A spent cell always withdraws.
    const Case cases[] = {
        {4, 0, 0, 30, {}, 0},          // its last charge is under way
        {5, 1, 0, 30, {}, 1},          // withdrawing already
        {1, 1, 49999, 21, {4}, 0},
        {1, 1, 49999, 20, {5}, 1},
        {1, 1, 50000, 21, {5}, 1},
        {1, 0, 0, 30, {5}, 0},
        {4, -1, 0, 30, {}, -1},        // a cell below 0 is as spent as one at 0
    };
    for (int p = 1; p <= 23; p++) {
        if (p == 21) continue;
        for (const Case& c : cases) {
            // Reset for every pattern and case pair, so no earlier charge or withdrawal carries
            // over.
            SetUp();
            gCommanderLost[1] = 1;
            gCurrentOrder[1] = c.order;
            gAiTacticUses[4] = c.cell4;
            gArmyFatigue[1] = c.fatigue;
            gAliveCount[1] = c.alive;
            gFireLife[0] = 100;   // no later rule may act
            RunPattern(p);
            EXPECT_EQ(Trace(), c.expected) << "pattern " << p << " order " << c.order << " alive " << c.alive;
            // Withdrawing never spends a charge; only the charge takes cell 4 from 1 to 0.
            EXPECT_EQ(gAiTacticUses[4], c.cellAfter) << p;
            EXPECT_EQ(gAiTurnEnded, 1);
        }
    }
}

// Fire in slot 0, the player's fire, makes a pattern fall back (2) only from order 1. Orders 2,
// 10, 19 and 20 leave it running nothing.
TEST_F(AiPatternTest, ThePlayersFireTurnsTheArmyBackUnlessItFallsBackAlready) {
    gAiTacticUses[4] = 1;
    gBattleStep = 20000;   // the charge rule would act after the fire rule
    for (int p : kPlainFire) {
        for (int order : {1, 2, 10, 19, 20}) {
            // Written again on each pass because the loop has no SetUp; the order is set the same
            // way.
            gFireLife[0] = 10;
            gCurrentOrder[1] = order;
            RunPattern(p);
            EXPECT_EQ(Trace(), order == 1 ? Ids{2} : Ids{}) << p << " " << order;
            // The charge cell stays at 1 in every case. The fire rule, or its wait, ends the turn
            // before the charge rule could take it.
            EXPECT_EQ(gAiTacticUses[4], 1);
        }
    }
}

// A charge needs cell 4 above 0 and one reason. The reasons are: the player's leaders more than
// 5000 above M, the army's morale 8000 at or below the step, or the player charging.
TEST_F(AiPatternTest, TheChargeRuleNeedsAChargeLeftAndOneOfItsReasons) {
    struct Case {
        // mp is the player's leaders' morale and playerOrder the player's current order.
        int cell4, mp, step, playerOrder;
        Ids expected;
    };
    // M and Mall are 8000.
    const Case cases[] = {
        {1, 13001, 1000, 1, {4}},   // the player's leaders 5001 ahead
        {1, 13000, 1000, 1, {}},
        {1, 8000, 8000, 1, {4}},    // the army's morale no longer above the step
        {1, 8000, 7999, 1, {}},
        {1, 8000, 1000, 4, {4}},    // the player charges
        {0, 13001, 20000, 4, {}},
    };
    // Each case runs once for every pattern of the plain charge list, on a fresh SetUp. For
    // example, morale 8000 charges at step 8000, while step 7999 leaves it above the step and
    // nothing runs.
    for (int p : kPlainCharge) {
        for (const Case& c : cases) {
            SetUp();
            gAiTacticUses[4] = c.cell4;
            gLeadMorale[0] = c.mp;
            gBattleStep = c.step;
            gCurrentOrder[0] = c.playerOrder;
            RunPattern(p);
            EXPECT_EQ(Trace(), c.expected) << "pattern " << p << " Mp " << c.mp << " step " << c.step;
        }
    }
}

// While a charge is under way, a pattern holds with nothing run as long as its leaders' morale
// stays above its limit. At the limit the charge is over, and the table's advance runs the attack
// candidate instead.
TEST_F(AiPatternTest, ChargeWaitKeepsChargingWhileTheLeadersHold) {
    struct Case {
        // limit is 2000 or 4000 depending on the pattern. attack is what the table runs once the
        // charge ends: 7 for pattern 7, 1 elsewhere. Orders 15 and 16 are the wing charges of
        // patterns 4 and 5.
        int pattern, order, limit, attack;
    };
    const Case cases[] = {
        {1, 4, 2000, 1},  {2, 4, 4000, 1},  {3, 4, 4000, 1},  {4, 4, 4000, 1},  {4, 15, 4000, 1},
        {5, 4, 4000, 1},  {5, 16, 4000, 1}, {6, 4, 2000, 1},  {7, 4, 2000, 7},  {8, 4, 2000, 1},
        {9, 4, 2000, 1},  {10, 4, 2000, 1}, {11, 4, 2000, 1}, {12, 4, 4000, 1}, {16, 4, 4000, 1},
        {20, 4, 4000, 1}, {23, 4, 2000, 1},
    };
    for (const Case& c : cases) {
        // Both sides of the edge: pattern 1 at 2000 runs 1, while at 2001 it still holds and runs
        // nothing.
        for (int m : {c.limit, c.limit + 1}) {
            SetUp();
            gCurrentOrder[1] = c.order;
            gLeadMorale[1] = m;
            gPosture[0] = gPosture[1] = POSTURE_NONE;   // the table would advance
            // A front tip at 0 lets the table advance, so the end of the charge shows in the
            // trace.
            gFrontTipX[1] = 0;
            RunPattern(c.pattern);
            EXPECT_EQ(Trace(), m > c.limit ? Ids{} : Ids{c.attack}) << c.pattern << " order " << c.order << " M " << m;
        }
    }
}

// Each pattern's own rules of 1 to 12 on the exact edge of their conditions. The quiet field's
// posture table holds, so the trace shows only what the rules ran; a rule that waits leaves the
// candidates unstored.
namespace early {

// Writes budget cell k, the array the tables call cells.
void Cell(int k, int v) { gAiTacticUses[k] = v; }
void InReach() { gLeadLineX[1] = 440001; }   // the player's lead at 500000
void Stretch() { gFrontLineX[1] = 204001; }  // the back line at 140000
void Tired() { gLeadMorale[1] = 5999; }      // Mall 8000: more than 2000 above M

// One rule of patterns 1 to 12 at the edge of its condition, checked after one turn from a fresh
// SetUp.
struct RuleCase {
    int pattern;
    const char* what;
    void (*setup)();
    Ids expected;
    // Whether the turn stored an attack candidate, that is, whether it went on to the posture
    // table instead of ending inside a rule.
    bool closes;
    int cell = -1, after = 0;   // a budget cell and what it must hold afterwards
};

// A rule may run and still close: pattern 2 at step 60 runs 6 and reaches the table, while its
// stretched, tired front runs 21 and ends the turn. Other edges: pattern 8's rapid advance at step
// 2 takes cell 8 from 0 to -1, and pattern 10's needs exactly 4 uses and leaves 3. Pattern 7's
// back row moves at ages 91 to 94 only.
const RuleCase kRuleCases[] = {
    {1, "rally after the charge", [] { Cell(30, 1); gOrderAge[1] = 61; }, {30}, false, 30, 0},
    {1, "rally at age 60", [] { Cell(30, 1); gOrderAge[1] = 60; }, {}, true},
    {1, "rally, charge cell below 0", [] { Cell(4, -1); Cell(30, 1); gOrderAge[1] = 61; }, {30}, false},
    {1, "strike", [] { Cell(9, 1); InReach(); gOrderAge[1] = 11; }, {9}, false, 9, 0},
    {1, "strike just out of reach", [] { Cell(9, 1); gLeadLineX[1] = 440000; gOrderAge[1] = 11; }, {}, true},
    {1, "strike at age 10", [] { Cell(9, 1); InReach(); gOrderAge[1] = 10; }, {}, true},
    {2, "front-row charge", [] { Cell(13, 1); gLeadMorale[1] = 3999; }, {13}, false, 13, 0},
    {2, "front-row charge at M 4000", [] { Cell(13, 1); gLeadMorale[1] = 4000; }, {}, true},
    {2, "front-row charge in one row", [] { Cell(13, 1); gLeadMorale[1] = 3999; gRowMode[1] = 1; }, {}, true},
    {2, "front row at step 60", [] { gBattleStep = 60; }, {6}, true},
    {2, "front row at step 61", [] { gBattleStep = 61; }, {}, true},
    {2, "front row at step 60 in one row", [] { gBattleStep = 60; gRowMode[1] = 1; }, {}, true},
    {2, "stretched and tired", [] { Stretch(); Tired(); }, {21}, false},
    {2, "64 px apart", [] { gFrontLineX[1] = 204000; Tired(); }, {}, true},
    {2, "tired by 2000", [] { Stretch(); gLeadMorale[1] = 6000; }, {}, true},
    {3, "back-row charge", [] { Cell(14, 1); gLeadMorale[1] = 3999; }, {14}, false, 14, 0},
    {3, "break-in", [] { gPlayerBrokeIn = 1; Cell(24, 1); }, {21}, false, 24, 1},
    {3, "strike at step 60", [] { gBattleStep = 60; Cell(9, 1); }, {9}, true, 9, 0},
    {3, "advance at step 60", [] { gBattleStep = 60; }, {1}, true},
    {3, "step 59", [] { gBattleStep = 59; Cell(9, 1); }, {}, true},
    {3, "stretched and tired", [] { Stretch(); Tired(); Cell(24, 1); }, {21}, false, 24, 1},
    {4, "upper-wing charge", [] { Cell(15, 1); gLeadMorale[1] = 3999; }, {15}, false, 15, 0},
    {4, "upper-wing charge, no upper wing", [] { Cell(15, 1); gLeadMorale[1] = 3999; gUpperWingCount[1] = 0; }, {}, true},
    {4, "break-in, three withdrawals", [] { gPlayerBrokeIn = 1; gBackLineX[1] = 60001; Cell(55, 3); }, {}, true},
    {4, "wing charge under way", [] { gCurrentOrder[1] = 15; gLeadMorale[1] = 4001; }, {}, false},
    {4, "rally at age 60", [] { gOrderAge[1] = 60; Cell(25, 1); }, {25}, true, 25, 0},
    {4, "rally at age 61", [] { gOrderAge[1] = 61; Cell(25, 1); }, {}, true},
    {4, "rally kept for the charges", [] { gOrderAge[1] = 60; Cell(25, 2); Cell(4, 1); Cell(15, 1); }, {}, true},
    {4, "rally then wing attack", [] { gOrderAge[1] = 60; Cell(25, 1); Cell(11, 1); InReach(); }, {25, 11}, true, 11, 0},
    {4, "wing attack, no upper wing", [] { gOrderAge[1] = 11; Cell(11, 1); InReach(); gUpperWingCount[1] = 0; }, {}, true},
    {5, "lower-wing charge", [] { Cell(16, 1); gLeadMorale[1] = 3999; }, {16}, false, 16, 0},
    {5, "lower-wing charge, no lower wing", [] { Cell(16, 1); gLeadMorale[1] = 3999; gLowerWingCount[1] = 0; }, {}, true},
    {5, "wing charge under way", [] { gCurrentOrder[1] = 16; gLeadMorale[1] = 4001; }, {}, false},
    {5, "fences 100 px from the commander", [] { Cell(50, 1); gLeadLineX[1] = 240000; }, {}, true},
    {5, "wing attack", [] { gOrderAge[1] = 11; Cell(12, 1); InReach(); gLowerWingCount[1] = 21; }, {12}, true, 12, 0},
    {5, "wing attack, wings even", [] { gOrderAge[1] = 11; Cell(12, 1); InReach(); }, {}, true},
    {5, "wing attack ends", [] { gCurrentOrder[1] = 12; gOrderAge[1] = 11; gUpperWingCount[1] = 21; }, {1}, true},
    {5, "wing attack ends at age 10", [] { gCurrentOrder[1] = 12; gOrderAge[1] = 10; gUpperWingCount[1] = 21; }, {}, true},
    {6, "back-row charge", [] { Cell(14, 1); gLeadMorale[1] = 3999; }, {14}, false, 14, 0},
    {6, "divide", [] { Cell(36, 1); }, {36}, false, 36, 0},
    {7, "back-row charge", [] { Cell(14, 1); gLeadMorale[1] = 3999; }, {14}, false, 14, 0},
    {7, "back row at age 91", [] { gOrderAge[1] = 91; }, {7}, false},
    {7, "back row at age 94", [] { gOrderAge[1] = 94; }, {7}, false},
    {7, "age 90", [] { gOrderAge[1] = 90; }, {}, true},
    {7, "age 95", [] { gOrderAge[1] = 95; }, {}, true},
    {7, "back row advancing already", [] { gOrderAge[1] = 92; gCurrentOrder[1] = 7; }, {}, true},
    {7, "age 92 in one row", [] { gOrderAge[1] = 92; gRowMode[1] = 1; }, {}, true},
    {7, "reform done", [] { gCurrentOrder[1] = 28; }, {7}, false},
    {7, "reform done in one row", [] { gCurrentOrder[1] = 28; gRowMode[1] = 1; }, {}, true},
    {7, "back row behind the front", [] { gCurrentOrder[1] = 7; gFrontLineX[1] = 140001; }, {}, false},
    {8, "rally the tired", [] { gArmyFatigue[1] = 10001; gArmyMorale[1] = 8999; Cell(25, 1); }, {25}, false, 25, 0},
    {8, "fatigue 10000", [] { gArmyFatigue[1] = 10000; gArmyMorale[1] = 8999; Cell(25, 1); }, {}, true},
    {8, "Mall 9000", [] { gArmyFatigue[1] = 10001; gArmyMorale[1] = 9000; Cell(25, 1); }, {}, true},
    {8, "rally kept for the charge", [] { gArmyFatigue[1] = 10001; gArmyMorale[1] = 8999; Cell(25, 2); Cell(4, 1); }, {}, true},
    {8, "rapid advance at step 2", [] { gBattleStep = 2; }, {8}, false, 8, -1},
    {8, "step 3", [] { gBattleStep = 3; }, {}, true},
    {8, "strike", [] { Cell(9, 1); InReach(); gOrderAge[1] = 11; }, {9}, false, 9, 0},
    {9, "edge fences", [] { gFrontLineX[1] = 100000; gFrontLineX[0] = 159999; Cell(51, 1); }, {51, 1}, false, 51, 0},
    {9, "fronts 60 px apart", [] { gFrontLineX[1] = 100000; gFrontLineX[0] = 160000; Cell(51, 1); }, {}, true},
    {9, "front at 120 px", [] { gFrontLineX[1] = 120000; gFrontLineX[0] = 170000; Cell(51, 1); }, {}, true},
    {10, "strike", [] { Cell(9, 1); InReach(); gOrderAge[1] = 11; }, {9}, false, 9, 0},
    {10, "rapid advance with 4", [] { gBattleStep = 9; Cell(8, 4); }, {8}, false, 8, 3},
    {10, "rapid advance with 5", [] { gBattleStep = 9; Cell(8, 5); }, {}, true},
    {10, "rapid advance with 3", [] { gBattleStep = 9; Cell(8, 3); }, {}, true},
    {10, "rapid advance at step 10", [] { gBattleStep = 10; Cell(8, 4); }, {}, true},
    {11, "break-in", [] { gPlayerBrokeIn = 1; Cell(24, 1); }, {21}, false, 24, 1},
    {11, "commander charge carried", [] { gCurrentOrder[1] = 39; gTroopMorale[1][gCommanderIndex[1]] = 8001; }, {}, false},
    {11, "commander charge spent", [] { gCurrentOrder[1] = 39; gTroopMorale[1][gCommanderIndex[1]] = 8000; }, {}, true},
    {11, "stretched and tired", [] { Stretch(); Tired(); }, {21}, false},
    {11, "opening front-row advance", [] { gBattleStep = 9; }, {6}, false},
    {11, "opening rapid advance", [] { gBattleStep = 9; Cell(8, 1); }, {8}, false, 8, 0},
    {11, "opening at step 10", [] { gBattleStep = 10; Cell(8, 1); }, {}, true},
    {12, "earthquake", [] { Cell(59, 2); Cell(4, 1); InReach(); }, {67}, false, 59, 1},
    {12, "earthquake at M 7999", [] { Cell(59, 2); Cell(4, 1); InReach(); gLeadMorale[1] = 7999; }, {}, true},
    {12, "earthquake kept for the charge", [] { Cell(59, 1); Cell(4, 1); InReach(); }, {}, true},
    {12, "opening rapid advance", [] { gBattleStep = 9; Cell(8, 1); }, {8}, false, 8, 0},
    {12, "opening after another order", [] { gBattleStep = 9; Cell(8, 1); gCurrentOrder[1] = 6; }, {}, true},
};

// A quiet turn that reaches the table with only the candidates the pattern stored; its trace must
// stay empty.
struct CloseCase {
    int pattern;
    void (*setup)();
    int attack, defence;
};

// Neighbouring rows mark edges. Pattern 8 stores strike 9 with its lead at 380001 and rapid
// advance 8 at 380000. Pattern 1 stores rest 57 with its front at 319999 and 19 at 320000. Pattern
// 10 picks 27 at 119999 and 10 at 120000. Pattern 2's defence is 21 at morale 6999 and 2 at 7000.
const CloseCase kCloseCases[] = {
    {1, [] { Cell(9, 1); InReach(); }, 9, 2},
    {1, [] { Cell(9, 1); }, 1, 2},
    {1, [] { Cell(57, 1); Cell(19, 1); gFrontLineX[1] = 319999; }, 1, 57},
    {1, [] { Cell(57, 1); Cell(19, 1); gFrontLineX[1] = 320000; }, 1, 19},
    {2, [] { Stretch(); }, 6, 2},
    {2, [] { Stretch(); gRowMode[1] = 1; }, 1, 2},
    {2, [] { Stretch(); gLeadMorale[1] = 6999; }, 6, 21},
    {2, [] { Stretch(); gLeadMorale[1] = 6999; Cell(24, 1); }, 6, 24},
    {2, [] { Stretch(); gLeadMorale[1] = 7000; Cell(24, 1); }, 6, 2},
    {3, [] { Stretch(); Cell(9, 1); }, 9, 2},
    {3, [] { Stretch(); gLeadMorale[1] = 6999; Cell(24, 1); }, 1, 24},
    {4, [] { Cell(11, 1); InReach(); }, 11, 2},
    {4, [] { Cell(11, 1); InReach(); gUpperWingCount[1] = 0; }, 1, 2},
    {4, [] { Cell(20, 1); }, 1, 20},
    {5, [] { Cell(12, 1); InReach(); gLowerWingCount[1] = 21; }, 12, 2},
    {5, [] { Cell(12, 1); InReach(); }, 1, 2},
    {5, [] { Cell(10, 1); }, 1, 10},
    {6, [] { Cell(31, 1); Cell(19, 1); }, 1, 31},
    {6, [] { Cell(19, 1); }, 1, 19},
    {7, [] { gRowMode[1] = 1; }, 1, 2},
    {7, [] { Cell(31, 1); Cell(27, 1); }, 7, 31},
    {7, [] { Cell(27, 1); }, 7, 27},
    {8, [] { Cell(9, 1); Cell(8, 1); gLeadLineX[1] = 380001; }, 9, 2},
    {8, [] { Cell(9, 1); Cell(8, 1); gLeadLineX[1] = 380000; }, 8, 2},
    {8, [] { Cell(20, 1); }, 1, 20},
    {9, [] { Cell(8, 1); Cell(19, 1); Cell(57, 1); }, 8, 19},
    {9, [] { Cell(57, 1); }, 1, 57},
    {10, [] { Cell(9, 1); InReach(); }, 9, 2},
    {10, [] { Cell(9, 1); Cell(8, 1); }, 8, 2},
    {10, [] { Cell(27, 1); Cell(10, 1); gFrontLineX[1] = 119999; }, 1, 27},
    {10, [] { Cell(27, 1); Cell(10, 1); gFrontLineX[1] = 120000; }, 1, 10},
    {11, [] { Stretch(); Cell(8, 1); }, 8, 2},
    {11, [] { Stretch(); }, 6, 2},
    {11, [] { Stretch(); gRowMode[1] = 1; Cell(39, 1); }, 1, 39},
    {12, [] { Cell(9, 1); InReach(); }, 9, 2},
    {12, [] { Cell(8, 1); Cell(31, 1); Cell(19, 1); gFrontLineX[1] = 119999; }, 8, 31},
    {12, [] { Cell(31, 1); Cell(19, 1); gFrontLineX[1] = 120000; }, 1, 19},
};

}  // namespace early

// Every rule case starts from a fresh SetUp. Its cell is compared only when the row names one.
TEST_F(AiPatternTest, TheEarlyPatternsOwnRulesActOnTheEdgesOfTheirConditions) {
    for (const early::RuleCase& c : early::kRuleCases) {
        SetUp();
        c.setup();
        RunPattern(c.pattern);
        EXPECT_EQ(Trace(), c.expected) << c.pattern << ": " << c.what;
        // A non-zero attack candidate is the sign that the pattern reached the posture table.
        EXPECT_EQ(gAiAttackChoice != 0, c.closes) << c.pattern << ": " << c.what;
        // The cell stays -1 when the row checks none.
        if (c.cell >= 0) {
            EXPECT_EQ(gAiTacticUses[c.cell], c.after) << c.pattern << ": " << c.what;
        }
    }
}

// Each close case must run nothing and store exactly its two candidates.
TEST_F(AiPatternTest, TheEarlyPatternsCloseWithTheirCandidates) {
    for (const early::CloseCase& c : early::kCloseCases) {
        SetUp();
        c.setup();
        RunPattern(c.pattern);
        EXPECT_TRUE(Trace().empty()) << c.pattern;
        // The row's index, taken from its address within the table, tells apart the several rows
        // of one pattern.
        EXPECT_EQ(gAiAttackChoice, c.attack) << c.pattern << " " << (&c - early::kCloseCases);
        EXPECT_EQ(gAiDefenceChoice, c.defence) << c.pattern << " " << (&c - early::kCloseCases);
    }
}

// Patterns 12 and 18 cast earthquake (67) and rain (65) in place of a charge. Without a charge
// they do neither, even at step 20000, where the charge's step reason holds.
TEST_F(AiPatternTest, EarthquakeAndRainStandInForTheChargeOnlyWhileAChargeIsLeft) {
    // No charge left, time long run out: neither pattern 12 nor 18 casts or charges.
    gBattleStep = 20000;
    // Two uses of each spell.
    gAiTacticUses[59] = gAiTacticUses[34] = 2;
    for (int p : {12, 18}) {
        RunPattern(p);
        EXPECT_TRUE(Trace().empty()) << p;
    }
    // With a charge left, each casts while its spell lasts, then charges.
    gAiTacticUses[4] = 1;
    // The earthquake takes cell 59 from 2 to 1 and leaves the charge cell at 1.
    RunPattern(12);
    EXPECT_EQ(Trace(), Ids{67});
    EXPECT_EQ(gAiTacticUses[59], 1);
    EXPECT_EQ(gAiTacticUses[4], 1);
    // With the earthquake spent, the charge itself runs and takes cell 4 to 0.
    gAiTacticUses[59] = 0;
    RunPattern(12);
    EXPECT_EQ(Trace(), Ids{4});
    EXPECT_EQ(gAiTacticUses[4], 0);

    // Restored because the previous run spent the charge.
    gAiTacticUses[4] = 1;
    gWeatherTimer = 100;   // weather runs: the rain waits and the army charges
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{4});
    gAiTacticUses[4] = 1;
    // Weather has stopped: rain runs and takes cell 34 from 2 to 1.
    gWeatherTimer = 0;
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{65});
    EXPECT_EQ(gAiTacticUses[34], 1);
}

// Fire in slot 50, the army's own fire, brings rain even while weather runs. With the rain spent,
// the next turn falls back.
TEST_F(AiPatternTest, Pattern18AnswersEitherFireWithRainWhateverTheWeather) {
    gAiTacticUses[34] = 1;
    gWeatherTimer = 100;
    gFireLife[50] = 10;
    RunPattern(18);
    EXPECT_EQ(Trace(), Ids{65});
    EXPECT_EQ(gAiTacticUses[34], 0);
    RunPattern(18);
    // The fire still burns on the second turn and cell 34 is now 0, so the army falls back (2).
    EXPECT_EQ(Trace(), Ids{2});
}

// The player's fire is answered with hyper delta (66), which pays cell 58. Once that is spent the
// pattern does nothing, not even fall back.
TEST_F(AiPatternTest, Pattern19NeverFallsBackFromFire) {
    gFireLife[0] = 10;
    gAiTacticUses[58] = 1;
    RunPattern(19);
    EXPECT_EQ(Trace(), Ids{66});
    EXPECT_EQ(gAiTacticUses[58], 0);
    RunPattern(19);
    EXPECT_TRUE(Trace().empty());
}

// During a row swap (order 21, even at age 120) the divide waits and its one use is kept.
TEST_F(AiPatternTest, Pattern3sDivideNeverComesAfterItsRowSwap) {
    gCurrentOrder[1] = 21;
    gOrderAge[1] = 120;
    gAiTacticUses[36] = 1;
    RunPattern(3);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(gAiTacticUses[36], 1);
}

// With no fast swap left the first turn runs the plain row swap 21. With the swap reset and one
// use, the next turn runs 24 and pays it. The fast withdrawal 55 then needs four uses.
TEST_F(AiPatternTest, ABreakInSwapsRowsFastWhileItCanAndWithdrawsFastOnlyWithFourUses) {
    gPlayerBrokeIn = 1;
    RunPattern(2);
    EXPECT_EQ(Trace(), Ids{21});
    gCurrentOrder[1] = 1;   // as if the swap were over
    // The swap phase is cleared too, so the fast swap rule sees no swap in progress.
    gRowSwapPhase[1] = 0;
    gAiTacticUses[24] = 1;
    RunPattern(2);
    EXPECT_EQ(Trace(), Ids{24});
    EXPECT_EQ(gAiTacticUses[24], 0);

    // With the back line at 60001, three uses hold and four run 55 and pay one.
    gBackLineX[1] = 60001;
    gAiTacticUses[55] = 4;
    RunPattern(4);
    EXPECT_EQ(Trace(), Ids{55});
    EXPECT_EQ(gAiTacticUses[55], 3);
    gCurrentOrder[1] = 55;   // withdrawing: the army waits while the player stays inside
    RunPattern(5);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(gAiTacticUses[55], 3);
}

// Laying fences (50) does not end the turn. The advance rule runs 1, then the table advances, runs
// 1 again and stores attack 1.
TEST_F(AiPatternTest, Pattern5LaysFencesAdvancesAndStillReachesThePostureTableInOneTurn) {
    gAiTacticUses[50] = 1;
    gLeadLineX[1] = 140000 + 100001;   // its lead more than 100 px before its commander
    gPosture[0] = gPosture[1] = POSTURE_NONE;
    gFrontTipX[1] = 0;   // the table advances
    RunPattern(5);
    // At exactly 100 px, 240000, no fences are laid, as the early rule cases show.
    EXPECT_EQ(Trace(), (Ids{50, 1, 1}));
    EXPECT_EQ(gAiTacticUses[50], 0);
    EXPECT_EQ(gAiAttackChoice, 1);
}

// Under order 61 an explosive timer of 240 stops every rule, the charge included. At 239 the
// information operation 45 runs and pays its one use.
TEST_F(AiPatternTest, Pattern14WaitsOnItsExplosivesSaveForOneInformationOperation) {
    gAiTacticUses[45] = 1;
    gAiTacticUses[4] = 1;
    gBattleStep = 20000;
    gCurrentOrder[1] = 61;
    gExplosiveTimer[1] = 240;
    RunPattern(14);
    EXPECT_TRUE(Trace().empty());   // not even the charge
    gExplosiveTimer[1] = 239;
    RunPattern(14);
    EXPECT_EQ(Trace(), Ids{45});
    EXPECT_EQ(gAiTacticUses[45], 0);
}

// Order 22, a row swap under way, ends the turn before the commanderless charge can take cell 4.
TEST_F(AiPatternTest, Pattern15WaitsOutARowSwapEvenWithItsCommanderLost) {
    gCurrentOrder[1] = 22;
    gCommanderLost[1] = 1;
    gAiTacticUses[4] = 1;
    RunPattern(15);
    EXPECT_TRUE(Trace().empty());
}

// As the cases show: with the commander at 59, slot 55 casts rain (65, cell 34) and slot 58
// earthquake (67, cell 59). With the commander at 1, slot 0 casts earthquake. With it at 0, slot 0
// is the commander and nothing is cast. Hit points must be 1 to 9; 10 and 0 cast nothing.
TEST_F(AiPatternTest, Pattern20sCastersCastOnlyWhenWoundedTo1To9) {
    struct Case {
        int n, slot, hp;
        Ids expected;
        int cell;   // the budget cell that must have paid
    };
    const Case cases[] = {
        {59, 55, 5, {65}, 34}, {59, 55, 10, {}, -1}, {59, 55, 0, {}, -1},
        {59, 58, 1, {67}, 59}, {1, 0, 9, {67}, 59},  {0, 0, 5, {}, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        gCommanderIndex[1] = c.n;
        // Every troop starts at 100, so only the case's slot is wounded.
        for (int i = 0; i < MAX_TROOPS; i++) gTroopHp[1][i] = 100;
        gTroopHp[1][c.slot] = c.hp;
        // All four spell cells start at 1, so the check below catches any cell other than the
        // payer's being spent.
        for (int cell : {34, 41, 58, 59}) gAiTacticUses[cell] = 1;
        RunPattern(20);
        EXPECT_EQ(Trace(), c.expected) << c.n << " " << c.slot << " " << c.hp;
        // Only the paying cell drops to 0. The -1 of the no-cast cases matches none, so all four
        // stay 1.
        for (int cell : {34, 41, 58, 59}) EXPECT_EQ(gAiTacticUses[cell], cell == c.cell ? 0 : 1);
    }
}

// The first turn has no queued random. It lays the fences and throws, and the call's drop is then
// anywhere from 1 to 3, hence the range on cell 50.
TEST_F(AiPatternTest, Pattern21LaysItsFencesThenThrowsStonesAndCallsTheTarget) {
    testmode::SetFrameHistory(0);
    gEnemyAiPattern = 21;
    gAiTacticUses[50] = 1;
    gAiTacticUses[37] = 9;
    gFrontLineX[0] = 500000;
    RunPattern(21);
    EXPECT_EQ(Trace(), Ids{50});
    for (int k = 50; k <= 74; k++) EXPECT_EQ(gFenceHp[k], 1500) << k;
    EXPECT_TRUE(Drew("直撃させろ!!"));
    EXPECT_GE(gAiTacticUses[50], -3);
    EXPECT_LE(gAiTacticUses[50], -1);
    EXPECT_EQ(gStoneTargetX[1], 500);
    EXPECT_EQ(gStoneTimer[1], 180);
    EXPECT_EQ(gAiTacticUses[37], 8);

    // A drop of 2 (GetRandom(2) = 1) from 0 selects the call before the player's front, which
    // the stones may not fall short of 160.
    struct Volley {
        int cell50, front;
        const char* shout;
        int target;
    };
    // Read with the front at 500 px: cell 0 targets the front itself, -1 100 px beyond it, -2 100
    // px before it, -3 160, and -5 600 again. With the front at 200 px, 100 px before it would be
    // 100, so the floor of 160 applies.
    const Volley volleys[] = {
        {0, 500000, "直撃させろ!!", 500}, {-1, 500000, "後を狙え!!", 600},
        {-2, 500000, "前を狙え!!", 400},  {-2, 200000, "前を狙え!!", 160},
        {-3, 500000, "柵を守れ!!", 160},  {-5, 500000, "後を狙え!!", 600},
    };
    // Each volley starts from the given cell 50 with one stone and no volley pending. A queued
    // random of 1 makes the drop exactly 2.
    for (const Volley& v : volleys) {
        testmode::ClearFrames();
        gAiTacticUses[50] = v.cell50;
        gAiTacticUses[37] = 1;
        gBattleStep = 5000;   // one stone left: not before step 4800
        gStoneTimer[1] = 0;
        gFrontLineX[0] = v.front;
        testmode::QueueRandom({1});
        RunPattern(21);
        // The volley itself runs no traced tactic.
        EXPECT_TRUE(Trace().empty());
        EXPECT_TRUE(Drew(v.shout)) << v.cell50;
        EXPECT_EQ(gStoneTargetX[1], v.target) << v.cell50;
        EXPECT_EQ(gAiTacticUses[50], v.cell50 - 2);
        // The last stone is thrown.
        EXPECT_EQ(gAiTacticUses[37], 0);
    }
    // With a volley pending and the fences standing the siege holds.
    gStoneTimer[1] = 100;
    RunPattern(21);
    EXPECT_EQ(gEnemyAiPattern, 21);
}

// The siege breaks in either case: a watched fence down, even with a volley pending, or no stones
// and no volley pending. Each draws its own shout, then the answer, tears every fence down and
// hands over to pattern 1.
TEST_F(AiPatternTest, Pattern21SalliesWhenAFenceFallsOrTheStonesRunOut) {
    testmode::SetFrameHistory(0);
    struct Case {
        int stones, fence62, stoneTimer;
        const char* shout;
    };
    const Case cases[] = {{3, 0, 50, "柵が破壊されただと"}, {0, 1500, 0, "これで打ち止めか"}};
    for (const Case& c : cases) {
        SetUp();
        testmode::SetFrameHistory(0);
        for (int k = 50; k <= 74; k++) gFenceHp[k] = 1500;
        gFenceHp[62] = c.fence62;
        gAiTacticUses[37] = c.stones;
        gStoneTimer[1] = c.stoneTimer;
        gEnemyAiPattern = 21;
        RunPattern(21);
        EXPECT_TRUE(Drew(c.shout));
        EXPECT_TRUE(Drew("応戦する!!!"));
        for (int k = 50; k <= 74; k++) EXPECT_EQ(gFenceHp[k], 0);
        EXPECT_EQ(gEnemyAiPattern, 1);
    }
    // Its commander's fall hands over without a word.
    SetUp();
    testmode::SetFrameHistory(0);
    gEnemyAiPattern = 21;
    gCommanderLost[1] = 1;
    RunPattern(21);
    EXPECT_EQ(gEnemyAiPattern, 1);
    // No frames at all: the handover draws nothing.
    EXPECT_TRUE(testmode::Frames().empty());
    EXPECT_TRUE(Trace().empty());
}

// The commander is at 49 with troops 0 to 48. 25 fallen runs 60 and 24 does not. A witch commander
// under 500 hit points withdraws (5).
TEST_F(AiPatternTest, Pattern22RaisesTheFallenPastHalfAndItsWitchRunsWhenWounded) {
    gCommanderIndex[1] = 49;
    // In these cases a timer of 0 marks a troop standing and 1000 a fallen one.
    for (int i = 0; i < 49; i++) gTroopDeathTimer[1][i] = 0;
    // Commander at 1000 hit points, so its wound rule stays quiet during the fallen cases.
    gTroopHp[1][49] = 1000;
    gAiTacticUses[60] = 1;
    for (int fallen : {25, 24}) {
        // 25 of 49 is past half; 24 is not.
        for (int i = 0; i < 49; i++) gTroopDeathTimer[1][i] = i < fallen ? 1000 : 0;
        RunPattern(22);
        EXPECT_EQ(Trace(), fallen == 25 ? Ids{60} : Ids{}) << fallen;
    }
    struct Case {
        int type, hp;
        Ids expected;
    };
    // A witch at 499 withdraws and at 500 does not. A slime commander at 1 hit point never
    // withdraws.
    const Case cases[] = {{UNIT_WITCH, 499, {5}}, {UNIT_WITCH, 500, {}}, {UNIT_SLIME, 1, {}}};
    for (const Case& c : cases) {
        gTroopType[1][49] = c.type;
        gTroopHp[1][49] = c.hp;
        RunPattern(22);
        EXPECT_EQ(Trace(), c.expected) << c.type << " " << c.hp;
    }
    // A troop at 25 hit points or fewer still on the field is healed.
    gTroopHp[1][49] = 1000;
    gAiTacticUses[62] = 1;
    // 25 is the highest value healed; the late table shows 26 is not.
    gTroopHp[1][7] = 25;
    RunPattern(22);
    EXPECT_EQ(Trace(), Ids{62});
    EXPECT_EQ(gAiTacticUses[62], 0);
}

// At step 5 the opening rapid advance runs with its cell at 0 and leaves -1. Under order 41 at
// step 500 the rest (57) follows.
TEST_F(AiPatternTest, Pattern23OpensWithARapidAdvanceWhetherOrNotOneIsLeft) {
    gBattleStep = 5;
    RunPattern(23);
    EXPECT_EQ(Trace(), Ids{8});
    EXPECT_EQ(gAiTacticUses[8], -1);
    gCurrentOrder[1] = 41;
    gBattleStep = 500;
    RunPattern(23);
    EXPECT_EQ(Trace(), Ids{57});
}

}  // namespace
