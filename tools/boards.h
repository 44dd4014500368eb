// The character boards of the name entry.
#pragma once

#include <string>
#include <vector>

namespace kvassets {

constexpr int kBoardCount = 14;
constexpr int kBoardCells = 204;    // 12 rows of 17 two-byte cells
constexpr int kKanjiBoardCount = 10;

/// Kanji boards as Shift-JIS text: this file is compiled with the game's code page.
extern const char* const kKanjiBoards[kKanjiBoardCount];

/// The 408 bytes of board n (0..13).
std::string BoardBytes(int n);

}  // namespace kvassets
