// The choice between the two organisations before a battle, and the move of an army from its
// old places into a new formation.
#include "battle/army.h"
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

const int MOVE_FRAMES = 12;

// The panel over the battlefield and its two rows; a row is 44 pixels tall from y 102.
const int PANEL_LEFT = 160;
const int PANEL_TOP = 98;
const int PANEL_RIGHT = 480;
const int PANEL_BOTTOM = 190;
const int ROWS_TOP = 102;
const int ROW_HEIGHT = 44;

// The menu's row names write the empty entry with six bars, one more than the catalogue's.
const char* const kEmptyRowName = "――――――";

bool PointerInPanel() {
    return PANEL_LEFT < gMouseX && gMouseX < PANEL_RIGHT && ROWS_TOP < gMouseY &&
           gMouseY < PANEL_BOTTOM;
}

/// The translucent panel, the highlight of the row under the pointer as last read, and both
/// rows. The rows pass their index in gI, which the caller gets back as it was.
void DrawMenuPanel() {
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, gColorBlue, 1);
    if (PointerInPanel()) {
        int k = (gMouseY - 14) / ROW_HEIGHT;
        DrawBox(170, 19 + ROW_HEIGHT * k, 470, 53 + ROW_HEIGHT * k, gColorBlue, 1);
    }
    SetBlendMode(BLEND_OPAQUE, 255);
    int savedI = gI;
    for (gI = 0; gI < 2; gI++) DrawFormationMenuRow();
    gI = savedI;
}

}  // namespace

void RunFormationMenu() {
    int s = gSide;
    if (s < 0 || s > 1) return;
    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        if (RightPressActs()) break;
        int buttons = GetMouseButtons();

        DrawBattleScene();
        DrawMenuPanel();

        // The left button acts on its level: held over a row, the army is redeployed and the
        // move replayed every frame.
        if ((buttons & MOUSE_LEFT) && PointerInPanel()) {
            int row = (gMouseY - ROWS_TOP) / ROW_HEIGHT;
            gSideFormation[s] = gOrganizationFormation[row];
            gActiveOrganization = row;
            for (int i = 0; i < MAX_TROOPS; i++) {
                gOldTroopX[i] = gTroopX[s][i];
                gOldTroopY[i] = gTroopY[s][i];
            }
            DeployArmyInFormation();
            for (int i = 0; i < MAX_TROOPS; i++) {
                gNewTroopX[i] = gTroopX[s][i];
                gNewTroopY[i] = gTroopY[s][i];
            }
            gMenuDuringAnim = 1;
            AnimateFormationChange();
            DeployArmyInFormation();
            gMenuDuringAnim = 0;
        }
        FlipScreen();
    }
    // The right button that closed the menu must be let go before it acts again.
    gMouseLatch = 1;
}

void AnimateFormationChange() {
    int s = gSide;
    if (s < 0 || s > 1) return;
    const int last = MOVE_FRAMES - 1;
    // Counted with a local: the move runs inside set-up's and the menu's loops.
    for (int f = 0; f < MOVE_FRAMES; f++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            // Positions of empty slots lie far off the field; the weighted sum goes in 64 bits.
            long long x = (static_cast<long long>(gNewTroopX[i]) * f +
                           static_cast<long long>(last - f) * gOldTroopX[i]) / last;
            long long y = (static_cast<long long>(gNewTroopY[i]) * f +
                           static_cast<long long>(last - f) * gOldTroopY[i]) / last;
            gTroopX[s][i] = static_cast<int>(x);
            gTroopY[s][i] = static_cast<int>(y);
        }
        DrawBattleScene();
        if (gMenuDuringAnim == 1) DrawMenuPanel();
        FlipScreen();
    }
}

void DrawFormationMenuRow() {
    if (gI < 0 || gI > 1) return;
    int formation = gOrganizationFormation[gI];
    // A formation from a saved game may be anything; an unknown one leaves the text as it was.
    if (formation == 0)
        strcpy_s(gMessage, sizeof gMessage, kEmptyRowName);
    else if (formation >= 1 && formation <= FORMATION_COUNT)
        strcpy_s(gMessage, sizeof gMessage, kFormationNames[formation]);
    int y = 108 + ROW_HEIGHT * gI;
    DrawMenuText(180, y, gMessage);
}
