// The player's nine tactic slots in battle: their uses for the battle and their rows in the
// tactic menu.
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

const int UNLIMITED_USES = 10;

// The catalogue's lookups answer in gValue; the menu row and the set-up must not disturb the
// work cells of their callers, so the lookup is wrapped.
int CatalogueAnswer(void (*lookUp)(), int tactic) {
    int savedShown = gShownId;
    int savedValue = gValue;
    gShownId = tactic;
    lookUp();
    int answer = gValue;
    gShownId = savedShown;
    gValue = savedValue;
    return answer;
}

// Why slot `slot` of a side cannot be chosen for good, or until the rows are manned again:
// empty, spent, a row tactic while the army stands in one row, or more than a plain order
// without a commander. (Blocked orders only wait for their timer.)
bool SlotLockedBeyondTheBlock(int side, int slot) {
    int tactic = gSideTactics[side][slot];
    // An empty slot cannot be chosen, nor an id that no tactic has (a damaged save can hold one).
    if (tactic < 1 || tactic > TACTIC_COUNT) return true;
    if (gRowMode[side] == 1 && CatalogueAnswer(LookUpRowTactic, tactic) == 1) return true;
    // Without its commander an army still obeys the five plain orders.
    int commander = gCommanderIndex[side];
    if (commander >= 0 && commander < MAX_TROOPS && gTroopHp[side][commander] <= 0 && tactic > 5) return true;
    return gSideTacticUses[side][slot] == 0;
}

}  // namespace

void InitPlayerTacticUses() {
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        // The catalogue says 0 for "no limit"; in battle that is any count of 10 or more.
        int uses = CatalogueAnswer(LookUpTacticUses, gSideTactics[SIDE_PLAYER][slot]);
        gSideTacticUses[SIDE_PLAYER][slot] = uses == 0 ? UNLIMITED_USES : uses;
        gFallbackUses[slot] = kFallbackUses[slot];
    }
}

void TestSlotsCanRun() {
    int side = gSide;
    gValue = 0;
    if (side != SIDE_PLAYER && side != SIDE_ENEMY) return;
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
        if (!SlotLockedBeyondTheBlock(side, slot)) gValue = 1;
}

void DrawTacticMenuRow() {
    if (gSide < 0 || gSide > 1 || gI < 0 || gI >= ORGANIZATION_SLOTS) return;
    int slot = gI;
    int tactic = gSideTactics[gSide][slot];
    int uses = gSideTacticUses[gSide][slot];

    if (tactic >= 0 && tactic <= TACTIC_COUNT) strcpy_s(gMessage, sizeof gMessage, kTacticMenuText[tactic]);
    int locked = SlotLockedBeyondTheBlock(gSide, slot) || gOrdersBlockedTimer[gSide] > 0 ? 1 : 0;

    int y = 44 * slot + 20;
    DrawTextWithFont(181, y + 1, gMessage, gColorBlack, gMenuFont, 0, 0);
    if (uses < UNLIMITED_USES) DrawFormattedTextWithFont(431, y + 1, gColorBlack, gMenuFont, "%d", uses);
    int color = locked ? gColorGrey : gTextColor;
    DrawTextWithFont(180, y, gMessage, color, gMenuFont, 0, 0);
    if (uses < UNLIMITED_USES) DrawFormattedTextWithFont(430, y, color, gMenuFont, "%d", uses);

    gSideTacticLocked[gSide][slot] = locked;
}
