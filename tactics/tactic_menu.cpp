// The player's tactic menu: a panel over the battlefield with the nine slots of the side. The
// battle stands still while it is open; a click on an enabled row runs that tactic and spends a
// use.
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactics.h"

namespace {

const int PANEL_LEFT = 160;
const int PANEL_TOP = 10;
const int PANEL_RIGHT = 480;
const int PANEL_BOTTOM = 410;
const int ROW_HEIGHT = 44;
const int UNLIMITED_USES = 10;

bool PointerInPanel() {
    return gMouseX > PANEL_LEFT && gMouseX < PANEL_RIGHT && gMouseY > PANEL_TOP && gMouseY < PANEL_BOTTOM;
}

// The row under the pointer; only asked while the pointer is inside the panel, where it is 0..8
// (the rows start 4 pixels below the panel's top, so its first pixels count as row 0).
int RowUnderPointer() {
    int row = (gMouseY - 14) / ROW_HEIGHT;
    if (row < 0) return 0;
    if (row >= ORGANIZATION_SLOTS) return ORGANIZATION_SLOTS - 1;
    return row;
}

void DrawMenuPanel() {
    int blue = MakeColor(0, 0, 255);
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, blue, 1);
    if (PointerInPanel()) {
        int row = RowUnderPointer();
        DrawBox(170, ROW_HEIGHT * row + 19, 470, ROW_HEIGHT * row + 53, blue, 1);
    }
    SetBlendMode(BLEND_OPAQUE, 255);
    int savedI = gI;
    for (gI = 0; gI < ORGANIZATION_SLOTS; gI++) DrawTacticMenuRow();
    gI = savedI;
}

// Runs the tactic of the row and spends one of its uses. A row holds only what the lock allowed,
// but an id no routine has (a damaged save can carry one) is still never run or spent.
void UseRow(int side, int row) {
    int tactic = gSideTactics[side][row];
    if (tactic < 1 || tactic > TACTIC_COUNT) return;
    gValue = tactic;
    RunTactic();
    gSide = side;
    int& uses = gSideTacticUses[side][row];
    if (uses > 0 && uses < UNLIMITED_USES) uses--;
}

}  // namespace

void RunTacticMenu() {
    int side = gSide;
    if (side != SIDE_PLAYER && side != SIDE_ENEMY) return;
    // The right press that opened the menu must be let go before another one closes it.
    gMouseLatch = 1;
    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        int buttons = GetMouseButtons();
        if (buttons & MOUSE_RIGHT) {
            if (gMouseLatch == 0) {
                gMouseLatch = 1;
                return;
            }
        } else {
            gMouseLatch = 0;
        }
        DrawBattleScene();
        DrawMenuPanel();
        // The left button is read as a level: a held press runs the first enabled row it meets.
        if ((buttons & MOUSE_LEFT) && PointerInPanel()) {
            int row = RowUnderPointer();
            if (gSideTacticLocked[side][row] == 0) {
                UseRow(side, row);
                return;
            }
        }
        FlipScreen();
    }
}
