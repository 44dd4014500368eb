// One drawn battle frame, the army's glow and the commander's shout, with the game's own images.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/battle_calls.h"
#include "tactics/tactic_frame.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::DrawRecord;

// SetUp points both sides' gCommanderIndex at this slot, so one constant indexes the commander in
// the gTroop arrays of either side.
const int kCommander = 2;   // slots 0, 1 ordinary troops; 2 the commander

// An empty field: both sides have only their commander standing at the edges of the field.
class DrawingTest : public kvtest::GameTest {
protected:
    // The base set-up runs first. If it marks the test skipped, nothing below runs and the game's
    // arrays stay as they were.
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        kvtest::BattleFixture::ResetBattle();
        // Every slot of both sides gets type 1 and zeroed animation, glow and order state. Only
        // the commander is given hit points through Place; the other slots keep whatever
        // ResetBattle left in gTroopHp.
        for (int s = 0; s < 2; s++) {
            gCommanderIndex[s] = kCommander;
            gArmyMorale[s] = gArmyFatigue[s] = 0;
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopX[s][i] = 0;
                gTroopType[s][i] = 1;
                gTroopBrokeThrough[s][i] = gTroopStun[s][i] = gTroopJump[s][i] = 0;
                gTroopGlow[s][i] = gTroopBalloon[s][i] = gTroopOrderState[s][i] = 0;
                gTroopAnimCounter[s][i] = gTroopFacing[s][i] = 0;
            }
            // Positions are in thousandths of a pixel. The player's commander stands at x 600 and
            // the enemy's at x 40, both at field y 150, which the tests below find drawn at screen
            // y 255.
            Place(s, kCommander, s == SIDE_PLAYER ? 600000 : 40000, 150000);
        }
        gBattlefield = 0;
        // Full brightness means the brightR/G/B values in the draw records show only what the
        // scene itself sets.
        SetDrawBrightness(255, 255, 255);
    }

    // A slot with 50 hit points and a zero death timer is drawn as standing. Its other per-troop
    // fields stay as SetUp or the test left them.
    static void Place(int side, int slot, int x, int y) {
        gTroopHp[side][slot] = 50;
        gTroopDeathTimer[side][slot] = 0;
        gTroopX[side][slot] = x;
        gTroopY[side][slot] = y;
    }

    /// Runs a routine with `frames` frames of idle input; returns the frames it presented.
    static int Play(void (*routine)(), int frames = 400) {
        // Every scripted frame has the same idle input. A routine that does not come back within
        // those frames fails the run.returned check.
        testmode::SetScript(std::vector<testmode::InputFrame>(frames, kvtest::At(0, 0)));
        auto run = testmode::Run(routine);
        EXPECT_TRUE(run.returned);
        return run.framesPresented;
    }

    /// Draws one frame and returns its records.
    static std::vector<DrawRecord> DrawOne() {
        // The draw list keeps growing across calls, so only the records after `before` belong to
        // this frame. The cast turns the count into the iterator's signed offset.
        size_t before = testmode::Current().draws.size();
        DrawBattleScene();
        const auto& draws = testmode::Current().draws;
        return std::vector<DrawRecord>(draws.begin() + static_cast<long>(before), draws.end());
    }

    // Only rotated-image records are matched. Plain IMAGE records, such as the frames drawn over
    // the bars, are skipped.
    static std::vector<DrawRecord> ImagesOf(const std::vector<DrawRecord>& draws, int handle) {
        std::vector<DrawRecord> found;
        for (const auto& d : draws)
            if (d.kind == DrawRecord::IMAGE_ROTATED && d.handle == handle) found.push_back(d);
        return found;
    }

    // Counts rotated images placed exactly at this screen position, whatever their handle.
    static int ImagesAt(const std::vector<DrawRecord>& draws, int x, int y) {
        int n = 0;
        for (const auto& d : draws) n += d.kind == DrawRecord::IMAGE_ROTATED && d.x == x && d.y == y;
        return n;
    }

    /// Runs a preparation for each frame of the march-in: it draws nothing, on the screen or in
    /// the records, and leaves the message as it was.
    static void ExpectPreparingDrawsNothing(void (*prepare)()) {
        // The marker text lets the last check see whether prepare wrote to gMessage.
        std::strcpy(gMessage, "message");
        // Snapshots the whole 640 by 480 screen and the draw count, so any pixel or record that
        // prepare adds shows up.
        const std::vector<unsigned> before(testmode::Pixels(), testmode::Pixels() + 640 * 480);
        const std::size_t draws = testmode::Current().draws.size();
        // gFrame steps from 0 to 119 as the march-in would, and is left at 120 afterwards.
        for (gFrame = 0; gFrame < 120; gFrame++) prepare();
        EXPECT_EQ(testmode::Current().draws.size(), draws);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), testmode::Pixels()));
        EXPECT_STREQ(gMessage, "message");
    }

    static int Plays(int sound) {
        int n = 0;
        // Counts every PLAY of that sound's handle recorded in the run so far, not only in the
        // last frame.
        for (const auto& e : testmode::Sounds())
            n += e.kind == testmode::SoundEvent::PLAY && e.handle == gSound[sound];
        return n;
    }
};

TEST_F(DrawingTest, StandingTroopPitBalloonAndGlowInTheColourOfItsOrders) {
    // At x 300000, y 100000 the troop's unlifted screen place is 300, 205. The pit below it is
    // drawn at 300, 215.
    Place(SIDE_PLAYER, 0, 300000, 100000);
    gTroopType[SIDE_PLAYER][0] = 4;
    gTroopJump[SIDE_PLAYER][0] = 100;   // 10 pixels up
    gTroopStun[SIDE_PLAYER][0] = 5;
    gTroopBalloon[SIDE_PLAYER][0] = 10;
    gTroopGlow[SIDE_PLAYER][0] = 120;
    struct Case { int order; int r, g, b; bool glows; };
    // The order state chooses the glow colour. At 0 nothing glows, 5 gives red, 50 blue, and both
    // 100 and 200 white.
    const Case cases[] = {
        {0, 0, 0, 0, false},           {5, 255, 0, 0, true},   {50, 0, 0, 255, true},
        {100, 255, 255, 255, true},    {200, 255, 255, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        gTroopOrderState[SIDE_PLAYER][0] = c.order;
        gTroopAnimCounter[SIDE_PLAYER][0] = 31;   // +1 this frame: 32 / 16 = 2, third walk cell
        auto draws = DrawOne();
        auto pit = ImagesOf(draws, gPitImage);
        ASSERT_EQ(pit.size(), 1u);
        EXPECT_EQ(pit[0].x, 300);
        EXPECT_EQ(pit[0].y, 215);
        // The second sprite index is 0 for the player's troop, 1 for the enemy's (see the
        // walk-cycle test) and 2 for the glow silhouette drawn over it.
        auto troop = ImagesOf(draws, gUnitSprite[4][0][11]);
        ASSERT_EQ(troop.size(), 1u);
        EXPECT_EQ(troop[0].y, 195);
        EXPECT_EQ(troop[0].scale, 2.0);
        // Once beside the troop, once more over every troop.
        auto balloon = ImagesOf(draws, gEmotionSprite[9]);
        ASSERT_EQ(balloon.size(), 2u);
        EXPECT_EQ(balloon[0].y, 176);
        // The silhouette uses the same type and cell as the troop, only with index 2.
        auto glow = ImagesOf(draws, gUnitSprite[4][2][11]);
        ASSERT_EQ(glow.size(), c.glows ? 1u : 0u);
        if (!c.glows) continue;
        EXPECT_EQ(glow[0].y, 205);   // the silhouette is not lifted
        EXPECT_EQ(glow[0].blendMode, 1);
        EXPECT_EQ(glow[0].blendValue, 120);
        EXPECT_EQ(glow[0].brightR, c.r);
        EXPECT_EQ(glow[0].brightG, c.g);
        EXPECT_EQ(glow[0].brightB, c.b);
        EXPECT_EQ(balloon[1].blendMode, 0);   // blend and brightness are put back after the glow
        EXPECT_EQ(balloon[1].brightG, 255);
    }
}

TEST_F(DrawingTest, WalkCycleFollowsFacingAndCounter) {
    struct Case { int facing, counterAfter, cell; };
    // Counter / 16 picks a step of a four-step cycle that goes out and back. Facing 0 uses cells
    // 9, 10, 11, 10, and 64 wraps back to 9. Facing 1 uses 6, 7, 8, 7; for example 40 / 16 = 2
    // gives cell 8.
    const Case cases[] = {{0, 0, 9}, {0, 16, 10}, {0, 32, 11}, {0, 48, 10}, {0, 64, 9},
                          {1, 15, 6}, {1, 40, 8}, {1, 63, 7}};
    for (const Case& c : cases) {
        gTroopFacing[SIDE_ENEMY][kCommander] = c.facing;
        // Drawing adds one to the counter before choosing the cell, so the test stores one less
        // than the value it checks.
        gTroopAnimCounter[SIDE_ENEMY][kCommander] = c.counterAfter - 1;
        EXPECT_EQ(ImagesOf(DrawOne(), gUnitSprite[1][1][c.cell]).size(), 1u)
            << "facing " << c.facing << " counter " << c.counterAfter;
    }
}

TEST_F(DrawingTest, BarsGrowFromTheMiddleUnderTheirFrames) {
    // Morale 9990 gives 300 pixels and 3330 gives 100. Player fatigue 100000 leaves a bar of zero
    // width.
    gArmyMorale[SIDE_ENEMY] = 9990;   // 300 pixels
    gArmyFatigue[SIDE_ENEMY] = 33300;
    gArmyMorale[SIDE_PLAYER] = 3330;
    gArmyFatigue[SIDE_PLAYER] = 100000;
    std::vector<std::vector<int>> boxes;
    auto draws = DrawOne();
    // firstFrame starts past the end. The final check therefore requires every box to come before
    // the first gSystemImage draw, whose frames cover the bars.
    size_t lastBox = 0, firstFrame = draws.size();
    for (size_t k = 0; k < draws.size(); k++) {
        const auto& d = draws[k];
        if (d.kind == DrawRecord::BOX) {
            boxes.push_back({d.x, d.y, d.x2, d.y2, d.color});
            lastBox = k;
        }
        if (d.kind == DrawRecord::IMAGE && d.handle == gSystemImage && k < firstFrame) firstFrame = k;
    }
    // Enemy bars end at x 314 and reach left; the player's start at 326 and reach right. Red
    // morale sits on rows 434 to 444, blue fatigue on 454 to 464.
    const std::vector<std::vector<int>> expected = {
        {14, 434, 314, 444, gColorRed}, {114, 454, 314, 464, gColorBlue},
        {326, 434, 426, 444, gColorRed}, {326, 454, 326, 464, gColorBlue}};
    EXPECT_EQ(boxes, expected);
    EXPECT_LT(lastBox, firstFrame);
}

TEST_F(DrawingTest, FallenTroopSpinsAwayOnceWithOneSound) {
    Place(SIDE_ENEMY, 0, 200000, 100000);
    gTroopType[SIDE_ENEMY][0] = 5;
    gTroopHp[SIDE_ENEMY][0] = 0;   // fell in the last step
    // The body turns through four cells, changing every third frame. Timer 7 gives 7 / 3 = 2, so
    // cell 4 is drawn.
    const int spin[4] = {1, 7, 4, 10};
    // Each draw advances the death timer by one. Below 100 the body is drawn at blend 60; at 100
    // it is drawn no more.
    for (int timer = 1; timer <= 100; timer++) {
        auto draws = DrawOne();
        ASSERT_EQ(gTroopDeathTimer[SIDE_ENEMY][0], timer);
        auto body = ImagesOf(draws, gUnitSprite[5][1][spin[(timer / 3) % 4]]);
        if (timer == 100) {
            EXPECT_TRUE(body.empty());
            break;
        }
        ASSERT_EQ(body.size(), 1u) << timer;
        EXPECT_EQ(body[0].x, 200 - timer);   // the enemy slides back toward smaller x
        EXPECT_EQ(body[0].y, 205);
        EXPECT_EQ(body[0].blendValue, 60);
    }
    // The down sound plays once over the whole fall, not on every frame of it.
    EXPECT_EQ(Plays(SOUND_TROOP_DOWN), 1);
}

TEST_F(DrawingTest, BreakThroughBouncesFourTimesThenRunsOff) {
    Place(SIDE_PLAYER, 0, 300000, 100000);
    gTroopBrokeThrough[SIDE_PLAYER][0] = 1;
    int highest = 0;
    for (int frame = 1; frame <= 80; frame++) {
        auto draws = DrawOne();
        // The lift is in tenths of a pixel, so the peak of 200 raises the troop 20 pixels above y
        // 205.
        int lift = gTroopJump[SIDE_PLAYER][0];
        highest = std::max(highest, lift);
        ASSERT_GE(lift, 0);
        // Each bounce lasts 20 frames: the lift is back at 0 on frames 20, 40, 60 and 80.
        if (frame % 20 == 0) {
            EXPECT_EQ(lift, 0) << frame;
        }
        auto body = ImagesOf(draws, gUnitSprite[1][0][2]);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].y, 205 - lift / 10);
    }
    EXPECT_EQ(highest, 200);
    for (int frame = 81; frame <= 119; frame++) DrawOne();
    // After the bounces the troop runs toward smaller x at 1000 a frame. The 39 frames from 81 to
    // 119 take it to 261000.
    EXPECT_EQ(gTroopX[SIDE_PLAYER][0], 300000 - 39000);
    // Frame 120 draws nothing at 261, 205, where the troop last stood.
    EXPECT_EQ(ImagesAt(DrawOne(), 261, 205), 0);   // 120: gone
    EXPECT_EQ(Plays(SOUND_BREAKTHROUGH), 1);
}

TEST_F(DrawingTest, PopupsTakeTheColourAndDriftOfTheirSide) {
    struct Case { int value, cell, r, b, drift; };
    // Values of 1000 and above are drawn red and drift +1, smaller ones blue and drift -1. 1007
    // uses digit cell 6, and 1000 uses none.
    const Case cases[] = {{1007, 6, 255, 0, 1}, {25, 9, 0, 255, -1}, {1000, -1, 255, 0, 1}};
    for (int k = 0; k < 3; k++) {
        gPopupLife[k] = 50;
        gPopupX[k] = 100 * (k + 1);
        gPopupY[k] = 50;
        gPopupValue[k] = cases[k].value;
    }
    auto draws = DrawOne();
    for (int k = 0; k < 3; k++) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.value);
        EXPECT_EQ(gPopupLife[k], 49);
        EXPECT_EQ(gPopupX[k], 100 * (k + 1) + c.drift);   // even life: it moves
        if (c.cell < 0) continue;                         // a zero has no digit cell
        auto digit = ImagesOf(draws, gDigitSprite[c.cell]);
        ASSERT_EQ(digit.size(), 1u);
        EXPECT_EQ(digit[0].x, 100 * (k + 1));
        // Popup y 50 is drawn at 155, the same 105-pixel offset that puts field y 100 at 205.
        EXPECT_EQ(digit[0].y, 155);
        EXPECT_EQ(digit[0].brightR, c.r);
        EXPECT_EQ(digit[0].brightB, c.b);
    }
    DrawOne();   // odd life: it stays
    EXPECT_EQ(gPopupX[0], 101);
    // The next 48 frames take the life from 48 down to 0.
    for (int f = 0; f < 48; f++) DrawOne();
    EXPECT_EQ(gPopupLife[0], 0);
}

TEST_F(DrawingTest, WeatherDimsTheFieldButNotPopupsFiresAndFences) {
    gWeather = WEATHER_SNOW;
    gWeatherDrift = 10;
    gPopupLife[0] = 10;
    gPopupValue[0] = 3;
    gFireLife[0] = 25;
    gFireX[0] = gFireY[0] = 50000;
    gFenceHp[60] = 5;
    gFenceX[60] = gFenceY[60] = 70000;
    auto draws = DrawOne();
    // A snowy frame advances the drift by 2.
    EXPECT_EQ(gWeatherDrift, 12);
    int circles = 0;
    for (const auto& d : draws) {
        if (d.kind != DrawRecord::CIRCLE) continue;
        circles++;
        EXPECT_EQ(d.brightR, 155);
    }
    // All 12 * 33 snow circles are drawn with red brightness 155.
    EXPECT_EQ(circles, 12 * 33);
    // The player's commander, at counter 1 this frame and so walk cell 9, is dimmed to 155 like
    // the snow. The popup digit, fire and fence keep full brightness.
    EXPECT_EQ(ImagesOf(draws, gUnitSprite[1][0][9])[0].brightR, 155);
    EXPECT_EQ(ImagesOf(draws, gDigitSprite[2])[0].brightB, 255);
    auto fire = ImagesOf(draws, gFireSprite[2]);
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0].brightR, 255);
    // The fire at y 50000 is drawn at 155, with the same 105-pixel offset.
    EXPECT_EQ(fire[0].y, 155);
    auto fence = ImagesOf(draws, gFenceImage);
    ASSERT_EQ(fence.size(), 1u);
    EXPECT_EQ(fence[0].brightG, 255);
    gWeather = WEATHER_NONE;
    DrawOne();
    // With no weather the drift is not advanced.
    EXPECT_EQ(gWeatherDrift, 12);
}

// The march-in makes ready, a piece a frame, what the battle draws dimmed, tinted and written:
// that draws nothing and touches no work cell, and a rainy frame with glowing, fading troops and
// popups drawn first after it is the frame the plain per-pixel route draws.
TEST_F(DrawingTest, PreparingTheDrawingLeavesTheFirstRainyFrameAsThePlainRouteDrawsIt) {
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < kCommander; i++) Place(s, i, 200000 + 150000 * s + 40000 * i, 60000 + 90000 * i);
    gTroopType[SIDE_ENEMY][1] = 7;
    gTroopGlow[SIDE_PLAYER][0] = 120;
    gTroopOrderState[SIDE_PLAYER][0] = 3;
    gTroopGlow[SIDE_ENEMY][0] = 80;
    gTroopOrderState[SIDE_ENEMY][0] = 50;
    gTroopHp[SIDE_ENEMY][1] = 0;
    gTroopDeathTimer[SIDE_ENEMY][1] = 30;
    gPopupLife[0] = gPopupLife[1] = 10;
    gPopupValue[0] = 3;
    gPopupValue[1] = 1004;
    gPopupX[0] = gPopupX[1] = 300;
    gPopupY[0] = 40;
    gPopupY[1] = 90;
    gBattlefield = 4;
    gWeather = WEATHER_RAIN;
    gWeatherTimer = 500;
    gI = 11, gJ = 12, gK = 13, gValue = 14;

    ExpectPreparingDrawsNothing(PrepareBattleDrawing);
    EXPECT_EQ(std::vector<int>({gI, gJ, gK, gValue}), std::vector<int>({11, 12, 13, 14}));

    // Drawing moves what animates; the plain route starts again from the same state.
    std::vector<int> saved;
    // On the save pass cell appends each value, and on the restore pass it reads them back in
    // order. Both passes must therefore visit the same fields in the same order.
    auto keep = [&](bool restore) {
        std::size_t n = 0;
        auto cell = [&](int& v) {
            if (restore) v = saved[n++];
            else saved.push_back(v);
        };
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < MAX_TROOPS; i++) {
                cell(gTroopAnimCounter[s][i]);
                cell(gTroopDeathTimer[s][i]);
            }
        for (int k = 0; k < 2; k++) {
            cell(gPopupLife[k]);
            cell(gPopupX[k]);
        }
        cell(gWeatherDrift);
    };
    keep(false);
    DrawBattleScene();
    const std::vector<unsigned> first(testmode::Pixels(), testmode::Pixels() + 640 * 480);
    keep(true);
    // The second draw starts from the same saved animation state but takes the plain per-pixel
    // route; its screen must match the first pixel for pixel.
    testmode::SetPlainBlits(true);
    DrawBattleScene();
    testmode::SetPlainBlits(false);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), testmode::Pixels()));
}

// The intro banner writes, a piece a frame, the shouts the battle may show: nothing is drawn
// then, and no tactic of either organisation, nor a plain order of either side, rasterises its
// shout when it is called, whether a witch or another commander calls it. A prepared shout
// draws what a freshly rasterised one draws.
TEST_F(DrawingTest, PreparedShoutsAreWrittenBeforeTheirFirstUseAndDrawTheSame) {
    const int organisations[2][ORGANIZATION_SLOTS] = {{1, 4, 57, 12, 28, 44, 0, 7, 9},
                                                      {2, 3, 5, 21, 33, 60, 65, 14, 6}};
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[s][k] = organisations[s][k];
    for (int witch = 0; witch < 2; witch++) {
        SCOPED_TRACE(witch ? "witch commanders" : "other commanders");
        for (int s = 0; s < 2; s++) gTroopType[s][kCommander] = witch ? UNIT_WITCH : 1;
        // Clearing the rasterised texts makes TextsRasterised count only what PrepareBattleShouts
        // writes from here on.
        testmode::ForgetRasterisedTexts();
        ExpectPreparingDrawsNothing(PrepareBattleShouts);

        const int prepared = testmode::TextsRasterised();
        auto shout = [](int side, int id) {
            gSide = side;
            gTacticId = id;
            Play([] { ShoutTacticName(); });
        };
        // Every tactic id of both organisations is shouted by the player's side, then ids 1 to 5
        // by each side.
        for (int s = 0; s < 2; s++)
            for (int id : organisations[s]) shout(SIDE_PLAYER, id);
        for (int side = 0; side < 2; side++)
            for (int id = 1; id <= 5; id++) shout(side, id);
        // No shout rasterised any new text, so every one was already prepared.
        EXPECT_EQ(testmode::TextsRasterised(), prepared);
    }

    const char* text = TacticShoutName(SIDE_PLAYER, 4);
    ASSERT_NE(text, nullptr);
    // This draw uses the prepared text. After ForgetRasterisedTexts the same draw must rasterise
    // exactly one text and give identical pixels.
    ClearScreen();
    DrawText(20, 20, text, MakeColor(0, 0, 0));
    const std::vector<unsigned> prepared(testmode::Pixels(), testmode::Pixels() + 640 * 480);
    testmode::ForgetRasterisedTexts();
    ClearScreen();
    const int rasterised = testmode::TextsRasterised();
    DrawText(20, 20, text, MakeColor(0, 0, 0));
    EXPECT_EQ(testmode::TextsRasterised(), rasterised + 1);
    EXPECT_TRUE(std::equal(prepared.begin(), prepared.end(), testmode::Pixels()));
}

TEST_F(DrawingTest, GlowAnimationClearsBalloonsAndReturnsTheGlow) {
    for (int s = 0; s < 2; s++) gTroopBalloon[s][kCommander] = 3;
    gTroopGlow[SIDE_ENEMY][kCommander] = 5;
    gTroopJump[SIDE_ENEMY][kCommander] = 40;
    gTroopOrderState[SIDE_ENEMY][kCommander] = 4;
    gSide = SIDE_ENEMY;
    gFrame = 7;
    gI = 3;
    // The animation presents 50 frames and restores gSide, gFrame, gI and the glow. It clears both
    // commanders' balloons and the enemy commander's jump.
    EXPECT_EQ(Play(PlayArmyGlowAnimation), 50);
    EXPECT_EQ(gTroopBalloon[SIDE_PLAYER][kCommander], 0);
    EXPECT_EQ(gTroopBalloon[SIDE_ENEMY][kCommander], 0);
    EXPECT_EQ(gTroopGlow[SIDE_ENEMY][kCommander], 5);
    EXPECT_EQ(gTroopJump[SIDE_ENEMY][kCommander], 0);
    EXPECT_EQ(gSide, SIDE_ENEMY);
    EXPECT_EQ(gFrame, 7);
    EXPECT_EQ(gI, 3);
    int peak = 0;
    // Scans every recorded frame for the enemy commander's silhouette in walk cells 9 to 11 and
    // keeps its highest blend value.
    for (const auto& frame : testmode::Frames())
        for (int cell = 9; cell < 12; cell++)
            for (const auto& d : ImagesOf(frame.draws, gUnitSprite[1][2][cell])) peak = std::max(peak, d.blendValue);
    EXPECT_EQ(peak, 255);   // 255 + the start's 5, clamped by the kit
}

TEST_F(DrawingTest, ShoutOpensTowardTheRoomyHalfOrNotAtAll) {
    // The message is converted to the encoding GetTextWidth and the text draw take, so w is
    // measured on the same bytes that are drawn.
    strcpy_s(gMessage, sizeof gMessage, testmode::ToSjis("突撃せよ！").c_str());
    int w = GetTextWidth(gMessage, static_cast<int>(strlen(gMessage)), 0);
    ASSERT_GT(w, 0);
    struct Case { int side, x, textX; };
    // For the enemy at x 40 the text starts at 40 - 8 - 16 + 4 = 20, right of the anchor. For the
    // player at x 600 the text's width w is taken off, so it ends left of the anchor.
    const Case cases[] = {
        {SIDE_ENEMY, 40000, 40 - 8 - 16 + 4},          // right of the anchor
        {SIDE_PLAYER, 600000, 600 - 8 - w + 22},        // too close to the edge: left of it
    };
    for (const Case& c : cases) {
        testmode::ClearFrames();
        gSide = c.side;
        gTroopX[c.side][kCommander] = c.x;
        ASSERT_EQ(Play(ShowCommanderShout), 50);
        // Frame 49 is the last of the shout's 50 frames.
        const DrawRecord* text = testmode::FindText(testmode::Frames()[49], "突撃せよ！");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->x, c.textX);
        EXPECT_EQ(text->y, 150 + 70 - 6);
    }
    // An enemy commander whose death timer is past 100 gives no shout and presents no frame.
    gTroopDeathTimer[SIDE_ENEMY][kCommander] = 101;
    gSide = SIDE_ENEMY;
    EXPECT_EQ(Play(ShowCommanderShout), 0);
    gSide = SIDE_PLAYER;
    // Neither does a player commander that has broken through.
    gTroopBrokeThrough[SIDE_PLAYER][kCommander] = 5;
    EXPECT_EQ(Play(ShowCommanderShout), 0);
}

// The words run inside a glow that was already drawing: the glow's side, text and counters
// must be as they were when the words end, and the glow still gets its 50 frames.
TEST_F(DrawingTest, FallenCommanderSpeaksInsideAnotherAnimation) {
    struct Case { int kind, startTimer; const char* first; const char* second; int downSounds; };
    const Case cases[] = {
        {1, 0, "グフッ‥", "‥無念なり！", 1},
        {8, 0, "ぐふぅ～", "むねんなりぃ", 1},
        {1, 1, "グフッ‥", "‥無念なり！", 0},   // lying down to play dead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.startTimer);
        // SetUp runs again, so each case starts from an empty field with fresh timers and sounds.
        SetUp();
        gTroopType[SIDE_ENEMY][kCommander] = c.kind;
        // With a start timer of 0 and no hit points, the commander falls during the glow. With a
        // timer of 1 and 50 hit points it only lies down, and no down sound plays.
        gTroopHp[SIDE_ENEMY][kCommander] = c.startTimer ? 50 : 0;
        gTroopDeathTimer[SIDE_ENEMY][kCommander] = c.startTimer;
        strcpy_s(gMessage, sizeof gMessage, "outer");
        gSide = SIDE_PLAYER;
        gFrame = 11;
        gI = 4;
        // The words take the first 100 frames and the glow its 50 after them: 150 in all.
        EXPECT_EQ(Play(PlayArmyGlowAnimation), 150);
        EXPECT_EQ(std::string(gMessage), "outer");
        EXPECT_EQ(gSide, SIDE_PLAYER);
        EXPECT_EQ(gFrame, 11);
        EXPECT_EQ(gI, 4);
        const auto& frames = testmode::Frames();
        EXPECT_NE(testmode::FindText(frames[0], c.first), nullptr);
        EXPECT_NE(testmode::FindText(frames[99], c.second), nullptr);
        EXPECT_EQ(testmode::Texts(frames[100]).size(), 0u);
        // Gone right after its words: nothing at its place in the glow's next frame.
        EXPECT_EQ(ImagesAt(frames[100].draws, 40, 255), 1);
        EXPECT_EQ(ImagesAt(frames[101].draws, 40, 255), 0);
        // Only the real fall plays the down sound; lying down to play dead plays none.
        EXPECT_EQ(Plays(SOUND_TROOP_DOWN), c.downSounds);
    }
}

TEST_F(DrawingTest, FieldsOutsideTheirTablesDrawNothingAndDoNotCrash) {
    Place(SIDE_PLAYER, 0, 300000, 100000);
    // Type 99, facing 7, balloon 11, counter -50, popup value -3, field 40 and commander type -1
    // all lie outside the tables the scene indexes.
    gTroopType[SIDE_PLAYER][0] = 99;
    Place(SIDE_PLAYER, 1, 300000, 120000);
    gTroopFacing[SIDE_PLAYER][1] = 7;
    gTroopBalloon[SIDE_PLAYER][1] = 11;
    gTroopAnimCounter[SIDE_PLAYER][1] = -50;
    gPopupLife[0] = 4;
    gPopupValue[0] = -3;
    gBattlefield = 40;
    gTroopType[SIDE_ENEMY][kCommander] = -1;
    gTroopHp[SIDE_ENEMY][kCommander] = 0;   // dying words for a commander of no kind
    auto run = Play([] { DrawBattleScene(); });
    // The scene still returns after presenting 100 frames.
    EXPECT_EQ(run, 100);
    // A commander index of 500 leaves the shout with nothing to show: no frame is presented.
    gCommanderIndex[SIDE_PLAYER] = 500;
    EXPECT_EQ(Play(ShowCommanderShout), 0);
    // Two below the period, the rainy frame's advance of 2 wraps the drift to 0.
    gWeatherDrift = WEATHER_DRIFT_PERIOD - 2;
    gWeather = WEATHER_RAIN;
    DrawOne();
    EXPECT_EQ(gWeatherDrift, 0);
}

TEST_F(DrawingTest, EscapeDuringAFrameEndsTheGame) {
    // A single scripted frame with its last field set; the draw must end the game with exit code 1
    // instead of returning.
    testmode::SetScript({testmode::InputFrame{0, 0, 0, 0, true}});
    auto run = testmode::Run([] { DrawBattleScene(); });
    EXPECT_TRUE(run.gameEnded);
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
