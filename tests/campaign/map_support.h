// Shared set-up of the map tests: a started test-mode platform, stand-in unit sheets, a fresh
// working folder per test, and small readers of the recorded frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testmode.h"
#include "tests/support/kvtest.h"

namespace maptest {

/// Starts the platform with the game's resources, every unit kind on stand-in sheets (so the
/// map's figures are recorded by handle) and every sound a handle, all loaded once; each test
/// gets a new game, cleared latches and previews, empty recordings and its own working folder.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new game already past its first map frame: the opening seen, the neighbours of home
    /// revealed and nothing waiting to blink.
    static void SettleNewGame();

private:
    std::unique_ptr<kvtest::ScopedTempDir> workDir_;
};

/// Handles of the stand-in sheets: [variant][cell].
int SheetHandle(int variant, int cell);

/// Frames of left clicks at (x, y) (down, up, ...) that page through any story scene; with
/// `right`, every click is followed by a right click, which also leaves the save screen.
std::vector<testmode::InputFrame> ClickThrough(int frames, int x, int y, bool right = false);
using kvtest::At;

/// The draws recorded since `from` in the frame being drawn now.
std::vector<testmode::DrawRecord> DrawsSince(std::size_t from);
/// A text drawn at (x, y) among the draws; nullptr when none.
const testmode::DrawRecord* TextAt(const std::vector<testmode::DrawRecord>& draws, int x, int y);
/// Every text among the draws, UTF-8.
std::vector<std::string> AllTexts(const std::vector<testmode::DrawRecord>& draws);
/// How many times a text was drawn among the draws (a shadowed text counts twice).
int CountText(const std::vector<testmode::DrawRecord>& draws, const std::string& utf8);
/// Plays of a sound handle since the recording was cleared.
int SoundPlays(int handle);

}  // namespace maptest
