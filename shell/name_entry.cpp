// The ruler-name entry: fourteen boards of two-byte characters picked with the mouse.
#include <cstdio>
#include <cstring>

#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/shell_common.h"
#include "shell/screen_kit.h"

namespace {

// One past the last board. LoadCharacterBoard reads the default name instead when gK equals it,
// which the loading loop in RunNameEntry reaches last.
const int kDefaultNameBoard = CHAR_BOARD_COUNT;   // gK that reads the default name instead
// Checked before each append, so a name of 18 bytes takes one more two-byte cell and reaches 20.
const int kNameTextLimit = 20;                    // bytes of text a name may hold

// One per board, in board order, drawn 24 pixels apart from y 110.
const char* const kBoardLabels[CHAR_BOARD_COUNT] = {
    "ひらがな", "カタカナ", "英数字",   "記号",     "漢字あか", "漢字かく", "漢字くこ",
    "漢字こし", "漢字しせ", "漢字せた", "漢字たと", "漢字とふ", "漢字ふゆ", "漢字ゆわ",
};

// Cells drawn in red on the kanji boards, each list ended by -1.
const int kRedCells[CHAR_BOARD_COUNT][10] = {
    {-1},
    {-1},
    {-1},
    {-1},
    {0, 11, 48, 55, 89, 113, -1},
    {64, 200, -1},
    {17, 98, -1},
    {9, 78, -1},
    {171, 194, -1},
    {85, 158, -1},
    {19, 88, 96, 141, -1},
    {14, 19, 32, 39, 46, 119, 170, -1},
    {17, 44, 114, 133, 143, 150, 163, 176, 185, -1},
    {3, 34, 48, 93, 98, 122, 137, -1},
};

// Hit areas in screen pixels; grid cells are 24 pixels square.
bool PointerOnGrid() { return gMouseX > 71 && gMouseX < 480 && gMouseY > 119 && gMouseY < 408; }
bool PointerOnLabels() { return gMouseX > 490 && gMouseX < 580 && gMouseY > 110 && gMouseY < 444; }
bool PointerOnConfirm() { return gMouseX > 84 && gMouseX < 410 && gMouseY > 410 && gMouseY < 480; }

// Scans until the -1 that ends each list; the first four boards hold only that.
bool IsRedCell(int board, int cell) {
    for (int i = 0; kRedCells[board][i] >= 0; i++)
        if (kRedCells[board][i] == cell) return true;
    return false;
}

// The file number is gK plus one in two digits: board 0 reads moji_01.txt. Cells are raw two-byte
// pairs with no separators. A missing file leaves the board as RunNameEntry filled it.
void ReadCharacterBoardFile() {
    char path[40];
    std::snprintf(path, sizeof path, "File/mojiban/moji_%02d.txt", gK + 1);
    FILE* file = nullptr;
    fopen_s(&file, path, "r");
    if (file == nullptr) return;
    // A cell takes only a whole character: a file that ends halfway leaves the rest blank.
    char pair[2];
    for (int cell = 0; cell < CHAR_BOARD_CELLS; cell++) {
        if (std::fread(pair, 1, 2, file) != 2) break;
        gCharBoard[gK][cell][0] = pair[0];
        gCharBoard[gK][cell][1] = pair[1];
    }
    std::fclose(file);
}

// The first word of the default-name file, at most 20 bytes of it.
void ReadDefaultName() {
    // With no file, gRulerName is left unchanged.
    FILE* file = nullptr;
    fopen_s(&file, "名前初期.txt", "r");
    if (file == nullptr) return;
    char word[NAME_TEXT_SIZE] = {};
    // %20s takes at most 20 bytes up to the first whitespace, and the zeroed buffer keeps them
    // terminated.
    if (std::fscanf(file, "%20s", word) == 1) {
        EndNameCleanly(word, NAME_TEXT_SIZE);
        std::memcpy(gRulerName, word, NAME_TEXT_SIZE);
    }
    std::fclose(file);
}

void DrawNameEntryScreen() {
    DrawImage(0, 0, gMapImage, 1);
    DrawBrownFrame(180, 38, 460, 88);
    DrawBrownFrame(64, 108, 584, 460);

    SetBlendMode(BLEND_ALPHA, 180);
    // The highlighted cell snaps to the 24-pixel grid: a pointer at x 100 lights 96 to 120.
    if (PointerOnGrid())
        DrawBox(24 * (gMouseX / 24), 24 * (gMouseY / 24), 24 * (gMouseX / 24) + 24,
                24 * (gMouseY / 24) + 24, gColorBlue, 1);
    if (PointerOnLabels()) {
        // A pointer at y 140 gives label row 1.
        int n = (gMouseY - 108) / 24;
        DrawBox(490, 109 + 24 * n, 580, 131 + 24 * n, gColorBlue, 1);
    }
    // The selected board stays highlighted alongside the hovered one, both blended at 180 before
    // drawing returns to opaque.
    DrawBox(490, 109 + 24 * gNameEntryBoard, 580, 131 + 24 * gNameEntryBoard, gColorBlue, 1);
    SetBlendMode(BLEND_OPAQUE, 255);

    for (gI = 0; gI < CHAR_BOARD_CELLS / CHAR_BOARD_COLUMNS; gI++) {
        for (gJ = 0; gJ < CHAR_BOARD_COLUMNS; gJ++) {
            int cell = gI * CHAR_BOARD_COLUMNS + gJ;
            const char* text = gCharBoard[gNameEntryBoard][cell];
            DrawText(74 + 24 * gJ, 124 + 24 * gI, text, gColorBlack);
            // Red cells are drawn in black and then again in red over it.
            if (IsRedCell(gNameEntryBoard, cell)) DrawText(74 + 24 * gJ, 124 + 24 * gI, text, gColorRed);
        }
    }
    for (gI = 0; gI < CHAR_BOARD_COUNT; gI++) DrawText(492, 110 + 24 * gI, kBoardLabels[gI], gColorBlack);

    DrawImageRotated(205, 62, 2.0, 0.0, gUnitSprite[UNIT_KING][0][1], 1, 0);
    DrawText(230, 50, gRulerName, gColorBlack);
}

// Drops the last full-width character; a name that started from an ASCII default may then end
// on half a character, which goes too.
void DeleteLastCharacter() {
    // Three bytes become one, and one byte becomes none.
    int length = static_cast<int>(std::strlen(gRulerName));
    length = length >= 2 ? length - 2 : 0;
    gRulerName[length] = 0;
    EndNameCleanly(gRulerName, NAME_TEXT_SIZE);
}

}  // namespace

void LoadCharacterBoard() {
    if (gK >= 0 && gK < CHAR_BOARD_COUNT) ReadCharacterBoardFile();
    if (gK == kDefaultNameBoard) ReadDefaultName();
}

// Each call fills every board with a blank cell, reloads every board file and the default name,
// then loops one frame at a time: input, drawing, picking a cell or board, deletion, cursor and
// confirmation.
void RunNameEntry() {
    for (int board = 0; board < CHAR_BOARD_COUNT; board++) {
        for (int cell = 0; cell < 213; cell++) strcpy_s(gCharBoard[board][cell], CHAR_CELL_SIZE, "　");
    }
    for (gK = 0; gK <= kDefaultNameBoard; gK++) LoadCharacterBoard();
    if (gNameEntryBoard < 0 || gNameEntryBoard >= CHAR_BOARD_COUNT) gNameEntryBoard = 0;

    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        int buttons = GetMouseButtons();
        LatchPress(gMouseLatch, buttons & MOUSE_RIGHT);
        LatchPress(gLeftButtonState, buttons & MOUSE_LEFT);

        DrawNameEntryScreen();

        // Computed every frame, even off the grid, but used only when the pointer is on it: (100,
        // 150) gives 1 + CHAR_BOARD_COLUMNS.
        gSide = (gMouseX - 72) / 24 + CHAR_BOARD_COLUMNS * ((gMouseY - 120) / 24);
        int length = static_cast<int>(std::strlen(gRulerName));
        if (gLeftButtonState == 1) {
            if (PointerOnLabels()) {
                gNameEntryBoard = (gMouseY - 108) / 24;
            } else if (PointerOnGrid() && length < kNameTextLimit) {
                strcat_s(gRulerName, NAME_TEXT_SIZE, gCharBoard[gNameEntryBoard][gSide]);
                PlaySoundHandle(gSound[SOUND_CLICK], 1, 1);
            }
        }
        if (gMouseLatch == 1) {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            DeleteLastCharacter();
        }

        length = static_cast<int>(std::strlen(gRulerName));
        // The cursor advances 21 pixels for every two bytes of name.
        if (length < kNameTextLimit) DrawText(230 + 21 * (length / 2), 50, "＿", gColorBlack);
        if (PointerOnConfirm()) {
            SetBlendMode(BLEND_ALPHA, 180);
            DrawBox(84, 410, 480, 450, gColorBlue, 1);
            SetBlendMode(BLEND_OPAQUE, 255);
            // Leaves before FlipScreen, so this last frame's drawing is never presented.
            if (gLeftButtonState == 1) break;
        }
        DrawText(256, 420, "決定", gColorBlack);
        FlipScreen();
        CheckQuit();
    }
    // The loop ends even for an empty name; under two bytes plays the cancel sound, anything
    // longer the confirm sound.
    PlaySoundHandle(gSound[std::strlen(gRulerName) < 2 ? SOUND_CANCEL : SOUND_CONFIRM], 1, 1);
}
