// Deploying a side: extra troops, the dragon commander, bonuses, names and the first step.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/battle_fixture.h"
#include "platform/testmode.h"

namespace {

using DeploymentTest = ArmyTest;

// Returns the kinds of slots 0 to last inclusive, so a last slot of 59 gives 60 entries.
std::vector<int> KindsOf(int side, int last) {
    return std::vector<int>(gTroopType[side], gTroopType[side] + last + 1);
}

/// Expected kinds: `base` everywhere, then each range [from, to] set to its kind, in order.
std::vector<int> Kinds(int count, int base, std::initializer_list<std::array<int, 3>> ranges) {
    // Later ranges overwrite earlier ones. {0, 18, front} followed by {0, 8, 16} leaves 16 on
    // slots 0 to 8 and the front kind on slots 9 to 18.
    std::vector<int> kinds(count, base);
    for (const auto& r : ranges)
        for (int i = r[0]; i <= r[1]; i++) kinds[i] = r[2];
    return kinds;
}

TEST_F(DeploymentTest, CommanderTwoBringsWarriorsAndNinjasToBothHalves) {
    gEnemyCommanderId = 2;
    gSide = SIDE_ENEMY;
    SetUpEnemyCommander();
    DeployArmyInFormation();
    // Slot 59 is the commander, and the 59 slots before it split into halves 0-28 and 29-58. Each
    // half opens with the 7 warriors (kind 16) and ends with the 7 ninjas (kind 11).
    EXPECT_EQ(KindsOf(1, 59), Kinds(60, 5, {{0, 6, 16}, {22, 28, 11}, {29, 35, 16}, {36, 51, 6},
                                           {52, 58, 11}, {59, 59, 26}}));
    EXPECT_EQ(gWarriorMercenaries[1], 7);
    EXPECT_EQ(gNinjaMercenaries[1], 7);
}

TEST_F(DeploymentTest, MercenariesAreCutToAQuarterOfTheArmyAndTheCutIsKept) {
    gWarriorMercenaries[0] = 12;
    gNinjaMercenaries[0] = 40;
    Deploy(SIDE_PLAYER, 1, 39);
    // With last slot 39 the cap is 39 / 4 = 9, and the capped counts are written back, so 12
    // warriors and 40 ninjas both become 9.
    EXPECT_EQ(gWarriorMercenaries[0], 9);
    EXPECT_EQ(gNinjaMercenaries[0], 9);
    // The halves are 0-18 and 19-38, with warriors at 0-8 and 19-27 and ninjas at 10-18 and 30-38.
    EXPECT_EQ(KindsOf(0, 39), Kinds(40, kBackKind, {{0, 18, kFrontKind}, {0, 8, 16}, {19, 27, 16},
                                                    {10, 18, 11}, {30, 38, 11}, {39, 39, UNIT_KING}}));
    // A count a corrupted save made negative brings nobody.
    gWarriorMercenaries[0] = -3;
    gNinjaMercenaries[0] = -3;
    Deploy(SIDE_PLAYER, 1, 39);
    EXPECT_EQ(KindsOf(0, 39), Kinds(40, kBackKind, {{0, 18, kFrontKind}, {39, 39, UNIT_KING}}));
}

TEST_F(DeploymentTest, ElvesTakeTheEndsOfBothHalvesOnlyOnThePlayersSide) {
    gElvesJoin = 1;
    gNinjaMercenaries[0] = 3;
    Deploy(SIDE_PLAYER, 1, 59);
    // With last slot 59, the first half ends with 10 elves of kind B around their chief at slot 24
    // and the second half with 10 of kind A. The 3 ninjas stand just before the elves in each
    // half.
    EXPECT_EQ(KindsOf(0, 59),
              Kinds(60, kBackKind, {{0, 28, kFrontKind}, {19, 28, UNIT_ELF_B}, {24, 24, UNIT_ELF_CHIEF},
                                    {49, 58, UNIT_ELF_A}, {16, 18, 11}, {46, 48, 11},
                                    {59, 59, UNIT_KING}}));

    // Smallest army the elves join: the warriors win where they overlap the elves.
    gNinjaMercenaries[0] = 0;
    gWarriorMercenaries[0] = 7;
    Deploy(SIDE_PLAYER, 1, 29);
    // With last slot 29, the 7 warriors at 0-6 and 14-20 overwrite the elves at 4-6 and 19-20.
    EXPECT_EQ(KindsOf(0, 29),
              Kinds(30, kBackKind, {{0, 13, kFrontKind}, {4, 13, UNIT_ELF_B}, {9, 9, UNIT_ELF_CHIEF},
                                    {19, 28, UNIT_ELF_A}, {0, 6, 16}, {14, 20, 16},
                                    {29, 29, UNIT_KING}}));

    Deploy(SIDE_ENEMY, 1, 59);
    // gElvesJoin is still 1, yet the enemy side gets only front kind 1 on slots 0-28, back kind 3
    // and an officer in slot 59.
    EXPECT_EQ(KindsOf(1, 59), Kinds(60, 3, {{0, 28, 1}, {59, 59, UNIT_OFFICER}}));
}

TEST_F(DeploymentTest, DragonCommanders) {
    // The allied dragon leads the player against the dragon general, keeping the king's width.
    gEnemyCommanderId = 33;
    gStoryFlags[STORY_DRAGON_ALLIED] = 1;
    Deploy(SIDE_PLAYER, 1, 30);
    EXPECT_EQ(gTroopType[0][30], UNIT_DRAGON);
    EXPECT_EQ(gTroopAttack[0][30], 17);
    EXPECT_EQ(gTroopDefence[0][30], 5);
    EXPECT_EQ(gTroopHolding[0][30], 101);
    EXPECT_EQ(gTroopSpeed[0][30], 20);
    EXPECT_EQ(gTroopStamina[0][30], 99);
    EXPECT_EQ(gTroopHp[0][30], 2000);
    EXPECT_EQ(gTroopRadius[0][30], 15000);
    // The dragon's velocity is -speed * 50 = -20 * 50 = -1000, using the player side's sign.
    EXPECT_EQ(gTroopVelX[0][30], -1000);

    // Not on the enemy's side, and not without the alliance or against another enemy.
    Deploy(SIDE_ENEMY, 1, 30);
    EXPECT_EQ(gTroopType[1][30], UNIT_OFFICER);
    gStoryFlags[STORY_DRAGON_ALLIED] = 0;
    Deploy(SIDE_PLAYER, 1, 30);
    EXPECT_EQ(gTroopType[0][30], UNIT_KING);
    gStoryFlags[STORY_DRAGON_ALLIED] = 1;
    gEnemyCommanderId = 34;
    Deploy(SIDE_PLAYER, 1, 30);
    EXPECT_EQ(gTroopType[0][30], UNIT_KING);

    // The dragon emperor's own commander.
    gEnemyCommanderId = 38;
    gSide = SIDE_ENEMY;
    SetUpEnemyCommander();
    DeployArmyInFormation();
    EXPECT_EQ(gTroopAttack[1][9], 12);
    EXPECT_EQ(gTroopHolding[1][9], 401);
    EXPECT_EQ(gTroopHp[1][9], 2000);
    // The enemy's dragon commander sits at slot 9 with twice the allied dragon's radius and moves
    // the other way, at +1000.
    EXPECT_EQ(gTroopRadius[1][9], 30000);
    EXPECT_EQ(gTroopVelX[1][9], 1000);
}

// Bonus of a formation on one slot of an army of 44, against the values of the slot's kind.
struct BonusCase {
    int formation;
    int slot;
    int attack, defence, holding, speed, stamina, hp;
};
// Each row adds its numbers to the base values of the slot's kind. Formation 13 gives slot 44 +2
// on five stats and +20 hp, and formation 10 gives slot 10 +1 attack and -3 speed.
const BonusCase kBonuses[] = {
    {1, 0, 0, 0, 1, 0, 0, 0},     {1, 44, 0, 0, 1, 0, 0, 0},
    {2, 0, 0, 1, 0, 0, 0, 0},     {2, 30, 0, 0, 0, 0, 0, 0},   // row 0 / row 1
    {3, 0, 0, 0, 0, 0, 0, 0},     {3, 30, 1, 0, 0, 0, 0, 0},   // kind F stands behind here
    {4, 29, 0, 0, 0, 0, 0, 0},    {4, 30, 0, 0, 2, 0, 0, 0},   // after 2N / 3 = 29
    {5, 30, 0, 0, 2, 0, 0, 0},    {5, 44, 0, 0, 2, 0, 0, 0},
    {6, 22, 0, 0, 0, 0, 0, 0},    {6, 23, 0, 0, 2, 0, 0, 0},   {6, 36, 0, 0, 0, 0, 0, 0},
    {7, 13, 0, 1, 0, 0, 0, 0},    {7, 14, 1, 0, 0, 0, 0, 0},   {7, 27, 1, 0, 0, 0, 0, 0},
    {7, 28, 0, 0, 0, 1, 0, 0},    {7, 44, 0, 0, 0, 1, 0, 0},
    {8, 10, 0, 0, 0, 2, 0, 0},
    {10, 10, 1, 0, 0, -3, 0, 0},
    {11, 0, 0, 1, 0, 0, 0, 0},    {11, 30, 0, 0, 0, 0, 0, 0},  {11, 44, 0, 2, 0, 0, 0, 0},
    {12, 10, 0, 1, 0, -3, 0, 0},
    {13, 0, 0, 0, 0, 0, 0, 0},    {13, 44, 2, 2, 2, 2, 2, 20},
    {14, 10, 0, 0, 0, 0, 0, 10},
    {15, 10, 0, 0, 0, 0, 2, 0},
    {16, 0, 0, 0, 0, 0, 0, 0},    {16, 30, 0, 0, 2, 0, 0, 0},
    {17, 10, 0, 0, 1, 0, 0, 0},
    {18, 10, 0, 0, 0, 0, 0, 0},
    {19, 10, 0, 1, 2, 2, 0, 0},
    {20, 10, 0, 2, 0, 2, 0, 0},
    {21, 10, 1, 0, 2, 0, 0, 0},
};

TEST_F(DeploymentTest, FormationBonusesGoToTheTroopsTheirRulesName) {
    for (const BonusCase& c : kBonuses) {
        Deploy(SIDE_PLAYER, c.formation, 44);
        SCOPED_TRACE("formation " + std::to_string(c.formation) + " slot " + std::to_string(c.slot));
        int kind = gTroopType[0][c.slot];
        EXPECT_EQ(gTroopAttack[0][c.slot], gUnitAttack[kind] + c.attack);
        EXPECT_EQ(gTroopDefence[0][c.slot], gUnitDefence[kind] + c.defence);
        EXPECT_EQ(gTroopHolding[0][c.slot], gUnitHolding[kind] + c.holding);
        EXPECT_EQ(gTroopSpeed[0][c.slot], gUnitSpeed[kind] + c.speed);
        EXPECT_EQ(gTroopStamina[0][c.slot], gUnitStamina[kind] + c.stamina);
        EXPECT_EQ(gTroopHp[0][c.slot], gUnitHp[kind] + c.hp);
        // Velocity is derived after the bonuses, so a speed change such as formation 10's -3 also
        // shows in it.
        EXPECT_EQ(gTroopVelX[0][c.slot], -gTroopSpeed[0][c.slot] * 50);
    }
}

TEST_F(DeploymentTest, BackToTheWallSetsEverySpeedToFiveAndTheCrossRevivesNobody) {
    gEnemyCommanderId = 33;
    gStoryFlags[STORY_DRAGON_ALLIED] = 1;
    // Formation 9 is deployed with the allied dragon in slot 20. Every slot, the dragon included,
    // ends with speed 5, attack +2 and velocity -5 * 50 = -250, which gives the dragon an attack
    // of 17 + 2 = 19.
    Deploy(SIDE_PLAYER, 9, 20);
    for (int i = 0; i <= 20; i++) {
        EXPECT_EQ(gTroopSpeed[0][i], 5);
        EXPECT_EQ(gTroopAttack[0][i], (i == 20 ? 17 : gUnitAttack[gTroopType[0][i]]) + 2);
        EXPECT_EQ(gTroopVelX[0][i], -250);
    }
    Deploy(SIDE_ENEMY, 14, 20);
    // After an enemy deployment with formation 14 and last slot 20, slots 21 onward must hold no
    // hp.
    for (int i = 21; i < MAX_TROOPS; i++) EXPECT_EQ(gTroopHp[1][i], 0) << "slot " << i;
}

TEST_F(DeploymentTest, DeployingAgainRebuildsTheSameArmy) {
    // Lists every per-troop field the deployment writes, compared over slots 0 to n across
    // redeployments.
    int* fields[] = {&gTroopType[0][0],   &gTroopX[0][0],     &gTroopY[0][0],
                     &gTroopVelX[0][0],   &gTroopHp[0][0],    &gTroopAttack[0][0],
                     &gTroopDefence[0][0], &gTroopHolding[0][0], &gTroopSpeed[0][0],
                     &gTroopStamina[0][0], &gTroopRow[0][0],  &gTroopFormationOffset[0][0],
                     &gTroopRadius[0][0], &gTroopMorale[0][0]};
    gElvesJoin = 1;
    gWarriorMercenaries[0] = 20;
    gNinjaMercenaries[0] = 4;
    for (int formation : {1, 7, 13, 14, 19, 21}) {
        const int n = 49;
        auto snapshot = [&] {
            std::vector<int> values;
            for (int* field : fields) values.insert(values.end(), field, field + n + 1);
            return values;
        };
        Deploy(SIDE_PLAYER, formation, n);
        auto first = snapshot();
        // Formation changes in between leave nothing behind.
        Deploy(SIDE_PLAYER, formation == 13 ? 14 : 13, n);
        Deploy(SIDE_PLAYER, formation, n);
        EXPECT_EQ(snapshot(), first) << "formation " << formation;
    }
}

TEST_F(DeploymentTest, NamesAndUnknownFormations) {
    Deploy(SIDE_PLAYER, 19, 20);
    EXPECT_EQ(testmode::ToUtf8(gFormationName[0]), "竜渦の陣");
    Deploy(SIDE_ENEMY, 19, 20);
    // Formation 19 is named differently for each side, and the enemy's name is also copied to
    // gMessage.
    EXPECT_EQ(testmode::ToUtf8(gFormationName[1]), "ぐるぐる陣");
    EXPECT_EQ(testmode::ToUtf8(gMessage), "ぐるぐる陣");

    // An id from outside the catalogue (a corrupted save) takes the field as the basic line.
    Deploy(SIDE_PLAYER, 1, 30);
    std::vector<int> lineX(gTroopX[0], gTroopX[0] + 31);
    // Ids 0, 22, -1 and 1000000 lie outside formations 1 to 21. Each must give exactly the line of
    // formation 1, including its +1 holding on slot 0.
    for (int formation : {0, 22, -1, 1000000}) {
        Deploy(SIDE_PLAYER, formation, 30);
        EXPECT_EQ(gSideFormation[0], 1);
        EXPECT_EQ(std::vector<int>(gTroopX[0], gTroopX[0] + 31), lineX);
        EXPECT_EQ(testmode::ToUtf8(gFormationName[0]), "縦列陣形");
        EXPECT_EQ(gTroopHolding[0][0], gUnitHolding[kFrontKind] + 1);
    }
}

}  // namespace
