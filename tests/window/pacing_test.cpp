// Real-window checks, run by window_test.sh under a virtual X display (KV_WINDOW_TESTS=1);
// skipped everywhere else, since they open a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/platform.h"

namespace {

TEST(Window, FlipScreenPacesToSixtyFramesASecond) {
    if (!std::getenv("KV_WINDOW_TESTS")) GTEST_SKIP() << "needs a display; run by window_test.sh";
    SetWindowTitle("Kelvandorine pacing");
    ASSERT_EQ(InitPlatform(), 0);
    FlipScreen();  // the limiter starts counting here
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; i++) {
        DrawBox(i, 0, i + 10, 10, MakeColor(255, 255, 255), 1);
        FlipScreen();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EndPlatform();
    // Never faster than 60 a second, whatever the display; slower only when the machine is busy.
    EXPECT_GE(seconds, 0.98);
    EXPECT_LT(seconds, 3.0);
}

// A click shorter than a frame still reaches the game, and every read of that frame agrees:
// screens read the right button first and the left one after, in two calls.
TEST(Window, ATapShorterThanAFrameCountsForEveryReadOfOneFrame) {
    if (!std::getenv("KV_WINDOW_TESTS")) GTEST_SKIP() << "needs a display; run by window_test.sh";
    SetWindowTitle("Kelvandorine taps");
    ASSERT_EQ(InitPlatform(), 0);
    FlipScreen();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    FlipScreen();  // the tap is pumped here, between two frames
    EXPECT_EQ(GetMouseButtons() & MOUSE_LEFT, MOUSE_LEFT);
    EXPECT_EQ(GetMouseButtons() & MOUSE_LEFT, MOUSE_LEFT);
    FlipScreen();
    EXPECT_EQ(GetMouseButtons() & MOUSE_LEFT, 0);
    EndPlatform();
}

}  // namespace
