// Where each formation puts its troops.
#include <string>

#include "tests/support/battle_fixture.h"

namespace {

using FormationTest = ArmyTest;

// These are the front and back kinds the fixture gives the player's army, under short names for
// the table.
const int kFront = kFrontKind;
const int kBack = kBackKind;

// One troop of a player's army of 20 (H = 10), worked out by hand from each formation's rules.
struct PlaceCase {
    int formation;
    int slot;
    int kind;
    int x;
    int y;
    int row;
};
// Each entry is one slot of a player's army of 20, with its kind, position and row. Formation 21
// uses its own kinds (9, dragon, 14, 10) rather than front and back.
const PlaceCase kPlaces[] = {
    {1, 3, kFront, 560000, 47368, 0},
    {2, 3, kFront, 483334, 100000, 0},    {2, 12, kBack, 572222, 66666, 1},
    {3, 3, kFront, 566666, 100000, 1},    {3, 12, kBack, 477778, 66666, 0},
    {4, 3, kFront, 496667, 80000, 0},     {4, 12, kBack, 470000, 300000, 0},
    {4, 15, kBack, 530000, 100000, 1},    {4, 19, kBack, 580000, 99998, 1},
    {5, 3, kFront, 516667, 140000, 0},    {5, 12, kBack, 483334, 40000, 0},
    {5, 19, kBack, 580000, 299998, 1},
    {6, 3, kFront, 576667, 80000, 1},     {6, 7, kFront, 567778, 246666, 1},
    {6, 12, kBack, 505000, 135000, 0},    {6, 13, kBack, 465000, 160000, 0},
    {6, 14, kBack, 445000, 165000, 0},    {6, 17, kBack, 596667, 140000, 1},
    {7, 3, kFront, 520000, 178000, 0},    {7, 8, kFront, 560000, 103333, 1},
    {7, 15, kBack, 600000, 103333, 1},
    {8, 3, kFront, 500000, 100000, 0},    {8, 12, kBack, 533334, 66666, 0},
    {9, 3, kFront, 600000, 100000, 0},    {9, 12, kBack, 570000, 57777, 0},
    {9, 16, kBack, 550000, 213333, 0},
    {10, 3, kFront, 575000, 100000, 0},   {10, 12, kBack, 565000, 66666, 0},
    {11, 3, kFront, 483334, 100000, 0},   {11, 12, kBack, 550667, 122000, 1},
    {11, 17, kBack, 580000, 150000, 1},
    {12, 3, kBack, 495000, 45000, 0},     {12, 12, kFront, 560527, 189473, 0},
    {13, 3, kFront, 600000, 40000, 0},    {13, 12, kBack, 600000, 206666, 0},
    {13, 13, kBack, 560000, 220000, 0},
    {14, 3, kFront, 500000, 100000, 0},   {14, 12, kBack, 566667, 66666, 0},
    {15, 3, kFront, 475000, 100000, 0},   {15, 12, kBack, 558333, 66666, 1},
    {16, 3, kFront, 540000, 100000, 0},   {16, 12, kBack, 561111, 20000, 1},
    {17, 3, kFront, 448421, 155000, 0},   {17, 12, kBack, 533684, 145000, 0},
    {18, 3, kFront, 500000, 100000, 0},   {18, 12, kBack, 512000, 128000, 1},
    {18, 17, kBack, 530000, 150000, 1},
    {19, 0, kFront, 480000, 300000, 0},   {19, 1, kFront, 365440, 224846, 0},
    {19, 2, kFront, 366733, 100317, 0},   {19, 12, kBack, 555968, 247604, 0},
    {19, 19, kBack, 480000, 181579, 0},
    {20, 3, kFront, 473333, 93333, 0},    {20, 7, kFront, 457777, 237777, 0},
    {20, 12, kBack, 583889, 62222, 1},    {20, 17, kBack, 583888, 237777, 1},
    {21, 3, 9, 520000, 140000, 0},        {21, 4, UNIT_DRAGON, 620000, 20000, 1},
    {21, 5, 14, 560000, 140000, 1},       {21, 6, 14, 560000, 170000, 1},
    {21, 7, 14, 620000, 290000, 1},       {21, 10, 10, 450000, 230000, 0},
};

TEST_F(FormationTest, TroopsStandWhereTheirFormationPutsThem) {
    for (const PlaceCase& c : kPlaces) {
        // The army is deployed anew for each entry, so no entry depends on another.
        Deploy(SIDE_PLAYER, c.formation, 20);
        SCOPED_TRACE("formation " + std::to_string(c.formation) + " slot " + std::to_string(c.slot));
        EXPECT_EQ(gTroopType[0][c.slot], c.kind);
        EXPECT_EQ(gTroopX[0][c.slot], c.x);
        EXPECT_EQ(gTroopY[0][c.slot], c.y);
        // The row is checked in both gTroopRow and gTroopRowTemplate; a fresh deployment sets both
        // to the same value.
        EXPECT_EQ(gTroopRow[0][c.slot], c.row);
        EXPECT_EQ(gTroopRowTemplate[0][c.slot], c.row);
    }
}

TEST_F(FormationTest, VerticalLineOfNineOnBothSides) {
    // With nine troops the line runs from y 0 to 300000 in 8 steps of 37500. The x position
    // alternates between 550000 and 560000 by parity, and the offset is taken from 555000, so it
    // is ±5000.
    Deploy(SIDE_PLAYER, 1, 9);
    Deploy(SIDE_ENEMY, 1, 9);
    for (int i = 0; i < 9; i++) {
        int x = 550000 + 10000 * (i % 2);
        EXPECT_EQ(gTroopY[0][i], 37500 * i);
        EXPECT_EQ(gTroopX[0][i], x);
        EXPECT_EQ(gTroopFormationOffset[0][i], 555000 - x);
        EXPECT_EQ(gTroopY[1][i], 37500 * i);
        // The enemy's position is the player's mirrored around 640000, and its offset is negated.
        EXPECT_EQ(gTroopX[1][i], 640000 - x);
        EXPECT_EQ(gTroopFormationOffset[1][i], x - 555000);
    }
    // The commander takes slot 9, just past the nine troops. For the player it is a king at
    // 560000, 150000; for the enemy it is an officer at the mirrored x, 80000.
    EXPECT_EQ(gTroopX[0][9], 560000);
    EXPECT_EQ(gTroopY[0][9], 150000);
    EXPECT_EQ(gTroopType[0][9], UNIT_KING);
    EXPECT_EQ(gTroopFormationOffset[0][9], -5000);
    EXPECT_EQ(gTroopX[1][9], 80000);
    EXPECT_EQ(gTroopType[1][9], UNIT_OFFICER);
}

// Every formation stands up for every army from the smallest to the largest, on either side,
// and the enemy's army is the player's mirrored. This also runs under the sanitizers, where a
// division by zero in a small army would stop it.
TEST_F(FormationTest, EveryFormationDeploysEverySizeAndMirrorsForTheEnemy) {
    for (int formation = 1; formation <= FORMATION_COUNT; formation++) {
        for (int n = 9; n <= 99; n++) {
            SCOPED_TRACE("formation " + std::to_string(formation) + " N " + std::to_string(n));
            ClearSide(0);
            ClearSide(1);
            // The enemy gets the player's kinds so the two armies can be compared slot by slot.
            gUnitTypeFront[1] = kFront;
            gUnitTypeBack[1] = kBack;
            gCommanderUnitType[1] = UNIT_KING;
            Deploy(SIDE_PLAYER, formation, n);
            Deploy(SIDE_ENEMY, formation, n);
            // Slots 0 to n are checked, which takes in the commander in slot n.
            for (int i = 0; i <= n; i++) {
                ASSERT_EQ(gTroopDeathTimer[0][i], 0) << "slot " << i;
                ASSERT_GT(gTroopHp[0][i], 0) << "slot " << i;
                ASSERT_EQ(gTroopType[1][i], gTroopType[0][i]) << "slot " << i;
                ASSERT_EQ(gTroopX[1][i], 640000 - gTroopX[0][i]) << "slot " << i;
                ASSERT_EQ(gTroopY[1][i], gTroopY[0][i]) << "slot " << i;
                ASSERT_EQ(gTroopRow[1][i], gTroopRow[0][i]) << "slot " << i;
                ASSERT_EQ(gTroopFormationOffset[1][i], -gTroopFormationOffset[0][i]) << "slot " << i;
            }
            // Past the commander, the player's slots are parked at y -1000000 and the enemy's have
            // a death timer of 999.
            for (int i = n + 1; i < MAX_TROOPS; i++) {
                ASSERT_EQ(gTroopY[0][i], -1000000) << "slot " << i;
                ASSERT_EQ(gTroopDeathTimer[1][i], 999) << "slot " << i;
            }
            // The commander is an abyss king in formation 21 and a king in every other formation.
            ASSERT_EQ(gTroopType[0][n], formation == 21 ? UNIT_ABYSS_KING : UNIT_KING);
        }
    }
}

// Parts of some formations have no spacing in the smallest armies; their troops then share the
// first place of their part.
struct CrowdedCase {
    int formation;
    int troops;
    int firstSlot;   // the part runs from here up to lastSlot
    int lastSlot;
    int x;
    int y;
};
// Formation 11 with 9, 10 and 11 troops shows its crowded part shifting slots as the army grows,
// from slot 8 alone to slots 8 and 9 and then slot 10.
const CrowdedCase kCrowded[] = {
    {11, 9, 8, 8, 595000, 135000},      {11, 10, 8, 9, 595000, 135000},
    {11, 11, 10, 10, 595000, 135000},   {18, 10, 8, 9, 580000, 100000},
    {21, 9, 0, 4, 520000, 160000},      // M = 0: only the lower wedge
    {21, 15, 2, 2, 620000, 20000},      // M = 1: upper diagonal
    {21, 15, 3, 3, 560000, 170000},     // lower diagonal
};

TEST_F(FormationTest, SmallArmiesCrowdPartsWithoutSpacingIntoTheirFirstPlace) {
    for (const CrowdedCase& c : kCrowded) {
        Deploy(SIDE_PLAYER, c.formation, c.troops);
        for (int i = c.firstSlot; i <= c.lastSlot; i++) {
            SCOPED_TRACE("formation " + std::to_string(c.formation) + " N " +
                         std::to_string(c.troops) + " slot " + std::to_string(i));
            EXPECT_EQ(gTroopX[0][i], c.x);
            EXPECT_EQ(gTroopY[0][i], c.y);
        }
    }
}

TEST_F(FormationTest, NetherWingOfFiftyNineKeepsItsCastersAndDragons) {
    // The player's x is given in the table of casters below, and the check compares it with the
    // enemy's mirrored x.
    Deploy(SIDE_ENEMY, 21, 59);
    // Slots 0 to 17 are kind 9, 18 to 21 dragons, 22 to 31 kind 14, 32 to 35 dragons, and 36 to 54
    // kind 10.
    auto kindOf = [](int i) {
        if (i <= 17) return 9;
        if (i <= 21) return static_cast<int>(UNIT_DRAGON);
        if (i <= 31) return 14;
        if (i <= 35) return static_cast<int>(UNIT_DRAGON);
        return 10;
    };
    for (int i = 0; i <= 54; i++) EXPECT_EQ(gTroopType[1][i], kindOf(i)) << "slot " << i;
    // Each row gives the kind, player-side x, y and row of slots 55 to 58 in turn.
    const int casters[4][4] = {{21, 500000, 75000, 0}, {20, 500000, 225000, 0},
                               {22, 580000, 190000, 1}, {17, 580000, 110000, 1}};
    for (int c = 0; c < 4; c++) {
        EXPECT_EQ(gTroopType[1][55 + c], casters[c][0]);
        EXPECT_EQ(gTroopX[1][55 + c], 640000 - casters[c][1]);
        EXPECT_EQ(gTroopY[1][55 + c], casters[c][2]);
        EXPECT_EQ(gTroopRow[1][55 + c], casters[c][3]);
    }
    EXPECT_EQ(gTroopType[1][59], UNIT_ABYSS_KING);
    // The commander in slot 59 stands at 640000 - 540000 = 100000.
    EXPECT_EQ(gTroopX[1][59], 100000);
    EXPECT_EQ(gTroopY[1][59], 150000);
}

TEST_F(FormationTest, UpperWingBreakOfThirtyNineFoldsItsBlockIntoThreeColumns) {
    Deploy(SIDE_PLAYER, 4, 39);
    // Slots 19 to 25 share the 60000 below y 240000 in sevenths; slot 19 gets 240000 + 60000 / 7 =
    // 248571.
    for (int i = 19; i <= 25; i++) EXPECT_EQ(gTroopY[0][i], 240000 + (i - 18) * 60000 / 7);
    for (int i = 26; i <= 38; i++) {
        // Slots 26 to 30 form the first column at 530000, slots 31 to 35 the second at 555000, and
        // slots 36 to 38 the third at 580000.
        int column = i <= 30 ? 0 : i <= 35 ? 1 : 2;
        EXPECT_EQ(gTroopX[0][i], 530000 + 25000 * column) << "slot " << i;
        EXPECT_EQ(gTroopRow[0][i], 1);
    }
}

}  // namespace
