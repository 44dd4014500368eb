// Shared set-up of the shell tests: a fresh working folder, the platform in test mode with the
// sounds loaded from tiny files of our own, and helpers to read files, sounds and texts back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testmode.h"

/// Runs each test in a new temporary working folder and starts the platform in test mode.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the game's resources; only the sounds exist, so every play can be told apart.
    void LoadSounds();
    /// The SoundIds played since the last ClearSounds, in order.
    std::vector<int> PlayedSounds() const;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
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

/// A board file for board `board` (0..13) whose cell i is two bytes that tell i apart.
void WriteTestBoard(int board);
/// The two bytes of that board's cell i.
std::string TestBoardCell(int cell);

/// Input frames.
testmode::InputFrame At(int x, int y, int buttons = 0);
