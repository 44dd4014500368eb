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

}  // namespace

void InitPlayerTacticUses() {
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        // The catalogue says 0 for "no limit"; in battle that is any count of 10 or more.
        int uses = CatalogueAnswer(LookUpTacticUses, gSideTactics[SIDE_PLAYER][slot]);
        gSideTacticUses[SIDE_PLAYER][slot] = uses == 0 ? UNLIMITED_USES : uses;
    }
}

void DrawTacticMenuRow() {
    if (gSide < 0 || gSide > 1 || gI < 0 || gI >= ORGANIZATION_SLOTS) return;
    int slot = gI;
    int tactic = gSideTactics[gSide][slot];
    int uses = gSideTacticUses[gSide][slot];
    int locked = 0;

    if (tactic >= 0 && tactic <= TACTIC_COUNT) strcpy_s(gMessage, sizeof gMessage, kTacticMenuText[tactic]);
    // An empty slot cannot be chosen, nor an id that no tactic has (a damaged save can hold one).
    if (tactic < 1 || tactic > TACTIC_COUNT) locked = 1;
    if (gRowMode[gSide] == 1 && CatalogueAnswer(LookUpRowTactic, tactic) == 1) locked = 1;

    // Without its commander an army still obeys the five plain orders.
    int commander = gCommanderIndex[gSide];
    if (commander >= 0 && commander < MAX_TROOPS && gTroopHp[gSide][commander] <= 0 && tactic > 5)
        locked = 1;
    if (uses == 0 || gOrdersBlockedTimer[gSide] > 0) locked = 1;

    int y = 44 * slot + 20;
    DrawTextWithFont(181, y + 1, gMessage, gColorBlack, gMenuFont, 0, 0);
    if (uses < UNLIMITED_USES) DrawFormattedTextWithFont(431, y + 1, gColorBlack, gMenuFont, "%d", uses);
    int color = locked ? gColorGrey : gTextColor;
    DrawTextWithFont(180, y, gMessage, color, gMenuFont, 0, 0);
    if (uses < UNLIMITED_USES) DrawFormattedTextWithFont(430, y, color, gMenuFont, "%d", uses);

    gSideTacticLocked[gSide][slot] = locked;
}
