// Troops from their unit kinds, the drawing order and the damage popups.
#include "battle/army.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "data/work.h"

void InitTroopFromUnitType() {
    int s = gSide;
    int i = gI;
    int kind = gK;
    gTroopType[s][i] = kind;
    gTroopAttack[s][i] = gUnitAttack[kind];
    gTroopDefence[s][i] = gUnitDefence[kind];
    gTroopHolding[s][i] = gUnitHolding[kind];
    gTroopSpeed[s][i] = gUnitSpeed[kind];
    gTroopStamina[s][i] = gUnitStamina[kind];
    gTroopHp[s][i] = gUnitHp[kind];
    gTroopDeathTimer[s][i] = 0;
    gTroopFacing[s][i] = 1 - s;
    gTroopMorale[s][i] = 10000;
    gTroopMoraleRate[s][i] = -5;
    gTroopOrderState[s][i] = ORDER_LIGHT_ATTACK;
    gTroopFatigue[s][i] = 0;
    gTroopExhaustion[s][i] = 0;
    gTroopJump[s][i] = 0;
    gTroopBalloon[s][i] = 0;
    gTroopKnockback[s][i] = 0;
    gTroopCharging[s][i] = 0;
    gTroopDisorder[s][i] = 0;
    gTroopStun[s][i] = 0;
    gTroopExplosive[s][i] = 0;
    gTroopBrokeThrough[s][i] = 0;
    gTroopGone[s][i] = 0;
    gTroopRadius[s][i] = kind == UNIT_DRAGON ? 30000 : 15000;
}

namespace {
// What a troop carries when it changes places in the drawing order. Everything else is either
// the same for every troop right after deployment or belongs to the slot (animation counter,
// readiness), so it stays where it is.
int (*const kSortedFields[])[MAX_TROOPS] = {
    gTroopX,      gTroopY,       gTroopRow,     gTroopVelX,   gTroopFormationOffset,
    gTroopRowTemplate, gTroopAttack, gTroopDefence, gTroopHolding, gTroopSpeed,
    gTroopStamina, gTroopType,   gTroopHp,      gTroopRadius,
};
}  // namespace

void SortTroopsByY() {
    int s = gSide;
    int n = gCommanderIndex[s];
    // A bubble sort: exchanging only on a strictly greater y keeps troops on one line in order.
    for (int pass = 0; pass < n; pass++) {
        for (int j = 0; j < n - pass - 1; j++) {
            if (gTroopY[s][j] <= gTroopY[s][j + 1]) continue;
            for (auto field : kSortedFields) {
                int held = field[s][j];
                field[s][j] = field[s][j + 1];
                field[s][j + 1] = held;
            }
        }
    }
}

// Sixteen entries are tested at a time without stopping early, which the compiler does with a
// few vector compares. Nothing is remembered between searches, so an entry freed anywhere (a
// frame ending a popup, a set-up clearing the pool) is found again.
int FirstFreePopup(int from) {
    int k = from < 0 ? 0 : from > POPUP_COUNT ? POPUP_COUNT : from;
    for (; k + 16 <= POPUP_COUNT; k += 16) {
        int anyFree = 0;
        for (int j = 0; j < 16; j++) anyFree |= gPopupLife[k + j] <= 0;
        if (anyFree) break;
    }
    while (k < POPUP_COUNT && gPopupLife[k] > 0) k++;
    return k;
}

void PlaceDamagePopup(int k) {
    if (k < 0 || k >= POPUP_COUNT) return;
    gPopupX[k] = gTempA;
    gPopupY[k] = gTempB;
    gPopupValue[k] = gValue;
    gPopupLife[k] = 50;
}

namespace {
// Where a batch's next search for a free popup starts; -1 outside a batch. Inside one, popups
// are only taken, so every entry before the last one found stays in use.
int gPopupCursor = -1;
}  // namespace

void BeginPopupBatch() { gPopupCursor = 0; }

void EndPopupBatch() { gPopupCursor = -1; }

void AddDamagePopup() {
    if (gPopupCursor < 0) {
        PlaceDamagePopup(FirstFreePopup(0));
        return;
    }
    gPopupCursor = FirstFreePopup(gPopupCursor);
    PlaceDamagePopup(gPopupCursor);
}
