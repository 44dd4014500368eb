// The contact search looks only at the enemy troops in the cells of the field within reach, by x
// and by y. Against the plain search over every pair, on random fields (troops off any edge,
// wide and negative radii, a dragon's reach, troops not ready or thrown back, both armies in one
// narrow band), it must make the same exchanges in the same order and draw the same random numbers.
#include <cstdlib>
#include <random>
#include <vector>

#include "tests/support/battle_fixture.h"
#include "battle/troop_checks.h"

namespace {

using ContactSearchTest = BattleTest;

// The search as it was: every player troop against every enemy slot in order.
void FindMeleeContactsPairwise() {
    auto ready = [](int s, int i) {
        return gTroopHp[s][i] > 0 && TroopStanding(s, i) && gTroopReadiness[s][i] > 0;
    };
    auto thrown = [](int s, int i) {
        return std::llabs((long long)gTroopKnockback[s][i]) > std::llabs((long long)gTroopVelX[s][i]) * 24 + 10000;
    };
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (!ready(0, i) || thrown(0, i)) continue;
        for (int j = 0; j < MAX_TROOPS; j++) {
            if (!ready(1, j)) continue;
            bool dragon = gDragonBattle == 1 && gTroopType[1][j] == UNIT_DRAGON;
            if (thrown(1, j) && !dragon) continue;
            long long reachX = (long long)gTroopRadius[0][i] + gTroopRadius[1][j];
            long long reachY = (long long)gDragonBattle * 1200000 + 30000;
            if (std::llabs((long long)gTroopX[0][i] - gTroopX[1][j]) >= reachX) continue;
            if (std::llabs((long long)gTroopY[0][i] - gTroopY[1][j]) >= reachY) continue;
            gI = i;
            gJ = j;
            ResolveMeleeExchange();
            break;
        }
    }
}

void Scatter(std::mt19937& random) {
    gDragonBattle = random() % 4 == 0 ? 1 : 0;
    // The whole field, a crowd, or both armies packed into one band narrower than a column.
    const int spread = random() % 2 ? 700000 : random() % 2 ? 120000 : 18000;
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopHp[s][i] = random() % 8 == 0 ? 0 : 30;
            gTroopDeathTimer[s][i] = random() % 10 == 0 ? 5 : 0;
            gTroopBrokeThrough[s][i] = 0;
            gTroopReadiness[s][i] = random() % 5 == 0 ? 0 : 100;
            gTroopX[s][i] = int(random() % unsigned(spread)) - 30000 + (spread == 700000 ? 0 : 280000);
            if (random() % 50 == 0) gTroopX[s][i] = random() % 2 ? -900000 : 2000000;
            // Troops on the rows of a formation stand exactly at the edge of each other's reach.
            gTroopY[s][i] = random() % 3 == 0 ? int(random() % 10) * 30000 : int(random() % 300000);
            // Above or below the field: the dragon's reach still finds them.
            if (random() % 50 == 0) gTroopY[s][i] = random() % 2 ? -700000 + int(random() % 20000) : 900000;
            gTroopRadius[s][i] = random() % 7 == 0 ? int(random() % 80000) - 5000 : 15000;
            gTroopKnockback[s][i] = random() % 6 == 0 ? 40000 : 0;
            gTroopVelX[s][i] = s == SIDE_PLAYER ? -400 : 400;
            gTroopType[s][i] = random() % 9 == 0 ? UNIT_DRAGON : 1;
            gTroopMorale[s][i] = int(random() % 10000);
            gTroopOrderState[s][i] = 2;
            gTroopExhaustion[s][i] = random() % 4 == 0 ? 120 : 0;
        }
    }
}

std::vector<int> Outcome() {
    std::vector<int> all;
    for (auto field : {gTroopHp, gTroopKnockback, gTroopReadiness, gTroopExhaustion})
        for (int s = 0; s < 2; s++) all.insert(all.end(), field[s], field[s] + MAX_TROOPS);
    all.insert(all.end(), gPopupLife, gPopupLife + POPUP_COUNT);
    all.insert(all.end(), gPopupValue, gPopupValue + POPUP_COUNT);
    const auto& args = testmode::RandomArgs();
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(gI);
    all.push_back(gJ);
    return all;
}

TEST_F(ContactSearchTest, MakesTheExchangesOfThePlainSearchInItsOrder) {
    std::mt19937 random(2026);
    int exchanges = 0;
    for (int round = 0; round < 60; round++) {
        const unsigned seed = random();
        std::vector<int> outcome[2];
        for (int plain = 0; plain < 2; plain++) {
            std::mt19937 field(seed);
            Scatter(field);
            for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 0;
            testmode::SeedRandom(seed);
            testmode::ClearRandomLog();
            gI = gJ = -1;
            if (plain) FindMeleeContactsPairwise();
            else FindMeleeContacts();
            outcome[plain] = Outcome();
            if (plain) exchanges += gI >= 0;
        }
        ASSERT_EQ(outcome[0], outcome[1]) << "round " << round;
    }
    EXPECT_GT(exchanges, 40);   // the fields did bring troops together
}

}  // namespace
