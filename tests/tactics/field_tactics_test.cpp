// Weather, stones, fires, fences and pits: what each tactic puts on the field, where, for how
// long, and what it costs in frames; the stone step as the battle loop's countdown runs it.
#include <algorithm>
#include <climits>
#include <vector>

#include "battle/battle_loop.h"
#include "data/catalogue.h"
#include "tactics/tactic_scenes.h"
#include "tests/tactics/tactic_fixture.h"

namespace {

using testmode::DrawRecord;

int ResearchEntryOf(int tactic) {
    gShownId = tactic;
    FindResearchEntry();
    return gValue;
}

class FieldTacticsTest : public tactictest::FieldTest {};

TEST_F(FieldTacticsTest, FireAttackPushesTheArmyBackAndLaysItsRowAheadOfTheOldLine) {
    struct Case { int side; int front; int firstEntry; int fireX; int speed; int push; };
    const Case cases[] = {
        {SIDE_PLAYER, 400000, 0, 380000, -100, 37500},
        {SIDE_ENEMY, 200000, 50, 220000, 100, -37500},
        {SIDE_PLAYER, 0, 0, -20000, -100, 37500},   // a line at the edge: the row starts off-screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        SetUp();
        Place(c.side, 0, 450000, 100000);
        gFrontLineX[c.side] = c.front;
        gFireLife[c.firstEntry + 25] = 7;   // the other fire tactic's entries stay as they are
        testmode::ClearSounds();
        EXPECT_EQ(PlayTactic(41, c.side), 150);   // shout, push back, glow
        for (int j = 0; j < 25; j++) {
            int e = c.firstEntry + j;
            EXPECT_EQ(gFireLife[e], 300);
            EXPECT_EQ(gFireX[e], c.fireX);
            EXPECT_EQ(gFireY[e], 12500 * j);
            EXPECT_EQ(gFireVelX[e], c.speed);
        }
        EXPECT_EQ(gFireLife[c.firstEntry + 25], 7);
        EXPECT_EQ(gTroopX[c.side][0], 450000 + c.push);
        EXPECT_EQ(gTroopX[c.side][99], -2000000 + c.push) << "every slot moves, empty ones too";
        ExpectOrder(c.side, 0, ORDER_LIGHT_DEFENCE, -1, 0);
        EXPECT_EQ(gCurrentOrder[c.side], 41);
        EXPECT_EQ(gOrderAge[c.side], 0);
        EXPECT_EQ(gResearchAvailable[ResearchEntryOf(41)], 1);
        EXPECT_EQ(Plays(SOUND_FIRE), 1);
    }
}

TEST_F(FieldTacticsTest, ASecondFireAttackReplacesTheFirstRowWhileFireBehindBurnsBesideIt) {
    gBackLineX[SIDE_ENEMY] = 100000;
    gRallyTimer[SIDE_ENEMY] = 50;
    EXPECT_EQ(PlayTactic(52, SIDE_ENEMY), 160);   // shout, 60 frames, glow
    for (int j = 0; j < 25; j++) {
        int e = 75 + j;
        EXPECT_EQ(gFireLife[e], 600);
        EXPECT_EQ(gFireX[e], 68000);
        EXPECT_EQ(gFireY[e], 12500 * j);
        EXPECT_EQ(gFireVelX[e], 200);
    }
    ExpectOrder(SIDE_ENEMY, kCommander, ORDER_STRONG_ATTACK, -5, 25);
    EXPECT_EQ(gRallyTimer[SIDE_ENEMY], 0);

    gFrontLineX[SIDE_ENEMY] = 100000;
    PlayTactic(41, SIDE_ENEMY);
    gFireLife[50] = 3;
    gFrontLineX[SIDE_ENEMY] = 150000;
    PlayTactic(41, SIDE_ENEMY);
    EXPECT_EQ(gFireLife[50], 300);
    EXPECT_EQ(gFireX[50], 170000);
    EXPECT_EQ(gFireLife[75], 600) << "fire behind keeps burning";
}

TEST_F(FieldTacticsTest, WindDrivesEveryFireAtTheEnemyFourTimesAsFastForHalfAsLong) {
    struct Case { int side; int speed; int life; int newSpeed; int newLife; };
    const Case cases[] = {
        {SIDE_ENEMY, -200, 301, 800, 150},
        {SIDE_ENEMY, 100, 1, 400, 0},                // a fire about to die goes out
        {SIDE_PLAYER, 100, 0, -400, 0},              // spent entries are turned too
        {SIDE_PLAYER, INT_MIN, 10, INT_MIN, 5},      // held at the limit, not wrapped
        {SIDE_ENEMY, 900000000, 10, INT_MAX, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SetUp();
        gFireVelX[c.side * 50 + 3] = c.speed;   // the acting side's own fire
        gFireLife[c.side * 50 + 3] = c.life;
        int other = 1 - c.side;
        gFireVelX[other * 50 + 3] = c.speed;    // and the enemy's, sent back at it
        gFireLife[other * 50 + 3] = c.life;
        testmode::ClearSounds();
        EXPECT_EQ(PlayTactic(58, c.side), 150);
        for (int e : {c.side * 50 + 3, other * 50 + 3}) {
            EXPECT_EQ(gFireVelX[e], c.newSpeed);
            EXPECT_EQ(gFireLife[e], c.newLife);
        }
        ExpectOrder(c.side, 0, ORDER_MEDIUM_ATTACK, -5, 90);
        EXPECT_EQ(gCurrentOrder[c.side], 58);
        EXPECT_EQ(Plays(SOUND_WIND), 1);
    }
}

TEST_F(FieldTacticsTest, StoneThrowsArmTheirCountdownAndLeaveTheArmysOrder) {
    struct Case { int tactic; int target; };
    const Case cases[] = {{37, 320}, {53, 120}, {54, 520}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        SetUp();
        gCurrentOrder[SIDE_PLAYER] = 6;
        gRallyTimer[SIDE_PLAYER] = 90;
        gRowSwapPhase[SIDE_PLAYER] = 2;
        gReformTimer[SIDE_PLAYER] = 30;
        gTroopOrderState[SIDE_PLAYER][0] = ORDER_LIGHT_ATTACK;
        gTroopVelX[SIDE_PLAYER][0] = -77;
        EXPECT_EQ(PlayTactic(c.tactic, SIDE_PLAYER), 50);   // the shout only
        EXPECT_EQ(gStoneTargetX[SIDE_PLAYER], c.target);
        EXPECT_EQ(gStoneTimer[SIDE_PLAYER], 180);
        EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 6);
        EXPECT_EQ(gOrderAge[SIDE_PLAYER], 7);
        EXPECT_EQ(gRallyTimer[SIDE_PLAYER], 90) << "a rally under way goes on";
        EXPECT_EQ(gRowSwapPhase[SIDE_PLAYER], 0);
        EXPECT_EQ(gReformTimer[SIDE_PLAYER], 0);
        EXPECT_EQ(gTroopVelX[SIDE_PLAYER][0], -77);
        for (int flag : gResearchAvailable) EXPECT_EQ(flag, 0);
    }
}

// The stones fall on both armies on the 180th step, one troop in two under them, never on a
// commander; a troop that had no hit points left falls without a popup.
TEST_F(FieldTacticsTest, StonesFallOnTheHundredEightiethStepOnWhoeverStandsThere) {
    Place(SIDE_PLAYER, 0, 300000, 40000);
    Place(SIDE_PLAYER, 1, 284000, 60000);   // exactly 36 pixels off: never hit
    Place(SIDE_PLAYER, 2, 355999, 80000);
    gTroopX[SIDE_PLAYER][kCommander] = 320000;
    Place(SIDE_ENEMY, 0, 320000, 100000);
    Place(SIDE_ENEMY, 1, 330000, 120000);
    gTroopHp[SIDE_ENEMY][1] = 0;             // already fallen, still in the stones' way
    PlayTactic(37, SIDE_PLAYER);

    testmode::SetScript(std::vector<testmode::InputFrame>(300, kvtest::At(0, 0)));
    auto early = testmode::Run([] { for (int n = 0; n < 179; n++) CountDownBattleTimers(); });
    EXPECT_EQ(early.framesPresented, 0);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][0], 50);
    EXPECT_EQ(gTroopBalloon[SIDE_PLAYER][kCommander], 5);

    testmode::ClearRandomLog();
    testmode::ClearSounds();
    // In range, in slot order: player 0, 2, the commander, then enemy 0 and 1.
    testmode::QueueRandom({0, 1, 0, 0, 0});
    auto fall = testmode::Run([] { CountDownBattleTimers(); });
    EXPECT_EQ(fall.framesPresented, 100);   // the shout and the falling stones
    EXPECT_EQ(testmode::RandomArgs(), std::vector<int>(5, 1));
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][0], 0);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][1], 50);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][2], 50);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][kCommander], 50);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][0], 0);
    EXPECT_EQ(gTroopBalloon[SIDE_PLAYER][kCommander], 0);
    EXPECT_EQ(gStoneTimer[SIDE_PLAYER], 0);
    EXPECT_EQ(Plays(SOUND_STONE_HIT), 1);

    EXPECT_EQ(gPopupLife[0], 50);
    EXPECT_EQ(gPopupValue[0], 1050);
    EXPECT_EQ(gPopupX[0], 290);
    EXPECT_EQ(gPopupY[0], 40);
    EXPECT_EQ(gPopupLife[1], 50);
    EXPECT_EQ(gPopupValue[1], 50);
    EXPECT_EQ(gPopupLife[2], 0) << "no popup for a troop without hit points";

    // The last frame: seven stones in a column over the target, near the ground.
    int stones = 0;
    for (const DrawRecord& d : testmode::Frames().back().draws) {
        if (d.kind != DrawRecord::IMAGE || d.handle != gStoneImage) continue;
        EXPECT_EQ(d.x, 300);
        EXPECT_EQ(d.y, 48 * stones + 6 * 49 - 210);
        stones++;
    }
    EXPECT_EQ(stones, 7);
}

TEST_F(FieldTacticsTest, RainAndSnowDanceCallTheWeatherAndTheLatestReplacesIt) {
    Place(SIDE_ENEMY, 0, 100000, 100000);
    gWeather = WEATHER_RAIN;
    gWeatherTimer = 12;
    EXPECT_EQ(PlayTactic(35, SIDE_ENEMY), 310);   // dance, four calls, glow
    EXPECT_EQ(gWeather, WEATHER_SNOW);
    EXPECT_EQ(gWeatherTimer, 600);
    EXPECT_EQ(gTroopJump[SIDE_ENEMY][0], 0) << "the dance lands";
    ExpectOrder(SIDE_ENEMY, 0, ORDER_LIGHT_DEFENCE, -1, 0);
    EXPECT_EQ(gCurrentOrder[SIDE_ENEMY], 35);
    EXPECT_EQ(Plays(SOUND_RAIN), 0);

    PlayTactic(34, SIDE_PLAYER);
    EXPECT_EQ(gWeather, WEATHER_RAIN);
    EXPECT_EQ(gWeatherTimer, 300);
    EXPECT_EQ(gCurrentOrder[SIDE_PLAYER], 34);
    EXPECT_EQ(gResearchAvailable[ResearchEntryOf(34)], 1);
    EXPECT_EQ(Plays(SOUND_RAIN), 1);
}

TEST_F(FieldTacticsTest, PitsGoUnderTheBackLineOrTheFrontLineAndTheArmyFallsBackOntoThem) {
    struct Case { int tactic; int side; int firstEntry; int sound; int sounds; int frames; bool atFront; };
    const Case cases[] = {
        {49, SIDE_PLAYER, 0, SOUND_DIG, 5, 120, false},
        {49, SIDE_ENEMY, 50, SOUND_DIG, 5, 120, false},
        {59, SIDE_PLAYER, 25, SOUND_QUAKE, 6, 113, true},
        {59, SIDE_ENEMY, 75, SOUND_QUAKE, 6, 113, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstEntry);
        SetUp();
        gFrontLineX[c.side] = 333000;
        gBackLineX[c.side] = 444000;
        Place(c.side, 0, 300000, 100000, 0);
        Place(c.side, 1, 350000, 100000, 1);
        testmode::ClearSounds();
        EXPECT_EQ(PlayTactic(c.tactic, c.side), c.frames);   // no glow cue
        for (int j = 0; j < 20; j++) {
            EXPECT_EQ(gPitKind[c.firstEntry + j], 2 - c.side);
            EXPECT_EQ(gPitX[c.firstEntry + j], c.atFront ? 333000 : 444000);
            EXPECT_EQ(gPitY[c.firstEntry + j], 15000 * j);
        }
        EXPECT_EQ(gPitKind[c.firstEntry + 20], 0);
        EXPECT_EQ(Plays(c.sound), c.sounds);
        for (int i : {0, 1, kCommander}) {
            ExpectOrder(c.side, i, ORDER_UNGUARDED, 12, -30);
            EXPECT_EQ(gTroopFacing[c.side][i], c.side) << "turned away";
            EXPECT_EQ(gTroopJump[c.side][i], 0);
        }
    }
}

TEST_F(FieldTacticsTest, FencesDropOntoTheirRowBeforeTheLineOrAtTheOwnEdge) {
    struct Case { int tactic; int side; int firstEntry; int x; int frames; int push; };
    const Case cases[] = {
        {50, SIDE_PLAYER, 0, 280000, 200, 37500},   // shout, push, drop, glow
        {50, SIDE_ENEMY, 50, 320000, 200, -37500},
        {51, SIDE_PLAYER, 25, 600000, 150, 0},
        {51, SIDE_ENEMY, 75, 40000, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstEntry);
        SetUp();
        gFrontLineX[c.side] = 300000;
        Place(c.side, 0, 300000, 100000);
        EXPECT_EQ(PlayTactic(c.tactic, c.side), c.frames);
        for (int j = 0; j < 25; j++) {
            EXPECT_EQ(gFenceHp[c.firstEntry + j], 100);
            EXPECT_EQ(gFenceX[c.firstEntry + j], c.x);
            EXPECT_EQ(gFenceY[c.firstEntry + j], 12500 * j);
        }
        EXPECT_EQ(gTroopX[c.side][0], 300000 + c.push);
        ExpectOrder(c.side, 0, ORDER_LIGHT_DEFENCE, -1, 0);
    }
}

// Screenshot check: each object shows on the field where it stands, the weather over all of it.
class FieldPictureTest : public tactictest::FieldTest {
protected:
    static std::vector<unsigned int> Shot() {
        const unsigned int* p = testmode::Pixels();
        return std::vector<unsigned int>(p, p + 640 * 480);
    }
    /// Pixels that differ between two shots within `r` of (x, y).
    static int ChangedAround(const std::vector<unsigned int>& a, const std::vector<unsigned int>& b, int x, int y,
                             int r = 12) {
        int n = 0;
        for (int py = y - r; py <= y + r; py++)
            for (int px = x - r; px <= x + r; px++)
                if (px >= 0 && px < 640 && py >= 0 && py < 480) n += a[py * 640 + px] != b[py * 640 + px];
        return n;
    }
};

TEST_F(FieldPictureTest, FiresFencesPitsStonesAndTheWeatherShowWhereTheyStand) {
    DrawBattleScene();
    auto bare = Shot();

    gFireLife[0] = 300;
    gFireX[0] = 150000;
    gFireY[0] = 100000;
    gFenceHp[60] = 100;
    gFenceX[60] = 450000;
    gFenceY[60] = 200000;
    gPitKind[10] = 1;   // an empty pit stays hidden
    gPitX[10] = 320000;
    gPitY[10] = 250000;
    Place(SIDE_ENEMY, 0, 550000, 50000);
    gTroopStun[SIDE_ENEMY][0] = 100;   // a caught troop stands in its pit
    DrawBattleScene();
    auto objects = Shot();
    EXPECT_GT(ChangedAround(bare, objects, 150, 205), 40) << "fire";
    EXPECT_GT(ChangedAround(bare, objects, 450, 305), 40) << "fence";
    EXPECT_GT(ChangedAround(bare, objects, 550, 165), 40) << "pit under the caught troop";
    EXPECT_EQ(ChangedAround(bare, objects, 320, 355), 0) << "an empty pit";
    EXPECT_EQ(ChangedAround(bare, objects, 320, 250), 0) << "nothing else moved";

    gStoneTargetX[SIDE_PLAYER] = 320;
    testmode::SetScript(std::vector<testmode::InputFrame>(200, kvtest::At(0, 0)));
    testmode::QueueRandom(std::vector<int>(10, 1));
    testmode::Run(TacticStoneThrowStep);
    auto stones = Shot();
    // The last frame's stones stand over the target from y 84 down in steps of 48.
    EXPECT_GT(ChangedAround(objects, stones, 300 + 8, 84 + 48 * 3 + 8), 40) << "stones";

    gWeather = WEATHER_RAIN;
    DrawBattleScene();
    auto rain = Shot();
    int changed = 0;
    for (int y = 0; y < 480; y += 40) changed += ChangedAround(bare, rain, 320, y, 19);
    EXPECT_GT(changed, 2000) << "rain dims the field and falls over all of it";
    gWeather = WEATHER_SNOW;
    DrawBattleScene();
    EXPECT_GT(ChangedAround(rain, Shot(), 320, 240, 100), 500) << "snow falls as flakes";
}

// Whole battles in test mode in which the player opens the tactic menu and runs every field
// tactic and stratagem from its slots, one after another, then fights on to the result. Their
// worth is under the sanitizers: nothing these tactics leave on the field may lead a step or a
// scene out of bounds or into an overflow.
class FieldBattleTest : public kvtest::GameTest, public ::testing::WithParamInterface<int> {};

struct BattlePlan {
    int tactics[ORGANIZATION_SLOTS];
    int waits[ORGANIZATION_SLOTS];   // idle frames after each choice: its scene and some steps
};
// What costs the army its commander or many front troops comes late, the decoy last; an all-out
// charge then carries each battle to its end.
const BattlePlan kPlans[] = {
    {{41, 52, 58, 50, 51, 49, 59, 34, 4}, {300, 300, 300, 350, 300, 300, 300, 450, 400}},
    {{35, 37, 53, 54, 36, 39, 40, 44, 4}, {450, 200, 200, 200, 400, 400, 350, 450, 400}},
    {{45, 46, 47, 48, 41, 50, 43, 42, 4}, {450, 450, 450, 400, 300, 350, 750, 1300, 400}},
};

TEST_P(FieldBattleTest, ThePlayerRunsEightFieldTacticsOrStratagemsFromTheMenu) {
    if (IsSkipped()) return;
    const BattlePlan& plan = kPlans[GetParam()];
    testmode::SetFrameHistory(1);
    tactictest::FightMenuBattle(plan.tactics, 49, [&plan](int row) { return plan.waits[row]; });
    std::vector<int> ran(gTacticTrace, gTacticTrace + std::min(gTacticTraceCount, TACTIC_TRACE_SIZE));
    EXPECT_EQ(ran, std::vector<int>(plan.tactics, plan.tactics + ORGANIZATION_SLOTS));
}

INSTANTIATE_TEST_SUITE_P(EveryFieldTacticAndStratagem, FieldBattleTest, ::testing::Range(0, 3));

}  // namespace
