// Shared set-up of the shell tests: a fresh working folder, the platform in test mode with the
// sounds loaded from tiny files of our own, and helpers to read files, sounds and texts back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testmode.h"
#include "tests/support/kvtest.h"

/// Runs each test in a new temporary working folder (without the built assets: the tests write
/// boards of their own) with test mode reset.
class ShellTest : public kvtest::TestMode {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the game's resources; only the sounds exist, so every play can be told apart.
    void LoadSounds();
    /// The SoundIds played since the last ClearSounds, in order.
    std::vector<int> PlayedSounds() const;

private:
    std::unique_ptr<kvtest::ScopedTempDir> folder_;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
int IntAt(const std::vector<unsigned char>& bytes, int offset);
void PutIntAt(std::vector<unsigned char>& bytes, int offset, int value);

/// Every saved variable, the blink memory and the play clock, to compare before and after.
std::vector<int> CampaignSnapshot();
/// A valid campaign state where neighbouring values differ, so a field out of place shows.
void FillCampaignState();

/// The text of the first record drawn at (x, y) in a frame, "" when none.
std::string TextAt(const testmode::Frame& frame, int x, int y);

/// Gives every unit sprite cell a handle of its own that tells kind, sheet and cell:
/// 100000 + 100 * kind + 12 * sheet + cell. Nothing is loaded, but every draw is recorded.
void NumberUnitSprites();
/// The handle of the first rotated image drawn centred on (x, y) in a frame, -1 when none.
int FigureAt(const testmode::Frame& frame, int x, int y);

/// A board file for board `board` (0..13) whose cell i is two bytes that tell i apart.
void WriteTestBoard(int board);
/// The two bytes of that board's cell i.
std::string TestBoardCell(int cell);

using kvtest::At;
