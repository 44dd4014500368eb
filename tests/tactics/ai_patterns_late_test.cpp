// The rules of the later and the boss commanders' patterns (13 to 23), each held at its bounds:
// what the rule runs, what it pays, and whether the turn ends there or the pattern closes
// through the posture table. The quiet field of the fixture leaves the table with nothing to do,
// so a closing case shows only the candidates it stored.
#include <string>
#include <utility>

#include "tests/tactics/tactic_fixture.h"

namespace {

using Ids = std::vector<int>;
using Cells = std::vector<std::pair<int, int>>;

// The commander rows write morale, hit points and type at this slot, so they reach the AI's
// commander only while the fixture's SetUp places it here.
const int kCommander = 40;   // the fixture's commander slot

// The AI's leaders fall 2001 below its army's morale (8000).
void TireFront() { gLeadMorale[1] = 5999; }
// The AI's front row runs ahead of its back row by more than `gap`.
void Stretch(int gap) { gFrontLineX[1] = gBackLineX[1] + gap + 1; }
// With the player's lead at 500000, 440001 leaves the AI's lead just under 60 px behind it. 440000
// is the out-of-reach edge in the early rule cases, so this is the first position past that edge.
void InReach() { gLeadLineX[1] = 440001; }

// One row of the table below. The setup is applied after a fresh SetUp and the pattern runs one
// turn. Then the trace, the listed budget cells and the two stored candidates are compared.
struct Rule {
    int pattern;
    // Prefixed with the pattern number to every failure message of the row.
    const char* what;
    // A captureless lambda, converted to this pointer, that writes over the quiet field. It runs
    // after SetUp, so its values win.
    void (*set)();
    // Tactic ids in the order the turn ran them. A rule that waits, or a turn closed through the
    // posture table, leaves it empty.
    Ids trace;
    // Only the listed cells are checked. A value below 0 means a rule ran with its cell already at
    // 0 and still took one: pattern 16's opening rapid advance leaves cell 8 at -1. An unchanged
    // value beside a traced id, as {8, 1} for pattern 13, means the rule ran without taking from
    // it.
    Cells cells;        // budget cells after the turn
    int attack = 0;     // the stored candidates; 0: the turn ended inside a rule
    // When a rule ends the turn both stay 0. The pair 1 and 2 is what the quiet field's table
    // stores, so any other number here, such as 57, 64 or 21, is a candidate the pattern put in
    // place of a default.
    int defence = 0;
};

// clang-format off
const Rule kRules[] = {
    {13, "strong rally past age 60", [] { gOrderAge[1] = 61; gAiTacticUses[30] = 1; }, {30}, {{30, 0}}},
    {13, "no rally at age 60", [] { gOrderAge[1] = 60; gAiTacticUses[30] = 1; }, {}, {{30, 1}}, 1, 2},
    {13, "commander charges, leaders keener: rapid advance unpaid",
     [] { gCurrentOrder[1] = 39; gAiTacticUses[8] = 1; }, {8}, {{8, 1}}},
    {13, "commander charges, no rapid advance left", [] { gCurrentOrder[1] = 39; }, {1}, {}},
    {13, "commander charges as keen as its leaders: wait",
     [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 8000; }, {}, {}},
    {13, "opening rapid advance", [] { gBattleStep = 9; gAiTacticUses[8] = 1; }, {8}, {{8, 0}}},
    {13, "opening rapid advance needs a use", [] { gBattleStep = 9; }, {}, {{8, 0}}, 1, 2},
    {13, "rest behind its heat wave, unpaid", [] { gCurrentOrder[1] = 41; gAiTacticUses[57] = 1; }, {57}, {{57, 1}}},
    {13, "no rest left", [] { gCurrentOrder[1] = 41; }, {}, {}, 1, 2},
    {13, "commander charge before the second heat wave",
     [] { gAiTacticUses[8] = gAiTacticUses[39] = gAiTacticUses[41] = 1; }, {}, {}, 8, 39},
    {13, "heat wave while two are left", [] { gAiTacticUses[39] = gAiTacticUses[41] = 2; }, {}, {}, 1, 64},
    {13, "rest as the last defence", [] { gAiTacticUses[57] = 1; }, {}, {}, 1, 57},

    {14, "the plain information operation once the fast one is spent",
     [] { gCurrentOrder[1] = 61; gExplosiveTimer[1] = 239; gAiTacticUses[44] = 1; }, {44}, {{44, 0}}},
    {14, "a spent-below-zero cell cancels the other in the sum",
     [] { gCurrentOrder[1] = 61; gExplosiveTimer[1] = 239; gAiTacticUses[45] = -1; gAiTacticUses[44] = 1; },
     {}, {{44, 1}}},
    {14, "believers at a multiple of 400 steps", [] { gBattleStep = 1200; gAiTacticUses[61] = 1; }, {61}, {{61, 0}}},
    {14, "no believers between", [] { gBattleStep = 1201; gAiTacticUses[61] = 1; }, {}, {{61, 1}}, 1, 2},
    {14, "no believers again while they are the last order",
     [] { gCurrentOrder[1] = 61; gBattleStep = 1200; gAiTacticUses[61] = 1; }, {}, {{61, 1}}, 1, 2},
    {14, "rest while the front is short of 320 px",
     [] { gFrontLineX[1] = 319999; gAiTacticUses[57] = 1; }, {}, {}, 1, 57},
    {14, "no rest from 320 px", [] { gFrontLineX[1] = 320000; gAiTacticUses[57] = 1; }, {}, {}, 1, 2},

    {15, "break-in: plain row swap", [] { gPlayerBrokeIn = 1; gAiTacticUses[24] = 1; }, {21}, {{24, 1}}},
    {15, "weak rally below 9000", [] { gAiTacticUses[25] = 1; }, {25}, {{25, 0}}},
    {15, "no weak rally at 9000", [] { gArmyMorale[1] = 9000; gAiTacticUses[25] = 1; }, {}, {{25, 1}}, 1, 2},
    {15, "no weak rally at twice the charges", [] { gAiTacticUses[25] = 2; gAiTacticUses[4] = 1; }, {}, {}, 1, 2},
    {15, "rows 16 px apart, front tired", [] { Stretch(16000); TireFront(); }, {21}, {}},
    {15, "rows exactly 16 px apart", [] { gFrontLineX[1] = gBackLineX[1] + 16000; TireFront(); }, {}, {}, 1, 2},
    {15, "feigned retreat after step 600", [] { gBattleStep = 601; gAiTacticUses[43] = 1; }, {43}, {{43, 0}}},
    {15, "no feigned retreat at step 600", [] { gBattleStep = 600; gAiTacticUses[43] = 1; }, {}, {{43, 1}}, 1, 2},
    {15, "front row follows the feint", [] { gCurrentOrder[1] = 43; }, {6}, {}},
    {15, "front row advance at step 51", [] { gBattleStep = 51; }, {6}, {}},
    {15, "front row advance at step 59", [] { gBattleStep = 59; }, {6}, {}},
    {15, "none at step 60", [] { gBattleStep = 60; }, {}, {}, 1, 2},
    {15, "none at step 50", [] { gBattleStep = 50; }, {}, {}, 1, 2},
    {15, "stretched with two rows: front row attack", [] { Stretch(64000); }, {}, {}, 6, 2},
    {15, "stretched with one row", [] { Stretch(64000); gRowMode[1] = 1; }, {}, {}, 1, 2},

    {16, "front-row charge", [] { gLeadMorale[1] = 3999; gAiTacticUses[13] = 1; }, {13}, {{13, 0}}},
    {16, "strong rally", [] { gOrderAge[1] = 61; gAiTacticUses[30] = 1; }, {30}, {{30, 0}}},
    {16, "opening rapid advance, unpaid-for, and the turn goes on", [] { gBattleStep = 9; }, {8}, {{8, -1}}, 1, 2},
    {16, "no opening rapid advance while one runs", [] { gBattleStep = 9; gCurrentOrder[1] = 8; }, {}, {{8, 0}}, 1, 2},
    {16, "fast row swap for a tired front", [] { Stretch(16000); TireFront(); gAiTacticUses[24] = 1; }, {24}, {{24, 0}}},
    {16, "no fast row swap left", [] { Stretch(16000); TireFront(); }, {}, {}, 1, 2},
    {16, "rapid advance with one row", [] { gRowMode[1] = 1; gAiTacticUses[8] = 1; }, {}, {}, 8, 2},
    {16, "rapid advance with the rows 16 px apart", [] { Stretch(16000); gAiTacticUses[8] = 1; }, {}, {}, 8, 2},

    {18, "front-row charge replaced by rain", [] { gLeadMorale[1] = 3999; gAiTacticUses[13] = gAiTacticUses[34] = 1; },
     {65}, {{34, 0}, {13, 1}}},
    {18, "front-row charge while weather runs",
     [] { gLeadMorale[1] = 3999; gAiTacticUses[13] = gAiTacticUses[34] = 1; gWeatherTimer = 1; }, {13}, {{34, 1}, {13, 0}}},
    {18, "opening rapid advance, unpaid-for", [] { gBattleStep = 9; }, {8}, {{8, -1}}, 1, 2},
    {18, "rain after a row swap, two uses: after step 1800",
     [] { gBattleStep = 1801; gCurrentOrder[1] = 23; gAiTacticUses[34] = 2; }, {65}, {{34, 1}}},
    {18, "no rain at step 1800", [] { gBattleStep = 1800; gCurrentOrder[1] = 23; gAiTacticUses[34] = 2; }, {}, {{34, 2}}, 1, 2},
    {18, "no rain while weather runs",
     [] { gBattleStep = 1801; gCurrentOrder[1] = 23; gAiTacticUses[34] = 2; gWeatherTimer = 1; }, {}, {{34, 2}}, 1, 2},
    {18, "row swap for a stretched, tired front", [] { Stretch(64000); TireFront(); }, {21}, {}},
    {18, "strike after a rapid advance", [] { gCurrentOrder[1] = 8; InReach(); gOrderAge[1] = 11; gAiTacticUses[9] = 1; },
     {9}, {{9, 0}}},
    {18, "strike after a row swap", [] { gCurrentOrder[1] = 23; InReach(); gOrderAge[1] = 11; gAiTacticUses[9] = 1; },
     {9}, {{9, 0}}},
    {18, "no strike at age 10", [] { gCurrentOrder[1] = 8; InReach(); gOrderAge[1] = 10; gAiTacticUses[9] = 1; },
     {}, {{9, 1}}, 1, 2},
    {18, "rapid advance when stretched", [] { Stretch(64000); gAiTacticUses[8] = gAiTacticUses[9] = 1; }, {}, {}, 8, 2},
    {18, "strong strike with the rows 16 px apart", [] { Stretch(16000); gAiTacticUses[8] = gAiTacticUses[9] = 1; },
     {}, {}, 9, 2},
    {18, "strong strike with one row and no rapid advance", [] { gRowMode[1] = 1; gAiTacticUses[9] = 1; }, {}, {}, 9, 2},

    {19, "strong rally", [] { gOrderAge[1] = 61; gAiTacticUses[30] = 1; }, {30}, {{30, 0}}},
    {19, "weak rally for a tired army", [] { gArmyFatigue[1] = 20001; gAiTacticUses[25] = 1; }, {25}, {{25, 0}}},
    {19, "no weak rally at fatigue 20000", [] { gArmyFatigue[1] = 20000; gAiTacticUses[25] = 1; }, {}, {{25, 1}}, 1, 2},
    {19, "opening rapid advance, unpaid-for", [] { gBattleStep = 9; }, {8}, {{8, -1}}, 1, 2},
    {19, "no opening rapid advance after another order", [] { gBattleStep = 9; gCurrentOrder[1] = 6; }, {}, {}, 1, 2},
    {19, "hyper delta after step 10800", [] { gBattleStep = 10801; gAiTacticUses[8] = 1; }, {}, {}, 66, 2},
    {19, "none at step 10800", [] { gBattleStep = 10800; gAiTacticUses[8] = 1; }, {}, {}, 8, 2},
    {19, "an overspent cell moves it later",
     [] { gBattleStep = 14400; gAiTacticUses[58] = -1; gAiTacticUses[10] = 1; }, {}, {}, 1, 10},
    {19, "... to after step 14400", [] { gBattleStep = 14401; gAiTacticUses[58] = -1; }, {}, {}, 66, 2},

    {20, "its own fire: fall back", [] { gFireLife[50] = 1; gAiTacticUses[58] = 1; }, {2}, {{58, 1}}},
    {20, "its own fire while falling back", [] { gFireLife[50] = 1; gCurrentOrder[1] = 19; }, {}, {}},
    {20, "the player's fire: hyper delta", [] { gFireLife[0] = 1; gAiTacticUses[58] = 1; }, {66}, {{58, 0}}},
    {20, "the player's fire, no delta left: fall back", [] { gFireLife[0] = 1; }, {2}, {}},
    {20, "the player's fire during its earthquake", [] { gFireLife[0] = 1; gCurrentOrder[1] = 59; }, {}, {}},
    {20, "the player's fire behind its back line: heat wave",
     [] { gFireLife[25] = 1; gAiTacticUses[41] = 1; }, {64}, {{41, 0}}},
    {20, "the fire behind, no heat wave left", [] { gFireLife[25] = 1; }, {}, {}, 1, 2},
    {20, "row swap under way", [] { gCurrentOrder[1] = 22; gAiTacticUses[34] = 1; gWeather = WEATHER_SNOW; gWeatherTimer = 1; },
     {}, {{34, 1}}},
    {20, "snow: great rain", [] { gAiTacticUses[34] = 1; gWeather = WEATHER_SNOW; gWeatherTimer = 1; }, {65}, {{34, 0}}},
    {20, "rain is not snow", [] { gAiTacticUses[34] = 1; gWeather = WEATHER_RAIN; gWeatherTimer = 1; }, {}, {{34, 1}}, 1, 2},
    {20, "snow that has stopped", [] { gAiTacticUses[34] = 1; gWeather = WEATHER_SNOW; }, {}, {{34, 1}}, 1, 2},
    {20, "the player's battlefield wind: earthquake", [] { gCurrentOrder[0] = 58; gAiTacticUses[59] = 1; }, {67}, {{59, 0}}},
    {20, "the abyss wind is its charge", [] { gLeadMorale[0] = 13001; gAiTacticUses[4] = 1; }, {63}, {{4, 0}}},
    {20, "strong rally past age 120", [] { gOrderAge[1] = 121; gAiTacticUses[30] = 1; }, {30}, {{30, 0}}},
    {20, "no rally at age 120", [] { gOrderAge[1] = 120; gAiTacticUses[30] = 1; }, {}, {{30, 1}}, 1, 2},
    {20, "break-in: fast row swap", [] { gPlayerBrokeIn = 1; gAiTacticUses[24] = 1; }, {24}, {{24, 0}}},
    {20, "break-in: plain row swap", [] { gPlayerBrokeIn = 1; }, {21}, {}},
    {20, "strike at step 150, unpaid-for", [] { gBattleStep = 150; }, {9}, {{9, -1}}, 1, 2},
    {20, "none at step 151", [] { gBattleStep = 151; }, {}, {{9, 0}}, 1, 2},
    {20, "the commander's charge carries the army",
     [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 8001; }, {}, {}},
    {20, "the commander's charge spent: advance", [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 8000; }, {1}, {}},
    {20, "... or strike with the rows 16 px apart",
     [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 8000; Stretch(16000); gAiTacticUses[9] = 1; }, {9}, {{9, 0}}},
    {20, "... but not with one row",
     [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 8000; Stretch(16000); gRowMode[1] = 1; gAiTacticUses[9] = 1; },
     {1}, {{9, 1}}},
    {20, "row swap beyond 180 px", [] { gBackLineX[1] = 120000; Stretch(64000); TireFront(); }, {21}, {}},
    {20, "fast row swap beyond 180 px", [] { gBackLineX[1] = 120000; Stretch(64000); TireFront(); gAiTacticUses[24] = 1; },
     {24}, {{24, 0}}},
    {20, "none at 180 px: closes on the row swap",
     [] { gBackLineX[1] = 115999; Stretch(64000); TireFront(); }, {}, {}, 1, 21},
    {20, "commander charge as the defence", [] { gAiTacticUses[39] = 1; }, {}, {}, 1, 39},
    {20, "strike when stretched with two rows", [] { Stretch(64000); gAiTacticUses[9] = 1; }, {}, {}, 9, 2},

    {22, "heal a fallen troop still on the field",
     [] { gAiTacticUses[62] = 1; gTroopHp[1][7] = 0; gTroopDeathTimer[1][7] = 999; }, {62}, {{62, 0}}},
    {22, "no heal for one that broke through",
     [] { gAiTacticUses[62] = 1; gTroopHp[1][7] = 25; gTroopBrokeThrough[1][7] = 1; }, {}, {{62, 1}}, 1, 2},
    {22, "no heal for one that left", [] { gAiTacticUses[62] = 1; gTroopHp[1][7] = 25; gTroopGone[1][7] = 1; },
     {}, {{62, 1}}, 1, 2},
    {22, "no heal at 26 hit points", [] { gAiTacticUses[62] = 1; gTroopHp[1][7] = 26; }, {}, {{62, 1}}, 1, 2},
    {22, "no heal for the commander", [] { gAiTacticUses[62] = 1; gTroopHp[1][kCommander] = 20; gTroopType[1][kCommander] = UNIT_SLIME; },
     {}, {{62, 1}}, 1, 2},
    {22, "earthquake beyond the fever's reserve",
     [] { InReach(); gAiTacticUses[59] = 2; gAiTacticUses[60] = 1; }, {67}, {{59, 1}, {60, 1}}},
    {22, "the reserve kept", [] { InReach(); gAiTacticUses[59] = gAiTacticUses[60] = 1; }, {}, {{59, 1}}, 1, 2},
    {22, "heat wave beyond the reserve", [] { gAiTacticUses[41] = 2; gAiTacticUses[60] = 1; }, {}, {}, 1, 64},
    {22, "heat wave kept", [] { gAiTacticUses[41] = gAiTacticUses[60] = 1; }, {}, {}, 1, 2},
    {22, "a wounded witch already withdrawing",
     [] { gTroopType[1][kCommander] = UNIT_WITCH; gTroopHp[1][kCommander] = 499; gCurrentOrder[1] = 5; }, {}, {}},
    {22, "its own fire turns it back", [] { gFireLife[50] = 1; }, {2}, {}},

    {23, "the commander's charge carries the army", [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 1001; }, {}, {}},
    {23, "... until its morale is 1000", [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 1000; }, {}, {}, 1, 2},
    {23, "rest after its fire, unpaid-for", [] { gCurrentOrder[1] = 41; }, {57}, {{57, -1}}},
    {23, "the player's fire does not turn it", [] { gFireLife[0] = 1; gFireLife[50] = 1; }, {}, {}, 1, 2},
    {23, "no opening advance at step 10", [] { gBattleStep = 10; }, {}, {{8, 0}}, 1, 2},
    {23, "fire attack after the commander charge", [] { gAiTacticUses[41] = gAiTacticUses[19] = 1; }, {}, {}, 1, 41},
    {23, "fall back defending", [] { gAiTacticUses[19] = gAiTacticUses[10] = 1; }, {}, {}, 1, 19},
    {23, "fall back attacking", [] { gAiTacticUses[10] = gAiTacticUses[57] = 1; }, {}, {}, 1, 10},
    {23, "rapid fall back on the rest's cell", [] { gAiTacticUses[57] = 1; }, {}, {}, 1, 20},
    {23, "not on its own cell", [] { gAiTacticUses[20] = 1; }, {}, {}, 1, 2},
};
// clang-format on

class AiLatePatternTest : public tactictest::AiTest {
protected:
    /// The first recorded frame that shows text, or -1.
    static int FirstFrameWith(const std::string& text) {
        // Frames come back in recorded order. The index found therefore lets a caller check that
        // one shout was drawn before another, as the siege test does for the fallen fence and the
        // answer.
        const auto& frames = testmode::Frames();
        for (size_t i = 0; i < frames.size(); i++)
            if (testmode::FindText(frames[i], text)) return static_cast<int>(i);
        // Callers test for >= 0, so -1 also covers a run that drew no frames at all.
        return -1;
    }

    // Gives every fence slot from 50 to 74 the 1500 hit points the siege tests check for. Each
    // case then starts from an unbroken line and knocks down at most one fence itself.
    static void StandFences() {
        for (int k = 50; k <= 74; k++) gFenceHp[k] = 1500;
    }
};

// Each row gets a fresh SetUp, so its setup never mixes with an earlier row's effects. A failing
// row names its pattern and label through `where`.
TEST_F(AiLatePatternTest, EachRuleActsWithinItsBoundsAndPaysItsCell) {
    for (const Rule& r : kRules) {
        // TEST_F runs SetUp once before the body, so the loop calls it again to reset the shared
        // globals for every row, the first included.
        SetUp();
        // The row's setup goes after the reset and before the run, so it edits the quiet field
        // rather than being wiped by it.
        r.set();
        RunPattern(r.pattern);
        std::string where = std::to_string(r.pattern) + ": " + r.what;
        // The trace holds what this one turn ran, compared in order with the row's ids.
        EXPECT_EQ(Trace(), r.trace) << where;
        // Each listed cell is named in its own failure message, so one row can report several
        // cells.
        for (const auto& [cell, value] : r.cells) EXPECT_EQ(gAiTacticUses[cell], value) << where << ", cell " << cell;
        // Both candidates are checked even for rows that list 0. A 0 proves the pattern ended
        // inside a rule and never reached the posture table.
        EXPECT_EQ(gAiAttackChoice, r.attack) << where;
        EXPECT_EQ(gAiDefenceChoice, r.defence) << where;
        // Every row must end the turn, whether a rule did it or the table closed the pattern.
        EXPECT_EQ(gAiTurnEnded, 1) << where;
    }
}

// One turn lays the fences and throws the first stone. A second turn with the middle fence down
// must shout, then answer, tear every fence down and hand the army to pattern 1.
TEST_F(AiLatePatternTest, TheSiegeOpensWithFencesAndADirectHitThenSalliesWhenItsMiddleFenceFalls) {
    // Frame history is set before the run so the drawn shouts can be searched afterwards.
    testmode::SetFrameHistory(0);
    // Set to 21 beforehand, so the check after the first turn shows the pattern kept and the one
    // after the second shows the handover.
    gEnemyAiPattern = 21;
    // One fence use. Laying the fences takes it to 0, and the volley's call then takes 2 more,
    // giving the -2 checked below.
    gAiTacticUses[50] = 1;
    // Nine stones, so the one throw leaves 8.
    gAiTacticUses[37] = 9;
    gBattleStep = 2;
    // The player's front at 500000 becomes the stone target 500, the coordinate divided by 1000,
    // for the call that aims at the front itself.
    gFrontLineX[0] = 500000;
    // Queued so the call's drop is exactly 2 rather than random, which pins cell 50 at -2.
    testmode::QueueRandom({1});
    RunPattern(21);
    // Laying fences is the only traced tactic; the stone is thrown without one.
    EXPECT_EQ(Trace(), Ids{50});
    for (int k = 50; k <= 74; k++) EXPECT_EQ(gFenceHp[k], 1500) << k;
    EXPECT_EQ(gAiTacticUses[50], -2);
    // This shout goes with cell 50 at 0 before the drop, the call that aims at the player's front.
    EXPECT_GE(FirstFrameWith("直撃させろ!!"), 0);
    EXPECT_EQ(gStoneTargetX[1], 500);
    // A fresh volley sets the stone timer to 180.
    EXPECT_EQ(gStoneTimer[1], 180);
    EXPECT_EQ(gAiTacticUses[37], 8);
    // The fences stand, so the siege keeps its pattern.
    EXPECT_EQ(gEnemyAiPattern, 21);

    // Cleared so the searches below see only the second turn's frames.
    testmode::ClearFrames();
    // Fence 62 is one of the fences the siege watches. Knocking it down alone is enough to end the
    // siege.
    gFenceHp[62] = 0;
    RunPattern(21);
    // Both shouts are located by frame index so their order can be compared.
    int fell = FirstFrameWith("柵が破壊されただと");
    int answer = FirstFrameWith("応戦する!!!");
    EXPECT_GE(fell, 0);
    // The answer must come after the fence shout. This is why indexes are compared rather than
    // mere presence.
    EXPECT_GT(answer, fell);
    // The sally tears down all 25 fences, not only the fallen one.
    for (int k = 50; k <= 74; k++) EXPECT_EQ(gFenceHp[k], 0) << k;
    EXPECT_EQ(gEnemyAiPattern, 1);
    // The handover runs no tactic through the trace.
    EXPECT_TRUE(Trace().empty());
}

// Each case knocks down at most one fence and sets the stones, the pending volley and the step. It
// then checks whether a volley went out and whether the siege broke.
TEST_F(AiLatePatternTest, TheSiegeHoldsOnItsWatchedFencesAndThrowsOnlyWhenItsStepHasCome) {
    testmode::SetFrameHistory(0);
    struct Case {
        int fallenFence;   // -1: all stand
        // stones is cell 37, stoneTimer is a volley still pending while above 0, and step is the
        // battle step.
        int stones, stoneTimer, step;
        // The expected outcomes: a new volley thrown, and the sally with its fence shout.
        bool volley, sally;
    };
    // Fences 50 and 74 are watched and 51 is not. With no stones but a volley pending, the siege
    // holds. One stone is not thrown at step 4800, is thrown at 4801, and waits at 4801 while a
    // volley is pending.
    const Case cases[] = {
        {50, 3, 0, 1000, false, true},  {74, 3, 0, 1000, false, true},  {51, 3, 0, 1000, false, false},
        {-1, 0, 1, 1000, false, false}, {-1, 1, 0, 4800, false, false}, {-1, 1, 0, 4801, true, false},
        {-1, 1, 1, 4801, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Set again for each case after the reset, as at the top of the test.
        testmode::SetFrameHistory(0);
        gEnemyAiPattern = 21;
        // All fences stand first, so only the case's fence can be down.
        StandFences();
        // Only a non-negative index knocks a fence down.
        if (c.fallenFence >= 0) gFenceHp[c.fallenFence] = 0;
        gAiTacticUses[37] = c.stones;
        gStoneTimer[1] = c.stoneTimer;
        gBattleStep = c.step;
        // An order and an age the siege would not give, so any change the pattern made to them
        // would show.
        gCurrentOrder[1] = 9;
        gOrderAge[1] = 33;
        RunPattern(21);
        std::string where = "fence " + std::to_string(c.fallenFence) + " step " + std::to_string(c.step);
        EXPECT_TRUE(Trace().empty()) << where;
        // A volley resets the timer to 180; otherwise the case's own timer must stand.
        EXPECT_EQ(gStoneTimer[1], c.volley ? 180 : c.stoneTimer) << where;
        // A volley costs exactly one stone.
        EXPECT_EQ(gAiTacticUses[37], c.volley ? c.stones - 1 : c.stones) << where;
        // The fence shout appears only when the siege breaks.
        EXPECT_EQ(FirstFrameWith("柵が破壊されただと") >= 0, c.sally) << where;
        // Fence 62 stays at 1500 unless the sally tore every fence down, which happens even when
        // the fallen fence was 50 or 74.
        EXPECT_EQ(gFenceHp[62], c.sally ? 0 : 1500) << where;
        // 21 while the siege holds, 1 after it breaks.
        EXPECT_EQ(gEnemyAiPattern, c.sally ? 1 : 21) << where;
        // The pattern throws the stones itself: the army's order stands.
        EXPECT_EQ(gCurrentOrder[1], 9) << where;
        EXPECT_EQ(gOrderAge[1], 33) << where;
        // Every case ends the turn, whether it threw, held or broke.
        EXPECT_EQ(gAiTurnEnded, 1) << where;
    }
}

}  // namespace
