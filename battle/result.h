// What the result screen shares with the lessons of battle/learning.cpp.
#pragma once

#include <cstdint>

/// The result screen's phases, each this many frames; a lesson's announcement starts at one.
const int PHASE_FRAMES = 120;

/// True when gBattleResult is one of the three wins.
bool IsWin();
/// Statistics only grow; a slot may hold any value up to the int limit, so they stop there.
void AddToStatistic(int& statistic, int64_t amount);

/// Every lesson the battle just fought teaches, in order, each announced as it is learned.
/// Reads gBattleResult, the statistics and gStoryFlags; uses gFrame, gMessage and gMessageTitle.
void TeachLessons();
