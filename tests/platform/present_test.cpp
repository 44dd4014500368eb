// What a present hands the window: our framebuffer exactly, an owed clear shown as one, into
// window pixels at any alignment (the streamed copy needs 16-byte rows, so others take a plain
// copy); and frames that put back only what was drawn over their picture, and copy only the
// tiles that changed and that the last frame's draws did not leave just as they are, showing
// what frames drawn whole show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

class Present : public kvtest::TestMode {};

const std::size_t kPixels = std::size_t(kvp::kScreenWidth) * kvp::kScreenHeight;

/// Every pixel different, so a slip of one word or one row shows.
void DrawPattern() {
    for (int y = 0; y < kvp::kScreenHeight; y++)
        for (int x = 0; x < kvp::kScreenWidth; x += 7) DrawPixel(x, y, MakeColor(x & 255, y & 255, (x + y) & 255));
}

TEST_F(Present, TheWindowGetsTheFramebufferAtEveryAlignment) {
    DrawPattern();
    const std::vector<std::uint32_t> expected(kvp::BackBuffer(), kvp::BackBuffer() + kPixels);
    for (std::size_t offset : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(offset);
        std::vector<std::uint32_t> window(kPixels + 4, 0xDEADBEEFu);
        kvp::CopyScreenTo(window.data() + offset);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), window.begin() + std::ptrdiff_t(offset)));
        for (std::size_t i = 0; i < offset; i++) EXPECT_EQ(window[i], 0xDEADBEEFu);  // nothing written before
        for (std::size_t i = offset + kPixels; i < window.size(); i++) EXPECT_EQ(window[i], 0xDEADBEEFu);
    }
}

TEST_F(Present, AnOwedClearReachesTheWindowAsBlack) {
    DrawPattern();
    ClearScreen();  // owed, not yet done: no draw has touched the screen since
    std::vector<std::uint32_t> window(kPixels, 0xDEADBEEFu);
    kvp::CopyScreenTo(window.data());
    EXPECT_EQ(std::count(window.begin(), window.end(), 0u), std::ptrdiff_t(kPixels));
}

/// A picture of random colours; with coverage when `alpha` is 1 (the key or opaque) or 2 (any).
kvp::Image RandomPicture(int width, int height, int alpha, std::mt19937& random) {
    kvp::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; i++) image.rgb.push_back(random() & 0xFFFFFFu);
    if (alpha)
        for (int i = 0; i < width * height; i++)
            image.alpha.push_back(random() % 3 == 0 ? 0 : alpha == 1 ? 255 : std::uint8_t(random()));
    return image;
}

/// Where the window first differs from the frame, as "x,y: got vs want"; empty when they agree.
std::string FirstDifference(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& want) {
    for (std::size_t i = 0; i < kPixels; i++)
        if (got[i] != want[i]) {
            std::ostringstream out;
            out << i % kvp::kScreenWidth << "," << i / kvp::kScreenWidth << ": " << std::hex << got[i] << " vs "
                << want[i];
            return out.str();
        }
    return "";
}

/// Frames as the game draws them: mostly the same field under a few dozen draws, now and then
/// the field dimmed, another picture, black, the field translucent over the last frame, draws
/// over the last frame, or pixels written straight into the framebuffer. Three frames in a row
/// make the same draws, each the one before's less its last few: most tiles are drawn again
/// just as they were, and some lose a draw.
struct FrameScenes {
    std::mt19937 random{7};
    kvp::Image field = RandomPicture(kvp::kScreenWidth, kvp::kScreenHeight, 0, random);
    kvp::Image larger = RandomPicture(700, 500, 0, random);
    kvp::Image keyed = RandomPicture(16, 16, 1, random);
    kvp::Image soft = RandomPicture(12, 10, 2, random);
    std::vector<std::uint8_t> text = RandomPicture(20, 12, 2, random).alpha;

    enum Scene { kField, kDimmed, kLarger, kLargerMoved, kBlack, kTranslucent, kOverLast, kPokes };
    static constexpr Scene kScenes[] = {
        kField, kField, kField, kDimmed, kDimmed, kField, kLarger, kLarger,
        kLargerMoved, kField, kBlack, kField, kTranslucent, kField, kOverLast, kField,
        kPokes, kField, kField, kDimmed, kField, kOverLast, kOverLast, kField,
    };
    static constexpr int kFrames = 2 * int(std::size(kScenes));

    void Draw(int frame) {
        std::mt19937 r(unsigned(frame / 3) * 7919u + 1u);
        auto at = [&](int limit) { return int(r() % unsigned(limit + 80)) - 40; };  // off the edges too
        DefaultDrawState();
        const Scene scene = kScenes[std::size_t(frame) % std::size(kScenes)];
        if (scene != kTranslucent && scene != kOverLast) ClearScreen();
        if (scene == kDimmed) SetDrawBrightness(180, 160, 140);
        if (scene == kTranslucent) SetBlendMode(BLEND_ALPHA, 128);
        if (scene == kLarger || scene == kLargerMoved)
            kvp::BlitImage(larger, scene == kLarger ? -30 : -50, -10, true);
        else if (scene != kBlack && scene != kOverLast)
            kvp::BlitImage(field, 0, 0, true);
        DefaultDrawState();
        const int draws = std::max(int(r() % 40) - 4 * (frame % 3), 0);
        for (int i = 0; i < draws; i++) {
            const int x = at(kvp::kScreenWidth), y = at(kvp::kScreenHeight), kind = int(r() % 10);
            const int colour = MakeColor(int(r() % 256), int(r() % 256), int(r() % 256));
            SetBlendMode(r() % 3 == 0 ? BLEND_ALPHA : r() % 2 ? BLEND_ADD : BLEND_OPAQUE, 1 + int(r() % 255));
            switch (kind) {
                case 0: kvp::BlitImage(keyed, x, y, true); break;
                case 1: kvp::BlitTransformed(keyed, x, y, 2.0, 0.0, true, r() % 2 == 0); break;
                case 2: kvp::BlitTransformed(soft, x, y, 1.5, 0.7, true, false); break;
                case 3: kvp::BlitImage(soft, x, y, true); break;
                case 4: DrawBox(x, y, x + int(r() % 200), y + int(r() % 90), colour, int(r() % 2)); break;
                case 5: DrawLine(x, y, at(kvp::kScreenWidth), at(kvp::kScreenHeight), colour); break;
                case 6: DrawCircle(x, y, int(r() % 30), colour, int(r() % 2)); break;
                case 7: DrawPixel(x, y, colour); break;
                case 8: kvp::BlitCoverage(text.data(), 20, 12, x, y, colour); break;
                default:
                    if (scene == kPokes && x >= 0 && y >= 0 && x < kvp::kScreenWidth && y < kvp::kScreenHeight)
                        kvp::BackBuffer()[y * kvp::kScreenWidth + x] = colour;
            }
        }
        DefaultDrawState();
    }

    static void DefaultDrawState() {
        SetBlendMode(BLEND_OPAQUE, 255);
        SetDrawBrightness(255, 255, 255);
    }
};

// Each frame drawn whole (nothing known of the framebuffer before it) against the same frames
// drawn in a row, each copied into one window that keeps what it was given: the window must
// show every frame exactly. Now and then a copy goes to another window first, so the next copy
// to the first must be whole again.
TEST_F(Present, FramesThatPutBackOnlyWhatWasDrawnShowWhatWholeFramesShow) {
    FrameScenes scenes;
    const int frames = FrameScenes::kFrames;
    std::vector<std::vector<std::uint32_t>> whole;
    ClearScreen();
    for (int f = 0; f < frames; f++) {
        kvp::BackBuffer();  // forgets what the framebuffer holds; its pixels stay
        scenes.Draw(f);
        whole.emplace_back(kvp::FrontBuffer(), kvp::FrontBuffer() + kPixels);
    }

    // Through the wide rows where the processor has them, and through the plain ones.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide rows" : "plain rows");
        kvp::UseWideRows(wide);
        ClearScreen();
        kvp::BackBuffer();
        std::vector<std::uint32_t> window(kPixels, 0xDEADBEEFu), other(kPixels);
        kvp::CopyScreenTo(window.data(), false);
        for (int f = 0; f < frames; f++) {
            SCOPED_TRACE(f);
            scenes.Draw(f);
            if (f % 11 == 5) kvp::CopyScreenTo(other.data(), true);
            kvp::CopyScreenTo(window.data(), true);
            const std::string difference = FirstDifference(window, whole[std::size_t(f)]);
            ASSERT_EQ(difference, "");
        }
        EXPECT_EQ(FirstDifference(std::vector<std::uint32_t>(kvp::FrontBuffer(), kvp::FrontBuffer() + kPixels),
                                  whole.back()),
                  "");
    }
}

// A frame drawn again just as it was copies nothing; with one sprite moved, only the tiles it
// left and the ones it came to. The window is filled with a colour no draw makes, to see what a
// copy writes.
TEST_F(Present, AFrameDrawnAgainCopiesOnlyTheTilesThatChanged) {
    std::mt19937 random{11};
    const kvp::Image field = RandomPicture(kvp::kScreenWidth, kvp::kScreenHeight, 0, random);
    const kvp::Image sprite = RandomPicture(16, 16, 1, random);
    const auto drawFrame = [&](int spriteX) {
        ClearScreen();
        kvp::BlitImage(field, 0, 0, true);
        DrawBox(14, 434, 314, 444, MakeColor(255, 0, 0), 1);
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(160, 10, 480, 410, MakeColor(0, 0, 255), 1);
        SetBlendMode(BLEND_OPAQUE, 255);
        kvp::BlitTransformed(sprite, spriteX, 200, 2.0, 0.0, true, false);
        DrawLine(600, 20, 590, 40, MakeColor(255, 255, 255));
    };
    const std::uint32_t poison = 0xDEADBEEFu;  // no colour has a top byte
    std::vector<std::uint32_t> window(kPixels, poison);
    drawFrame(100);
    kvp::CopyScreenTo(window.data(), false);

    std::fill(window.begin(), window.end(), poison);
    drawFrame(100);
    kvp::CopyScreenTo(window.data(), true);
    EXPECT_EQ(std::count(window.begin(), window.end(), poison), std::ptrdiff_t(kPixels));

    drawFrame(300);
    kvp::CopyScreenTo(window.data(), true);
    const std::uint32_t* frame = kvp::FrontBuffer();
    // The sprite covers x ± 16 and y 184..215; a copy takes whole tiles, 16 wide and 8 high.
    const auto onTilesOf = [](int x, int y, int at) {
        return x >= at - 16 - 15 && x < at + 16 + 15 && y >= 176 && y < 224;
    };
    const auto onSprite = [](int x, int y, int at) {
        return x >= at - 16 && x < at + 16 && y >= 184 && y < 216;
    };
    for (int y = 0; y < kvp::kScreenHeight; y++)
        for (int x = 0; x < kvp::kScreenWidth; x++) {
            const std::size_t i = std::size_t(y) * kvp::kScreenWidth + std::size_t(x);
            const bool mayBeCopied = onTilesOf(x, y, 100) || onTilesOf(x, y, 300);
            const bool mustBeCopied = onSprite(x, y, 100) || onSprite(x, y, 300);
            const bool copied = mustBeCopied || (mayBeCopied && window[i] != poison);
            ASSERT_EQ(window[i], copied ? frame[i] : poison) << x << "," << y;
        }
}

// Two frames the same but for one thing a draw depends on: the window must show the second.
TEST_F(Present, AChangeToAnythingADrawDependsOnReachesTheWindow) {
    struct Knobs {
        int mode = BLEND_ALPHA, value = 120, red = 255, angleTenths = 0, boxColour = 0x00FF00;
        int lineEnd = 40, radius = 6, pixelColour = 0xFFFFFF;
        double scale = 2.0;
        bool mirrored = false, otherPicture = false, dimField = false;
        int bare = 0;  // 1: a clear and one sprite, no field; 2: a clear alone
        int extraSprites = 0;  // drawn between the sprite and the box, each at its own place
        std::uint8_t textCoverage = 200;
    };
    struct Case {
        const char* name;
        void (*change)(Knobs&);
        void (*start)(Knobs&) = nullptr;  // the first frames' knobs, when not the usual
    };
    const Case cases[] = {
        {"blend value", [](Knobs& k) { k.value = 121; }},
        {"blend mode", [](Knobs& k) { k.mode = BLEND_ADD; }},
        {"brightness", [](Knobs& k) { k.red = 254; }},
        {"mirrored", [](Knobs& k) { k.mirrored = true; }},
        {"scale", [](Knobs& k) { k.scale = 1.5; }},
        {"angle", [](Knobs& k) { k.angleTenths = 3; }},
        {"another picture of the same size", [](Knobs& k) { k.otherPicture = true; }},
        {"box colour", [](Knobs& k) { k.boxColour = 0x00FE00; }},
        {"line end", [](Knobs& k) { k.lineEnd = 41; }},
        {"circle radius", [](Knobs& k) { k.radius = 5; }},
        {"pixel colour", [](Knobs& k) { k.pixelColour = 0xFFFFFE; }},
        {"the bytes of a text's coverage", [](Knobs& k) { k.textCoverage = 201; }},
        {"the field's brightness", [](Knobs& k) { k.dimField = true; }},
        {"a clear alone after a clear and a draw", [](Knobs& k) { k.bare = 2; }, [](Knobs& k) { k.bare = 1; }},
        {"a draw that came between two others", [](Knobs& k) { k.extraSprites = 1; }},
        {"a draw that went from between two others", [](Knobs& k) { k.extraSprites = 0; },
         [](Knobs& k) { k.extraSprites = 1; }},
        {"two draws that came", [](Knobs& k) { k.extraSprites = 2; }},
    };
    std::mt19937 random{5};
    const kvp::Image field = RandomPicture(kvp::kScreenWidth, kvp::kScreenHeight, 0, random);
    const kvp::Image sprite = RandomPicture(16, 16, 1, random);
    const kvp::Image other = RandomPicture(16, 16, 1, random);
    const auto draw = [&](const Knobs& k) {
        ClearScreen();
        if (k.bare) {
            // The sprite does the clear it was owed; the frame after leaves its clear owed.
            if (k.bare == 1) kvp::BlitTransformed(sprite, 300, 300, 2.0, 0.0, true, false);
            return;
        }
        if (k.dimField) SetDrawBrightness(200, 200, 200);
        kvp::BlitImage(field, 0, 0, true);
        SetDrawBrightness(k.red, 255, 255);
        SetBlendMode(k.mode, k.value);
        kvp::BlitTransformed(k.otherPicture ? other : sprite, 100, 200, k.scale, k.angleTenths / 10.0, true,
                             k.mirrored);
        SetBlendMode(BLEND_OPAQUE, 255);
        SetDrawBrightness(255, 255, 255);
        for (int i = 0; i < k.extraSprites; i++)
            kvp::BlitTransformed(other, 200 + 60 * i, 60, 2.0, 0.0, true, false);
        DrawBox(14, 434, 314, 444, k.boxColour, 1);
        DrawLine(600, 20, 590, k.lineEnd, 0xFFFFFF);
        DrawCircle(500, 300, k.radius, 0xFF00FF, 1);
        DrawPixel(20, 20, k.pixelColour);
        const std::vector<std::uint8_t> text(20 * 12, k.textCoverage);
        kvp::BlitCoverage(text.data(), 20, 12, 400, 100, 0xFFFF00);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> window(kPixels);
        Knobs knobs;
        if (c.start) c.start(knobs);
        draw(knobs);
        kvp::CopyScreenTo(window.data(), false);
        draw(knobs);
        kvp::CopyScreenTo(window.data(), true);
        c.change(knobs);
        draw(knobs);
        kvp::CopyScreenTo(window.data(), true);
        const std::vector<std::uint32_t> frame(kvp::FrontBuffer(), kvp::FrontBuffer() + kPixels);
        ASSERT_EQ(FirstDifference(window, frame), "");
    }
}

}  // namespace
