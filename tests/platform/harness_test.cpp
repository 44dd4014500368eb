// The test harness itself, and the input, time and chance the game reads through it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::InputFrame;

class Harness : public kvtest::TestMode {};

/// A screen loop as the game writes them: read input, draw, present, quit check.
struct Seen {
    // One frame's mouse state as the loop read it.
    int x, y, buttons, wheel;
};
// This is global because Run takes a plain function, and the loop can only record through shared
// state.
std::vector<Seen> gSeen;
// The loop never returns by itself: it leaves through ExitGame or when Run unwinds it after the
// script runs out.
void ScreenLoop() {
    for (;;) {
        Seen s{};
        GetMousePosition(&s.x, &s.y);
        s.buttons = GetMouseButtons();
        s.wheel = GetMouseWheelDelta();
        GetMouseWheelDelta();  // a second read in the same frame sees nothing new
        gSeen.push_back(s);
        DrawBox(0, 0, 1, 1, MakeColor(255, 0, 0), 1);
        FlipScreen();
        // A window close makes ProcessMessage return -1, and either way out calls EndPlatform
        // before ExitGame.
        if (ProcessMessage() == -1 || IsKeyDown(KEY_ESCAPE) == 1) {
            EndPlatform();
            ExitGame(1);
        }
    }
}

TEST_F(Harness, ScriptFeedsOneEntryPerFrameAndUnwindsWhenItRunsOut) {
    gSeen.clear();
    InputFrame a;
    a.x = 10, a.y = 20, a.buttons = MOUSE_LEFT, a.wheel = 2;
    InputFrame b;
    b.x = -40, b.y = 9999, b.buttons = MOUSE_RIGHT;  // outside the window: clamped
    testmode::SetScript({a, b});
    const auto result = testmode::Run(ScreenLoop);
    EXPECT_TRUE(result.scriptEnded);
    EXPECT_FALSE(result.gameEnded);
    EXPECT_EQ(result.framesPresented, 2);
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].x, 10);
    EXPECT_EQ(gSeen[0].y, 20);
    EXPECT_EQ(gSeen[0].buttons, 1);
    EXPECT_EQ(gSeen[0].wheel, 2);
    // The frame at -40,9999 is clamped to the window, giving 0 and 479.
    EXPECT_EQ(gSeen[1].x, 0);
    EXPECT_EQ(gSeen[1].y, 479);
    EXPECT_EQ(gSeen[1].buttons, 2);
    EXPECT_EQ(gSeen[1].wheel, 0);
    ASSERT_EQ(testmode::Frames().size(), 2u);  // the last frame is recorded before unwinding
    EXPECT_EQ(testmode::Frames()[1].draws.size(), 1u);
}

TEST_F(Harness, EscapeAndWindowCloseEndTheGameWithCodeOne) {
    for (const bool closeWindow : {false, true}) {
        // EndPlatformCalls must be 1 on both passes, so each pass starts again from Enable.
        testmode::Enable();
        InputFrame quit;
        quit.escape = !closeWindow;
        quit.close = closeWindow;
        // The quit is the third entry, and the empty fourth one is never reached because the game
        // ends first.
        testmode::SetScript({{}, {}, quit, {}});
        const auto result = testmode::Run(ScreenLoop);
        EXPECT_TRUE(result.gameEnded);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.framesPresented, 2);  // the quit check after the second present sees it
        EXPECT_EQ(testmode::EndPlatformCalls(), 1);
    }
}

TEST_F(Harness, WheelNotchesBuildUpUntilRead) {
    InputFrame up;
    up.wheel = 2;
    InputFrame down;
    down.wheel = -3;
    testmode::SetScript({up, up, down, {}});
    std::vector<int> read;
    testmode::Run([&read] {
        FlipScreen();
        read.push_back(GetMouseWheelDelta());  // the first two frames' notches
        read.push_back(GetMouseWheelDelta());
        FlipScreen();
        read.push_back(GetMouseWheelDelta());
        FlipScreen();
    });
    // Notches add up until read: 2 + 2 gives 4 at the first read, a second read in the same frame
    // gives 0, and the -3 arrives alone.
    EXPECT_EQ(read, (std::vector<int>{4, 0, -3}));
}

TEST_F(Harness, ClickAndHoldBuildTheScript) {
    gSeen.clear();
    // Click adds a pressed frame and then a released one at 5,6, and Hold adds two more frames, so
    // the loop sees four frames in all.
    testmode::Click(5, 6);
    InputFrame held;
    held.buttons = MOUSE_RIGHT;
    testmode::Hold(held, 2);
    testmode::Run(ScreenLoop);
    ASSERT_EQ(gSeen.size(), 4u);
    EXPECT_EQ(gSeen[0].buttons, 1);
    EXPECT_EQ(gSeen[1].buttons, 0);
    // The released frame keeps the position the click gave.
    EXPECT_EQ(gSeen[1].x, 5);
    EXPECT_EQ(gSeen[3].buttons, 2);
}

TEST_F(Harness, VirtualClockAdvancesASixtiethPerFrameAndWrapsSafely) {
    testmode::SetTimeMillis(1000);
    testmode::SetScript(std::vector<InputFrame>(60));
    testmode::Run([] {
        for (;;) FlipScreen();
    });
    // Sixty frames at a sixtieth of a second each add 1000 ms, so the clock goes from 1000 to
    // 2000.
    EXPECT_EQ(GetTimeMillis(0), 2000);  // 60 frames later
    testmode::SetTimeMillis(INT_MAX - 5);
    const int before = GetTimeMillis(0);
    testmode::AdvanceTimeMillis(10);
    const int after = GetTimeMillis(0);
    EXPECT_LT(after, 0);  // wrapped
    // INT_MAX - 5 plus 10 wraps past INT_MAX into the negatives, but the unsigned difference is
    // still the 10 that was added.
    EXPECT_EQ(std::uint32_t(after) - std::uint32_t(before), 10u);
}

TEST_F(Harness, GetRandomIsInclusiveUniformAndTheSameForTheSameSeed) {
    testmode::SeedRandom(12345);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        // The bound is inclusive, so GetRandom(4) gives 0 to 4, and 2000 draws are expected to
        // show all five values.
        const int r = GetRandom(4);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 4);
        seen.insert(r);
        if (i < 8) first.push_back(r);
    }
    EXPECT_EQ(seen.size(), 5u);
    // The generator is part of the game: a fixed seed gives this sequence on every machine.
    EXPECT_EQ(first, (std::vector<int>{4, 1, 1, 4, 2, 2, 0, 0}));
    testmode::SeedRandom(12345);
    for (int i = 0; i < 8; i++) EXPECT_EQ(GetRandom(4), first[std::size_t(i)]);
    EXPECT_EQ(GetRandom(0), 0);
    // A bound of zero or less gives 0.
    EXPECT_EQ(GetRandom(-3), 0);
    const int big = GetRandom(INT_MAX);
    EXPECT_GE(big, 0);
}

TEST_F(Harness, QueuedRandomValuesComeFirstClampedAndEveryArgumentIsLogged) {
    testmode::QueueRandom({3, 99, -2});
    EXPECT_EQ(GetRandom(5), 3);
    // Queued values are clamped to the call's range: 99 becomes 25, and the next value, -2,
    // becomes 0 under GetRandom(1).
    EXPECT_EQ(GetRandom(25), 25);
    EXPECT_EQ(GetRandom(1), 0);
    const int fromGenerator = GetRandom(1);
    EXPECT_TRUE(fromGenerator == 0 || fromGenerator == 1);
    // The log also keeps the fourth call, which the generator answered once the queue was empty.
    EXPECT_EQ(testmode::RandomArgs(), (std::vector<int>{5, 25, 1, 1}));
    testmode::ClearRandomLog();
    EXPECT_TRUE(testmode::RandomArgs().empty());
}

TEST_F(Harness, FrameHistoryKeepsTheNewestFrames) {
    testmode::SetFrameHistory(3);
    testmode::SetScript(std::vector<InputFrame>(10));
    testmode::Run([] {
        for (int i = 0;; i++) {
            DrawPixel(i, 0, 0xFFFFFF);
            FlipScreen();
        }
    });
    ASSERT_EQ(testmode::Frames().size(), 3u);
    // With a history of three frames and ten presented, the newest frame is the tenth, whose pixel
    // was drawn at x 9.
    EXPECT_EQ(testmode::Frames().back().draws[0].x, 9);
    EXPECT_EQ(testmode::FramesPresented(), 10);
}

TEST_F(Harness, SavesTheBackBufferAsPng) {
    kvtest::ScopedTempDir dir;
    DrawBox(0, 0, 640, 480, 0x336699, 1);
    ASSERT_TRUE(testmode::SavePng("shot.png"));
    const int image = LoadImageFile("shot.png");
    ASSERT_GE(image, 0);
    testmode::Enable();
    DrawImage(0, 0, image, 0);
    // The bottom-right pixel keeps the box colour after the save and reload.
    EXPECT_EQ(testmode::PixelAt(639, 479), 0x336699u);
}

}  // namespace
