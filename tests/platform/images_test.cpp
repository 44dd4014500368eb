// Loading images (colour key on the source pixels, grids cut row by row, failures) and drawing
// them (top-left, centred and scaled, mirrored, turned, brightness, alpha).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::PixelAt;

const std::uint32_t kKey = 0xBEB391;  // 190, 179, 145

/// Writes a w×h picture, pixel (x, y) coloured by paint(x, y), as BMP, PNG (with alpha) or JPEG.
template <typename Paint>
void WriteImage(const char* path, int w, int h, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[y * (s->pitch / 4) + x] = paint(x, y);
    const std::string name = path;
    int rc = -1;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
        rc = IMG_SavePNG(s, path);
    } else if (name.size() > 4 && name.substr(name.size() - 4) == ".jpg") {
        rc = IMG_SaveJPG(s, path, 95);
    } else {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        rc = SDL_SaveBMP(rgb, path);
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << path;
}

/// A 4×4 picture: the key colour on the diagonal, else a colour that tells where it came from.
std::uint32_t Marked(int x, int y) {
    return x == y ? 0xFF000000u | kKey : 0xFF000000u | std::uint32_t(x * 40 << 16 | y * 40 << 8 | 7);
}

/// keyed.bmp (5×3, every third pixel the key) and faded.png (7×4, coverage of many values, 0
/// among them): a keyed and a translucent picture for the copies' checks.
void WriteKeyedAndFaded() {
    WriteImage("keyed.bmp", 5, 3, [](int x, int y) {
        return 0xFF000000u | ((x + y) % 3 == 0 ? kKey : std::uint32_t(0x103070 + x * 0x301020 + y * 0x070809));
    });
    WriteImage("faded.png", 7, 4, [](int x, int y) {
        const std::uint32_t alpha = std::uint32_t(x * 40 + y * 9) & 0xFF;
        return (alpha << 24) | std::uint32_t(0xC08040 + x * 0x0A0B0C);
    });
}

class Images : public kvtest::TestMode {
protected:
    kvtest::ScopedTempDir dir_;
};

TEST_F(Images, ColourKeyAppliesToImagesLoadedAfterIt) {
    WriteImage("a.bmp", 4, 4, Marked);
    SetTransparentColor(0, 0, 1);  // some other colour first
    const int before = LoadImageFile("a.bmp");
    SetTransparentColor(190, 179, 145);
    const int after = LoadImageFile("a.bmp");
    ASSERT_GE(before, 0);
    ASSERT_GE(after, 0);
    DrawBox(0, 0, 640, 480, 0x123456, 1);
    DrawImage(10, 10, before, 1);
    DrawImage(20, 10, after, 1);
    DrawImage(30, 10, after, 0);
    EXPECT_EQ(PixelAt(11, 11), kKey);       // loaded before the key: drawn as is
    EXPECT_EQ(PixelAt(21, 11), 0x123456u);  // keyed: the background shows through
    EXPECT_EQ(PixelAt(31, 11), kKey);       // transparent = 0 draws the key colour too
    EXPECT_EQ(PixelAt(22, 11), Marked(2, 1) & 0xFFFFFFu);
    EXPECT_EQ(PixelAt(20, 10 + 3), Marked(0, 3) & 0xFFFFFFu);  // top-left corner placement
}

TEST_F(Images, PngAlphaAndJpegLoad) {
    WriteImage("p.png", 2, 1, [](int x, int) { return x == 0 ? 0x00FF0000u : 0xFF00FF00u; });
    WriteImage("j.jpg", 8, 8, [](int, int) { return 0xFF808080u; });
    const int png = LoadImageFile("p.png");
    const int jpg = LoadImageFile("j.jpg");
    ASSERT_GE(png, 0);
    ASSERT_GE(jpg, 0);
    DrawBox(0, 0, 10, 10, 0x0000FF, 1);
    DrawImage(0, 0, png, 1);
    EXPECT_EQ(PixelAt(0, 0), 0x0000FFu);  // alpha 0: not drawn
    EXPECT_EQ(PixelAt(1, 0), 0x00FF00u);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(jpg, &w, &h), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
}

TEST_F(Images, GridIsCutRowByRowAndFailsWhole) {
    // 3 cells across, 2 down, each 2×2 and filled with its own index.
    WriteImage("g.bmp", 6, 4,
               [](int x, int y) { return 0xFF000000u | std::uint32_t((y / 2) * 3 + x / 2) * 10; });
    int cells[6];
    ASSERT_EQ(LoadImageGrid("g.bmp", 6, 3, 2, 2, 2, cells), 0);
    for (int i = 0; i < 6; i++) {
        DrawImage(4 * i, 0, cells[i], 1);
        EXPECT_EQ(PixelAt(4 * i + 1, 1), std::uint32_t(i * 10)) << i;
    }
    int tooMany[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(LoadImageGrid("g.bmp", 8, 3, 3, 2, 2, tooMany), -1);  // a third row does not exist
    int missing[2] = {7, 7};
    EXPECT_EQ(LoadImageGrid("none.bmp", 2, 2, 1, 2, 2, missing), -1);
    for (int h : tooMany) EXPECT_EQ(h, -1);
    for (int h : missing) EXPECT_EQ(h, -1);
}

TEST_F(Images, FailedLoadGivesMinusOneAndItsDrawsDoNothing) {
    EXPECT_EQ(LoadImageFile("File/system/none.bmp"), -1);
    WriteImage("bad.png", 1, 1, [](int, int) { return 0xFFFFFFFFu; });
    FILE* f = std::fopen("bad.png", "r+b");
    std::fputs("garbage!", f);
    std::fclose(f);
    EXPECT_EQ(LoadImageFile("bad.png"), -1);
    DrawImage(0, 0, -1, 1);
    DrawImageRotated(100, 100, 2.0, 0.0, -1, 1);
    DrawImage(0, 0, 99999, 1);
    for (int i = 0; i < 640 * 480; i++) ASSERT_EQ(testmode::Pixels()[i], 0u);
}

TEST_F(Images, RotatedIsCentredScaledNearestAndMirrored) {
    SetTransparentColor(190, 179, 145);
    WriteImage("s.bmp", 4, 4, Marked);
    const int h = LoadImageFile("s.bmp");
    DrawImageRotated(100, 100, 2.0, 0.0, h, 1);
    // 8×8 on screen from (96, 96) to (103, 103); source pixel (x, y) covers a 2×2 block.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            for (int k = 0; k < 4; k++) {
                const std::uint32_t want = x == y ? 0u : Marked(x, y) & 0xFFFFFFu;
                ASSERT_EQ(PixelAt(96 + 2 * x + k % 2, 96 + 2 * y + k / 2), want) << x << "," << y;
            }
    EXPECT_EQ(PixelAt(95, 97), 0u);
    EXPECT_EQ(PixelAt(104, 97), 0u);
    DrawImageRotated(200, 100, 1.0, 0.0, h, 1, 1);  // mirrored: column 3 comes first
    EXPECT_EQ(PixelAt(198, 98 + 1), Marked(3, 1) & 0xFFFFFFu);
    // Turned by the single-precision π: upside down and back to front.
    DrawImageRotated(300, 100, 1.0, double(float(M_PI)), h, 1);
    EXPECT_EQ(PixelAt(298 + 3, 98 + 2), Marked(0, 1) & 0xFFFFFFu);
    EXPECT_EQ(PixelAt(298, 98 + 3), Marked(3, 0) & 0xFFFFFFu);
}

TEST_F(Images, ExtremeScalesAnglesAndPlacesAreSafe) {
    WriteImage("s.bmp", 4, 4, Marked);
    const int h = LoadImageFile("s.bmp");
    DrawImageRotated(100000, -100000, 2.0, 0.0, h, 1);
    DrawImageRotated(320, 240, 1e-12, 0.5, h, 1);
    DrawImageRotated(320, 240, 0.0, 0.0, h, 1);
    DrawImageRotated(320, 240, -2.0, 0.0, h, 1);
    DrawImageRotated(320, 240, HUGE_VAL, 0.0, h, 1);
    DrawImageRotated(320, 240, 2.0, NAN, h, 1);
    DrawImage(INT_MAX, INT_MIN, h, 1);
    for (int i = 0; i < 640 * 480; i++) ASSERT_EQ(testmode::Pixels()[i], 0u);
    // So large that one source pixel covers the whole screen.
    DrawImageRotated(320, 240, 1e300, 0.3, h, 0);
    EXPECT_EQ(PixelAt(0, 0), PixelAt(639, 479));
    EXPECT_NE(PixelAt(0, 0), 0u);
}

TEST_F(Images, BrightnessAndAlphaApplyToImages) {
    WriteImage("w.bmp", 2, 2, [](int, int) { return 0xFFFFFFFFu; });
    const int h = LoadImageFile("w.bmp");
    SetDrawBrightness(255, 0, 0);
    SetBlendMode(BLEND_ALPHA, 1000);
    DrawImage(0, 0, h, 1);
    EXPECT_EQ(PixelAt(1, 1), 0xFF0000u);
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_ALPHA, 51);
    DrawImageRotated(11, 11, 1.0, 0.0, h, 1);
    EXPECT_EQ(PixelAt(10, 10), 0x333333u);
}

// The row copies (widened, mirrored, brightened, masked) against the plain per-pixel route, over
// keyed, translucent and opaque pictures placed across every edge, in every blend: on the first
// draw at a brightness (brightened row by row as drawn) and on the next (from a kept copy). The
// last brightness is new in every case, as each frame of a fade asks for one.
TEST_F(Images, RowCopiesDrawWhatThePlainRouteDraws) {
    const std::uint32_t opaque = 0xFF000000u;
    WriteImage("back.bmp", 640, 480, [&](int x, int y) {
        return opaque | ((std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u) & 0xFFFFFFu);
    });
    WriteKeyedAndFaded();
    WriteImage("solid.bmp", 4, 6, [&](int x, int y) { return opaque | std::uint32_t(x * 0x402000 + y * 0x001F3F); });
    SetTransparentColor(190, 179, 145);
    const int back = LoadImageFile("back.bmp");
    const int pictures[] = {LoadImageFile("keyed.bmp"), LoadImageFile("faded.png"), LoadImageFile("solid.bmp")};
    ASSERT_GE(back, 0);
    const int places[][2] = {{-12, -5}, {0, 0}, {1, 1}, {3, 476}, {320, 240}, {636, 2},
                             {639, 479}, {645, 250}, {-5, 478}, {100, -3}};
    const int blends[][2] = {{BLEND_OPAQUE, 255}, {BLEND_ALPHA, 100}, {BLEND_ADD, 200}, {BLEND_ALPHA, 0}};
    const int brightness[][3] = {{255, 255, 255}, {155, 155, 155}, {255, 0, 0}, {-1, -1, -1}};
    std::vector<unsigned int> plain(640 * 480);
    int fade = 0;
    for (int picture : pictures) {
        ASSERT_GE(picture, 0);
        for (int scaled = 0; scaled < 2; scaled++)
            for (int mirrored = 0; mirrored < 1 + scaled; mirrored++)
                for (const auto& place : places)
                    for (const auto& blend : blends)
                        for (const auto& given : brightness) {
                            fade = (fade + 7) % 240;
                            const int bright[3] = {given[0] < 0 ? 10 + fade : given[0],
                                                   given[0] < 0 ? 250 - fade : given[1],
                                                   given[0] < 0 ? 128 : given[2]};
                            auto draw = [&] {
                                SetBlendMode(BLEND_OPAQUE, 255);
                                SetDrawBrightness(255, 255, 255);
                                DrawImage(0, 0, back, 1);
                                SetBlendMode(blend[0], blend[1]);
                                SetDrawBrightness(bright[0], bright[1], bright[2]);
                                if (scaled) DrawImageRotated(place[0], place[1], 2.0, 0.0, picture, 1, mirrored);
                                else DrawImage(place[0], place[1], picture, 1);
                            };
                            testmode::SetPlainBlits(true);
                            draw();
                            plain.assign(testmode::Pixels(), testmode::Pixels() + 640 * 480);
                            testmode::SetPlainBlits(false);
                            for (const char* use : {"first", "next"}) {  // copied once asked for again
                                draw();
                                const bool same = std::equal(plain.begin(), plain.end(), testmode::Pixels());
                                EXPECT_TRUE(same) << use << " draw of picture " << picture << " scaled " << scaled
                                                  << " mirrored " << mirrored << " at " << place[0] << ","
                                                  << place[1] << " blend " << blend[0] << "/" << blend[1]
                                                  << " brightness " << bright[0] << "," << bright[1] << ","
                                                  << bright[2];
                                if (!same) return;
                            }
                        }
    }
    testmode::SetPlainBlits(false);
}

// A copy made ready while a screen sets up draws, on its first use and later, what the first
// draw makes without it; making it ready draws nothing and leaves the draw state as it was.
TEST_F(Images, PreparedCopiesDrawWhatTheFirstDrawDraws) {
    const std::uint32_t opaque = 0xFF000000u;
    WriteKeyedAndFaded();
    WriteImage("field.jpg", 40, 30, [&](int x, int y) { return opaque | std::uint32_t(x * 0x050607 + y * 0x030201); });
    SetTransparentColor(190, 179, 145);
    const int brightness[][3] = {{155, 155, 155}, {255, 0, 0}, {255, 255, 255}};
    std::vector<unsigned int> first(640 * 480);
    for (const char* file : {"keyed.bmp", "faded.png", "field.jpg"})
        for (int scale = 1; scale <= 2; scale++)
            for (const auto& bright : brightness) {
                SCOPED_TRACE(std::string(file) + " scale " + std::to_string(scale) + " brightness " +
                             std::to_string(bright[1]));
                auto draw = [&](int picture) {
                    SetBlendMode(BLEND_OPAQUE, 255);
                    SetDrawBrightness(255, 255, 255);
                    DrawBox(0, 0, 640, 480, 0x336699, 1);
                    SetBlendMode(BLEND_ALPHA, 140);
                    SetDrawBrightness(bright[0], bright[1], bright[2]);
                    if (scale == 1) DrawImage(7, 5, picture, 1);
                    else DrawImageRotated(30, 20, 2.0, 0.0, picture, 1);
                };
                // Fresh handles, so that neither picture has a copy yet.
                const int plain = LoadImageFile(file), prepared = LoadImageFile(file);
                ASSERT_GE(plain, 0);
                draw(plain);
                first.assign(testmode::Pixels(), testmode::Pixels() + 640 * 480);

                SetBlendMode(BLEND_ADD, 77);
                SetDrawBrightness(10, 20, 30);
                PrepareImageDraw(prepared, scale, bright[0], bright[1], bright[2]);
                EXPECT_TRUE(std::equal(first.begin(), first.end(), testmode::Pixels()));
                DrawPixel(-1, -1, 0);
                const testmode::DrawRecord& after = testmode::Current().draws.back();
                EXPECT_EQ(std::vector<int>({after.blendMode, after.blendValue, after.brightR, after.brightG,
                                            after.brightB}),
                          std::vector<int>({BLEND_ADD, 77, 10, 20, 30}));
                for (int use = 0; use < 2; use++) {
                    draw(prepared);
                    EXPECT_TRUE(std::equal(first.begin(), first.end(), testmode::Pixels())) << "use " << use;
                }
            }
    PrepareImageDraw(-1, 2, 155, 155, 155);
    PrepareImageDraw(LoadImageFile("keyed.bmp"), 3, 155, 155, 155);
}

}  // namespace
