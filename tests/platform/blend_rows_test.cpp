// The blend rows that work eight pixels at a time against the plain rows and the per-pixel
// route, pixel by pixel: random pictures, coverage and screens in every blend mode and strength,
// over lengths on both sides of eight and starts that are no multiple of eight; and keyed
// pictures whose rows the draw trims to the pixels that are not the key.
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

using u32 = std::uint32_t;

const int kWidth = kvp::kScreenWidth, kHeight = kvp::kScreenHeight;
const int kLengths[] = {0, 1, 7, 8, 9, 31, 33};
const int kStarts[] = {0, 1, 3, 5, 7, -3, 601};
const int kRowsPerCase = 6;  // a case's draw is at most 4 rows high; the rest stays untouched

struct Blend {
    int mode, value;
};
const Blend kBlends[] = {{BLEND_OPAQUE, 255}, {BLEND_ALPHA, 1},   {BLEND_ALPHA, 60}, {BLEND_ALPHA, 128},
                         {BLEND_ALPHA, 254},  {BLEND_ALPHA, 255}, {BLEND_ADD, 1},    {BLEND_ADD, 100},
                         {BLEND_ADD, 255},    {BLEND_ALPHA, 0}};
struct Brightness {
    int r, g, b;
};
const Brightness kBrightness[] = {{255, 255, 255}, {200, 90, 30}};

enum class Kind { kKeyed, kSoft, kOpaque, kBox, kText };

/// Every bit of the screen random, the unused top byte too: a blended pixel must clear it and a
/// kept one keep it, as the plain rows do.
void PaintRandomScreen(unsigned seed) {
    std::mt19937 random(seed);
    u32* screen = kvp::BackBuffer();
    for (int i = 0; i < kWidth * kHeight; i++) screen[i] = random();
}

/// A picture two rows high: random colours; coverage as the kind has it, with a run of nine
/// empty pixels (a whole group of eight) and, in the keyed kind, every other case's second row
/// wholly the key.
kvp::Image RandomPicture(Kind kind, int width, int which, std::mt19937& random) {
    kvp::Image image;
    image.width = width;
    image.height = 2;
    for (int i = 0; i < width * 2; i++) image.rgb.push_back(random() & 0xFFFFFFu);
    if (kind == Kind::kOpaque) return image;
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < width; x++) {
            const u32 roll = random() % 10;
            std::uint8_t a = 0;
            if (kind == Kind::kKeyed) a = roll < 3 ? 0 : 255;
            else a = roll < 4 ? 0 : roll < 6 ? 255 : std::uint8_t(random());
            const bool emptyRun = x >= 12 && x < 21;
            const bool emptyRow = kind == Kind::kKeyed && y == 1 && which % 2 == 0;
            image.alpha.push_back(emptyRun || emptyRow ? 0 : a);
        }
    return image;
}

/// Text-like coverage: mostly empty, some full, some partial.
std::vector<std::uint8_t> RandomCoverage(int width, std::mt19937& random) {
    std::vector<std::uint8_t> coverage(std::size_t(width) * 2);
    for (auto& c : coverage) {
        const u32 roll = random() % 10;
        c = roll < 5 ? 0 : roll < 7 ? 255 : std::uint8_t(random());
    }
    return coverage;
}

/// Where two screens first differ, as "x,y: got vs want"; empty when they agree.
std::string FirstDifference(const std::vector<u32>& got, const u32* want) {
    for (int i = 0; i < kWidth * kHeight; i++)
        if (got[std::size_t(i)] != want[i]) {
            std::ostringstream out;
            out << i % kWidth << "," << i / kWidth << ": " << std::hex << got[std::size_t(i)] << " vs "
                << want[i];
            return out.str();
        }
    return "";
}

/// The case of lengths × starts drawn on the rows of a difference found by FirstDifference.
std::string CaseOf(const std::string& difference) {
    if (difference.empty()) return "";
    const int y = std::stoi(difference.substr(difference.find(',') + 1));
    const int which = y / kRowsPerCase, starts = int(std::size(kStarts));
    if (which >= int(std::size(kLengths)) * starts) return " (below every case)";
    return " (length " + std::to_string(kLengths[which / starts]) + ", start " +
           std::to_string(kStarts[which % starts]) + ")";
}

class BlendRows : public kvtest::TestMode {
protected:
    void SetUp() override {
        kvtest::TestMode::SetUp();
        if (!kvp::UseWideRows(true)) GTEST_SKIP() << "this processor has no wide rows";
    }
    void TearDown() override {
        kvp::UseWideRows(true);
        kvp::UsePlainBlits(false);
    }
};

// Every case of lengths × starts on rows of its own, drawn through the wide rows, the plain
// rows and (pictures) the per-pixel route over the same random screen: all three must agree.
TEST_F(BlendRows, WideRowsDrawWhatThePlainRowsDraw) {
    const Kind kinds[] = {Kind::kKeyed, Kind::kSoft, Kind::kOpaque, Kind::kBox, Kind::kText};
    std::vector<u32> wide(std::size_t(kWidth) * kHeight);
    unsigned seed = 1;
    for (Kind kind : kinds) {
        const bool picture = kind == Kind::kKeyed || kind == Kind::kSoft || kind == Kind::kOpaque;
        // Scale 1, scale 2, scale 2 mirrored (pictures only).
        for (int form = 0; form < (picture ? 3 : 1); form++) {
            const int factor = form == 0 ? 1 : 2;
            const bool mirrored = form == 2;
            std::mt19937 random(seed++);
            std::vector<kvp::Image> pictures;
            std::vector<std::vector<std::uint8_t>> coverages;
            std::vector<int> colours;
            for (int length : kLengths)
                for (int start = 0; start < int(std::size(kStarts)); start++) {
                    // At scale 2 the picture is half as wide, and one more for odd lengths.
                    const int width = factor == 1 ? length : (length + 1) / 2;
                    pictures.push_back(RandomPicture(kind, width, int(pictures.size()), random));
                    coverages.push_back(RandomCoverage(length, random));
                    colours.push_back(int(random() & 0xFFFFFFu));
                }
            for (const Blend& blend : kBlends)
                for (const Brightness& bright : kBrightness) {
                    SetBlendMode(blend.mode, blend.value);
                    SetDrawBrightness(bright.r, bright.g, bright.b);
                    // The copies a brightness other than full gets on its second use, made now.
                    for (const kvp::Image& image : pictures) kvp::PrepareCopies(image, factor, mirrored);
                    auto draw = [&] {
                        PaintRandomScreen(seed);
                        int which = 0;
                        for (int length : kLengths)
                            for (int start : kStarts) {
                                const int y = which * kRowsPerCase;
                                const kvp::Image& image = pictures[std::size_t(which)];
                                if (kind == Kind::kBox) {
                                    DrawBox(start, y, start + length, y + 2, colours[std::size_t(which)], 1);
                                } else if (kind == Kind::kText) {
                                    kvp::BlitCoverage(coverages[std::size_t(which)].data(), length, 2, start, y,
                                                      colours[std::size_t(which)]);
                                } else if (factor == 1) {
                                    kvp::BlitImage(image, start, y, true);
                                } else {
                                    kvp::BlitTransformed(image, start + image.width, y + 2, 2.0, 0.0, true,
                                                         mirrored);
                                }
                                which++;
                            }
                    };
                    std::ostringstream what;
                    what << "kind " << int(kind) << " factor " << factor << " mirrored " << mirrored
                         << " blend " << blend.mode << "/" << blend.value << " brightness " << bright.r << ","
                         << bright.g << "," << bright.b << " at ";
                    kvp::UseWideRows(true);
                    draw();
                    wide.assign(kvp::BackBuffer(), kvp::BackBuffer() + wide.size());
                    kvp::UseWideRows(false);
                    draw();
                    std::string difference = FirstDifference(wide, kvp::BackBuffer());
                    ASSERT_EQ(difference, "") << what.str() << difference << CaseOf(difference) << " (wide vs plain rows)";
                    if (!picture) continue;
                    kvp::UsePlainBlits(true);
                    draw();
                    kvp::UsePlainBlits(false);
                    difference = FirstDifference(wide, kvp::BackBuffer());
                    ASSERT_EQ(difference, "") << what.str() << difference << CaseOf(difference) << " (wide rows vs per pixel)";
                }
            seed++;
        }
    }
}

/// A 12×7 keyed picture whose rows 0, 3 and 6 are wholly the key and whose other rows start
/// and end with runs of the key of different lengths (one row keyed only inside).
kvp::Image TrimmedSprite() {
    const char* const rows[] = {
        "............",  //
        "...XXXXX....",  //
        ".XXXXXXXXXX.",  //
        "............",  //
        "XXXXXXXXXXXX",  //
        "XXXX...XXXXX",  //
        "............",
    };
    kvp::Image image;
    image.width = 12;
    image.height = 7;
    for (int y = 0; y < 7; y++)
        for (int x = 0; x < 12; x++) {
            image.rgb.push_back(u32(0x203040 + x * 0x0B0705 + y * 0x110913) & 0xFFFFFFu);
            image.alpha.push_back(rows[y][x] == 'X' ? 255 : 0);
        }
    return image;
}

// The rows of a keyed copy are drawn from their first to their last pixel that is not the key:
// the first draw (which makes the copy and its spans) and every later one draw what the
// per-pixel route draws, also when the screen's edge cuts a row inside or outside its span.
TEST_F(BlendRows, TrimmedKeyedRowsDrawEveryPixelThatIsNotTheKey) {
    struct Place {
        int x, y;
    };
    // Whole; cut at the left inside the span and past it; cut at the right; cut at the top.
    const Place places[] = {{100, 100}, {-2, 50}, {-9, 60}, {-11, 70}, {633, 80}, {629, 90}, {300, -3}};
    const Blend blends[] = {{BLEND_OPAQUE, 255}, {BLEND_ALPHA, 140}, {BLEND_ADD, 90}};
    std::vector<u32> first(std::size_t(kWidth) * kHeight);
    for (int form = 0; form < 3; form++) {
        const int factor = form == 0 ? 1 : 2;
        const bool mirrored = form == 2;
        for (const Place& place : places)
            for (const Blend& blend : blends) {
                const kvp::Image sprite = TrimmedSprite();  // no copies yet
                auto draw = [&] {
                    PaintRandomScreen(7);
                    SetBlendMode(blend.mode, blend.value);
                    if (factor == 1) kvp::BlitImage(sprite, place.x, place.y, true);
                    else kvp::BlitTransformed(sprite, place.x + 12, place.y + 7, 2.0, 0.0, true, mirrored);
                };
                std::ostringstream what;
                what << "factor " << factor << " mirrored " << mirrored << " at " << place.x << "," << place.y
                     << " blend " << blend.mode << "/" << blend.value << ": ";
                draw();
                first.assign(kvp::BackBuffer(), kvp::BackBuffer() + first.size());
                ASSERT_TRUE(sprite.copies) << what.str() << "the first draw made no copy";
                for (int again = 0; again < 2; again++) {
                    draw();
                    const std::string difference = FirstDifference(first, kvp::BackBuffer());
                    ASSERT_EQ(difference, "") << what.str() << difference << " (first vs later draw)";
                }
                kvp::UsePlainBlits(true);
                draw();
                kvp::UsePlainBlits(false);
                const std::string difference = FirstDifference(first, kvp::BackBuffer());
                ASSERT_EQ(difference, "") << what.str() << difference << " (copy vs per pixel)";
            }
    }
}

}  // namespace
