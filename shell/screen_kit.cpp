/*
 * Shared helpers every screen draws and reads with: a bevelled frame, shadowed menu text, the
 * calendar label of a turn, the walk-frame clock and mouse-button latches. The latches persist
 * across frames: ReadHeldLeftButton turns a fresh press into 1 for a screen to spend as 2, and
 * RightPressActs acts only while gMouseLatch is 0, which a button-up frame restores.
 */
#include "shell/screen_kit.h"

#include <cstdio>

#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

void DrawBrownFrame(int left, int top, int right, int bottom) {
    DrawBox(left, top, right, bottom, MakeColor(42, 42, 42), 1);
    DrawBox(left, top, right - 4, bottom - 4, MakeColor(225, 205, 172), 1);
    DrawBox(left, top, right - 2, bottom - 2, MakeColor(82, 45, 20), 0);
    DrawBox(left, top, right - 3, bottom - 3, MakeColor(175, 135, 92), 0);
    DrawPixel(right - 4, bottom - 3, MakeColor(135, 95, 60));
}

void CheckQuit() {
    if (ProcessMessage() == -1 || IsKeyDown(KEY_ESCAPE) == 1) {
        EndPlatform();
        ExitGame(1);
    }
}

int WalkFrame(int clock) {
    // Even q gives column 1, q%4 == 1 gives 0, q%4 == 3 gives 2; clock 50 gives q 3, so column 2.
    int q = clock / 15;
    if (q % 2 == 0) return 1;
    if (q % 4 == 1) return 0;
    return 2;
}

void ChooseWalkFrame() { gJ = WalkFrame(gCounter); }

void LatchPress(int& latch, bool held) { latch = held ? (latch == 0 ? 1 : 2) : 0; }

void ReadHeldLeftButton() {
    if (GetMouseButtons() & MOUSE_LEFT) {
        if (gLeftButtonState == 0) gLeftButtonState = 1;
    } else {
        gLeftButtonState = 0;
    }
}

bool RightPressActs() {
    if (GetMouseButtons() & MOUSE_RIGHT) return gMouseLatch == 0;
    gMouseLatch = 0;
    return false;
}

void DrawMenuText(int x, int y, const char* text, int color) {
    DrawTextWithFont(x + 1, y + 1, text, gColorBlack, gMenuFont);
    DrawTextWithFont(x, y, text, color, gMenuFont);
}

void DrawMenuText(int x, int y, const char* text) { DrawMenuText(x, y, text, gTextColor); }

void FormatCalendar(char* out, int size, int turn) {
    const long long t = turn;
    // Turn 14 gives (13 / 2) % 12 + 1 = 7, and an even turn reads 7月後期.
    const int month = static_cast<int>((t - 1) / 2 % 12 + 1);
    std::snprintf(out, static_cast<size_t>(size), t % 2 != 0 ? "%d月前期" : "%d月後期", month);
}
