// Pictures whose decoding waits until after start-up: the first use (or the decode in a frame's
// idle time) gives what an eager load gives, from the file as it was at load, and a file whose
// header reads but whose pixels do not is covered and named. (Sounds: sound_test.cpp.)
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

namespace fs = std::filesystem;
using testmode::PixelAt;

/// A w×h picture with the key colour on one diagonal and, for PNG, a translucent corner.
void WritePicture(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            px[y * (s->pitch / 4) + x] =
                x == y ? 0xFFBEB391u : 0xFF000000u | std::uint32_t((x * 37) << 16 | (y * 23) << 8 | 90);
    px[w - 1] = 0x80FF0000u;
    const std::string ext = fs::path(path).extension().string();
    int rc = -1;
    if (ext == ".png") {
        rc = IMG_SavePNG(s, path.c_str());
    } else if (ext == ".jpg") {
        rc = IMG_SaveJPG(s, path.c_str(), 90);
    } else {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        rc = SDL_SaveBMP(rgb, path.c_str());
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << path;
}

std::string Report() {
    testing::internal::CaptureStderr();
    ReportLoadProblems();
    return testing::internal::GetCapturedStderr();
}

class DeferredLoads : public kvtest::TestMode {
protected:
    void SetUp() override {
        kvtest::TestMode::SetUp();
        ReportLoadProblems();  // whatever an earlier test left is not this test's
        SetTransparentColor(190, 179, 145);
    }
    void TearDown() override { kvp::ResetColorKey(); }
    kvtest::ScopedTempDir dir_;
};

// Each format, settled on first draw or in the idle time, from a file that was replaced (by a
// rename) or removed after the load, against the same bytes loaded eagerly (a one-cell grid is cut at
// once) under another name.
TEST_F(DeferredLoads, FirstUseDrawsWhatAnEagerLoadDraws) {
    struct Case {
        const char* name;
        bool settleInIdleTime;
        bool removeFile;
    };
    const Case cases[] = {
        {"p.bmp", false, false}, {"p.png", false, true}, {"p.jpg", false, false},
        {"q.bmp", true, true},   {"q.png", true, false}, {"q.jpg", true, true},
    };
    const int w = 40, h = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePicture(c.name, w, h);
        fs::copy_file(c.name, std::string("eager_") + c.name);
        const int later = LoadImageFile(c.name);
        ASSERT_GE(later, 0);
        if (c.removeFile) {
            fs::remove(c.name);
        } else {
            // A new file put in its place, as an installer does (a new file renamed over it).
            std::FILE* f = std::fopen("new", "wb");
            std::fputs("replaced", f);
            std::fclose(f);
            fs::rename("new", c.name);
        }
        int eager = -1;
        ASSERT_EQ(LoadImageGrid((std::string("eager_") + c.name).c_str(), 1, 1, 1, w, h, &eager), 0);
        if (c.settleInIdleTime) kvp::FinishDeferredLoads();

        int gw = 0, gh = 0;
        ASSERT_EQ(GetImageSize(later, &gw, &gh), 0);
        EXPECT_EQ(gw, w);
        EXPECT_EQ(gh, h);
        DrawBox(0, 0, 640, 480, MakeColor(255, 255, 255), 1);
        DrawImage(0, 0, later, 1);
        DrawImage(100, 0, eager, 1);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) ASSERT_EQ(PixelAt(x, y), PixelAt(100 + x, y)) << x << "," << y;
        if (fs::path(c.name).extension() != ".jpg") {
            EXPECT_EQ(PixelAt(5, 5) & 0xFFFFFFu, 0xFFFFFFu);  // the key stays clear
        }
    }
    EXPECT_EQ(Report(), "");
}

// A header that reads with pixels that do not: the picture is black of its size, so it covers
// the last frame as a stand-in would, and the file is named as it is decoded.
TEST_F(DeferredLoads, APictureWhosePixelsDoNotDecodeIsBlackAndNamed) {
    WritePicture("cut.bmp", 40, 30);
    fs::resize_file("cut.bmp", 80);
    const int picture = LoadImageFile("cut.bmp");
    ASSERT_GE(picture, 0);
    EXPECT_EQ(Report(), "");  // nothing is known to be wrong yet
    DrawBox(0, 0, 640, 480, MakeColor(255, 255, 255), 1);
    testing::internal::CaptureStderr();
    DrawImage(10, 10, picture, 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be decoded: cut.bmp"), std::string::npos) << said;
    EXPECT_EQ(PixelAt(10, 10) & 0xFFFFFFu, 0u);
    EXPECT_EQ(PixelAt(49, 39) & 0xFFFFFFu, 0u);
    EXPECT_EQ(PixelAt(50, 40) & 0xFFFFFFu, 0xFFFFFFu);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(picture, &w, &h), 0);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
}

}  // namespace
