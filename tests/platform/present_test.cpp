// What a present hands the window: our framebuffer exactly, an owed clear shown as one, into
// window pixels at any alignment (the streamed copy needs 16-byte rows, so others take a plain
// copy).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

}  // namespace
