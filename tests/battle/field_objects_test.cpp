// Fires, fences and pits acting on the troops that touch them.
#include <vector>

#include "battle/army.h"
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/work.h"
#include "platform/testmode.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/kvtest.h"

namespace {

// Every fire, fence and pit is placed at this point in SetUp, so each test places its troops by
// offsets from it. The popup checks scale positions by 1000: a troop at 310000, 170000 shows its
// popup near 310, 170.
const int kObjX = 300000;
const int kObjY = 150000;

// Each test starts with both armies reset to kind 1, no knock-back and no break-through, and with
// every field object at one spot. An object acts only once a test gives it fire life, fence hit
// points or a pit kind.
class FieldTest : public kvtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        for (int s = 0; s < 2; s++) {
            for (int i = 0; i < MAX_TROOPS; i++) {
                // Dead troops lie right on the objects: only their hit points keep them out.
                gTroopX[s][i] = kObjX;
                gTroopY[s][i] = kObjY;
                gTroopType[s][i] = 1;
                // A knock-back left over would change or block a push: the fire cases show that a
                // knock-back of -10000 already keeps a troop out.
                gTroopKnockback[s][i] = 0;
                // Any non-zero break-through keeps a troop out of fires and fences alike.
                gTroopBrokeThrough[s][i] = 0;
            }
        }
        for (int i = 0; i < FIELD_OBJECT_COUNT; i++) {
            gFireX[i] = gFenceX[i] = gPitX[i] = kObjX;
            gFireY[i] = gFenceY[i] = gPitY[i] = kObjY;
        }
        // The random log is emptied so that RandomArgs reports only the GetRandom calls made by
        // the test that follows.
        testmode::ClearRandomLog();
    }

    /// A fresh troop of the kind at (x, y), attacking, with 10 hit points and attack 5.
    static void Place(int side, int slot, int x, int y = kObjY, int kind = 1) {
        // InitTroopFromUnitType takes no arguments and is called right after these three globals
        // are set.
        gSide = side;
        gI = slot;
        gK = kind;
        InitTroopFromUnitType();
        gTroopX[side][slot] = x;
        gTroopY[side][slot] = y;
        // Hit points and attack are set after the init, so the results do not depend on the kind's
        // own values; the fence blows below all count from attack 5.
        gTroopHp[side][slot] = 10;
        gTroopAttack[side][slot] = 5;
    }

    static int PopupsInUse() {
        int n = 0;
        // A popup counts as in use only while its life is above 0.
        for (int life : gPopupLife) n += life > 0;
        return n;
    }
};

// ---- Fires ------------------------------------------------------------------------------------

TEST_F(FieldTest, FireBurnsBothArmiesAndThrowsThemOutward) {
    gFireLife[7] = 300;   // a player's fire burns its own troops as well
    // The troop is 10000 to the right of the fire and 20000 below it, inside the reach in both
    // directions.
    Place(SIDE_PLAYER, 3, kObjX + 10000, kObjY + 20000);
    Place(SIDE_ENEMY, 0, kObjX - 10000);
    // One roll is used per popup, each from GetRandom(14); a roll of 0 moves the popup 7 left and
    // a roll of 14 moves it 7 right.
    testmode::QueueRandom({0, 14});
    UpdateFires();

    EXPECT_EQ(gTroopHp[SIDE_PLAYER][3], 9);
    // The push is 30000 away from the fire: positive for the troop on the right and negative for
    // the troop on the left.
    EXPECT_EQ(gTroopKnockback[SIDE_PLAYER][3], 30000);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][0], 9);
    EXPECT_EQ(gTroopKnockback[SIDE_ENEMY][0], -30000);
    EXPECT_EQ(testmode::RandomArgs(), (std::vector<int>{14, 14}));
    // Side 0 first; a popup scatters by up to 7 pixels either way; the player's counts 1000 up.
    EXPECT_EQ(gPopupX[0], 310 - 7);
    EXPECT_EQ(gPopupY[0], 170);
    // The player's popup shows 1000 + 1 for a damage of 1; the enemy's popup shows the damage
    // alone.
    EXPECT_EQ(gPopupValue[0], 1001);
    EXPECT_EQ(gPopupX[1], 290 + 7);
    EXPECT_EQ(gPopupValue[1], 1);
    EXPECT_EQ(gPopupLife[1], 50);

    // Still thrown back: the next step leaves them alone.
    UpdateFires();
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][3], 9);
    // The two popups from the first step are still alive, and no new popup has been added.
    EXPECT_EQ(PopupsInUse(), 2);
}

// One troop, enemy slot 5, placed at dx, dy from the fire in slot entry, which has the given life.
// A case sets the troop's radius, knock-back, break-through and hit points, and then gives the
// state expected after one UpdateFires.
struct FireCase {
    const char* what;
    int entry, life;
    int dx, dy, kind, radius, knockback, brokeThrough, hp;
    int hpAfter, knockbackAfter, popupValue;   // popupValue 0: no popup
};

class FireCases : public FieldTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireCases, WhoIsBurntAndWhichWay) {
    const FireCase& c = GetParam();
    SCOPED_TRACE(c.what);
    gFireLife[c.entry] = c.life;
    // Place resets the troop, so the case's radius, knock-back, break-through and hit points are
    // written after it.
    Place(SIDE_ENEMY, 5, kObjX + c.dx, kObjY + c.dy, c.kind);
    gTroopRadius[SIDE_ENEMY][5] = c.radius;
    gTroopKnockback[SIDE_ENEMY][5] = c.knockback;
    gTroopBrokeThrough[SIDE_ENEMY][5] = c.brokeThrough;
    gTroopHp[SIDE_ENEMY][5] = c.hp;
    UpdateFires();
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][5], c.hpAfter);
    EXPECT_EQ(gTroopKnockback[SIDE_ENEMY][5], c.knockbackAfter);
    // Even a damage of 3 shows as a single popup, whose value is the whole damage.
    EXPECT_EQ(PopupsInUse(), c.popupValue ? 1 : 0);
    if (c.popupValue) {
        EXPECT_EQ(gPopupValue[0], c.popupValue);
    }
}

// These cases show the rules. A fire with life 1, even in slot 60, burns. A hit needs |dx| below
// 15000 plus the radius: 29999 hits with radius 15000, 30000 misses, and 44999 hits with radius
// 30000. With radius 15000, |dy| must be below 30000. A knock-back of 9999 still lets the fire act
// and adds ±30000 to it, while -10000 blocks it. A troop with 0 hit points is skipped, and a troop
// with 1 hit point drops to 0 but is still pushed. Kinds 9 and 21 lose 3 hit points, and the last
// five kinds listed take no harm.
INSTANTIATE_TEST_SUITE_P(
    Fire, FireCases,
    ::testing::Values(
        FireCase{"enemy half", 60, 1, 5000, 0, 1, 15000, 0, 0, 10, 9, 30000, 1},
        FireCase{"out", 0, 0, 0, 0, 1, 15000, 0, 0, 10, 10, 0, 0},
        FireCase{"edge x", 0, 9, 29999, 0, 1, 15000, 0, 0, 10, 9, 30000, 1},
        FireCase{"beyond x", 0, 9, -30000, 0, 1, 15000, 0, 0, 10, 10, 0, 0},
        FireCase{"wide body", 0, 9, -44999, 0, 1, 30000, 0, 0, 10, 9, -30000, 1},
        FireCase{"edge y", 0, 9, 0, -29999, 1, 15000, 0, 0, 10, 9, 30000, 1},
        FireCase{"beyond y", 0, 9, 0, 30000, 1, 15000, 0, 0, 10, 10, 0, 0},
        // The side is judged from where the troop stands before its push: x minus knock-back.
        FireCase{"drifting back", 0, 9, 5000, 0, 1, 15000, 9999, 0, 10, 9, 9999 - 30000, 1},
        FireCase{"drifting in", 0, 9, -5000, 0, 1, 15000, -9999, 0, 10, 9, -9999 + 30000, 1},
        FireCase{"pushed", 0, 9, 0, 0, 1, 15000, -10000, 0, 10, 10, -10000, 0},
        FireCase{"broke through", 0, 9, 0, 0, 1, 15000, 0, 3, 10, 10, 0, 0},
        FireCase{"dead", 0, 9, 0, 0, 1, 15000, 0, 0, 0, 0, 0, 0},
        FireCase{"last hit point", 0, 9, 0, 0, 1, 15000, 0, 0, 1, 0, 30000, 1},
        FireCase{"kind 9 burns thrice", 0, 9, 0, 0, 9, 15000, 0, 0, 10, 7, 30000, 3},
        FireCase{"kind 21 burns thrice", 0, 9, 0, 0, 21, 15000, 0, 0, 10, 7, 30000, 3},
        FireCase{"dragon", 0, 9, 0, 0, UNIT_DRAGON, 30000, 0, 0, 10, 10, 0, 0},
        FireCase{"witch", 0, 9, 0, 0, UNIT_WITCH, 15000, 0, 0, 10, 10, 0, 0},
        FireCase{"kind 10", 0, 9, 0, 0, 10, 15000, 0, 0, 10, 10, 0, 0},
        FireCase{"abyss king", 0, 9, 0, 0, UNIT_ABYSS_KING, 15000, 0, 0, 10, 10, 0, 0},
        FireCase{"kind 20", 0, 9, 0, 0, 20, 15000, 0, 0, 10, 10, 0, 0}));

// ---- Fences -----------------------------------------------------------------------------------

TEST_F(FieldTest, FireAndFenceTogetherOnlyTheFireActs) {
    // Fire 0 and fence 50 share the spot. The fire's push comes first and leaves a knock-back of
    // 30000, which keeps the troop from the fence: the fence loses nothing and the push is not
    // doubled.
    gFireLife[0] = 300;
    gFenceHp[50] = 100;
    Place(SIDE_PLAYER, 0, kObjX + 1000);
    UpdateFires();
    UpdateFences();
    EXPECT_EQ(gFenceHp[50], 100);
    EXPECT_EQ(gTroopKnockback[SIDE_PLAYER][0], 30000);
}

// Fence 30 is struck by enemy slot 2 from the left, with the order state, morale and charge flag
// of the case; rollArg and roll give the one GetRandom call expected.
struct BlowCase {
    int state, morale, charging;
    int rollArg;   // the GetRandom argument, -1: no roll
    int roll;      // the value it hands out
    int damage;    // with attack 5
};

class FenceBlows : public FieldTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(FenceBlows, AttackAndMoraleDecideTheBlow) {
    const BlowCase& c = GetParam();
    gFenceHp[30] = 100;
    Place(SIDE_ENEMY, 2, kObjX - 1000);
    gTroopOrderState[SIDE_ENEMY][2] = c.state;
    gTroopMorale[SIDE_ENEMY][2] = c.morale;
    gTroopCharging[SIDE_ENEMY][2] = c.charging;
    // One roll is queued in every case; RandomArgs then shows whether it was used.
    testmode::QueueRandom({c.roll});
    UpdateFences();
    EXPECT_EQ(gFenceHp[30], 100 - c.damage);
    // The order state, and then the morale and charge flag, decide whether GetRandom is called and
    // with what argument.
    EXPECT_EQ(testmode::RandomArgs(), c.rollArg < 0 ? std::vector<int>{} : std::vector<int>{c.rollArg});
    // The push happens in every case, even when no blow is struck.
    EXPECT_EQ(gTroopKnockback[SIDE_ENEMY][2], -30000);
}

// Without a charge the damage is attack plus roll, and the argument falls with morale: 9000 gives
// GetRandom(6), so a roll of 6 makes 11; 8999 and 7000 give 5; 6999 gives 4; 3000 gives 3; 2999
// gives 2; and 999 and -50 give 1. With a charge the arguments are smaller, but the damage gets
// more than the roll: at morale 5000 a roll of 2 makes 9, and at 4999 a roll of 0 makes 6.
INSTANTIATE_TEST_SUITE_P(
    Fence, FenceBlows,
    ::testing::Values(
        // Without an attack order a troop only leans on the fence, however bold or fast.
        BlowCase{ORDER_UNGUARDED, 10000, 1, -1, 0, 3}, BlowCase{ORDER_LIGHT_DEFENCE, 10000, 0, -1, 0, 3},
        BlowCase{ORDER_WITHDRAW, 10000, 0, -1, 0, 3}, BlowCase{10, 10000, 0, -1, 0, 3},
        BlowCase{1, 9000, 0, 6, 6, 11}, BlowCase{9, 8999, 0, 5, 5, 10},
        BlowCase{ORDER_STRONG_ATTACK, 7000, 0, 5, 0, 5}, BlowCase{ORDER_LIGHT_ATTACK, 6999, 0, 4, 4, 9},
        BlowCase{ORDER_LIGHT_ATTACK, 3000, 0, 3, 3, 8}, BlowCase{ORDER_LIGHT_ATTACK, 2999, 0, 2, 2, 7},
        BlowCase{ORDER_LIGHT_ATTACK, 999, 0, 1, 1, 6}, BlowCase{ORDER_LIGHT_ATTACK, -50, 0, 1, 0, 5},
        BlowCase{ORDER_COMMANDER_CHARGE, 9000, 1, 3, 3, 11}, BlowCase{ORDER_LIGHT_ATTACK, 7000, 1, 3, 0, 7},
        BlowCase{ORDER_LIGHT_ATTACK, 5000, 1, 2, 2, 9}, BlowCase{ORDER_LIGHT_ATTACK, 4999, 1, 2, 0, 6},
        BlowCase{ORDER_LIGHT_ATTACK, 1000, 1, 1, 1, 7}, BlowCase{ORDER_LIGHT_ATTACK, 999, 1, 1, 1, 6}));

TEST_F(FieldTest, EveryTroopAtAFenceStrikesItInTheStepItFalls) {
    // Each troop strikes for 5 plus a roll of 1, which is 6. The first blow already brings the
    // fence to 0, yet the second still lands and leaves it at -6.
    gFenceHp[0] = 6;
    Place(SIDE_PLAYER, 0, kObjX + 1000);
    Place(SIDE_ENEMY, 1, kObjX - 1000);
    testmode::QueueRandom({1, 1});
    UpdateFences();
    EXPECT_EQ(gFenceHp[0], 6 - 6 - 6);
    EXPECT_EQ(gTroopKnockback[SIDE_PLAYER][0], 30000);
    EXPECT_EQ(gTroopKnockback[SIDE_ENEMY][1], -30000);

    // Down: it holds nobody back any more.
    gTroopKnockback[SIDE_PLAYER][0] = 0;
    UpdateFences();
    EXPECT_EQ(gTroopKnockback[SIDE_PLAYER][0], 0);
}

TEST_F(FieldTest, TroopsThatCannotReachAFenceLeaveItAlone) {
    struct Case {
        const char* what;
        void (*set)();
    };
    const Case cases[] = {
        {"dead", [] { gTroopHp[SIDE_PLAYER][4] = 0; }},
        {"lying", [] { gTroopDeathTimer[SIDE_PLAYER][4] = 1; }},
        {"broke through", [] { gTroopBrokeThrough[SIDE_PLAYER][4] = 1; }},
        {"stunned", [] { gTroopStun[SIDE_PLAYER][4] = 1; }},
        {"pushed", [] { gTroopKnockback[SIDE_PLAYER][4] = 10000; }},
        {"witch", [] { gTroopType[SIDE_PLAYER][4] = UNIT_WITCH; }},
        {"out of reach", [] { gTroopY[SIDE_PLAYER][4] = kObjY - 30000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFenceHp[99] = 100;
        Place(SIDE_PLAYER, 4, kObjX);
        // Each case changes one thing after Place; the knock-back read next is what the fence must
        // leave as it was.
        c.set();
        int knockback = gTroopKnockback[SIDE_PLAYER][4];
        UpdateFences();
        EXPECT_EQ(gFenceHp[99], 100);
        EXPECT_EQ(gTroopKnockback[SIDE_PLAYER][4], knockback);
    }
    // A stun that has run out (the army update counts it below 0) no longer holds it back.
    Place(SIDE_PLAYER, 4, kObjX);
    gTroopStun[SIDE_PLAYER][4] = -20;
    // A roll of 0 makes a blow of attack 5 alone, which leaves 95.
    testmode::QueueRandom({0});
    UpdateFences();
    EXPECT_EQ(gFenceHp[99], 95);
}

// ---- Pits -------------------------------------------------------------------------------------

TEST_F(FieldTest, APitTakesTheFirstTroopOfTheDiggersOpponent) {
    gPitKind[10] = 2;   // dug by the player
    Place(SIDE_PLAYER, 0, kObjX);
    // Both enemy troops stand in reach of pit 10; slot 6 comes before slot 8 and is the one taken.
    Place(SIDE_ENEMY, 6, kObjX + 1000);
    Place(SIDE_ENEMY, 8, kObjX - 1000);
    UpdatePits();
    EXPECT_EQ(gPitKind[10], 0);
    EXPECT_EQ(gTroopStun[SIDE_PLAYER][0], 0);
    // A pit that takes a troop stuns it for 300 and then clears its own kind to 0, so each pit
    // takes at most one troop.
    EXPECT_EQ(gTroopStun[SIDE_ENEMY][6], 300);
    EXPECT_EQ(gTroopStun[SIDE_ENEMY][8], 0);

    // The enemy's pit takes the player's troop; the stunned troop is not taken twice.
    gPitKind[60] = 1;
    // Pit 61 passes over slot 6, still stunned at 300, and takes slot 8.
    gPitKind[61] = 2;
    UpdatePits();
    EXPECT_EQ(gPitKind[60], 0);
    EXPECT_EQ(gTroopStun[SIDE_PLAYER][0], 300);
    EXPECT_EQ(gPitKind[61], 0);
    EXPECT_EQ(gTroopStun[SIDE_ENEMY][8], 300);

    // Once out of its pit, the next pit in reach takes it again.
    gPitKind[11] = 2;
    gTroopStun[SIDE_ENEMY][6] = -1;   // the army update counts it on below 0
    // Slot 8 is left with a stun of 1, and slot 6 is at -1, so only slot 6 can be taken by pit 11.
    gTroopStun[SIDE_ENEMY][8] = 1;
    UpdatePits();
    EXPECT_EQ(gPitKind[11], 0);
    EXPECT_EQ(gTroopStun[SIDE_ENEMY][6], 300);
}

TEST_F(FieldTest, PitsPassOverWhatTheyCannotHold) {
    struct Case {
        const char* what;
        int pitKind, troopKind, hp, deathTimer, dy;
        bool caught;
    };
    // Pit kind 1 is the enemy's, so it does not take enemy troops, and kind 3 takes nobody. Unlike
    // fences, pits take troops whose death timer is running, though not those with 0 hit points.
    // The seven kinds from dragon onwards are never taken.
    const Case cases[] = {
        {"ordinary", 2, 1, 10, 0, 0, true},
        {"lying troops fall in too", 2, 1, 10, 1, 0, true},
        {"dead", 2, 1, 0, 0, 0, false},
        {"out of reach", 2, 1, 10, 0, 30000, false},
        {"own pit", 1, 1, 10, 0, 0, false},
        {"unknown pit kind", 3, 1, 10, 0, 0, false},
        {"dragon", 2, UNIT_DRAGON, 10, 0, 0, false},
        {"witch", 2, UNIT_WITCH, 10, 0, 0, false},
        {"kind 17", 2, 17, 10, 0, 0, false},
        {"abyss king", 2, UNIT_ABYSS_KING, 10, 0, 0, false},
        {"kind 20", 2, 20, 10, 0, 0, false},
        {"kind 21", 2, 21, 10, 0, 0, false},
        {"kind 22", 2, 22, 10, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gPitKind[44] = c.pitKind;
        Place(SIDE_ENEMY, 0, kObjX, kObjY + c.dy, c.troopKind);
        gTroopHp[SIDE_ENEMY][0] = c.hp;
        gTroopDeathTimer[SIDE_ENEMY][0] = c.deathTimer;
        UpdatePits();
        EXPECT_EQ(gTroopStun[SIDE_ENEMY][0], c.caught ? 300 : 0);
        EXPECT_EQ(gPitKind[44], c.caught ? 0 : c.pitKind);
    }
}

// ---- The end of a battle ----------------------------------------------------------------------

TEST_F(FieldTest, FreedPoolsLeaveNothingOnTheNextField) {
    for (int i = 0; i < FIELD_OBJECT_COUNT; i++) {
        // Every fire, fence and pit is made live. Pit kind 2 goes to the first
        // FIELD_OBJECTS_PER_SIDE entries and kind 1 to the rest, so both armies would be caught.
        gFireLife[i] = 600;
        gFenceHp[i] = 100;
        gPitKind[i] = 2 - i / FIELD_OBJECTS_PER_SIDE;
    }
    // ClearFieldEffects has to undo all of them at once: after it, none of the three updates
    // changes a troop standing right on the spot.
    ClearFieldEffects();
    Place(SIDE_PLAYER, 0, kObjX);
    Place(SIDE_ENEMY, 0, kObjX);
    UpdateFires();
    UpdateFences();
    UpdatePits();
    for (int s = 0; s < 2; s++) {
        EXPECT_EQ(gTroopHp[s][0], 10);
        EXPECT_EQ(gTroopKnockback[s][0], 0);
        EXPECT_EQ(gTroopStun[s][0], 0);
    }
}

}  // namespace
