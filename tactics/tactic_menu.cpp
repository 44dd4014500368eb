// The player's tactic menu: a panel over the battlefield with the nine slots of the side. The
// battle stands still while it is open; a click on an enabled row runs that tactic and spends a
// use.
#include <climits>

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

// While none of the player's nine slots can run, now or once the orders are free again, the army
// would have no order left to obey; the menu then offers the plain orders in their place, as a
// fallen commander's army gets them, until a slot can run again (the rows man up, say). What they
// have left is counted for the whole battle, and an order already spent from a slot stays spent.
bool OffersPlainOrders(int side) {
    if (side != SIDE_PLAYER) return false;
    int savedSide = gSide;
    int savedValue = gValue;
    gSide = side;
    TestSlotsCanRun();
    bool stuck = gValue == 0;
    gSide = savedSide;
    gValue = savedValue;
    return stuck;
}

int PlainOrderUses(int side, int row) {
    int uses = gFallbackUses[row];
    if (kFallbackTactics[row] == 0) return uses;
    for (int k = 0; k < ORGANIZATION_SLOTS; k++)
        if (gSideTactics[side][k] == kFallbackTactics[row] && gSideTacticUses[side][k] < uses)
            uses = gSideTacticUses[side][k];
    return uses;
}

// The rows are drawn from the side's slot table, so the plain orders stand in it while they are
// drawn, and the slots are put back before anything can run.
void DrawMenuPanel(int side, bool plainOrders) {
    int blue = MakeColor(0, 0, 255);
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, blue, 1);
    if (PointerInPanel()) {
        int row = RowUnderPointer();
        DrawBox(170, ROW_HEIGHT * row + 19, 470, ROW_HEIGHT * row + 53, blue, 1);
    }
    SetBlendMode(BLEND_OPAQUE, 255);
    int heldTactics[ORGANIZATION_SLOTS];
    int heldUses[ORGANIZATION_SLOTS];
    if (plainOrders) {
        int shownUses[ORGANIZATION_SLOTS];
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) shownUses[k] = PlainOrderUses(side, k);
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
            heldTactics[k] = gSideTactics[side][k];
            heldUses[k] = gSideTacticUses[side][k];
            gSideTactics[side][k] = kFallbackTactics[k];
            gSideTacticUses[side][k] = shownUses[k];
        }
    }
    int savedI = gI;
    for (gI = 0; gI < ORGANIZATION_SLOTS; gI++) DrawTacticMenuRow();
    gI = savedI;
    if (plainOrders) {
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
            gSideTactics[side][k] = heldTactics[k];
            gSideTacticUses[side][k] = heldUses[k];
        }
    }
}

// Runs the tactic of the row and spends one of its uses. A row holds only what the lock allowed,
// but an id no routine has (a damaged save can carry one) is still never run or spent.
void UseRow(int side, int row, bool plainOrders) {
    int tactic = plainOrders ? kFallbackTactics[row] : gSideTactics[side][row];
    if (tactic < 1 || tactic > TACTIC_COUNT) return;
    gValue = tactic;
    RunTactic();
    gSide = side;
    int& uses = plainOrders ? gFallbackUses[row] : gSideTacticUses[side][row];
    if (uses < UNLIMITED_USES && uses > INT_MIN) uses--;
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
        bool plainOrders = OffersPlainOrders(side);
        DrawMenuPanel(side, plainOrders);
        // The left button is read as a level, after the drawing (a commander's dying words may
        // have shown meanwhile): a held press runs the first enabled row it meets.
        if ((GetMouseButtons() & MOUSE_LEFT) && PointerInPanel()) {
            int row = RowUnderPointer();
            if (gSideTacticLocked[side][row] == 0) {
                UseRow(side, row, plainOrders);
                return;
            }
        }
        FlipScreen();
    }
}
