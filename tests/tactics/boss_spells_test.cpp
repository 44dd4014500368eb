// The boss spells 60 to 67: the frame each runs (shouts, order code, frames, sounds, timers, no
// research) and what each does to the two armies, the fires and the weather.
#include <string>
#include <utility>
#include <vector>

#include "tests/tactics/tactic_fixture.h"

namespace {

// A small battle for the boss spells: each side has eight ordinary troops in two rows and its
// commander in slot 8, all standing; the other 91 slots are empty as set-up leaves them. Casts
// run through the dispatcher and record every frame, so a test can read the shouts, the sounds
// and the frames a spell took.
class SpellTest : public tactictest::Battlefield<kvtest::GameTest> {
protected:
    static constexpr int kTroops = 8;             // ordinary troops; the commander is slot 8
    static constexpr int kPlayerFront = 400000;   // front lines as the last step left them
    static constexpr int kEnemyFront = 200000;

    void SetUp() override {
        if (!Start(0)) return;
        for (int s = 0; s < 2; s++) {
            gArmyMorale[s] = gArmyFatigue[s] = 5000;
            EmptyArmy(s, kTroops, {1, 0, 0, 10, 4000, 30000, 7, 0});
            for (int i = 0; i < MAX_TROOPS; i++) gTroopAttack[s][i] = 7;
            int base = s == SIDE_PLAYER ? kPlayerFront : kEnemyFront;
            // Even slots front row, odd back row.
            for (int i = 0; i <= kTroops; i++)
                Stand(s, i, 60, base + (1 - 2 * s) * 20000 * (i % 2), 30000 * i + 15000, i % 2);
            gTroopX[s][kTroops] = base + (1 - 2 * s) * 60000;
            SideAtRest(s, 33);
            gRallyTimer[s] = gRowSwapPhase[s] = gReformTimer[s] = 9;
        }
        gFrontLineX[SIDE_PLAYER] = kPlayerFront;
        gFrontLineX[SIDE_ENEMY] = kEnemyFront;
        FieldAtRest();
    }

    /// Casts spell `id` for `side` through the dispatcher; returns the frames it presented.
    static int Cast(int id, int side = SIDE_ENEMY) {
        testmode::ClearFrames();
        testmode::ClearSounds();
        castStart = testmode::FramesPresented();
        return PlayTactic(id, side);
    }

    /// The texts shown in the recorded frames, one entry per run of frames showing the same one.
    static std::vector<std::string> Shouts() {
        std::vector<std::string> shouts;
        std::string last;
        for (const auto& frame : testmode::Frames()) {
            auto texts = testmode::Texts(frame);
            std::string text = texts.empty() ? std::string() : texts.front();
            if (!text.empty() && text != last) shouts.push_back(text);
            last = text;
        }
        return shouts;
    }

    /// The frames of the last cast, counted from its start, in which `sound` started.
    static std::vector<int> PlayFrames(int sound) {
        std::vector<int> at;
        for (const auto& e : testmode::Sounds())
            if (e.kind == testmode::SoundEvent::PLAY && e.handle == gSound[sound]) at.push_back(e.frame - castStart);
        return at;
    }

    static inline int castStart = 0;

    static void MakeWitch(int side) { gTroopType[side][kTroops] = UNIT_WITCH; }
};

struct FrameCase {
    int id;
    bool witch;
    int order;
    int frames;
    std::vector<std::string> shouts;
    std::vector<std::pair<int, std::vector<int>>> sounds;   // sound, frames into the cast it starts
};

const std::vector<int> kQuakes = {50, 62, 74, 86, 98, 110};

std::vector<int> Shifted(std::vector<int> frames, int by) {
    for (int& f : frames) f += by;
    return frames;
}

TEST_F(SpellTest, EachSpellRunsTheFrameWithItsShoutsOrderFramesAndSounds) {
    const FrameCase cases[] = {
        {60, false, 60, 100 + 2 * kTroops + 50, {"すらいむふぃ～ば～", "しるものきたれ～!!!"},
         {{SOUND_REVIVE, {100, 102, 104, 106, 108, 110, 112, 114}}}},
        {61, false, 61, 50 + 101 + 50, {"信じる者達"}, {}},
        {62, false, 62, 50 + 50 + 60 + 50, {"生命回復"}, {{SOUND_RECOVER, {100}}}},
        {62, true, 62, 210, {"いたいのとんでけ～"}, {{SOUND_RECOVER, {100}}}},
        {63, false, 4, 50 + 60 + 60 + 60 + 50, {"ナラクの風"}, {{SOUND_CHARGE, {110}}, {SOUND_SHOCK, {170}}}},
        {64, false, 41, 50 + 50 + 50, {"大熱波"}, {{SOUND_FIRE, {100}}}},
        {64, true, 41, 50 + 50 + 50 + 50, {"もえちゃえ～", "ふぁいや!!!"}, {{SOUND_FIRE, {150}}}},
        {65, false, 34, 60 + 200 + 50, {"おおあまごい", "わっしょい", "おおあまごい", "わっしょい"},
         {{SOUND_RAIN, {260}}}},
        {65, true, 34, 310, {"おおあまごい", "わっちょい", "おおあまごい", "わっちょい"}, {{SOUND_RAIN, {260}}}},
        {66, false, 58, 50 + 50, {"超高速デルタ"}, {{SOUND_WIND, {50}}}},
        {66, true, 58, 100, {"ちょーさんかく"}, {{SOUND_WIND, {50}}}},
        {67, false, 59, 50 + 63 + 50, {"大地震"}, {{SOUND_QUAKE, kQuakes}}},
        {67, true, 59, 100 + 63 + 50, {"どんどんどどん", "どんどどん"}, {{SOUND_QUAKE, Shifted(kQuakes, 50)}}},
    };
    for (const FrameCase& c : cases) {
        for (int side : {SIDE_PLAYER, SIDE_ENEMY}) {
            SCOPED_TRACE(testing::Message() << "spell " << c.id << (c.witch ? " witch" : "") << " side " << side);
            SetUp();
            if (c.witch) MakeWitch(side);
            gFrame = 77;
            EXPECT_EQ(Cast(c.id, side), c.frames);
            EXPECT_EQ(Shouts(), c.shouts);
            for (const auto& [sound, at] : c.sounds) EXPECT_EQ(PlayFrames(sound), at) << "sound " << sound;
            EXPECT_EQ(gCurrentOrder[side], c.order);
            EXPECT_EQ(gOrderAge[side], 0);
            EXPECT_EQ(gCurrentOrder[1 - side], 1);
            EXPECT_EQ(gOrderAge[1 - side], 33);
            EXPECT_EQ(gRallyTimer[side] + gRowSwapPhase[side] + gReformTimer[side], 0);
            EXPECT_EQ(gRallyTimer[1 - side], 9);
            EXPECT_EQ(gFrame, 77);
            for (int e = 0; e < RESEARCH_ENTRY_COUNT; e++) EXPECT_EQ(gResearchAvailable[e], 0) << "entry " << e;
        }
    }
}

// The common order settings that close every spell, on all 100 slots of the caster.
TEST_F(SpellTest, SpellsLeaveTheWholeArmyUnderTheirOrders) {
    struct Case { int id; int state, rate, k, charging; };
    const Case cases[] = {
        {60, 2, -5, 50, 0}, {62, 2, -5, 50, 0}, {63, 4, -12, 75, 1},
        {64, 40, -1, 0, 0}, {65, 2, -5, 50, 0}, {67, 2, -5, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetUp();
        gTroopCharging[SIDE_ENEMY][3] = 1 - c.charging;
        Cast(c.id, SIDE_ENEMY);
        for (int i = 0; i < MAX_TROOPS; i++) {
            ASSERT_EQ(gTroopOrderState[SIDE_ENEMY][i], c.state) << i;
            ASSERT_EQ(gTroopMoraleRate[SIDE_ENEMY][i], c.rate) << i;
            ASSERT_EQ(gTroopVelX[SIDE_ENEMY][i], 10 * c.k) << i;
            ASSERT_EQ(gTroopFacing[SIDE_ENEMY][i], 0) << i;
            ASSERT_EQ(gTroopCharging[SIDE_ENEMY][i], c.charging) << i;
            ASSERT_EQ(gTroopJump[SIDE_ENEMY][i], 0) << i;
        }
    }
}

TEST_F(SpellTest, SlimeFeverRaisesTheFallenOrdinaryTroopsAndAddsAttackAtEachCast) {
    gTroopHp[SIDE_ENEMY][2] = -4;          // fallen, dying
    gTroopDeathTimer[SIDE_ENEMY][2] = 40;
    gTroopHp[SIDE_ENEMY][3] = 0;           // left the field
    gTroopDeathTimer[SIDE_ENEMY][3] = 1000;
    gTroopGone[SIDE_ENEMY][3] = 1;
    gTroopMorale[SIDE_ENEMY][kTroops] = 4000;   // the commander is left as it is
    gTroopHp[SIDE_ENEMY][kTroops + 1] = 0; // nor anything past the commander
    Cast(60);
    for (int i : {0, 2, 7}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gTroopHp[SIDE_ENEMY][i], 100);
        EXPECT_EQ(gTroopDeathTimer[SIDE_ENEMY][i], 0);
        EXPECT_EQ(gTroopMorale[SIDE_ENEMY][i], 10000);
        EXPECT_EQ(gTroopFatigue[SIDE_ENEMY][i], 0);
        EXPECT_EQ(gTroopDisorder[SIDE_ENEMY][i], 0);
        EXPECT_EQ(gTroopAttack[SIDE_ENEMY][i], 10);
        EXPECT_EQ(gTroopGlow[SIDE_ENEMY][i], 0);
    }
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][3], 0);
    EXPECT_EQ(gTroopGone[SIDE_ENEMY][3], 1);
    EXPECT_EQ(gTroopAttack[SIDE_ENEMY][3], 7);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][kTroops], 60);
    EXPECT_EQ(gTroopAttack[SIDE_ENEMY][kTroops], 7);
    EXPECT_EQ(gTroopMorale[SIDE_ENEMY][kTroops], 4000);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][kTroops + 1], 0);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][0], 60);
    // While they rise the troops glow white at full strength.
    ASSERT_GT(testmode::Frames().size(), 101u);
    const auto& rising = testmode::Frames()[101];
    int white = 0;
    for (const auto& d : rising.draws)
        white += d.kind == testmode::DrawRecord::IMAGE_ROTATED && d.blendValue == 255 && d.blendMode == 1 &&
                 d.brightR == 255 && d.brightB == 255 && d.brightG == 255;
    EXPECT_GE(white, 1);
    Cast(60);
    EXPECT_EQ(gTroopAttack[SIDE_ENEMY][0], 13);
}

TEST_F(SpellTest, BelieversLeapEveryFourthStandingFrontRowTroopIntoTheEnemyLineArmed) {
    // Front row: even slots 0, 2, 4, 6 (the commander, slot 8, never leaps). Slot 2 lies dead
    // and slot 4 broke through, so the eligible ones are 0, 6, 10, 12, 14 and the 1st and 5th leap.
    gTroopDeathTimer[SIDE_ENEMY][2] = 30;
    gTroopBrokeThrough[SIDE_ENEMY][4] = 5;
    for (int i : {10, 12, 14}) {
        gTroopHp[SIDE_ENEMY][i] = 60;
        gTroopDeathTimer[SIDE_ENEMY][i] = 0;
        gTroopX[SIDE_ENEMY][i] = 150000 + i;
        gTroopY[SIDE_ENEMY][i] = 10000 * i;
    }
    int stay6 = gTroopX[SIDE_ENEMY][6];
    Cast(61);
    for (int i = 0; i < MAX_TROOPS; i++) {
        bool leapt = i == 0 || i == 14;
        SCOPED_TRACE(i);
        EXPECT_EQ(gTroopExplosive[SIDE_ENEMY][i], leapt ? 2 : 0);
        EXPECT_EQ(gTroopOrderState[SIDE_ENEMY][i], leapt ? ORDER_STRONG_ATTACK : ORDER_MEDIUM_DEFENCE);
        EXPECT_EQ(gTroopMoraleRate[SIDE_ENEMY][i], leapt ? -5 : -2);
        EXPECT_EQ(gTroopVelX[SIDE_ENEMY][i], leapt ? 500 : 0);
        if (leapt) {
            EXPECT_EQ(gTroopX[SIDE_ENEMY][i], kPlayerFront);
        }
    }
    EXPECT_EQ(gTroopX[SIDE_ENEMY][6], stay6);
    EXPECT_EQ(gExplosiveTimer[SIDE_ENEMY], 300);
    EXPECT_EQ(gExplosiveTimer[SIDE_PLAYER], 0);
}

TEST_F(SpellTest, BelieversWithNoEligibleTroopStillArmTheTimerAndHoldTheLine) {
    for (int i = 0; i < MAX_TROOPS; i++) gTroopRow[SIDE_PLAYER][i] = 1;
    Cast(61, SIDE_PLAYER);
    for (int i = 0; i <= kTroops; i++) {
        EXPECT_EQ(gTroopExplosive[SIDE_PLAYER][i], 0);
        EXPECT_EQ(gTroopOrderState[SIDE_PLAYER][i], ORDER_MEDIUM_DEFENCE);
    }
    EXPECT_EQ(gTroopX[SIDE_PLAYER][0], kPlayerFront);
    EXPECT_EQ(gExplosiveTimer[SIDE_PLAYER], 300);
}

TEST_F(SpellTest, LifeRecoveryHealsTheLivingUpToAHundredUnderHealingBalloons) {
    gTroopHp[SIDE_ENEMY][1] = 150;           // more than 100 stays
    gTroopHp[SIDE_ENEMY][2] = 0;             // fallen: not raised
    gTroopDeathTimer[SIDE_ENEMY][2] = 500;
    gTroopBrokeThrough[SIDE_ENEMY][3] = 130; // broke through: not healed
    Cast(62);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][0], 100);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][kTroops], 100);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][1], 150);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][2], 0);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][3], 60);
    EXPECT_EQ(gTroopMorale[SIDE_ENEMY][0], 9000);
    EXPECT_EQ(gTroopFatigue[SIDE_ENEMY][0], -20000);
    EXPECT_EQ(gTroopHp[SIDE_PLAYER][0], 60);
    // Balloon 7 over the healed troops while the recovery plays, none once it is over.
    auto balloons = [](int frame) {
        int n = 0;
        for (const auto& d : testmode::Frames()[frame].draws) n += d.handle == gEmotionSprite[6];
        return n;
    };
    EXPECT_EQ(balloons(99), 0);
    EXPECT_EQ(balloons(100), 2 * (kTroops + 1 - 2));   // each drawn twice: with the troop, then on top
    EXPECT_EQ(balloons(165), 0);
    for (int i = 0; i < MAX_TROOPS; i++) EXPECT_EQ(gTroopBalloon[SIDE_ENEMY][i], 0);
}

TEST_F(SpellTest, AbyssWindChargesAndBreaksEveryEnemySlot) {
    gTroopDisorder[SIDE_PLAYER][5] = 9;
    Cast(63, SIDE_PLAYER);
    for (int i = 0; i < MAX_TROOPS; i++) {
        ASSERT_EQ(gTroopMorale[SIDE_ENEMY][i], 0) << i;
        ASSERT_EQ(gTroopDisorder[SIDE_ENEMY][i], 300) << i;
        ASSERT_EQ(gTroopMorale[SIDE_PLAYER][i], 10000) << i;
        ASSERT_EQ(gTroopFatigue[SIDE_PLAYER][i], 0) << i;
    }
    EXPECT_EQ(gTroopDisorder[SIDE_PLAYER][0], 3);
    EXPECT_EQ(gTroopDisorder[SIDE_PLAYER][5], 4);
    EXPECT_EQ(gTroopVelX[SIDE_PLAYER][0], -750);
    // The enemy was shown shocked during the last 60 frames; the glow cleared the balloons.
    int shocked = 0;
    for (const auto& d : testmode::Frames()[200].draws) shocked += d.handle == gEmotionSprite[7];
    EXPECT_EQ(shocked, 2 * (kTroops + 1));
    EXPECT_EQ(gTroopBalloon[SIDE_ENEMY][0], 0);
}

TEST_F(SpellTest, GreatHeatWavePushesBackAndLaysAFastWallFromTheFrontLine) {
    for (int side : {SIDE_PLAYER, SIDE_ENEMY}) {
        SCOPED_TRACE(side);
        SetUp();
        int f = 2 * side - 1;
        int first = side * FIELD_OBJECTS_PER_SIDE;
        gFireLife[first + 3] = 77;   // a fire attack burning in the same entries is replaced
        gFireLife[first + 25] = 600; // a fire behind the army is not
        gFireX[first + 25] = 5;
        int x0 = gTroopX[side][0];
        Cast(64, side);
        EXPECT_EQ(gTroopX[side][0], x0 - f * 37500);
        EXPECT_EQ(gTroopX[side][MAX_TROOPS - 1], -f * 37500);
        for (int k = 0; k < 25; k++) {
            EXPECT_EQ(gFireLife[first + k], 300);
            EXPECT_EQ(gFireX[first + k], gFrontLineX[side]);
            EXPECT_EQ(gFireY[first + k], 12500 * k);
            EXPECT_EQ(gFireVelX[first + k], f * 200);
        }
        EXPECT_EQ(gFireLife[first + 25], 600);
        EXPECT_EQ(gFireX[first + 25], 5);
        EXPECT_EQ(gFireLife[(1 - side) * FIELD_OBJECTS_PER_SIDE], 0);
    }
}

TEST_F(SpellTest, GreatRainDanceTurnsAnyWeatherIntoLongRain) {
    gWeather = WEATHER_SNOW;
    gWeatherTimer = 40;
    Cast(65);
    EXPECT_EQ(gWeather, WEATHER_RAIN);
    EXPECT_EQ(gWeatherTimer, 600);
}

TEST_F(SpellTest, HyperDeltaDrivesEveryFireAtTheEnemyAndRunsInAWedge) {
    gFireLife[0] = 300;  gFireVelX[0] = -100;   // the player's own fire
    gFireLife[60] = 3;   gFireVelX[60] = 200;   // the enemy's: turned back on the enemy
    gFireLife[99] = 0;   gFireVelX[99] = 7;     // out, changed all the same
    gTroopY[SIDE_PLAYER][0] = 150000;
    gTroopY[SIDE_PLAYER][1] = 0;
    gTroopY[SIDE_PLAYER][2] = 300000;
    gTroopY[SIDE_PLAYER][3] = 60000;
    Cast(66, SIDE_PLAYER);
    EXPECT_EQ(gFireVelX[0], -800);
    EXPECT_EQ(gFireLife[0], 75);
    EXPECT_EQ(gFireVelX[60], -1600);
    EXPECT_EQ(gFireLife[60], 0);
    EXPECT_EQ(gFireVelX[99], -56);
    const int factors[] = {100, 150, 150, 130};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(gTroopVelX[SIDE_PLAYER][i], -10 * factors[i]) << i;
        EXPECT_EQ(gTroopOrderState[SIDE_PLAYER][i], ORDER_COMMANDER_CHARGE) << i;
    }
}

TEST_F(SpellTest, GreatEarthquakeStampsTheFrontRowAndStunsEveryEnemySlot) {
    Cast(67, SIDE_PLAYER);
    for (int i = 0; i < MAX_TROOPS; i++) {
        ASSERT_EQ(gTroopStun[SIDE_ENEMY][i], 180) << i;
        ASSERT_EQ(gTroopStun[SIDE_PLAYER][i], 0) << i;
    }
    // Frame 50 is the quake's first: the front row is lifted 100 (10 pixels), the back row not.
    auto troopY = [](int frame, int slot) {
        for (const auto& d : testmode::Frames()[frame].draws)
            for (int cell = 0; cell < 12; cell++)
                if (d.kind == testmode::DrawRecord::IMAGE_ROTATED && d.handle == gUnitSprite[1][SIDE_PLAYER][cell] &&
                    d.x == gTroopX[SIDE_PLAYER][slot] / 1000)
                    return d.y;
        return -1;
    };
    EXPECT_EQ(troopY(50, 0), gTroopY[SIDE_PLAYER][0] / 1000 + 105 - 10);
    EXPECT_EQ(troopY(50, 1), gTroopY[SIDE_PLAYER][1] / 1000 + 105);
}

}  // namespace
