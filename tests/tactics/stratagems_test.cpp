// Stratagems: who leaps where, who is shaken, what the other side is made to do, how many frames
// each scene holds the battle, and that the acting side is the acting side again afterwards.
#include <string>
#include <vector>

#include "tests/tactics/tactic_fixture.h"

namespace {

// Adds one text lookup to FieldTest, whose commander stands in slot 10 and whose troops start at
// speed 10, morale 5000 and ORDER_LIGHT_ATTACK. Those are the values the tests below treat as
// untouched.
class StratagemsTest : public tactictest::FieldTest {
protected:
    /// Whether a text was shown in any presented frame since the last ClearFrames.
    static bool Shown(const char* utf8) {
        // Searches only the frames test mode still holds, so a caller that wants lines from a
        // whole scene must set the frame history before the tactic runs.
        for (const auto& frame : testmode::Frames())
            if (testmode::FindText(frame, utf8)) return true;
        return false;
    }
};

// The enemy lines at 300000 and 100000 give a midline of 200000. The one live, non-dying player
// troop leaps there. Enemy troops strictly past it toward the player (200001, 250000, 380000) are
// shaken, but the one standing exactly on it (200000) is not.
TEST_F(StratagemsTest, DivideLandsTheFrontRowOnTheEnemysMidlineAndShakesTheNearHalf) {
    gFrontLineX[SIDE_ENEMY] = 300000;
    gBackLineX[SIDE_ENEMY] = 100000;
    Place(SIDE_PLAYER, 0, 500000, 50000, 0);
    Place(SIDE_PLAYER, 1, 510000, 90000, 0);
    gTroopHp[SIDE_PLAYER][1] = 0;           // starts dying in the shout's first frame: stays
    Place(SIDE_PLAYER, 2, 520000, 120000, 0);
    gTroopDeathTimer[SIDE_PLAYER][2] = 5;   // dying: stays
    Place(SIDE_PLAYER, 3, 560000, 150000, 1);
    gTroopCharging[SIDE_PLAYER][3] = 1;
    Place(SIDE_ENEMY, 0, 200001, 50000);
    Place(SIDE_ENEMY, 1, 200000, 60000);
    Place(SIDE_ENEMY, 2, 380000, 70000);    // already past its own front: shaken too
    gTroopX[SIDE_ENEMY][3] = 250000;        // shaken standing or not

    EXPECT_EQ(PlayTactic(36, SIDE_PLAYER), 251);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][0], 200000);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][1], 510000);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][2], 520000);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][3], 560000);
    EXPECT_EQ(gTroopJump[SIDE_PLAYER][0], 0);
    // Shaken troops drop from the fixture's morale of 5000 to 2000 and take disorder 300. Slot 1,
    // on the midline, keeps both.
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(gTroopDisorder[SIDE_ENEMY][i], 300) << i;
        EXPECT_EQ(gTroopMorale[SIDE_ENEMY][i], 2000) << i;
        EXPECT_EQ(gTroopBalloon[SIDE_ENEMY][i], 0) << "cleared after the scene";
    }
    EXPECT_EQ(gTroopDisorder[SIDE_ENEMY][1], 0);
    EXPECT_EQ(gTroopMorale[SIDE_ENEMY][1], 5000);
    // For the player side, Velocity gives (2*0-1)*10*50 = -500, so the leaper moves on toward
    // smaller x.
    ExpectOrder(SIDE_PLAYER, 0, ORDER_MEDIUM_ATTACK, -5, 50);
    EXPECT_EQ(gTroopCharging[SIDE_PLAYER][3], 1) << "charging unchanged";
    EXPECT_EQ(gTroopCharging[SIDE_PLAYER][0], 0);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 36);
    EXPECT_EQ(gResearchAvailable[15], 1);
}

TEST_F(StratagemsTest, DivideByTheEnemyShakesThePlayersTroopsBelowTheMidline) {
    gFrontLineX[SIDE_PLAYER] = 300000;
    gBackLineX[SIDE_PLAYER] = 500001;       // midline 400000, halved toward zero
    Place(SIDE_ENEMY, 0, 100000, 50000, 0);
    Place(SIDE_PLAYER, 0, 400000, 50000);
    Place(SIDE_PLAYER, 1, 400001, 50000);
    PlayTactic(36, SIDE_ENEMY);
    // The leaper lands on the truncated midline 400000. The shake test instead compares doubled
    // positions with the unhalved sum 800001, so the two rules can differ by the dropped half.
    EXPECT_EQ(gTroopX[SIDE_ENEMY][0], 400000);
    EXPECT_EQ(gTroopDisorder[SIDE_PLAYER][0], 300) << "2x = 800000 is below 800001";
    EXPECT_EQ(gTroopDisorder[SIDE_PLAYER][1], 0);
}

// The two lines sum to 4000000000, beyond a 32-bit int. Even so, the leap must land on exactly
// 2000000000, and the enemy troop standing on that midline stays unshaken, as in the exact-midline
// case above.
TEST_F(StratagemsTest, DivideFromFarOffTheFieldNeitherOverflowsNorMisses) {
    gFrontLineX[SIDE_ENEMY] = 2000000000;
    gBackLineX[SIDE_ENEMY] = 2000000000;
    Place(SIDE_PLAYER, 0, -2000000000, 50000, 0);
    Place(SIDE_ENEMY, 0, 2000000000, 50000);
    PlayTactic(36, SIDE_PLAYER);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][0], 2000000000);
    EXPECT_EQ(gTroopDisorder[SIDE_ENEMY][0], 0);
}

TEST_F(StratagemsTest, CommanderChargesAloneWhileTheArmyHolds) {
    int c = kCommander;
    Place(SIDE_PLAYER, 0, 500000, 50000);
    gTroopMorale[SIDE_PLAYER][c] = 6000;
    gTroopFatigue[SIDE_PLAYER][c] = 20000;
    gTroopDisorder[SIDE_PLAYER][c] = 40;
    gTroopCharging[SIDE_PLAYER][0] = 1;
    testmode::ClearSounds();
    EXPECT_EQ(PlayTactic(39, SIDE_PLAYER), 220);   // shout, jumps, charge, glow
    ExpectOrder(SIDE_PLAYER, c, ORDER_COMMANDER_CHARGE, -5, 75);
    EXPECT_EQ(gTroopCharging[SIDE_PLAYER][c], 1);
    EXPECT_EQ(gTroopMorale[SIDE_PLAYER][c], 16000) << "the battle step clamps it";
    // Fatigue falls by 100000, from 20000 to -80000, and is read before any battle step.
    EXPECT_EQ(gTroopFatigue[SIDE_PLAYER][c], -80000);
    EXPECT_EQ(gTroopDisorder[SIDE_PLAYER][c], 0);
    EXPECT_EQ(gTroopJump[SIDE_PLAYER][c], 0);
    // Every other troop holds in light defence with rate 4 and no velocity, and its charge flag is
    // cleared.
    ExpectOrder(SIDE_PLAYER, 0, ORDER_LIGHT_DEFENCE, 4, 0);
    EXPECT_EQ(gTroopCharging[SIDE_PLAYER][0], 0);
    EXPECT_EQ(Plays(SOUND_CHARGE), 1);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 39);
    EXPECT_EQ(gResearchAvailable[14], 1);
}

TEST_F(StratagemsTest, ExplosiveSquadArmsEveryThirdEligibleFrontTroop) {
    // Armed enemy troops land on the opposing side's front line, so it is moved to 470000, away
    // from the troops' starting x values.
    gFrontLineX[SIDE_PLAYER] = 470000;
    // Eligible front troops in slots 0, 1, 3, 4, 5, 6, 8: the 1st, 4th and 7th are 0, 4 and 8.
    for (int i = 0; i < 9; i++) Place(SIDE_ENEMY, i, 100000 + 1000 * i, 30000 * i, 0);
    gTroopDeathTimer[SIDE_ENEMY][2] = 3;        // dying: not counted
    gTroopRow[SIDE_ENEMY][7] = 1;               // back row: not counted
    gTroopRow[SIDE_ENEMY][kCommander] = 0;      // the commander never goes
    EXPECT_EQ(PlayTactic(40, SIDE_ENEMY), 201);
    for (int i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        bool armed = i == 0 || i == 4 || i == 8;
        EXPECT_EQ(gTroopExplosive[SIDE_ENEMY][i], armed ? 2 : 0);
        EXPECT_EQ(gTroopX[SIDE_ENEMY][i], armed ? 470000 : 100000 + 1000 * i);
        EXPECT_EQ(gTroopJump[SIDE_ENEMY][i], 0) << "the arc's last height is taken off";
        // Armed troops get velocity (2*1-1)*10*50 = +500 toward the player; the rest stop in
        // medium defence.
        if (armed) ExpectOrder(SIDE_ENEMY, i, ORDER_STRONG_ATTACK, -5, 50);
        else ExpectOrder(SIDE_ENEMY, i, ORDER_MEDIUM_DEFENCE, -2, 0);
    }
    EXPECT_EQ(gTroopExplosive[SIDE_ENEMY][kCommander], 0);
    // The side's explosive countdown starts at 300 once, however many troops were armed.
    EXPECT_EQ(gExplosiveTimer[SIDE_ENEMY], 300);
    EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], 40);
    EXPECT_EQ(gResearchAvailable[16], 1) << "whichever side uses it";
}

TEST_F(StratagemsTest, DecoyTauntsTheEnemyIntoABlindChargeAndRunsBack) {
    int c = kCommander;
    gFrontLineX[SIDE_ENEMY] = 300000;
    gTroopX[SIDE_PLAYER][c] = 400000;
    Place(SIDE_PLAYER, 0, 500000, 50000);
    testmode::ClearFrames();
    testmode::SetFrameHistory(0);
    PlayTactic(42, SIDE_PLAYER);
    // 1500 a frame until it is within 60 pixels of the front: 27 steps, to 359500.
    EXPECT_EQ(gTroopX[SIDE_PLAYER][c], 359500);
    EXPECT_EQ(gOrdersBlockedTimer[SIDE_ENEMY], 600);
    EXPECT_EQ(gEnraged[SIDE_ENEMY], 1);
    EXPECT_EQ(gTroopBalloon[SIDE_ENEMY][kCommander], 0);
    // k of -40 gives Velocity(0, -40) = +400, so the commander runs back toward larger x, away
    // from the enemy.
    ExpectOrder(SIDE_PLAYER, c, ORDER_UNGUARDED, 12, -40);
    EXPECT_EQ(gTroopFacing[SIDE_PLAYER][c], SIDE_PLAYER) << "turned away";
    EXPECT_EQ(gTroopJump[SIDE_PLAYER][c], 0);
    ExpectOrder(SIDE_PLAYER, 0, ORDER_LIGHT_DEFENCE, -1, 0);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 42);
    EXPECT_EQ(gResearchAvailable[38], 1);
    for (const char* line : {"おとり作戦", "おまえのかーちゃん", "で～べそ～", "うぬぬぬぬぬぬ", "私が町長です", "馬鹿にしやがって"})
        EXPECT_TRUE(Shown(line)) << line;
    testmode::SetFrameHistory(2);
    // Order 4 is the charge the provoked enemy was made to give.
    EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], 4);
    // Its impact sets morale 1000 even in slot 99, which no troop occupies.
    EXPECT_EQ(gTroopMorale[SIDE_PLAYER][0], 1000) << "the charge's impact on every slot";
    EXPECT_EQ(gTroopMorale[SIDE_PLAYER][99], 1000);
}

// With the front at 200000, a start of 150000 is 50000 away and does not move. A start of 140000
// is exactly 60000 away and takes one 1500 step to 141500, a pixel being 1000 position units.
TEST_F(StratagemsTest, DecoyWithinReachDoesNotWalkYetStillProvokes) {
    // Within means strictly closer than 60 pixels: exactly 60 away still takes one step.
    struct Case { int from; int to; };
    for (Case c : {Case{150000, 150000}, Case{140000, 141500}}) {
        SCOPED_TRACE(c.from);
        // SetUp reruns per case so state written by the previous tactic does not carry over.
        SetUp();
        gFrontLineX[SIDE_PLAYER] = 200000;
        gTroopX[SIDE_ENEMY][kCommander] = c.from;
        // A running block of 30 is replaced by 600, not added to.
        gOrdersBlockedTimer[SIDE_PLAYER] = 30;
        PlayTactic(42, SIDE_ENEMY);
        EXPECT_EQ(gTroopX[SIDE_ENEMY][kCommander], c.to);
        EXPECT_EQ(gOrdersBlockedTimer[SIDE_PLAYER], 600);
        EXPECT_EQ(gEnraged[SIDE_PLAYER], 1);
        EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 4) << "the provoked side charges";
        // -Velocity(1, 40) = -(1*10*40) = -400, so the enemy commander retreats toward smaller x.
        EXPECT_EQ(gTroopVelX[SIDE_ENEMY][kCommander], -Velocity(SIDE_ENEMY, 40));
    }
}

// The other side's lines hang over its own commander: with that commander gone they are skipped
// without frames (three lines and its charge's shout in the decoy, three lines in the retreat).
TEST_F(StratagemsTest, TheOtherSidesLinesAreSpokenByItsCommander) {
    struct Case { int tactic; bool enemyCommanderGone; int frames; };
    const Case cases[] = {
        {42, false, 927},   // 50 + 27 walking + 60 + 7 lines + 60 + 50 + a charge of 280 + 50
        {42, true, 727},
        {43, false, 601},
        {43, true, 451},
    };
    // The differences give the skipped frames: 927 - 727 = 200 in the decoy (three 50-frame lines
    // and the 50-frame shout), and 601 - 451 = 150 in the retreat (three lines).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SetUp();
        gFrontLineX[SIDE_ENEMY] = 300000;
        gTroopX[SIDE_PLAYER][kCommander] = 400000;
        // A death timer of 999 stands for a commander already gone.
        if (c.enemyCommanderGone) gTroopDeathTimer[SIDE_ENEMY][kCommander] = 999;
        EXPECT_EQ(PlayTactic(c.tactic, SIDE_PLAYER), c.frames);
    }
}

TEST_F(StratagemsTest, FeignedRetreatLeavesTheFieldComesBackToTheSamePlacesAndShakesAll) {
    Place(SIDE_PLAYER, 0, 500000, 50000);
    gTroopX[SIDE_PLAYER][50] = 123456;   // an empty slot goes and comes back too
    Place(SIDE_ENEMY, 0, 100000, 50000);
    testmode::ClearSounds();
    EXPECT_EQ(PlayTactic(43, SIDE_PLAYER), 601);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][0], 500000);
    EXPECT_EQ(gTroopX[SIDE_PLAYER][50], 123456);
    EXPECT_EQ(gTroopJump[SIDE_PLAYER][0], 0);
    EXPECT_EQ(gTroopFacing[SIDE_PLAYER][0], 1);
    for (int i : {0, 50, 99}) {
        // Every enemy slot is shaken, including the empty slots 50 and 99, with disorder 900
        // (three times the divide's 300) and morale 2000.
        EXPECT_EQ(gTroopDisorder[SIDE_ENEMY][i], 900) << i;
        EXPECT_EQ(gTroopMorale[SIDE_ENEMY][i], 2000) << i;
        EXPECT_EQ(gTroopJump[SIDE_ENEMY][i], 0) << i;
    }
    EXPECT_EQ(Plays(SOUND_SHOCK), 1);
    ExpectOrder(SIDE_PLAYER, 0, ORDER_LIGHT_ATTACK, -5, 50);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 43);
    EXPECT_EQ(gResearchAvailable[39], 1);
}

TEST_F(StratagemsTest, InformationOperationsSpendTheirSpiesAndBlockTheEnemy) {
    struct Case { int id; int spies; int enemyOrder; int frames; };
    const Case cases[] = {
        {44, 2, 1, 321},
        {45, 3, 3, 321},
        {46, 4, 57, 321},
        {47, 5, 2, 271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        gFrontLineX[SIDE_ENEMY] = 200000;
        gBackLineX[SIDE_ENEMY] = 100000;
        // Both values are set beforehand to show that the operation overwrites the block with 240
        // and clears the rage.
        gOrdersBlockedTimer[SIDE_ENEMY] = 100;
        gEnraged[SIDE_ENEMY] = 1;
        // Front-row troops in slots 0..7; slot 1 has no hit points and is passed over.
        for (int i = 0; i < 8; i++) Place(SIDE_PLAYER, i, 500000, 30000 * i, 0);
        gTroopHp[SIDE_PLAYER][1] = 0;
        int frames = PlayTactic(c.id, SIDE_PLAYER);
        int used = 0;
        for (int i = 0; i < 8; i++) {
            // Spies are the first `spies` front-row troops with hit points, taken in slot order,
            // so slot 1 is skipped and later slots fill in.
            bool spy = i != 1 && used < c.spies;
            if (spy) used++;
            // 999 when used up; the frames drawn since count on from there.
            if (spy) {
                // The death timer starts at 999 when a spy is used up and keeps counting with
                // every frame drawn after that, hence the lower bound.
                EXPECT_GE(gTroopDeathTimer[SIDE_PLAYER][i], 999) << i;
            } else if (i != 1) {
                EXPECT_EQ(gTroopDeathTimer[SIDE_PLAYER][i], 0) << i;
            }
            EXPECT_EQ(gTroopHp[SIDE_PLAYER][i], spy || i == 1 ? 0 : 50) << i;
            EXPECT_EQ(gTroopX[SIDE_PLAYER][i], spy ? 150000 : 500000) << i;
        }
        EXPECT_EQ(gOrdersBlockedTimer[SIDE_ENEMY], 240);
        EXPECT_EQ(gEnraged[SIDE_ENEMY], 0);
        ExpectOrder(SIDE_PLAYER, 0, ORDER_LIGHT_DEFENCE, -1, 0);
        EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], c.id);
        EXPECT_EQ(frames, c.frames);
        // Each level forces its own enemy order. Level 4 (id 47) also runs 50 frames shorter, at
        // 271.
        EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], c.enemyOrder);
    }
}

TEST_F(StratagemsTest, InformationOperationsL5AddsToTheBlockAndForcesNothing) {
    gOrdersBlockedTimer[SIDE_ENEMY] = 100;
    gCurrentOrder[SIDE_ENEMY] = 17;
    Place(SIDE_PLAYER, 0, 500000, 50000, 1);   // the only front-row troop is the commander
    gTroopRow[SIDE_PLAYER][kCommander] = 0;
    EXPECT_EQ(PlayTactic(48, SIDE_PLAYER), 221);
    // At this level the 240 is added to the running 100, giving 340, rather than replacing it.
    EXPECT_EQ(gOrdersBlockedTimer[SIDE_ENEMY], 340);
    EXPECT_EQ(gResearchAvailable[49], 1);
    // The enemy's order 17 is left as it was, because no order is forced.
    EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], 17);
    EXPECT_GE(gTroopDeathTimer[SIDE_PLAYER][kCommander], 999) << "the commander went as the spy";
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][kCommander], 0);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][0], 50);
}

}  // namespace
