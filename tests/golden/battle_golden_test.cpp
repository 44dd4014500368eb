// Fixed battle frames and seeded battle steps against hashes recorded from the plain code the
// fast paths replaced: a faster blit, popup search or contact search must not move one pixel,
// one number of play or one draw of the random generator.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/battle_scenes.h"
#include "data/campaign_state.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tests/support/kvtest.h"

namespace {

/// FNV-1a, folded over everything a case shows.
class Hash {
public:
    // Folds in every one of the sizeof(T) bytes of the value in memory order, so an array passed
    // whole counts each element in turn, and the result depends on the host's byte order.
    template <typename T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); i++) {
            value_ ^= bytes[i];
            // XOR first, then multiply by the 64-bit FNV prime: that order is FNV-1a, and swapping
            // the two steps would change every recorded hash.
            value_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t value() const { return value_; }

private:
    // The FNV-1a offset basis; every recorded hash in this file starts from it.
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

void HashBattleState(Hash& h) {
    // Each entry points to the first side's row of a per-troop array. The cast below widens it
    // back to both sides, so each field adds 2 × MAX_TROOPS ints. The order of the list is part of
    // the hash.
    int (*const troopFields[])[MAX_TROOPS] = {
        gTroopType,       gTroopX,           gTroopY,          gTroopVelX,        gTroopKnockback,
        gTroopHp,         gTroopAttack,      gTroopDefence,    gTroopSpeed,       gTroopStamina,
        gTroopHolding,    gTroopMorale,      gTroopFatigue,    gTroopOrderState,  gTroopRow,
        gTroopFacing,     gTroopDeathTimer,  gTroopBrokeThrough, gTroopGone,      gTroopCharging,
        gTroopDisorder,   gTroopStun,        gTroopExplosive,  gTroopJump,        gTroopGlow,
        gTroopBalloon,    gTroopRadius,      gTroopAnimCounter, gTroopReadiness,  gTroopExhaustion,
    };
    for (auto field : troopFields) h.Add(*reinterpret_cast<int(*)[2][MAX_TROOPS]>(field));
    // The comma operator evaluates left to right, so the order in which these pools and globals
    // are folded in stays fixed.
    h.Add(gPopupLife), h.Add(gPopupX), h.Add(gPopupY), h.Add(gPopupValue);
    h.Add(gFireLife), h.Add(gFireX), h.Add(gFenceHp), h.Add(gPitKind);
    h.Add(gArmyMorale), h.Add(gArmyFatigue), h.Add(gFrontLineX), h.Add(gBackLineX), h.Add(gRowMode);
    h.Add(gAliveCount), h.Add(gUpperWingCount), h.Add(gLowerWingCount), h.Add(gCommanderLost);
    // Scratch globals are hashed too, so a fast path that leaves different working values behind
    // is caught even when the troops agree.
    h.Add(gI), h.Add(gJ), h.Add(gK), h.Add(gTempA), h.Add(gTempB), h.Add(gValue), h.Add(gCounter);
    h.Add(gWeather), h.Add(gWeatherDrift);
}

void HashScreen(Hash& h) {
    const unsigned int* pixels = testmode::Pixels();
    // 640 × 480 pixels at 4 bytes each, read from the back buffer as the last draw left it.
    for (int i = 0; i < 640 * 480; i++) h.Add(pixels[i]);
}

class GoldenTest : public kvtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        // A fixed seed and an empty random log give each test the same draws from a known start.
        testmode::SeedRandom(20261214);
        testmode::ClearRandomLog();
        // Brightness and blend mode are reset, so drawing state left by an earlier test cannot
        // tint the hashed pixels.
        SetDrawBrightness(255, 255, 255);
        SetBlendMode(BLEND_OPAQUE, 255);
    }

    /// Draws `frames` frames (each moving the animations on) and hashes every one.
    static std::uint64_t DrawnFrames(int frames) {
        Hash h;
        testmode::SetScript(std::vector<testmode::InputFrame>(100));
        for (int f = 0; f < frames; f++) {
            DrawBattleScene();
            HashScreen(h);
        }
        HashBattleState(h);
        return h.value();
    }

    /// Runs `steps` steps, drawing after every third as the fast mode does; hashes the state
    /// after each, and the arguments of every random draw.
    static std::uint64_t SteppedBattle(int steps) {
        Hash h;
        testmode::SetScript(std::vector<testmode::InputFrame>(10000));
        for (int step = 0; step < steps; step++) {
            kvscene::RunStep();
            // This tests the game's own step counter rather than the loop index, so the drawn
            // steps line up with the fast mode's.
            if (gBattleStep % 3 == 0) {
                DrawBattleScene();
                HashScreen(h);
            }
            HashBattleState(h);
        }
        // Every draw's argument goes in, then the number of draws, so an added or dropped draw
        // moves the hash.
        for (int n : testmode::RandomArgs()) h.Add(n);
        h.Add(testmode::RandomArgs().size());
        return h.value();
    }
};

// Weather, glowing and fading troops, troops breaking through, stunned ones over their pits, and
// pools filled to the brim.
enum class Look { kDry, kRain, kSnow, kGlow, kFading, kFullPools };

void Dress(Look look) {
    // Each look starts from 100 troops a side in contact. The loop stops one short of MAX_TROOPS,
    // so the last slot keeps what SetUpArmies gave it. For i = 8: balloon 9, facing 1, jump 90.
    kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
    kvscene::FillPools(40, 10);
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS - 1; i++) {
            gTroopBalloon[s][i] = i % 4 == 0 ? 1 + i % 10 : 0;
            gTroopFacing[s][i] = (i / 7) % 2;
            gTroopJump[s][i] = (i % 5) * 30;
            if (look == Look::kGlow || look == Look::kFullPools) {
                gTroopGlow[s][i] = s == SIDE_PLAYER ? 40 + i : 0;
                // Order states cycle 4, 50, 200 across consecutive troops.
                gTroopOrderState[s][i] = i % 3 == 0 ? 4 : (i % 3 == 1 ? 50 : 200);
            }
            if (look == Look::kFading) {
                if (i % 4 == 1) gTroopDeathTimer[s][i] = 3 + i;
                if (i % 4 == 2) gTroopBrokeThrough[s][i] = 1 + i + 20 * (i % 3);
                gTroopStun[s][i] = i % 9 == 0 ? 50 : 0;
            }
        }
    }
    if (look == Look::kRain || look == Look::kFullPools) gWeather = WEATHER_RAIN;
    if (look == Look::kSnow) gWeather = WEATHER_SNOW;
    gWeatherTimer = 1000;
    // For kFullPools the pools are filled a second time, over the 40/10 fill above, after the
    // troops are dressed.
    if (look == Look::kFullPools) kvscene::FillPools(1000, 100);
}

TEST_F(GoldenTest, DrawnFramesMatchTheirRecordedHashes) {
    struct Case {
        Look look;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {Look::kDry, 0x97016db98be819d1ull},    {Look::kRain, 0x33a29646de2c62a4ull},
        {Look::kSnow, 0xcacb770137c754e0ull},   {Look::kGlow, 0xf4db338782cf48fcull},
        {Look::kFading, 0x9fce43aebaea82b5ull}, {Look::kFullPools, 0xebc26d0e71469b38ull},
    };
    for (const Case& c : cases) {
        Dress(c.look);
        // Six frames per look, so animations that advance between frames are hashed along with the
        // first frame.
        const std::uint64_t got = DrawnFrames(6);
        EXPECT_EQ(got, c.hash) << "look " << int(c.look) << ": 0x" << std::hex << got;
    }
}

TEST_F(GoldenTest, SeededStepsMatchTheirRecordedHashes) {
    struct Case {
        const char* name;
        void (*setUp)();
        int steps;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"lines marching into each other",
         [] { kvscene::SetUpArmies(100, kvscene::Lines::kApart); }, 400, 0xc22397e6da5b2732ull},
        {"contact with fires, fences, pits and tired troops",
         [] {
             kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
             kvscene::FillPools(300, 100);
             kvscene::ExhaustEveryone();
         },
         150, 0xcbdbaab134ae9905ull},
        {"full popup pool in snow",
         [] {
             kvscene::SetUpArmies(100, kvscene::Lines::kInContact);
             kvscene::FillPools(1000, 100);
             kvscene::ExhaustEveryone();
             gWeather = WEATHER_SNOW;
             gWeatherTimer = 1000;
         },
         60, 0x8167f88bc1633751ull},
        {"small armies and a dragon",
         [] {
             kvscene::SetUpArmies(12, kvscene::Lines::kInContact);
             gDragonBattle = 1;
             gSide = SIDE_ENEMY;
             gI = 3;
             gK = UNIT_DRAGON;
             // The dragon's troop is taken from gSide, gI and gK, so enemy troop 3 becomes the
             // dragon. The velocity set after the call overrides whatever the initialisation gave
             // it.
             InitTroopFromUnitType();
             gTroopVelX[SIDE_ENEMY][3] = 400;
             kvscene::FillPools(0, 20);
         },
         200, 0x1ed3a4cc9584b855ull},
    };
    for (const Case& c : cases) {
        // Reseeding and clearing the log before each case keeps its hash independent of how many
        // draws the earlier cases made.
        testmode::SeedRandom(7);
        testmode::ClearRandomLog();
        c.setUp();
        const std::uint64_t got = SteppedBattle(c.steps);
        EXPECT_EQ(got, c.hash) << c.name << ": 0x" << std::hex << got;
        // No commander fell to speak: the case stays inside the step and the frame.
        EXPECT_EQ(testmode::FramesPresented(), 0) << c.name;
    }
}

}  // namespace
