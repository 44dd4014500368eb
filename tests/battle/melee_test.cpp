// Melee: which troops meet, and what one exchange does to both.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/battle_fixture.h"

namespace {

using MeleeTest = BattleTest;

// Coordinates are 1000 times the popup units: a troop at x 300000 shows its popup at 300 plus or
// minus 10.
void Place(int side, int slot, int x, int y) {
    gTroopX[side][slot] = x;
    gTroopY[side][slot] = y;
}

// Player troops 0, 1 and 3 meet enemy troops 2, 5 and 7 in turn. Enemy 6 is thrown back too hard
// and enemy 8 is dying, so neither is taken. Player 2 is just over the knock-back bound and player
// 4 is not ready, so neither fights.
TEST_F(MeleeTest, EachPlayerTroopFightsTheLowestFreeEnemyInReach) {
    // The player's troops stand at x 300000, y 100000 + 2000 i, facing the enemy on their left.
    Place(1, 0, 290000, 70000);    // 30000 away in y from troop 0: out of reach
    Place(1, 1, 270000, 105000);   // 30000 away in x: out of reach
    for (int j : {2, 5, 6, 7, 8}) Place(1, j, 290000, 105000);
    gTroopAttack[1][2] = 12;
    gTroopAttack[1][5] = 13;
    gTroopAttack[1][7] = 14;
    gTroopKnockback[1][6] = -22001;   // thrown back harder than 24 times its pace and 10000
    gTroopDeathTimer[1][8] = 3;
    for (int i = 0; i < 5; i++) Place(0, i, 300000, 100000 + 2000 * i);
    gTroopKnockback[0][2] = 22001;
    // Exactly at the bound: this troop still fights.
    gTroopKnockback[0][3] = 22000;
    gTroopReadiness[0][4] = 0;

    // Six draws are made for each exchange.
    testmode::QueueRandom(std::vector<int>(18, 0));
    testmode::ClearRandomLog();
    FindMeleeContacts();

    EXPECT_EQ(testmode::RandomArgs().size(), 18u);   // three exchanges
    // Rolls of 0: each enemy strikes with its attack + 2 against a defence of 3.
    EXPECT_EQ(gTroopHp[0][0], 30 - 11);
    EXPECT_EQ(gTroopHp[0][1], 30 - 12);
    EXPECT_EQ(gTroopHp[0][3], 30 - 13);
    EXPECT_EQ(gTroopHp[0][2], 30);
    EXPECT_EQ(gTroopHp[0][4], 30);
    // Each troop that fought has its readiness spent to 0; untouched troops keep 100.
    for (int j : {2, 5, 7}) EXPECT_EQ(gTroopReadiness[1][j], 0) << j;
    for (int j : {0, 1, 6}) EXPECT_EQ(gTroopReadiness[1][j], 100) << j;
    for (int i : {0, 1, 3}) EXPECT_EQ(gTroopReadiness[0][i], 0) << i;
    EXPECT_EQ(gTroopReadiness[0][2], 100);
}

// A thrown-back dragon still fights in a dragon battle, and from 280000 away in y. Outside one, it
// is passed over like the ordinary troop.
TEST_F(MeleeTest, TheDragonFightsWhileThrownBackAndReachesAcrossTheField) {
    for (int dragonBattle : {0, 1}) {
        SetUp();
        SCOPED_TRACE(dragonBattle);
        gDragonBattle = dragonBattle;
        Place(0, 0, 300000, 10000);
        Place(1, 0, 300000, 12000);
        gTroopKnockback[1][0] = -50000;   // an ordinary troop thrown back: passed over
        Place(1, 1, 300000, 290000);
        gTroopType[1][1] = UNIT_DRAGON;
        gTroopKnockback[1][1] = -50000;
        FindMeleeContacts();
        EXPECT_EQ(gTroopReadiness[1][0], 100);
        EXPECT_EQ(gTroopReadiness[1][1], dragonBattle ? 0 : 100);
        EXPECT_EQ(gTroopReadiness[0][0], dragonBattle ? 0 : 100);
    }
}

// One exchange between player troop 3 and enemy troop 5, with the expected draws and the resulting
// state of both troops.
struct ExchangeCase {
    std::string name;
    std::function<void()> setUp;   // player troop 3 meets enemy troop 5
    std::vector<int> rolls;
    // Argument given to each random draw, in order.
    std::vector<int> rollArgs;
    // The two knock-backs have opposite signs and add up to about 100000, for example 51724 and
    // -48275, or both are 0 when neither side has strength.
    int playerHp, enemyHp, playerKnockback, enemyKnockback, playerExhaustion, enemyExhaustion;
    // Each popup is (x, y, value); on the player's side the value carries 1000 added, so 1005
    // marks the player's 5 lost hit points (30 to 25).
    std::vector<std::array<int, 3>> popups;
};

TEST_F(MeleeTest, OneExchangeRollsStrikesAndThrowsBothBack) {
    // Both troops: attack 5, defence 3, holding 10, morale 10000, light attack (2), speed 10,
    // readiness 100. The player stands at x 300000 facing left, the enemy at 290000 facing right.
    const int y = 120;
    const ExchangeCase cases[] = {
        {"attack orders trade blows", [] {}, {1, 2, 3, 1, 10, 20}, {6, 6, 6, 6, 100, 100},
         25, 26, 51724, -48275, 10, 20, {{310, y, 1005}, {280, y, 4}}},
        {"turned away: unguarded", [] { gTroopFacing[0][3] = 0; }, {2, 3, 1, 0}, {3, 6, 6, 100},
         22, 30, 37500, -62500, 0, 0, {{310, y, 1008}}},
        {"defence against withdrawal",
         [] {
             gTroopOrderState[0][3] = ORDER_MEDIUM_DEFENCE;
             gTroopOrderState[1][5] = ORDER_WITHDRAW;
         },
         {4, 1, 2}, {6, 6, 3}, 30, 30, 25000, -75000, 0, 0, {}},
        {"last stand against a charge",
         [] {
             gTroopOrderState[0][3] = ORDER_LAST_STAND;
             gTroopOrderState[1][5] = ORDER_STRONG_ATTACK;
             gTroopCharging[1][5] = 1;
         },
         {0, 0, 2, 1, 50}, {6, 6, 3, 6, 100}, 28, 30, 7407, -92592, 50, 0, {{310, y, 1002}}},
        {"fallen commander, disordered and stunned",
         [] {
             // Slot kTroops is the commander.
             gTroopDeathTimer[0][kTroops] = 1;
             gTroopDisorder[1][5] = 5;
             gTroopStun[1][5] = 5;
         },
         {0, 0, 0, 0}, {6, 6, 3, 100}, 30, 27, 69767, -30232, 0, 0, {{280, y, 3}}},
        {"rain: only the enemy's kind counts",
         [] {
             gWeather = WEATHER_RAIN;
             gWeatherTimer = 10;
             gTroopType[0][3] = 20;
             gTroopType[1][5] = 21;
         },
         {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 100, 100}, 24, 28, 57142, -42857, 0, 0,
         {{310, y, 1006}, {280, y, 2}}},
        {"snow",
         [] {
             gWeather = WEATHER_SNOW;
             gWeatherTimer = 10;
             gTroopType[1][5] = 20;
         },
         {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 100, 100}, 30, 22, 35714, -64285, 0, 0, {{280, y, 8}}},
        {"weather over",
         [] {
             gWeather = WEATHER_SNOW;
             gTroopType[1][5] = 20;
         },
         {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 100, 100}, 26, 26, 50000, -50000, 0, 0,
         {{310, y, 1004}, {280, y, 4}}},
        {"exhaustion adds one, hit points end at 0",
         [] {
             gTroopExhaustion[0][3] = 950;
             gTroopHp[0][3] = 3;
         },
         {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 100, 100}, 0, 26, 50000, -50000, 850, 0,
         {{310, y, 1003}, {280, y, 4}}},
        {"the fresher troop pushes harder", [] { gTroopReadiness[1][5] = 40; },
         {0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 100, 100}, 26, 26, 67857, -32142, 0, 0,
         {{310, y, 1004}, {280, y, 4}}},
        {"no strength on either side",
         [] {
             // With no holding and both troops withdrawing, only two draws are made and nothing is
             // hurt or pushed.
             gTroopHolding[0][3] = gTroopHolding[1][5] = 0;
             gTroopOrderState[0][3] = gTroopOrderState[1][5] = ORDER_WITHDRAW;
         },
         {0, 0}, {3, 3}, 30, 30, 0, 0, 0, 0, {}},
    };
    for (const ExchangeCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.name);
        // The two troops stand 10000 apart in x on the same line.
        Place(0, 3, 300000, 120000);
        Place(1, 5, 290000, 120000);
        c.setUp();
        testmode::QueueRandom(c.rolls);
        testmode::ClearRandomLog();
        // gI and gJ select the player slot and enemy slot that ResolveMeleeExchange reads.
        gI = 3;
        gJ = 5;
        ResolveMeleeExchange();
        EXPECT_EQ(testmode::RandomArgs(), c.rollArgs);
        EXPECT_EQ(gTroopHp[0][3], c.playerHp);
        EXPECT_EQ(gTroopHp[1][5], c.enemyHp);
        EXPECT_EQ(gTroopKnockback[0][3], c.playerKnockback);
        EXPECT_EQ(gTroopKnockback[1][5], c.enemyKnockback);
        EXPECT_EQ(gTroopExhaustion[0][3], c.playerExhaustion);
        EXPECT_EQ(gTroopExhaustion[1][5], c.enemyExhaustion);
        EXPECT_EQ(Popups(), c.popups);
        // Readiness is spent on both sides after every exchange, even one that does no harm.
        EXPECT_EQ(gTroopReadiness[0][3], 0);
        EXPECT_EQ(gTroopReadiness[1][5], 0);
    }
}

}  // namespace
