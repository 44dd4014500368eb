// Real-window checks, run by window_test.sh under a virtual X display (KV_WINDOW_TESTS=1);
// skipped everywhere else, since they open a window.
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

}  // namespace
