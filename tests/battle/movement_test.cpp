// The armies' per-step update: movement, knock-back, fatigue, exhaustion, edges, explosives,
// weather, reform steering and the figures of each side.
#include <climits>
#include <string>
#include <vector>

#include "tests/support/battle_fixture.h"

namespace {

using MovementTest = BattleTest;

struct MoveCase {
    std::string name;
    int speed, velocity, knockback, stun, deathTimer, weather;
    int dx, knockbackAfter, fatigueChange;
};

TEST_F(MovementTest, TroopMovesByItsVelocityAndKnockBack) {
    // Stamina 50 and fatigue 1000: moving at 50 times the speed neither tires nor rests.
    const MoveCase cases[] = {
        {"walking", 10, -500, 0, 0, 0, WEATHER_NONE, -666, 0, 0},
        {"speed 0 counts as 1", 0, -500, 0, 0, 0, WEATHER_NONE, -666, 0, 25},
        {"standing still rests", 10, 0, 2400, 0, 0, WEATHER_NONE, 100, 2300, -25},
        {"snow halves the pace and speeds the decay", 10, -500, 2400, 0, 0, WEATHER_SNOW, -233, 2205, 0},
        {"small knock-back stays", 10, 0, 23, 0, 0, WEATHER_NONE, 0, 23, -25},
        {"negative small knock-back stays", 10, 0, -23, 0, 0, WEATHER_NONE, 0, -23, -25},
        {"stunned holds and halves", 10, -500, 2400, 5, 0, WEATHER_NONE, 0, 1200, 0},
        {"dying does not move", 10, -500, 2400, 0, 5, WEATHER_NONE, 0, 2400, 0},
    };
    for (const MoveCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        gWeather = c.weather;
        gWeatherTimer = c.weather == WEATHER_NONE ? 0 : 100;
        gTroopX[0][3] = 300000;
        gTroopSpeed[0][3] = c.speed;
        gTroopVelX[0][3] = c.velocity;
        gTroopKnockback[0][3] = c.knockback;
        gTroopStun[0][3] = c.stun;
        gTroopDeathTimer[0][3] = c.deathTimer;
        gTroopFatigue[0][3] = 1000;
        UpdateArmies();
        EXPECT_EQ(gTroopX[0][3] - 300000, c.dx);
        EXPECT_EQ(gTroopKnockback[0][3], c.knockbackAfter);
        EXPECT_EQ(gTroopFatigue[0][3] - 1000, c.fatigueChange);
        EXPECT_GE(gTroopSpeed[0][3], 1);
    }
}

TEST_F(MovementTest, MoraleFatigueAndTimersAgeEveryStep) {
    gTroopMorale[1][2] = 5000;
    gTroopMoraleRate[1][2] = 7;
    gTroopDisorder[1][2] = 0;
    gTroopReadiness[1][2] = 100;
    gTroopReadiness[1][3] = 4;
    UpdateArmies();
    EXPECT_EQ(gTroopMorale[1][2], 5007);
    EXPECT_EQ(gTroopDisorder[1][2], -1);   // runs on below 0
    EXPECT_EQ(gTroopStun[1][2], -1);
    EXPECT_EQ(gTroopReadiness[1][2], 100);
    EXPECT_EQ(gTroopReadiness[1][3], 5);

    // A fallen commander costs every standing troop of its side morale and adds fatigue.
    gTroopDeathTimer[1][kTroops] = 1;
    gTroopFatigue[1][2] = 1000;
    UpdateArmies();
    EXPECT_EQ(gTroopMorale[1][2], 5009);
    EXPECT_EQ(gTroopFatigue[1][2], 1050);
    EXPECT_EQ(gTroopMorale[0][2], 10000);
}

struct ExhaustionCase {
    std::string name;
    int fatigue, exhaustion, order, step;
    int morale, fatigueAfter, exhaustionAfter, hpLoss, popup;   // popup value, 0 for none
};

TEST_F(MovementTest, FatiguePastTheThresholdTurnsIntoExhaustionAndHitPoints) {
    const ExhaustionCase cases[] = {
        {"just over", 100100, 0, ORDER_LIGHT_ATTACK, 1, 4900, 100000, 5, 0, 0},
        {"far over, at once", INT_MAX - 1000, 0, ORDER_LIGHT_ATTACK, 1, 0, 99987, 33, 1, 1999},
        {"hundreds shown once", 0, 250, ORDER_LIGHT_ATTACK, 1, 5000, 0, 50, 1, 1002},
        {"below a hundred", 0, 99, ORDER_LIGHT_ATTACK, 1, 5000, 0, 99, 0, 0},
        {"last stand on a third step", 0, 0, ORDER_LAST_STAND, 3, 5000, 0, 1, 0, 0},
        {"last stand between", 0, 0, ORDER_LAST_STAND, 4, 5000, 0, 0, 0, 0},
    };
    for (const ExhaustionCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        gBattleStep = c.step;
        gTroopMorale[0][4] = 5000;
        gTroopFatigue[0][4] = c.fatigue;
        gTroopExhaustion[0][4] = c.exhaustion;
        gTroopOrderState[0][4] = c.order;
        gTroopCharging[0][4] = 1;
        gTroopVelX[0][4] = 0;
        gTroopStamina[0][4] = 0;   // no fatigue of its own this step
        int hp = gTroopHp[0][4];
        UpdateArmies();
        EXPECT_EQ(gTroopMorale[0][4], c.morale);
        EXPECT_EQ(gTroopFatigue[0][4], c.fatigueAfter);
        EXPECT_EQ(gTroopExhaustion[0][4], c.exhaustionAfter);
        EXPECT_EQ(hp - gTroopHp[0][4], c.hpLoss);
        bool converted = c.fatigue > 100000;
        EXPECT_EQ(gTroopCharging[0][4], converted ? 0 : 1);
        EXPECT_EQ(gTroopDisorder[0][4], converted ? 299 : -1);
        if (c.popup == 0) {
            EXPECT_TRUE(Popups().empty());
        } else {
            ASSERT_EQ(Popups().size(), 1u);
            EXPECT_EQ(Popups()[0], (std::array<int, 3>{500 + 10, gTroopY[0][4] / 1000, c.popup}));
        }
    }
}

TEST_F(MovementTest, ExhaustionWaitsForAFreePopup) {
    for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 1;
    gTroopExhaustion[1][0] = 250;
    gTroopVelX[1][0] = 0;
    int hp = gTroopHp[1][0];
    UpdateArmies();
    EXPECT_EQ(gTroopExhaustion[1][0], 250);
    EXPECT_EQ(gTroopHp[1][0], hp);

    gPopupLife[7] = 0;
    UpdateArmies();
    EXPECT_EQ(gTroopExhaustion[1][0], 50);
    EXPECT_EQ(gTroopHp[1][0], hp - 1);
    EXPECT_EQ(gPopupValue[7], 2);   // the enemy's popup
    EXPECT_EQ(gPopupX[7], 140 - 10);
}

TEST_F(MovementTest, ExhaustedTroopsTakeThePoolsFreeEntriesInSlotOrder) {
    for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 1;
    const int holes[] = {3, 500, 999};
    for (int k : holes) gPopupLife[k] = 0;
    // One tired troop more than there are free entries: the last one waits.
    const int tired[][2] = {{0, 1}, {0, 3}, {1, 0}, {1, 2}};
    for (const auto& t : tired) {
        gTroopExhaustion[t[0]][t[1]] = 150;
        gTroopVelX[t[0]][t[1]] = 0;
    }
    UpdateArmies();
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(gPopupLife[holes[n]], 50);
        EXPECT_EQ(gPopupValue[holes[n]], tired[n][0] == SIDE_PLAYER ? 1001 : 1);
        EXPECT_EQ(gTroopExhaustion[tired[n][0]][tired[n][1]], 50);
    }
    EXPECT_EQ(gTroopExhaustion[1][2], 150);
}

struct EdgeCase {
    std::string name;
    int side, x, order, knockback;
    int xAfter, hpLoss, gone, deathTimer;
    std::vector<std::array<int, 3>> popups;
};

TEST_F(MovementTest, OwnEdgeHoldsTroopsAndLetsWithdrawingOnesLeave) {
    const int y = 75;   // troop 2 stands at y 75000
    const EdgeCase cases[] = {
        {"withdrawing leaves", 0, 630000, ORDER_WITHDRAW, 0, 624000, 30, 1, 1000, {}},
        {"driven into the edge", 0, 630000, ORDER_LIGHT_ATTACK, 1500, 624000, 10, 0, 0, {{620, y, 1010}}},
        {"pushed gently", 0, 630000, ORDER_LIGHT_ATTACK, 1000, 624000, 0, 0, 0, {}},
        {"enemy driven in", 1, 10000, ORDER_LIGHT_ATTACK, -1500, 16000, 10, 0, 0, {{-1, y, 10}}},
        {"enemy withdrawing", 1, 10000, ORDER_WITHDRAW, 0, 16000, 30, 1, 1000, {}},
    };
    for (const EdgeCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        int s = c.side;
        gTroopX[s][2] = c.x;
        gTroopVelX[s][2] = 0;
        gTroopOrderState[s][2] = c.order;
        gTroopKnockback[s][2] = c.knockback;
        UpdateArmies();
        EXPECT_EQ(gTroopX[s][2], c.xAfter);
        EXPECT_EQ(30 - gTroopHp[s][2], c.hpLoss);
        EXPECT_EQ(gTroopGone[s][2], c.gone);
        EXPECT_EQ(gTroopDeathTimer[s][2], c.deathTimer);
        EXPECT_EQ(gTroopKnockback[s][2], 0);
        EXPECT_EQ(Popups(), c.popups);
        EXPECT_EQ(gAliveCount[s], kTroops + 1 - c.gone);
        EXPECT_EQ(gTroopBrokeThrough[s][2], 0);
    }
}

TEST_F(MovementTest, ReachingTheEnemysEdgeBreaksThroughOnce) {
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopMorale[s][i] = 5000;
            gTroopFatigue[s][i] = 20000;
        }
    gTroopX[1][6] = 630000;
    gTroopVelX[1][6] = 0;
    UpdateArmies();
    UpdateArmies();
    EXPECT_EQ(gTroopBrokeThrough[1][6], 1);
    EXPECT_EQ(gTroopMorale[1][0], 5500);
    EXPECT_EQ(gTroopFatigue[1][0], 15000);
    EXPECT_EQ(gTroopMorale[0][0], 4500);
    EXPECT_EQ(gTroopFatigue[0][0], 25000);
    EXPECT_EQ(gAliveCount[1], kTroops);
    EXPECT_EQ(gAliveCount[0], kTroops + 1);
    EXPECT_EQ(gTroopX[1][6], 630000);   // no longer held or moved by the army update
}

TEST_F(MovementTest, ExplosivesBlowUpWhenTheirTimerRunsOut) {
    // Enemy troops 0..2 and the enemy commander stand within reach of player troops 2 and 5.
    for (int j : {0, 1, 2, kTroops}) {
        gTroopX[1][j] = 500000;
        gTroopY[1][j] = 150000;
    }
    for (int i : {2, 5}) {
        gTroopY[0][i] = 150000 + 63000;
        gTroopExplosive[0][i] = 2;
    }
    gTroopExplosive[0][7] = 2;
    gTroopDeathTimer[0][7] = 5;   // a dying troop's charge is spent
    gExplosiveTimer[0] = 2;
    UpdateArmies();
    EXPECT_EQ(gTroopBalloon[0][2], 10);
    EXPECT_EQ(gTroopExplosive[0][7], 0);
    EXPECT_EQ(gTroopHp[0][2], 30);

    // Troop 2: enemy 0 taken, enemy 1 spared by its roll, enemy 2 taken and the charge is spent.
    // Troop 5: enemy 1 taken, then rolls for enemies 3..8 out of reach; the commander never rolls.
    testmode::QueueRandom({0, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    testmode::ClearRandomLog();
    UpdateArmies();
    EXPECT_EQ(testmode::RandomArgs(), std::vector<int>(10, 4));
    EXPECT_EQ(gTroopHp[0][2], 0);
    EXPECT_EQ(gTroopHp[0][5], 0);
    EXPECT_EQ(gTroopExplosive[0][2], 0);
    EXPECT_EQ(gTroopExplosive[0][5], 1);
    for (int j : {0, 1, 2}) EXPECT_EQ(gTroopHp[1][j], 0) << j;
    EXPECT_EQ(gTroopHp[1][kTroops], 30);
    EXPECT_EQ(gTroopHp[1][3], 30);
}

struct WeatherCase {
    std::string name;
    int weather, formation, kind, step;
    int moraleChange, exhaustion;
};

TEST_F(MovementTest, WeatherPutsOutFiresAndWearsTroopsByKind) {
    const WeatherCase cases[] = {
        {"rain", WEATHER_RAIN, 1, 3, 2, -10, 0},
        {"rain, fish scale", WEATHER_RAIN, 18, 3, 2, -5, 0},
        {"rain suits kind 9", WEATHER_RAIN, 1, 9, 2, -5, 0},
        {"rain suits kind 21", WEATHER_RAIN, 18, 21, 2, 0, 0},
        {"rain hurts kind 10", WEATHER_RAIN, 1, 10, 2, -15, 0},
        {"snow, even step", WEATHER_SNOW, 1, 3, 2, -5, 1},
        {"snow, odd step", WEATHER_SNOW, 1, 3, 3, -5, 0},
        {"snow hurts kind 2", WEATHER_SNOW, 18, 2, 3, -10, 0},
    };
    for (const WeatherCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        gWeather = c.weather;
        gWeatherTimer = 10;
        gBattleStep = c.step;
        gSideFormation[1] = c.formation;
        gTroopType[1][4] = c.kind;
        gTroopMorale[1][4] = 5000;
        gFireLife[3] = 300;
        gFireLife[77] = 300;
        UpdateArmies();
        EXPECT_EQ(gTroopMorale[1][4] - 5000, c.moraleChange);
        EXPECT_EQ(gTroopExhaustion[1][4], c.exhaustion);
        EXPECT_EQ(gFireLife[3], 0);
        EXPECT_EQ(gFireLife[77], 0);
        EXPECT_EQ(gWeather, c.weather);
    }
}

TEST_F(MovementTest, FiresDriftAndAgeUntilTheWeatherEnds) {
    gFireLife[10] = 300;
    gFireX[10] = 200000;
    gFireVelX[10] = -700;
    UpdateArmies();
    EXPECT_EQ(gFireLife[10], 299);
    EXPECT_EQ(gFireX[10], 199300);
    EXPECT_EQ(gFireLife[11], -1);   // every entry ages, in use or not

    // The weather's last step is already dry.
    gWeather = WEATHER_RAIN;
    gWeatherTimer = 1;
    gTroopMorale[0][0] = 5000;
    UpdateArmies();
    EXPECT_EQ(gWeather, WEATHER_NONE);
    EXPECT_EQ(gFireLife[10], 298);
    EXPECT_EQ(gTroopMorale[0][0], 5000);

    // A spent fire that the wind has driven many times over stops at the edge of its band, far
    // off the field, not round the int limit.
    gFireX[12] = INT_MAX - 100;
    gFireVelX[12] = INT_MAX;
    gFireX[13] = INT_MIN + 100;
    gFireVelX[13] = -800;
    UpdateArmies();
    EXPECT_EQ(gFireX[12], 1000000000);
    EXPECT_EQ(gFireX[13], -1000000000);
}

// An out entry keeps the last speed a wind gave it, battle after battle: its x stops at the
// edge of a band far beyond the field instead of overflowing, while every x inside the band
// moves exactly as before.
TEST_F(MovementTest, AnOutFireDriftsWithoutOverflow) {
    struct Case {
        int x, velocity, expected;
    };
    const Case cases[] = {
        {999999000, 1000, 1000000000},     // reaches the band's edge exactly
        {999999000, 2000, 1000000000},     // held at it
        {2147483000, 2147483647, 1000000000},
        {-999999999, -2, -1000000000},
        {INT_MIN, INT_MIN, -1000000000},
        {-5000, 640000, 635000},
    };
    for (const Case& c : cases) {
        gFireLife[20] = 0;
        gFireX[20] = c.x;
        gFireVelX[20] = c.velocity;
        UpdateArmies();
        EXPECT_EQ(gFireX[20], c.expected) << c.x << " + " << c.velocity;
    }
    gFireX[20] = 0;
    gFireVelX[20] = 200 * 4 * 4 * 4 * 4 * 4 * 4 * 4 * 4 * 4;   // nine winds
    for (int step = 0; step < 1000; step++) UpdateArmies();
    EXPECT_EQ(gFireX[20], 1000000000);
}

TEST_F(MovementTest, SideFiguresCountStandingTroops) {
    // Player: troops 0..4 in row 0, 5..8 and the commander in row 1, placed apart in x.
    for (int i = 0; i <= kTroops; i++) {
        gTroopRow[0][i] = i < 5 ? 0 : 1;
        gTroopX[0][i] = 400000 + 1000 * i;
        gTroopVelX[0][i] = 0;
        gTroopMorale[0][i] = 1000 * i;
        gTroopFatigue[0][i] = 100 * i;
        gTroopStamina[0][i] = 0;
    }
    gTroopDeathTimer[0][4] = 3;   // dying: out of every figure, though its hit points remain
    gTroopHp[0][3] = 0;           // killed this step: still standing until drawn
    UpdateArmies();
    EXPECT_EQ(gAliveCount[0], kTroops);
    EXPECT_EQ(gArmyMorale[0], (0 + 1000 + 2000 + 3000 + 5000 + 6000 + 7000 + 8000 + 9000) / 9);
    EXPECT_EQ(gArmyFatigue[0], (0 + 100 + 200 + 300 + 500 + 600 + 700 + 800 + 900) / 9);
    EXPECT_EQ(gFrontLineX[0], 401500);   // troops 0..3
    EXPECT_EQ(gBackLineX[0], 407000);    // troops 5..9
    EXPECT_EQ(gRowMode[0], 2);
    // y 0, 37500, 75000, 112500 above the centre line (troop 4 is dying).
    EXPECT_EQ(gUpperWingCount[0], 4);
    EXPECT_EQ(gLowerWingCount[0], 5);

    // The back row falls: the side fights in one row, and stays so.
    for (int i = 5; i <= kTroops; i++) gTroopDeathTimer[0][i] = 1;
    UpdateArmies();
    EXPECT_EQ(gRowMode[0], 1);
    EXPECT_EQ(gBackLineX[0], gFrontLineX[0]);
    for (int i = 0; i < MAX_TROOPS; i++) EXPECT_EQ(gTroopRow[0][i], 0) << i;

    // No standing troop at all: nothing to average, no lines, two rows by default.
    for (int i = 0; i < MAX_TROOPS; i++) gTroopDeathTimer[1][i] = 100;
    UpdateArmies();
    EXPECT_EQ(gArmyMorale[1], 0);
    EXPECT_EQ(gArmyFatigue[1], 0);
    EXPECT_EQ(gFrontLineX[1], 0);
    EXPECT_EQ(gRowMode[1], 2);
    EXPECT_EQ(gUpperWingCount[1] + gLowerWingCount[1], 0);
    EXPECT_EQ(gAliveCount[1], kTroops + 1);   // hit points above 0 still count as on the field
}

struct ReformCase {
    std::string name;
    int timer, anchor, stun, velocity;
};

TEST_F(MovementTest, ReformSteersAnchorsBackToTheSavedLine) {
    // Saved line and front line at 300000, speed 10: rest while 299600 <= anchor < 300500, or
    // 299250 <= anchor < 300750 in the fast reform.
    const ReformCase cases[] = {
        {"at the line", 360, 300000, 0, 0},
        {"just ahead of the window", 360, 300500, 0, -400},
        {"last inside ahead", 360, 300499, 0, 0},
        {"first inside behind", 360, 299600, 0, 0},
        {"behind the window", 360, 299599, 0, 400},
        {"fast: wider window", 1300, 300600, 0, 0},
        {"fast: ahead", 1300, 300750, 0, -600},
        {"fast: behind", 1300, 299249, 0, 600},
        {"stunned keeps its orders", 360, 310000, 5, -500},
        {"no reform", 0, 310000, 0, -500},
    };
    for (const ReformCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        gReformTimer[0] = c.timer;
        gSavedFrontLine[0] = 300000;
        gFrontLineX[0] = 300000;
        gTroopX[0][1] = c.anchor - 20000;
        gTroopFormationOffset[0][1] = 20000;
        gTroopStun[0][1] = c.stun;
        UpdateArmies();
        EXPECT_EQ(gTroopVelX[0][1], c.velocity);
    }
}

TEST_F(MovementTest, ReformComesDueAtZeroOrAtTheFastMark) {
    // An idle timer rests at -1 instead of counting on toward the int's end.
    const int timers[][2] = {{1, 0}, {1001, 0}, {360, 359}, {1300, 1299}, {0, -1}, {-1, -1}, {-50, -50}};
    for (const auto& t : timers) {
        gReformTimer[1] = t[0];
        gSide = SIDE_PLAYER;
        testmode::SetScript(std::vector<testmode::InputFrame>(400, kvtest::At(0, 0)));
        EXPECT_TRUE(testmode::Run([] { UpdateArmies(); }).returned);
        EXPECT_EQ(gReformTimer[1], t[1]) << t[0];
        EXPECT_EQ(gSide, SIDE_PLAYER);
    }
}

}  // namespace
