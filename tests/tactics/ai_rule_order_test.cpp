// The order in which each behaviour pattern tries its rules. Every case sets up two rules of one
// pattern so that both would act and checks that the earlier one does. Each rule alone is run
// first, so a case whose later rule no longer acts on its own (a set-up gone stale) fails
// instead of passing for the wrong reason.
//
// A rule's set-up touches only what its own condition reads, and the earlier rule's set-up is
// applied last, so the pair's state is the later rule's with the earlier rule's condition added.
// Where both write the same value (the leaders' morale), the earlier rule's value still meets
// the later rule's condition.
#include <array>
#include <iterator>
#include <string>

#include "tests/tactics/tactic_fixture.h"

namespace {

// What a rule runs, at most two tactics, padded with 0 (no tactic has id 0).
using Ran = std::array<int, 2>;

const int kCommander = 40;   // the fixture's commander slot

/// One rule of a pattern: how to make it act on the fixture's quiet field, and what the AI then
/// runs (none: the rule ends the turn without an order).
struct Rule {
    const char* name;
    void (*set)();
    Ran ran;
};

void Cell(int k, int v) { gAiTacticUses[k] = v; }
void InReach() { gLeadLineX[1] = 440001; }   // the player's lead at 500000

// ---- The shared blocks (M, Mall and the player's M are 8000 on the quiet field) ------------

// Too few troops for a last charge: the commanderless army withdraws.
const Rule kLost{"commander lost", [] { gCommanderLost[1] = 1; gAliveCount[1] = 20; }, {5}};
// Fresh and numerous with a charge left: one last charge.
const Rule kLostCharging{"commander lost, charging", [] { gCommanderLost[1] = 1; Cell(4, 1); }, {4}};
const Rule kFire{"player's fire", [] { gFireLife[0] = 10; }, {2}};
const Rule kOwnFire{"own fire", [] { gFireLife[FIELD_OBJECTS_PER_SIDE] = 10; }, {2}};
const Rule kSwapWait{"row-swap wait", [] { gCurrentOrder[1] = 22; }, {}};
// The player's leaders 5001 ahead in spirit; leaves the player's order free for other rules.
const Rule kCharge{"charge", [] { Cell(4, 1); gLeadMorale[0] = 13001; }, {4}};
const Rule kWait2000{"charge wait 2000", [] { gCurrentOrder[1] = 4; gLeadMorale[1] = 2001; }, {}};
const Rule kWait4000{"charge wait 4000", [] { gCurrentOrder[1] = 4; gLeadMorale[1] = 4001; }, {}};
const Rule kBrokeIn{"break-in", [] { gPlayerBrokeIn = 1; }, {21}};
const Rule kRally60{"strong rally", [] { gOrderAge[1] = 61; Cell(30, 1); }, {30}};
const Rule kStrike{"strike in reach", [] { InReach(); Cell(9, 1); gOrderAge[1] = 11; }, {9}};
// Rows stretched (the back line at 140000) and the leaders more than 2000 below the army.
const Rule kStretchTired{"stretched and tired", [] { gFrontLineX[1] = 204001; gLeadMorale[1] = 5999; }, {21}};

const Rule kFrontCharge{"front-row charge", [] { Cell(13, 1); gLeadMorale[1] = 3999; }, {13}};
const Rule kBackCharge{"back-row charge", [] { Cell(14, 1); gLeadMorale[1] = 3999; }, {14}};
const Rule kUpperCharge{"upper-wing charge", [] { Cell(15, 1); gLeadMorale[1] = 3999; }, {15}};
const Rule kLowerCharge{"lower-wing charge", [] { Cell(16, 1); gLeadMorale[1] = 3999; }, {16}};
const Rule kFastWithdraw{"fast withdrawal",
                         [] { gPlayerBrokeIn = 1; gBackLineX[1] = 60001; Cell(55, 4); }, {55}};

struct Pair {
    int pattern;
    Rule first, second;
};

// ---- Patterns 1 to 12 --------------------------------------------------------------------------

const Pair kEarlyPairs[] = {
    {1, kLost, kFire},
    {1, kFire, kCharge},
    {1, kCharge, kWait2000},
    {1, kRally60, kWait2000},

    {2, kLost, kFire},
    {2, kFire, kSwapWait},
    {2, kSwapWait, kCharge},
    {2, kCharge, kBrokeIn},
    {2, kFrontCharge, kBrokeIn},
    {2, kBrokeIn, kWait4000},
    {2, kCharge, kWait4000},
    {2, kWait4000, kStretchTired},

    {3, kLost, kFire},
    {3, kFire, kSwapWait},
    {3, kSwapWait, kCharge},
    {3, kCharge, kBrokeIn},
    {3, kBackCharge, kBrokeIn},
    {3, kBrokeIn, kWait4000},
    {3, kCharge, kWait4000},
    {3, kWait4000, kStretchTired},

    {4, kLost, kFire},
    {4, kFire, kCharge},
    {4, kCharge, kFastWithdraw},
    {4, kUpperCharge, kFastWithdraw},
    {4, kFastWithdraw, kWait4000},
    {4, kCharge, kWait4000},

    {5, kLost, kFire},
    {5, kFire, kCharge},
    {5, kCharge, kFastWithdraw},
    {5, kLowerCharge, kFastWithdraw},
    {5, kFastWithdraw, kWait4000},
    {5, kCharge, kWait4000},

    {6, kLost, kFire},
    {6, kFire, kCharge},
    {6, kCharge, {"divide", [] { Cell(36, 1); }, {36}}},
    {6, kBackCharge, {"divide", [] { Cell(36, 1); }, {36}}},
    {6, {"divide", [] { Cell(36, 1); }, {36}}, kWait2000},
    {6, kBackCharge, kWait2000},
    {6, kCharge, kWait2000},

    {7, kLost, kFire},
    {7, kFire, kCharge},
    {7, kCharge, kWait2000},
    {7, kBackCharge, kWait2000},
    {7, kWait2000, {"back row at age 92", [] { gOrderAge[1] = 92; }, {7}}},

    {8, kLost, kFire},
    {8, kFire, kCharge},
    {8, kCharge, {"rally the tired", [] { gArmyFatigue[1] = 10001; Cell(25, 3); }, {25}}},
    {8, {"rally the tired", [] { gArmyFatigue[1] = 10001; Cell(25, 3); }, {25}}, kWait2000},
    {8, kCharge, kWait2000},
    {8, kWait2000, {"rapid advance at step 2", [] { gBattleStep = 2; }, {8}}},
    {8, {"rapid advance at step 2", [] { gBattleStep = 2; }, {8}}, kStrike},

    {9, kLost, kFire},
    {9, kFire, kCharge},
    {9, kCharge, kWait2000},
    {9, kWait2000,
     {"edge fences", [] { gFrontLineX[1] = 100000; gFrontLineX[0] = 159999; Cell(51, 1); }, {51, 1}}},

    {10, kLost, kFire},
    {10, kFire, kCharge},
    {10, kCharge, kWait2000},
    {10, kWait2000, {"opening rapid advance", [] { gBattleStep = 9; Cell(8, 4); }, {8}}},
    {10, kStrike, {"opening rapid advance", [] { gBattleStep = 9; Cell(8, 4); }, {8}}},

    {11, kLost, kFire},
    {11, kFire, kSwapWait},
    {11, kSwapWait, kCharge},
    {11, kCharge, kBrokeIn},
    {11, kBrokeIn, kWait2000},
    {11, kCharge, kWait2000},
    {11, kWait2000, kStretchTired},
    {11, {"commander charge carried", [] { gCurrentOrder[1] = 39; gTroopMorale[1][kCommander] = 8001; }, {}},
     kStretchTired},
    {11, kStretchTired, {"opening front-row advance", [] { gBattleStep = 9; }, {6}}},

    {12, kLost, kFire},
    {12, kFire, kCharge},
    {12, kCharge, kWait4000},
    {12, {"earthquake", [] { Cell(59, 1); InReach(); gLeadMorale[1] = 8000; }, {67}}, kWait4000},
    {12, {"earthquake", [] { Cell(59, 1); InReach(); gLeadMorale[1] = 8000; }, {67}},
     {"opening rapid advance", [] { gBattleStep = 9; Cell(8, 1); }, {8}}},
};

// ---- Patterns 13 to 23 -------------------------------------------------------------------------

const Rule kWeakRally{"weak rally", [] { Cell(25, 3); }, {25}};   // Mall 8000 below 9000
const Rule kStretch16Tired{"16 px ahead and tired", [] { gFrontLineX[1] = 156001; gLeadMorale[1] = 5999; }, {21}};
const Rule kRainAfterSwap{"rain after a row swap",
                           [] { gCurrentOrder[1] = 23; Cell(34, 1); gBattleStep = 3601; }, {65}};
const Rule kCaster{"wounded caster", [] { gTroopHp[1][kCommander - 4] = 5; Cell(34, 1); }, {65}};
const Rule kFireDelta{"player's fire, hyper delta", [] { gFireLife[0] = 10; Cell(58, 1); }, {66}};
const Rule kFireBehind{"fire behind", [] { gFireLife[25] = 10; Cell(41, 1); }, {64}};
const Rule kSnow{"snow", [] { gWeather = WEATHER_SNOW; gWeatherTimer = 100; Cell(34, 1); }, {65}};
const Rule kWindAnswer{"player's wind", [] { gCurrentOrder[0] = 58; Cell(59, 1); }, {67}};
const Rule kAbyss{"abyss wind as the charge", kCharge.set, {63}};
const Rule kHeal{"life recovery", [] { gTroopHp[1][30] = 25; Cell(62, 1); }, {62}};
const Rule kFever{"slime fever",
                  [] {
                      for (int i = 0; i <= 20; i++) gTroopDeathTimer[1][i] = 1000;
                      Cell(60, 1);
                  },
                  {60}};

const Pair kLatePairs[] = {
    {13, kLost, kFire},
    {13, kFire, kCharge},
    {13, kCharge, kWait2000},
    {13, kRally60, kWait2000},
    {13, kRally60, {"commander charge, leaders keener", [] { gCurrentOrder[1] = 39; }, {1}}},

    {14, kLost, kFire},
    {14, kFire, {"information operation", [] { gCurrentOrder[1] = 61; gExplosiveTimer[1] = 239; Cell(45, 1); }, {45}}},
    {14, {"information operation", [] { gCurrentOrder[1] = 61; gExplosiveTimer[1] = 239; Cell(45, 1); }, {45}},
     {"explosives armed", [] { gExplosiveTimer[1] = 100; }, {}}},
    {14, {"explosives armed", [] { gExplosiveTimer[1] = 100; }, {}}, kCharge},
    {14, kCharge, kWait2000},
    {14, kWait2000, {"believers", [] { gBattleStep = 1200; Cell(61, 1); }, {61}}},

    {15, kSwapWait, kLost},
    {15, kLost, kFire},
    {15, kFire, kCharge},
    {15, kCharge, kBrokeIn},
    {15, kBrokeIn, kWeakRally},
    {15, kWeakRally, kWait2000},
    {15, kCharge, kWait2000},
    {15, kWait2000, kStretch16Tired},
    {15, kStretch16Tired, {"feigned retreat", [] { Cell(43, 1); }, {43}}},
    {15, {"feigned retreat", [] { Cell(43, 1); }, {43}}, {"after the feint", [] { gCurrentOrder[1] = 43; }, {6}}},

    {16, kLost, kFire},
    {16, kFire, kSwapWait},
    {16, kSwapWait, kCharge},
    {16, kFrontCharge, kRally60},
    {16, kRally60, kWait4000},
    {16, kCharge, kWait4000},
    {16, kWait4000, {"16 px ahead and tired", [] { gFrontLineX[1] = 156001; gLeadMorale[1] = 5999; Cell(24, 1); }, {24}}},

    {17, kLost, kFire},
    {17, kFire, kCharge},
    {17, kCharge, kWait2000},

    {18, kLost, kFire},
    {18, kOwnFire, kSwapWait},
    {18, kFire, kSwapWait},
    {18, kSwapWait, kCharge},
    {18, kCharge, kWait4000},
    {18, kWait4000, kStretchTired},
    {18, kRainAfterSwap, kStretchTired},
    {18, kStretchTired, kStrike},

    {19, kLost, kFireDelta},
    {19, kFireDelta, kCharge},
    {19, kCharge, {"rally the tired", [] { gArmyFatigue[1] = 20001; Cell(25, 1); }, {25}}},
    {19, kRally60, {"rally the tired", [] { gArmyFatigue[1] = 20001; Cell(25, 1); }, {25}}},
    {19, {"rally the tired", [] { gArmyFatigue[1] = 20001; Cell(25, 1); }, {25}}, kWait2000},
    {19, kCharge, kWait2000},

    {20, kLost, kCaster},
    {20, kCaster, kOwnFire},
    {20, kOwnFire, kFireDelta},
    {20, kFireDelta, kFireBehind},
    {20, kFireBehind, kSwapWait},
    {20, kSwapWait, kSnow},
    {20, kSnow, kWindAnswer},
    {20, kWindAnswer, kAbyss},
    {20, kAbyss, kBrokeIn},
    {20, {"strong rally after 120", [] { gOrderAge[1] = 121; Cell(30, 1); }, {30}}, kBrokeIn},
    {20, kBrokeIn, kWait4000},
    {20, kAbyss, {"charge wait 4000", kWait4000.set, {}}},
    {20, {"commander charge spent", [] { gCurrentOrder[1] = 39; }, {1}}, kStretchTired},

    {21, {"commander lost", [] { gCommanderLost[1] = 1; }, {}}, {"fences", [] { Cell(50, 1); }, {50}}},

    {22, {"wounded witch", [] { gTroopType[1][kCommander] = UNIT_WITCH; gTroopHp[1][kCommander] = 499; }, {5}},
     kLostCharging},
    {22, kLost, kFire},
    {22, kLost, kOwnFire},
    {22, kFire, kCharge},
    {22, kCharge, kWait2000},
    {22, kWait2000, kHeal},
    {22, kHeal, kFever},
    {22, kFever, {"earthquake in reach", [] { InReach(); Cell(59, 2); }, {67}}},

    {23, kLost, kCharge},
    {23, kCharge, kWait2000},
};

class AiRuleOrderTest : public tactictest::AiTest {
protected:
    /// The trace of the turn in a Ran; a longer one shows as -1 in the second place.
    static Ran TurnRan() {
        auto trace = Trace();
        Ran ran{0, 0};
        for (std::size_t k = 0; k < trace.size() && k < 2; k++) ran[k] = trace[k];
        if (trace.size() > 2) ran[1] = -1;
        return ran;
    }

    // The quiet field clears the weather's timer but not its kind, which the snow case sets.
    void TearDown() override {
        gWeather = weather_;
        tactictest::AiTest::TearDown();
    }

    void CheckPairs(const Pair* pairs, std::size_t count) {
        for (std::size_t k = 0; k < count; k++) {
            const Pair& p = pairs[k];
            SCOPED_TRACE("pattern " + std::to_string(p.pattern) + ": " + p.first.name + " before " + p.second.name);
            ASSERT_NE(p.first.ran, p.second.ran) << "the case cannot tell the two rules apart";
            SetUp();
            p.second.set();
            RunPattern(p.pattern);
            EXPECT_EQ(TurnRan(), p.second.ran) << "the later rule does not act alone";
            SetUp();
            p.second.set();
            p.first.set();
            RunPattern(p.pattern);
            EXPECT_EQ(TurnRan(), p.first.ran);
            EXPECT_EQ(gAiTurnEnded, 1);
        }
    }

private:
    int weather_ = gWeather;
};

TEST_F(AiRuleOrderTest, TheEarlyPatternsTryTheirRulesInTheirOrder) {
    CheckPairs(kEarlyPairs, std::size(kEarlyPairs));
}

TEST_F(AiRuleOrderTest, TheLatePatternsTryTheirRulesInTheirOrder) {
    CheckPairs(kLatePairs, std::size(kLatePairs));
}

}  // namespace
