/*
 * Builds the fixed-size byte images of the name-entry character boards and hands each one to the
 * Output. Boards 0 to 3 are gathered from two-byte code ranges, written high byte first, and
 * boards 4 and up are copied from the kanji strings. Every board is then padded with the fill cell
 * to exactly 2 * kBoardCells bytes.
 */
#include "tools/boards.h"

#include <cstdio>
#include <stdexcept>

#include "tools/output.h"

namespace kvassets {

namespace {

const char kFullWidthSpace[] = {'\x81', '\x40'};

// Appends the code high byte first: 0x815B gives 0x81 and then 0x5B.
void Add(std::string& board, int code) {
    board += static_cast<char>(code >> 8);
    board += static_cast<char>(code & 0xFF);
}

void AddRange(std::string& board, int first, int last) {
    for (int c = first; c <= last; ++c)
        if ((c & 0xFF) != 0x7F) Add(board, c);   // 0x7F is never a second byte
}

// The board is taken by value and filled with kFullWidthSpace pairs up to exactly 408 bytes; a
// longer board throws. Board 0 holds 83 + 2 + 1 = 86 cells, so it gets 118 fill cells.
std::string Pad(std::string board) {
    if (board.size() > 2 * kBoardCells) throw std::logic_error("board overflows");
    while (board.size() < 2 * kBoardCells) board.append(kFullWidthSpace, 2);
    return board;
}

}  // namespace

std::string BoardBytes(int n) {
    std::string b;
    switch (n) {
    case 0:   // hiragana, then the marks that only make sense with kana
        AddRange(b, 0x829F, 0x82F1);
        AddRange(b, 0x8154, 0x8155);   // repeat marks
        Add(b, 0x815B);                // long vowel bar
        break;
    case 1:   // katakana
        AddRange(b, 0x8340, 0x8396);
        AddRange(b, 0x8152, 0x8153);
        Add(b, 0x815B);
        break;
    case 2:   // digits, Latin, Greek and Cyrillic letters
        AddRange(b, 0x824F, 0x8258);
        AddRange(b, 0x8260, 0x8279);
        AddRange(b, 0x8281, 0x829A);
        AddRange(b, 0x839F, 0x83B6);
        AddRange(b, 0x83BF, 0x83D6);
        AddRange(b, 0x8440, 0x8460);
        AddRange(b, 0x8470, 0x8491);
        break;
    case 3:   // punctuation, brackets, signs, arrows, shapes and box lines
        AddRange(b, 0x8141, 0x81AC);
        AddRange(b, 0x81B8, 0x81BF);
        AddRange(b, 0x81C8, 0x81CE);
        AddRange(b, 0x81DA, 0x81E8);
        AddRange(b, 0x81F0, 0x81F7);
        Add(b, 0x81FC);
        AddRange(b, 0x849F, 0x84BE);
        break;
    default:
        // Boards 4 to 13 map to kKanjiBoards[0..9]. A negative n also reaches this branch and
        // throws. Each kanji string is copied up to its first zero byte.
        if (n < 4 || n >= kBoardCount) throw std::out_of_range("board");
        b = kKanjiBoards[n - 4];
        break;
    }
    return Pad(b);
}

void MakeBoards(Output& out) {
    for (int n = 0; n < kBoardCount; ++n) {
        std::string b = BoardBytes(n);
        char name[40];
        // Files are numbered from 1, so board 0 is written as moji_01.txt.
        std::snprintf(name, sizeof name, "mojiban/moji_%02d.txt", n + 1);
        out.Bytes(name, std::vector<uint8_t>(b.begin(), b.end()));
    }
}

}  // namespace kvassets
