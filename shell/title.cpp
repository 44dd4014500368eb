// The title menu: New Game, Continue and, once the game has been won here, the two extra modes.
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

enum TitleItemId { ITEM_NEW_GAME, ITEM_CONTINUE, ITEM_EXTRA_MODE, ITEM_OMAKE_MODE, ITEM_COUNT };

struct TitleItem {
    const char* label;
    int textX;
    int textY;
    int pointerTop;      // pointer rows that choose the item, inclusive
    int pointerBottom;
    int figureY;
};

const TitleItem kTitleItems[ITEM_COUNT] = {
    {"New Game", 245, 270, 241, 299, 284},
    {"Continue", 250, 320, 301, 349, 334},
    {"Extra mode", 236, 370, 351, 399, 384},
    {"Omake mode", 236, 420, 401, 449, 434},
};

// Any kind but the militia and the dragon, which walk beside the first two items already (and
// the dragon's figure is too large for the row).
void RollTitleFigures() {
    for (int& kind : gTitleFigureKind) {
        kind = GetRandom(25);
        if (kind == UNIT_MILITIA) kind = UNIT_OFFICER;
        if (kind == UNIT_DRAGON) kind = UNIT_CULT_PRIEST;
    }
}

int TitleFigureKind(int item) {
    if (item == ITEM_EXTRA_MODE) return gTitleFigureKind[0];
    if (item == ITEM_OMAKE_MODE) return gTitleFigureKind[1];
    return 3;
}

void GrantExtraMode() {
    for (int i = 0; i < RESEARCH_ENTRY_COUNT; i++) {
        gResearchDone[i] = 1;
        gResearchAvailable[i] = 1;
    }
    for (int i = 0; i < OWNABLE_FORMATION_COUNT; i++) gFormationOwned[i] = 1;
}

// A mode is recorded only with the name that starts it: a name entry left without one brings
// the player back to an unchanged title.
void ChooseTitleItem(int item) {
    switch (item) {
    case ITEM_NEW_GAME:
        RunNameEntry();
        break;
    case ITEM_CONTINUE:
        RunLoadScreen();
        break;
    case ITEM_EXTRA_MODE:
        RunNameEntry();
        if (std::strlen(gRulerName) >= 2) {
            gTitleChoice = TITLE_EXTRA_MODE;
            GrantExtraMode();
        }
        break;
    case ITEM_OMAKE_MODE:
        RunNameEntry();
        if (std::strlen(gRulerName) >= 2) gTitleChoice = TITLE_OMAKE_MODE;
        break;
    }
}

void DrawTitleItems() {
    int shown = gExtrasUnlocked == 1 ? ITEM_COUNT : ITEM_EXTRA_MODE;
    for (int item = 0; item < shown; item++)
        DrawMenuText(kTitleItems[item].textX, kTitleItems[item].textY, kTitleItems[item].label);
    if (gMouseX <= 200 || gMouseX >= 420) return;
    for (int item = 0; item < shown; item++) {
        const TitleItem& row = kTitleItems[item];
        if (gMouseY < row.pointerTop || gMouseY > row.pointerBottom) continue;
        int kind = TitleFigureKind(item);
        DrawImageRotated(220, row.figureY, 2.0, 0.0, gUnitSprite[kind][1][9 + gJ], 1);
        DrawImageRotated(402, row.figureY, 2.0, 0.0, gUnitSprite[kind][0][6 + gJ], 1);
        if (gLeftButtonState == 1) {
            // The load screen acts on a press it finds still down; this one is spent here.
            if (item == ITEM_CONTINUE) gLeftButtonState = 2;
            PlaySoundHandle(gSound[SOUND_CLICK], 1, 1);
            ChooseTitleItem(item);
        }
        return;
    }
}

}  // namespace

void RunTitleMenu() {
    PlayMusicFile("File/music/naisei.mp3", 3);
    ReadSystemSave();
    ReadSlotHeaders();
    RollTitleFigures();

    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        int buttons = GetMouseButtons();
        LatchPress(gLeftButtonState, buttons & MOUSE_LEFT);
        if (RightPressActs()) {
            RollTitleFigures();
            gMouseLatch = 1;
        }

        DrawImage(0, 0, gMapImage, 1);
        DrawTextWithFont(15, 75, "Kelvandorine", gColorBlack, gTitleFont);
        DrawTextWithFont(10, 70, "Kelvandorine", gTextColor, gTitleFont);
        ChooseWalkFrame();
        DrawTitleItems();

        if (std::strlen(gRulerName) >= 2) return;
        gCounter += 1;
        CheckQuit();
        FlipScreen();
    }
}
