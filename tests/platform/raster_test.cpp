// The rasterizer's exact semantics: edges, clipping, blending, brightness, images, persistence.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::PixelAt;

class Raster : public kvtest::TestMode {};

const int kRed = 0xFF0000;

int CountNonBlack() {
    int n = 0;
    for (int i = 0; i < 640 * 480; i++) n += testmode::Pixels()[i] != 0;
    return n;
}

// Right and bottom bounds are exclusive, so x runs 10 to 13 and y 20 to 22, giving the 4 × 3
// pixels counted below.
TEST_F(Raster, FilledBoxExcludesRightAndBottomEdges) {
    DrawBox(10, 20, 14, 23, kRed, 1);
    EXPECT_EQ(CountNonBlack(), 4 * 3);
    EXPECT_EQ(PixelAt(10, 20), 0xFF0000u);
    EXPECT_EQ(PixelAt(13, 22), 0xFF0000u);
    EXPECT_EQ(PixelAt(14, 22), 0u);
    EXPECT_EQ(PixelAt(13, 23), 0u);
}

TEST_F(Raster, OutlineBoxIsOnePixelInsideTheSameBounds) {
    // The outline uses the last column and row inside the bounds (x 14, y 13). The top and bottom
    // rows give 5 pixels each, and the two rows between give 2 side pixels each, which makes 14.
    DrawBox(10, 10, 15, 14, kRed, 0);
    EXPECT_EQ(CountNonBlack(), 5 * 2 + 2 * 2);
    EXPECT_EQ(PixelAt(14, 13), 0xFF0000u);  // bottom-right corner pixel
    EXPECT_EQ(PixelAt(12, 12), 0u);         // hollow
    // Translucent outline: corners are blended once, like every other pixel of it.
    testmode::Enable();
    SetBlendMode(BLEND_ALPHA, 128);
    DrawBox(10, 10, 15, 14, 0xFFFFFF, 0);
    // At alpha 128, a corner blended twice would come out brighter than a pixel in the middle of
    // an edge. Equal colours show that each pixel is written once.
    EXPECT_EQ(PixelAt(10, 10), PixelAt(12, 10));
}

TEST_F(Raster, EmptyOrInvertedBoxDrawsNothing) {
    DrawBox(10, 10, 10, 20, kRed, 1);
    DrawBox(10, 10, 20, 10, kRed, 1);
    DrawBox(20, 20, 10, 10, kRed, 1);
    EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(Raster, EverythingClipsFarOffScreen) {
    // The test expects a box spanning the whole int range to fill exactly the 640 × 480 screen.
    DrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed, 1);
    EXPECT_EQ(CountNonBlack(), 640 * 480);
    testmode::Enable();
    DrawBox(-100000, 5, -10, 50, kRed, 1);
    DrawBox(700, 5, 100000, 50, kRed, 1);
    // This outline's right column is x 1 and its bottom row is y 1. Of the 2 × 2 corner on screen,
    // only (0, 0) lies in the hollow.
    DrawBox(-50, -50, 2, 2, kRed, 0);
    DrawLine(-1000000000, -5, 1000000000, -5, kRed);
    DrawCircle(-100000, 240, 50, kRed, 1);
    // The ring is far outside the screen, so (0, 0), which lies within its radius, stays black.
    DrawCircle(320, 240, 1000000, kRed, 0);
    // Each of these pixels lies one step past an edge, so none of them is drawn.
    DrawPixel(640, 0, kRed);
    DrawPixel(0, 480, kRed);
    DrawPixel(-1, -1, kRed);
    // Only the corner of the outline box reaches the screen: (0..1, 0..1) minus nothing.
    EXPECT_EQ(PixelAt(0, 1), 0xFF0000u);
    EXPECT_EQ(PixelAt(1, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(0, 0), 0u);
}

TEST_F(Raster, BlendValueIsClampedTo0To255) {
    DrawBox(0, 0, 10, 10, 0x0000FF, 1);
    SetBlendMode(BLEND_ALPHA, 300);
    DrawBox(0, 0, 5, 10, kRed, 1);
    EXPECT_EQ(PixelAt(0, 0), 0xFF0000u);  // 300 acts as 255: fully covers
    SetBlendMode(BLEND_ALPHA, -20);
    DrawBox(5, 0, 10, 10, kRed, 1);
    EXPECT_EQ(PixelAt(5, 0), 0x0000FFu);  // below 0 acts as 0: nothing
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(0, 20, 10, 30, 0x0000FF, 1);
    EXPECT_EQ(PixelAt(0, 20), 0x000078u);  // 255 × 120 / 255 over black
}

TEST_F(Raster, AdditiveBlendSaturates) {
    DrawBox(0, 0, 4, 4, 0x808080, 1);
    SetBlendMode(BLEND_ADD, 255);
    DrawBox(0, 0, 4, 4, 0xA04010, 1);
    // Channels add and cap at 255: 0x80 + 0xA0 = 0x120 becomes 0xFF, 0x80 + 0x40 = 0xC0, and 0x80
    // + 0x10 = 0x90.
    EXPECT_EQ(PixelAt(1, 1), 0xFFC090u);
    SetBlendMode(BLEND_ADD, 128);
    DrawBox(0, 0, 4, 4, 0x000040, 1);
    // At value 128 the added blue is 0x40 × 128 / 255 = 32 (0x20), so 0x90 becomes 0xB0.
    EXPECT_EQ(PixelAt(1, 1), 0xFFC0B0u);
}

TEST_F(Raster, BrightnessScalesBoxesLinesAndPixels) {
    // Each channel is scaled by its brightness over 255. For example, 0xFF × 128 / 255 = 128
    // (0x80), and green goes to 0.
    SetDrawBrightness(255, 0, 128);
    DrawBox(0, 0, 2, 2, 0xFFFFFF, 1);
    DrawLine(0, 5, 3, 5, 0xFFFFFF);
    DrawPixel(0, 7, 0xFFFFFF);
    DrawCircle(20, 20, 2, 0xFFFFFF, 1);
    for (auto [x, y] : {std::pair{0, 0}, {0, 5}, {0, 7}, {20, 20}}) EXPECT_EQ(PixelAt(x, y), 0xFF0080u);
}

TEST_F(Raster, LineStopsBeforeItsEndPoint) {
    // The first line gives x 0 to 4, which is 5 pixels. The second runs 4 steps along y from 10 to
    // 13, which is 4 pixels.
    DrawLine(0, 0, 5, 0, kRed);
    DrawLine(10, 10, 12, 14, kRed);
    EXPECT_EQ(PixelAt(4, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(5, 0), 0u);
    EXPECT_EQ(PixelAt(10, 10), 0xFF0000u);
    EXPECT_EQ(CountNonBlack(), 5 + 4);
    // A line of billions of pixels is walked only where it crosses the screen.
    testmode::Enable();
    // On screen the diagonal covers (i, i) for i from 0 to 479. It leaves through the bottom edge,
    // so exactly 480 pixels are lit.
    DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed);
    EXPECT_EQ(CountNonBlack(), 480);
    EXPECT_EQ(PixelAt(479, 479), 0xFF0000u);
}

// Each step along the longer axis puts the other coordinate at the nearest pixel, halves
// rounding up, and blends as a pixel drawn there would: a line is checked against exactly those
// pixels, in every blend and octant, crossing each edge of the screen, over a patterned screen.
TEST_F(Raster, LinesBlendThePixelsTheirStepsLandOn) {
    struct Line {
        int x1, y1, x2, y2;
    };
    const Line lines[] = {{10, 10, 200, 60},  {200, 60, 10, 10},    {30, 5, 90, 300},   {90, 300, 30, 5},
                          {-50, 40, 100, 90}, {600, 400, 700, 350}, {300, -30, 280, 40}, {20, 470, 60, 520},
                          {5, 5, 5, 400},     {0, 100, 639, 100},   {100, 100, 160, 160}, {7, 3, 8, 9}};
    const struct {
        int mode, value;
    } blends[] = {{BLEND_OPAQUE, 255}, {BLEND_ALPHA, 100}, {BLEND_ADD, 200}, {BLEND_ALPHA, 0}};
    auto pattern = [] {
        SetBlendMode(BLEND_OPAQUE, 255);
        for (int y = 0; y < 480; y += 16) DrawBox(0, y, 640, y + 16, MakeColor(y / 2, 255 - y / 2, 90), 1);
    };
    const int colour = MakeColor(200, 120, 40);
    for (const auto& blend : blends) {
        for (const Line& line : lines) {
            SCOPED_TRACE(testing::Message() << line.x1 << "," << line.y1 << " to " << line.x2 << "," << line.y2
                                            << " blend " << blend.mode << "/" << blend.value);
            pattern();
            SetBlendMode(blend.mode, blend.value);
            DrawLine(line.x1, line.y1, line.x2, line.y2, colour);
            const std::vector<unsigned> drawn(testmode::Pixels(), testmode::Pixels() + 640 * 480);

            pattern();
            SetBlendMode(blend.mode, blend.value);
            const long long dx = line.x2 - line.x1, dy = line.y2 - line.y1;
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            const long long major = std::max(std::llabs(dx), std::llabs(dy));
            const long long minor = std::min(std::llabs(dx), std::llabs(dy));
            for (long long i = 0; i < major; i++) {
                // This is i × minor / major rounded to the nearest pixel, with halves rounding up.
                // For (7, 3) to (8, 9), major is 6 and minor is 1. At i = 3 this gives (6 + 6) /
                // 12 = 1, and at i = 2 it gives 10 / 12 = 0.
                const long long along = (2 * i * minor + major) / (2 * major);
                // The sign of dx or dy turns each offset into the line's direction, so every
                // octant walks the same way.
                const long long x = line.x1 + (xMajor ? i : along) * (dx < 0 ? -1 : 1);
                const long long y = line.y1 + (xMajor ? along : i) * (dy < 0 ? -1 : 1);
                // Each step is drawn as one pixel under the same blend, which gives the reference
                // picture. The loop stops before i = major, so the end point is left out, as in
                // DrawLine.
                DrawPixel(int(x), int(y), colour);
            }
            // The whole screen must match, not only the pixels on the line.
            EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), testmode::Pixels()));
        }
    }
    SetBlendMode(BLEND_OPAQUE, 255);
}

TEST_F(Raster, CirclesAreSymmetricAndRingsHollow) {
    DrawCircle(50, 50, 3, kRed, 1);
    int filled = CountNonBlack();
    // Counted by column: 7 in the centre column, 5 in each of the four columns beside it, and 1 at
    // each end, which makes 29.
    EXPECT_EQ(filled, 29);  // the pixels with dx² + dy² <= 9
    testmode::Enable();
    DrawCircle(50, 50, 5, kRed, 0);
    EXPECT_EQ(PixelAt(50, 50), 0u);
    for (auto [dx, dy] : {std::pair{5, 0}, {-5, 0}, {0, 5}, {0, -5}})
        EXPECT_EQ(PixelAt(50 + dx, 50 + dy), 0xFF0000u);
}

TEST_F(Raster, BackBufferPersistsAcrossPresents) {
    DrawBox(0, 0, 10, 10, kRed, 1);
    testmode::SetScript({{}, {}, {}});
    // After two presents, the box drawn before them must still be there, so presenting does not
    // wipe the back buffer. Only ClearScreen does.
    testmode::Run([] {
        FlipScreen();
        FlipScreen();
    });
    EXPECT_EQ(testmode::FramesPresented(), 2);
    EXPECT_EQ(PixelAt(5, 5), 0xFF0000u);
    ClearScreen();
    EXPECT_EQ(PixelAt(5, 5), 0u);
}

TEST_F(Raster, MakeColorClampsEachChannel) {
    // 150 is 0x96. Below it, -5 clamps to 0 and 300 clamps to 255.
    EXPECT_EQ(MakeColor(255, 150, 150), 0xFF9696);
    EXPECT_EQ(MakeColor(-5, 300, 0), 0x00FF00);
}

}  // namespace
