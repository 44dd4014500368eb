// Text: Shift-JIS in, UTF-8 recorded, faces resolved, widths exactly as drawn, colours and
// brightness applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::PixelAt;
using testmode::ToSjis;

class Text : public kvtest::TestMode {};

struct Extent {
    int left = 640, right = -1, top = 480, bottom = -1;
};
Extent InkExtent() {
    Extent e;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (PixelAt(x, y) != 0) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

TEST_F(Text, RecordsUtf8AtItsPositionAndColour) {
    const std::string name = ToSjis("ロア王の国");
    DrawText(30, 40, name.c_str(), 0xFFFF00);
    DrawFormattedText(5, 6, 0x00FF00, ToSjis("%d月前期").c_str(), 12);
    const auto texts = testmode::Texts(testmode::Current());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "ロア王の国");
    EXPECT_EQ(texts[1], "12月前期");
    const auto* record = testmode::FindText(testmode::Current(), "ロア王の国");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->x, 30);
    EXPECT_EQ(record->y, 40);
    EXPECT_EQ(record->color, 0xFFFF00);
    EXPECT_EQ(record->handle, -1);
}

TEST_F(Text, WidthIsExactlyTheDrawnWidthAndInkStaysInside) {
    SetDefaultFontSize(20);
    const std::string text = ToSjis("国境の砦 123");
    const int width = GetTextWidth(text.c_str(), int(text.size()));
    ASSERT_GT(width, 0) << "no Japanese face on this machine";
    DrawText(100, 100, text.c_str(), 0xFFFFFF);
    const auto& rec = testmode::Current().draws.back();
    EXPECT_EQ(rec.width, width);
    const Extent ink = InkExtent();
    EXPECT_GE(ink.left, 100);
    EXPECT_LT(ink.right, 100 + width);
    EXPECT_GT(ink.right, 100 + width / 2);
    // Only whole bytes count: the first 4 bytes are the first two characters.
    const int two = GetTextWidth(text.c_str(), 4);
    EXPECT_GT(two, 0);
    EXPECT_LT(two, width);
    EXPECT_EQ(two, GetTextWidth(ToSjis("国境").c_str(), 4));
    EXPECT_EQ(GetTextWidth(text.c_str(), 0), 0);
    EXPECT_EQ(GetTextWidth("", 0), 0);
}

TEST_F(Text, FontsOfTheGameResolveAndDraw) {
    const int menu = CreateFontToHandle(ToSjis("HGS行書体").c_str(), 32, 3);
    const int missing = CreateFontToHandle("No Such Face At All", 32, 6);
    ASSERT_GE(menu, 0);
    ASSERT_GE(missing, 0);
    const std::string text = ToSjis("宣戦布告");
    const int menuWidth = GetTextWidthWithFont(text.c_str(), int(text.size()), menu);
    EXPECT_GT(menuWidth, 3 * 32);  // four brush characters of about 32 pixels
    EXPECT_GT(GetTextWidthWithFont(text.c_str(), int(text.size()), missing), 0);  // falls back
    DrawTextWithFont(0, 0, text.c_str(), 0xFFFFFF, menu);
    EXPECT_GT(InkExtent().right, 0);
    EXPECT_EQ(testmode::Current().draws.back().handle, menu);
    // A handle that was never made draws nothing (and is still recorded).
    testmode::Enable();
    DrawTextWithFont(0, 0, text.c_str(), 0xFFFFFF, -1);
    DrawTextWithFont(0, 0, text.c_str(), 0xFFFFFF, 12345);
    EXPECT_EQ(InkExtent().right, -1);
    EXPECT_EQ(testmode::Texts(testmode::Current()).size(), 2u);
}

TEST_F(Text, ColourBrightnessAndBlendApplyToText) {
    const std::string text = ToSjis("■");
    SetDefaultFontSize(40);
    SetDrawBrightness(255, 0, 255);
    DrawText(0, 0, text.c_str(), 0xFFFFFF);
    const Extent ink = InkExtent();
    ASSERT_GE(ink.right, 0);
    // The middle of the square is fully covered: colour × brightness.
    const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    EXPECT_EQ(PixelAt(cx, cy), 0xFF00FFu);
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_ALPHA, 51);
    DrawText(0, 0, text.c_str(), 0x00FF00);
    EXPECT_EQ(PixelAt(cx, cy), 0xCC33CCu);
}

// Each pixel of a text is its colour (times the brightness) over what was there by its coverage,
// times the blend's strength; a pixel without ink keeps what was there. The coverage is read back
// from the text drawn white on black, and every pixel is checked against that rule, rounded.
TEST_F(Text, EveryPixelBlendsByItsOwnCoverage) {
    const std::string text = ToSjis("漢字ab");
    SetDefaultFontSize(28);
    const int w = 100, h = 40, left = 3, top = 2;
    DrawBox(0, 0, 640, 480, 0, 1);
    DrawText(left, top, text.c_str(), 0xFFFFFF);
    std::vector<unsigned> coverage(w * h);
    int partial = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const unsigned p = PixelAt(x, y);
            ASSERT_EQ(p, (p & 0xFF) * 0x010101u) << x << "," << y;
            coverage[std::size_t(y * w + x)] = p & 0xFF;
            partial += (p & 0xFF) > 0 && (p & 0xFF) < 255;
        }
    ASSERT_GT(partial, 20);   // the edges are smoothed, so every coverage path is taken

    auto div255 = [](unsigned x) { return (2 * x + 255) / 510; };
    auto background = [](int x, int y) { return unsigned(((x / 3) * 0x2F1B07 + (y / 2) * 0x0713A1) & 0xFFFFFF); };
    const int blends[][2] = {{BLEND_OPAQUE, 255}, {BLEND_ALPHA, 90}, {BLEND_ADD, 200}};
    const int brightness[][3] = {{255, 255, 255}, {200, 100, 50}};
    const unsigned color = 0x40C0F0;
    for (const auto& blend : blends)
        for (const auto& bright : brightness) {
            SCOPED_TRACE(std::to_string(blend[0]) + " bright " + std::to_string(bright[1]));
            SetBlendMode(BLEND_OPAQUE, 255);
            SetDrawBrightness(255, 255, 255);
            for (int y = 0; y < h; y += 2)
                for (int x = 0; x < w; x += 3) DrawBox(x, y, x + 3, y + 2, int(background(x, y)), 1);
            SetBlendMode(blend[0], blend[1]);
            SetDrawBrightness(bright[0], bright[1], bright[2]);
            DrawText(left, top, text.c_str(), int(color));
            int wrong = 0;
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) {
                    const unsigned a = coverage[std::size_t(y * w + x)], d = background(x, y);
                    const unsigned e = blend[0] == BLEND_OPAQUE ? a : div255(a * unsigned(blend[1]));
                    unsigned want = 0;
                    for (int ch = 0; ch < 3; ch++) {
                        const int shift = 16 - 8 * ch;
                        const unsigned dc = (d >> shift) & 0xFF;
                        const unsigned sc = div255(((color >> shift) & 0xFF) * unsigned(bright[ch]));
                        unsigned out = dc;
                        if (e > 0 && blend[0] == BLEND_ADD) out = std::min(255u, dc + div255(sc * e));
                        else if (e > 0) out = div255(dc * (255 - e) + sc * e);
                        want |= out << shift;
                    }
                    wrong += PixelAt(x, y) != want;
                }
            EXPECT_EQ(wrong, 0);
        }
}

TEST_F(Text, ShiftJisConvertsBothWays) {
    // "表" and "ソ" have 0x5C as their second byte: the classic trap.
    const std::string sjis = ToSjis("表ソ\\a");
    EXPECT_EQ(sjis, std::string("\x95\x5C\x83\x5C\x5C"
                                "a"));
    EXPECT_EQ(testmode::ToUtf8(sjis), "表ソ\\a");
    EXPECT_EQ(testmode::ToUtf8("\x88\x9F"), "亜");
    // A lone lead byte cannot be converted; it is marked, not dropped silently or crashed on.
    EXPECT_EQ(testmode::ToUtf8("a\x81"), "a?");
}

}  // namespace
