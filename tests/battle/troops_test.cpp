// Troops made from their kinds, the drawing order and the damage popups.
#include <iterator>
#include <random>
#include <vector>

#include "tests/support/battle_fixture.h"

namespace {

using TroopTest = ArmyTest;

TEST_F(TroopTest, CreationTakesTheKindsValuesAndAFreshState) {
    for (int side = 0; side < 2; side++) {
        for (int kind : {UNIT_SLIME, UNIT_DRAGON, UNIT_CULT_PRIEST}) {
            // Leftovers of a battle before: everything that creation resets is dirty.
            int* dirty[] = {gTroopFatigue[side],   gTroopExhaustion[side], gTroopJump[side],
                            gTroopBalloon[side],   gTroopKnockback[side],  gTroopCharging[side],
                            gTroopDisorder[side],  gTroopStun[side],       gTroopExplosive[side],
                            gTroopBrokeThrough[side], gTroopGone[side],    gTroopDeathTimer[side]};
            for (int* field : dirty) field[7] = 77;
            gTroopX[side][7] = 123;
            gTroopY[side][7] = 456;
            gTroopReadiness[side][7] = 42;

            gSide = side;
            gI = 7;
            gK = kind;
            InitTroopFromUnitType();

            EXPECT_EQ(gTroopType[side][7], kind);
            EXPECT_EQ(gTroopAttack[side][7], 100 + kind);
            EXPECT_EQ(gTroopDefence[side][7], 200 + kind);
            EXPECT_EQ(gTroopHolding[side][7], 300 + kind);
            EXPECT_EQ(gTroopSpeed[side][7], 10 + kind);
            EXPECT_EQ(gTroopStamina[side][7], 400 + kind);
            EXPECT_EQ(gTroopHp[side][7], 500 + kind);
            EXPECT_EQ(gTroopMorale[side][7], 10000);
            EXPECT_EQ(gTroopMoraleRate[side][7], -5);
            EXPECT_EQ(gTroopOrderState[side][7], ORDER_LIGHT_ATTACK);
            EXPECT_EQ(gTroopFacing[side][7], 1 - side);
            EXPECT_EQ(gTroopRadius[side][7], kind == UNIT_DRAGON ? 30000 : 15000);
            for (int* field : dirty) EXPECT_EQ(field[7], 0);
            // Place and slot history belong to the caller and the slot.
            EXPECT_EQ(gTroopX[side][7], 123);
            EXPECT_EQ(gTroopY[side][7], 456);
            EXPECT_EQ(gTroopReadiness[side][7], 42);
        }
    }
}

// Every per-troop array and whether the drawing order moves it with its troop.
struct SortField {
    int (*field)[MAX_TROOPS];
    bool moves;
};
const SortField kSortFields[] = {
    {gTroopX, true},          {gTroopY, true},           {gTroopRow, true},
    {gTroopVelX, true},       {gTroopFormationOffset, true}, {gTroopRowTemplate, true},
    {gTroopAttack, true},     {gTroopDefence, true},     {gTroopHolding, true},
    {gTroopSpeed, true},      {gTroopStamina, true},     {gTroopType, true},
    {gTroopHp, true},         {gTroopRadius, true},
    {gTroopKnockback, false}, {gTroopMorale, false},     {gTroopMoraleRate, false},
    {gTroopFatigue, false},   {gTroopOrderState, false}, {gTroopFacing, false},
    {gTroopDeathTimer, false}, {gTroopBrokeThrough, false}, {gTroopGone, false},
    {gTroopCharging, false},  {gTroopDisorder, false},   {gTroopStun, false},
    {gTroopExplosive, false}, {gTroopJump, false},       {gTroopGlow, false},
    {gTroopBalloon, false},   {gTroopMoveFrom, false},   {gTroopMoveTo, false},
    {gTroopAnimCounter, false}, {gTroopReadiness, false}, {gTroopExhaustion, false},
};

TEST_F(TroopTest, SortByYMovesExactlyTheTroopsOwnFieldsAndKeepsTiesInOrder) {
    const int side = SIDE_ENEMY;
    const int n = 5;
    gCommanderIndex[side] = n;
    // Slot i starts with marker 1000 * (f + 1) + i in field f; the commander's y is the smallest
    // but it must stay in slot N.
    for (int f = 0; f < static_cast<int>(std::size(kSortFields)); f++)
        for (int i = 0; i <= n; i++) kSortFields[f].field[side][i] = 1000 * (f + 1) + i;
    const int ys[n + 1] = {30, 10, 20, 10, 5, 0};
    for (int i = 0; i <= n; i++) gTroopY[side][i] = ys[i];

    gSide = side;
    SortTroopsByY();

    // Ascending y; the two troops on y 10 keep their order (slot 1 before slot 3).
    const int from[n + 1] = {4, 1, 3, 2, 0, 5};
    for (int f = 0; f < static_cast<int>(std::size(kSortFields)); f++) {
        for (int i = 0; i <= n; i++) {
            int expected = kSortFields[f].moves ? from[i] : i;
            if (kSortFields[f].field == gTroopY)
                EXPECT_EQ(gTroopY[side][i], ys[from[i]]) << "slot " << i;
            else
                EXPECT_EQ(kSortFields[f].field[side][i], 1000 * (f + 1) + expected)
                    << "field " << f << " slot " << i;
        }
    }
    EXPECT_EQ(gSide, side);
}

TEST_F(TroopTest, PopupTakesTheFirstFreeEntryAndIsDroppedWhenNoneIsFree) {
    for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 10;
    gPopupLife[3] = 0;
    gPopupLife[5] = -2;
    gTempA = 120;
    gTempB = 45;
    gValue = 1007;
    AddDamagePopup();
    EXPECT_EQ(gPopupLife[3], 50);
    EXPECT_EQ(gPopupX[3], 120);
    EXPECT_EQ(gPopupY[3], 45);
    EXPECT_EQ(gPopupValue[3], 1007);
    EXPECT_EQ(gPopupLife[5], -2);

    AddDamagePopup();   // an entry that ran below 0 is free too
    EXPECT_EQ(gPopupLife[5], 50);

    // The pool is full now: nothing changes.
    std::vector<int> life(gPopupLife, gPopupLife + POPUP_COUNT);
    std::vector<int> value(gPopupValue, gPopupValue + POPUP_COUNT);
    gValue = 3;
    AddDamagePopup();
    EXPECT_EQ(life, std::vector<int>(gPopupLife, gPopupLife + POPUP_COUNT));
    EXPECT_EQ(value, std::vector<int>(gPopupValue, gPopupValue + POPUP_COUNT));
}

// The search tests entries in blocks; whatever the block boundaries, it must find the lowest free
// entry at or after its start, also one freed directly after the pool had been found full.
TEST_F(TroopTest, PopupSearchFindsTheLowestFreeEntryFromAnyStart) {
    std::mt19937 random(15);
    for (int round = 0; round < 300; round++) {
        for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 1 + k % 50;
        const int freed = round % 6;
        for (int n = 0; n < freed; n++) gPopupLife[random() % POPUP_COUNT] = -int(random() % 3);
        const int starts[] = {0, 15, 16, 17, int(random() % POPUP_COUNT), POPUP_COUNT - 1, POPUP_COUNT};
        for (int from : starts) {
            int expected = from;
            while (expected < POPUP_COUNT && gPopupLife[expected] > 0) expected++;
            ASSERT_EQ(FirstFreePopup(from), expected) << "round " << round << " from " << from;
        }
    }
    for (int k = 0; k < POPUP_COUNT; k++) gPopupLife[k] = 10;
    EXPECT_EQ(FirstFreePopup(0), POPUP_COUNT);
    gPopupLife[637] = 0;
    gValue = 4;
    AddDamagePopup();
    EXPECT_EQ(gPopupLife[637], 50);
    EXPECT_EQ(gPopupValue[637], 4);
}

}  // namespace
