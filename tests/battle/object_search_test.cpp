// Fires, fences and pits look only at the troops in the cells of the field near each object.
// Against the plain walk over both armies slot by slot, on random fields (crowds, one narrow band,
// troops off any edge, wide and negative radii, immune kinds, stunned, pushed, dying and
// broken-through troops, pits of every kind value), each routine must have the same effects in the
// same order, draw the same random numbers and leave every work cell as the walk leaves it: later
// code may read gI, gJ and gK, and what a pit leaves in them depends on the pits before it.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "tests/support/battle_fixture.h"

namespace {

using ObjectSearchTest = BattleTest;

const int kFireproof[] = {UNIT_DRAGON, UNIT_WITCH, UNIT_AXEMAN, UNIT_ABYSS_KING, UNIT_FORTRESS_GUARD};
const int kPitproof[] = {UNIT_DRAGON,         UNIT_WITCH,     UNIT_TEMPLE_DEMON, UNIT_ABYSS_KING,
                         UNIT_FORTRESS_GUARD, UNIT_SEA_GUARD, UNIT_DRAGOON};

bool Among(int kind, const int* first, const int* last) { return std::find(first, last, kind) != last; }

bool Touches(int x, int y) {
    return std::llabs((long long)gTroopX[gK][gJ] - x) < (long long)gTroopRadius[gK][gJ] + 15000 &&
           std::llabs((long long)gTroopY[gK][gJ] - y) < 30000;
}

bool StillPushed() { return std::llabs((long long)gTroopKnockback[gK][gJ]) >= 10000; }

void PushAwayFrom(int x) {
    if ((long long)gTroopX[gK][gJ] - gTroopKnockback[gK][gJ] < x) gTroopKnockback[gK][gJ] -= 30000;
    else gTroopKnockback[gK][gJ] += 30000;
}

// The three routines as they were: every object in use against every slot of both armies.
void UpdateFiresPlain() {
    for (gI = 0; gI < FIELD_OBJECT_COUNT; gI++) {
        if (gFireLife[gI] <= 0) continue;
        for (gK = 0; gK < 2; gK++) {
            for (gJ = 0; gJ < MAX_TROOPS; gJ++) {
                int kind = gTroopType[gK][gJ];
                if (gTroopHp[gK][gJ] <= 0 || gTroopBrokeThrough[gK][gJ] != 0) continue;
                if (!Touches(gFireX[gI], gFireY[gI]) || StillPushed()) continue;
                if (Among(kind, std::begin(kFireproof), std::end(kFireproof))) continue;
                PushAwayFrom(gFireX[gI]);
                gCounter = (kind == UNIT_HEAVY_KNIGHT || kind == UNIT_SEA_GUARD) ? 3 : 1;
                gTroopHp[gK][gJ] -= gCounter;
                gTempA = gTroopX[gK][gJ] / 1000 - 7 + GetRandom(14);
                gTempB = gTroopY[gK][gJ] / 1000;
                gValue = gCounter + (gK == SIDE_PLAYER ? 1000 : 0);
                AddDamagePopup();
            }
        }
    }
}

void UpdateFencesPlain() {
    static const int kBlows[][4] = {{9000, 6, 3, 3}, {7000, 5, 3, 2}, {5000, 4, 2, 2},
                                    {3000, 3, 2, 1}, {1000, 2, 1, 1}, {-2147483647 - 1, 1, 1, 0}};
    for (gI = 0; gI < FIELD_OBJECT_COUNT; gI++) {
        if (gFenceHp[gI] <= 0) continue;
        for (gK = 0; gK < 2; gK++) {
            for (gJ = 0; gJ < MAX_TROOPS; gJ++) {
                if (gTroopHp[gK][gJ] <= 0 || gTroopDeathTimer[gK][gJ] != 0 ||
                    gTroopBrokeThrough[gK][gJ] != 0 || gTroopStun[gK][gJ] > 0)
                    continue;
                if (!Touches(gFenceX[gI], gFenceY[gI]) || StillPushed()) continue;
                if (gTroopType[gK][gJ] == UNIT_WITCH) continue;
                int state = gTroopOrderState[gK][gJ];
                if (state < 1 || state > 9) {
                    gCounter = 3;
                } else {
                    const int* blow = kBlows[0];
                    while (gTroopMorale[gK][gJ] < blow[0]) blow += 4;
                    gCounter = gTroopCharging[gK][gJ] != 0 ? GetRandom(blow[2]) + blow[3] : GetRandom(blow[1]);
                    gFenceHp[gI] -= gTroopAttack[gK][gJ];
                }
                gFenceHp[gI] -= gCounter;
                PushAwayFrom(gFenceX[gI]);
            }
        }
    }
}

void UpdatePitsPlain() {
    for (gI = 0; gI < FIELD_OBJECT_COUNT; gI++) {
        for (gK = 0; gK < 2 && gPitKind[gI] > 0; gK++) {
            if (gK != gPitKind[gI] - 1) continue;
            for (gJ = 0; gJ < MAX_TROOPS && gPitKind[gI] > 0; gJ++) {
                if (gTroopHp[gK][gJ] <= 0 || gTroopStun[gK][gJ] > 0) continue;
                if (!Touches(gPitX[gI], gPitY[gI])) continue;
                if (Among(gTroopType[gK][gJ], std::begin(kPitproof), std::end(kPitproof))) continue;
                gPitKind[gI] = 0;
                gTroopStun[gK][gJ] = 300;
            }
        }
    }
}

void Scatter(std::mt19937& random) {
    auto chance = [&](int n) { return random() % unsigned(n) == 0; };
    // The whole field, a crowd, or both armies packed into one band narrower than a column.
    const int spread = chance(2) ? 700000 : chance(2) ? 120000 : 18000;
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopHp[s][i] = chance(8) ? 0 : 1 + int(random() % 10);
            gTroopDeathTimer[s][i] = chance(10) ? 5 : 0;
            gTroopBrokeThrough[s][i] = chance(20) ? 1 : 0;
            gTroopStun[s][i] = chance(6) ? int(random() % 300) - 50 : 0;
            gTroopX[s][i] = int(random() % unsigned(spread)) - 30000 + (spread == 700000 ? 0 : 280000);
            if (chance(50)) gTroopX[s][i] = chance(2) ? -900000 : 2000000;
            // Troops on the rows of a formation stand exactly at the edge of an object's reach.
            gTroopY[s][i] = chance(3) ? int(random() % 10) * 30000 : int(random() % 300000);
            if (chance(50)) gTroopY[s][i] = chance(2) ? -600000 : 800000 + int(random() % 20000);
            gTroopRadius[s][i] = chance(7) ? int(random() % 80000) - 25000 : 15000;
            gTroopKnockback[s][i] = chance(3) ? int(random() % 40001) - 20000 : 0;
            gTroopType[s][i] = chance(3) ? int(random() % UNIT_KIND_COUNT) : 1;
            gTroopOrderState[s][i] = chance(2) ? 1 + int(random() % 9) : int(random() % 101);
            gTroopMorale[s][i] = int(random() % 10001);
            gTroopCharging[s][i] = chance(3) ? 1 : 0;
            gTroopAttack[s][i] = int(random() % 12);
        }
    }
    // Objects mostly on or beside a troop, so that many of them reach some.
    auto near = [&](int& x, int& y) {
        const int s = int(random() % 2), i = int(random() % MAX_TROOPS);
        x = chance(4) ? int(random() % 700000) : gTroopX[s][i] + int(random() % 60001) - 30000;
        y = chance(4) ? int(random() % 300000) : gTroopY[s][i] + (chance(2) ? 0 : int(random() % 60001) - 30000);
    };
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        gFireLife[k] = chance(2) ? int(random() % 300) : 0;
        near(gFireX[k], gFireY[k]);
        gFenceHp[k] = chance(2) ? int(random() % 100) - 10 : 0;
        near(gFenceX[k], gFenceY[k]);
        const int kinds[] = {-1, 0, 0, 1, 1, 2, 2, 3};
        gPitKind[k] = kinds[random() % std::size(kinds)];
        near(gPitX[k], gPitY[k]);
    }
    for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = chance(3) ? 10 : 0;
    // Work cells as some earlier routine left them.
    gI = int(random() % 1000) - 500;
    gJ = int(random() % 1000) - 500;
    gK = int(random() % 1000) - 500;
    gCounter = gTempA = gTempB = gValue = int(random() % 1000);
}

std::vector<int> Outcome() {
    std::vector<int> all;
    for (auto field : {gTroopHp, gTroopKnockback, gTroopStun})
        for (int s = 0; s < 2; s++) all.insert(all.end(), field[s], field[s] + MAX_TROOPS);
    for (const int* pool : {gFenceHp, gPitKind}) all.insert(all.end(), pool, pool + FIELD_OBJECT_COUNT);
    for (const int* pool : {gPopupLife, gPopupX, gPopupY, gPopupValue}) all.insert(all.end(), pool, pool + POPUP_COUNT);
    const auto& args = testmode::RandomArgs();
    all.insert(all.end(), args.begin(), args.end());
    for (int cell : {gI, gJ, gK, gCounter, gTempA, gTempB, gValue}) all.push_back(cell);
    return all;
}

struct Routine {
    const char* name;
    void (*nearOnly)();
    void (*plain)();
};

TEST_F(ObjectSearchTest, EachRoutineActsAsThePlainWalkOverBothArmies) {
    const Routine routines[] = {
        {"fires", UpdateFires, UpdateFiresPlain},
        {"fences", UpdateFences, UpdateFencesPlain},
        {"pits", UpdatePits, UpdatePitsPlain},
    };
    std::mt19937 random(2027);
    int touched[3] = {};
    for (int round = 0; round < 80; round++) {
        const unsigned seed = random();
        for (int r = 0; r < 3; r++) {
            std::vector<int> outcome[2];
            for (int plain = 0; plain < 2; plain++) {
                std::mt19937 field(seed);
                Scatter(field);
                const std::vector<int> before = Outcome();
                testmode::SeedRandom(seed);
                testmode::ClearRandomLog();
                if (plain) routines[r].plain();
                else routines[r].nearOnly();
                outcome[plain] = Outcome();
                if (plain) touched[r] += outcome[plain] != before;
            }
            ASSERT_EQ(outcome[0], outcome[1]) << routines[r].name << ", round " << round;
        }
    }
    // The fields did bring objects and troops together.
    for (int r = 0; r < 3; r++) EXPECT_GT(touched[r], 60) << routines[r].name;
}

// The cells a pit walk leaves behind follow the last pit in use, whatever it did.
TEST_F(ObjectSearchTest, ThePitsLeaveTheWorkCellsOfTheLastPitWalked) {
    struct Case {
        const char* what;
        int lastKind;      // the kind of pit 99 (pit 10 is always a player's pit on troop 4 of side 1)
        bool onTroop;      // pit 99 lies on troop 7 of its side
        int gJ, gK;
    };
    const Case cases[] = {
        {"pit 99 unused: side 0, the slot after pit 10's catch", 0, false, 5, 0},
        {"pit 99 catches on side 0", 1, true, 8, 1},
        {"pit 99 catches on side 1", 2, true, 8, 2},
        {"pit 99 catches nobody", 2, false, MAX_TROOPS, 2},
        {"pit 99 of no side", 3, true, 5, 2},
    };
    for (const Case& c : cases) {
        ResetBattle();
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopHp[s][i] = 5;
                gTroopType[s][i] = 1;
                gTroopStun[s][i] = 0;
                gTroopRadius[s][i] = 15000;
                gTroopX[s][i] = 20000 + i * 60000;
                gTroopY[s][i] = 100000;
            }
        gPitKind[10] = 2;
        gPitX[10] = gTroopX[1][4];
        gPitY[10] = 100000;
        const int side = c.lastKind == 1 ? 0 : 1;
        gPitKind[99] = c.lastKind;
        gPitX[99] = c.onTroop ? gTroopX[side][7] : -5000000;
        gPitY[99] = 100000;
        gJ = gK = -7;
        UpdatePits();
        EXPECT_EQ(gI, FIELD_OBJECT_COUNT) << c.what;
        EXPECT_EQ(gJ, c.gJ) << c.what;
        EXPECT_EQ(gK, c.gK) << c.what;
        EXPECT_EQ(gTroopStun[1][4], 300) << c.what;
    }
}

}  // namespace
