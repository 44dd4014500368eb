// The save and load screens: three panels with each slot's ruler, date and play time.
#include <cstdio>

#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/shell_common.h"
#include "shell/screen_kit.h"

namespace {

const int kHundredHoursMs = 360000000;   // where an Extra-mode game starts
const int kTwoHundredHoursMs = 720000000;

const char* const kSaveLabels[SLOT_COUNT] = {"SAVE1", "SAVE2", "SAVE3"};
const char* const kLoadLabels[SLOT_COUNT] = {"LOAD1", "LOAD2", "LOAD3"};

bool PointerOnPanels() { return gMouseX > 60 && gMouseX < 580 && gMouseY > 54 && gMouseY < 410; }

void DrawSlotFigure(int slot, int y0) {
    int time = gSlotPlayTime[slot];
    int kind = time < kTwoHundredHoursMs ? UNIT_KING : UNIT_WITCH;
    int cell;
    if (time >= kHundredHoursMs && time <= kTwoHundredHoursMs) {
        static const int kTurnCells[4] = {1, 7, 4, 10};
        cell = kTurnCells[((gCounter / 3) % 4 + 4) % 4];
    } else {
        ChooseWalkFrame();
        cell = 9 + gJ;
    }
    DrawImageRotated(90, 114 + y0, 2.0, 0.0, gUnitSprite[kind][0][cell], 1);
}

void DrawSlotDate(int slot, int y0) {
    int turn = gSlotTurn[slot];
    if (turn == 0) {
        DrawMenuText(120, 130 + y0, "おまけモード");
    } else if (turn > 24) {
        DrawMenuText(120, 130 + y0, "クリアデータ");
    } else {
        FormatCalendar(gMessage, sizeof gMessage, turn);
        DrawMenuText(120, 130 + y0, gMessage);
    }
}

void DrawDigit(int x, int y, int digit) {
    std::snprintf(gMessage, sizeof gMessage, "%d", digit);
    DrawMenuText(x, y, gMessage);
}

// Hours and minutes; past 99 hours only the last two digits of the hours show.
void DrawSlotPlayTime(int slot, int y0) {
    int time = gSlotPlayTime[slot];
    int y = 100 + y0;
    DrawMenuText(500, y, ":");
    if (time > 36000000) DrawDigit(470, y, time / 36000000 % 10);
    DrawDigit(485, y, time / 3600000 % 10);
    DrawDigit(515, y, time / 600000 % 6);
    DrawDigit(530, y, time / 60000 % 10);
}

void DrawSlotScreen(const char* const* labels) {
    DrawImage(0, 0, gMapImage, 1);
    SetBlendMode(BLEND_ALPHA, 120);
    for (int slot = 0; slot < SLOT_COUNT; slot++)
        DrawBox(60, 54 + 120 * slot, 580, 170 + 120 * slot, gColorBlue, 1);
    if (PointerOnPanels()) {
        int slot = (gMouseY - 54) / 120;
        DrawBox(60, 54 + 120 * slot, 580, 170 + 120 * slot, gColorBlue, 1);
    }
    SetBlendMode(BLEND_OPAQUE, 255);

    for (int slot = 0; slot < SLOT_COUNT; slot++) DrawMenuText(64, 64 + 120 * slot, labels[slot]);
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        int y0 = 120 * slot;
        if (gSlotName[slot][0] == 0) {
            DrawMenuText(260, 100 + y0, "NO DATA");
            continue;
        }
        DrawSlotFigure(slot, y0);
        DrawMenuText(120, 100 + y0, gSlotName[slot]);
        DrawSlotDate(slot, y0);
        DrawSlotPlayTime(slot, y0);
    }
}

// One pass of either screen up to its click. Returns false when a right click leaves.
bool RunSlotScreenFrame(const char* const* labels) {
    gCounter += 1;
    GetMousePosition(&gMouseX, &gMouseY);
    if (RightPressActs()) {
        PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
        return false;
    }
    // A held button keeps its 1 until it reaches a panel.
    ReadHeldLeftButton();
    DrawSlotScreen(labels);
    FlipScreen();
    CheckQuit();
    return true;
}

// True (with the slot in gSide) when this frame's press chose a panel.
bool SlotChosen() {
    if (!PointerOnPanels() || gLeftButtonState != 1) return false;
    gLeftButtonState = 2;
    gSide = (gMouseY - 54) / 120;
    return true;
}

}  // namespace

void RunSaveScreen() {
    gMouseLatch = 1;
    while (RunSlotScreenFrame(kSaveLabels)) {
        if (!SlotChosen()) continue;
        FoldPlayTime();
        WriteSaveSlot();
        // The panel shows the new slot only once it really is on the disk.
        if (gValue == 1) {
            strcpy_s(gSlotName[gSide], NAME_TEXT_SIZE, gRulerName);
            gSlotTurn[gSide] = gTurn;
            gSlotPlayTime[gSide] = gPlayTimeMs;
            PlaySoundHandle(gSound[SOUND_CONFIRM], 1, 1);
        } else {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
        }
    }
    gMouseLatch = 1;
}

void RunLoadScreen() {
    gMouseLatch = 1;
    while (RunSlotScreenFrame(kLoadLabels)) {
        if (!SlotChosen()) continue;
        if (gSlotName[gSide][0] != 0) ReadSaveSlot();
        else gValue = 0;
        if (gValue == 1) {
            gPlayClockStart = GetTimeMillis(0);
            PlaySoundHandle(gSound[SOUND_CONFIRM], 1, 1);
            break;
        }
        PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
    }
    gMouseLatch = 1;
}
