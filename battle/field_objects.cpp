// The field objects at work: fires burn and push the troops they touch, fences hold troops back
// until they are battered down, and a pit swallows the first enemy troop that walks over it.
// Each routine walks every entry in use, then both armies slot by slot, and leaves the entry in
// gI, the side in gK and the slot in gJ.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

#include "battle/army.h"
#include "battle/battle.h"
#include "battle/field_objects.h"
#include "battle/troop_columns.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// Fires and fences throw a troop back this hard. While the push is still stronger than
// kStillPushed the troop is out of their reach, so it is burnt or batters a fence again only
// once the push has decayed (about 26 steps).
const int kPush = 30000;
const int kStillPushed = 10000;
// An object reaches a troop whose body comes nearer than this across, and whose y this near.
const int kReachX = 15000;
const int kReachY = 30000;

const int kFireproofKinds[] = {UNIT_DRAGON, UNIT_WITCH, UNIT_AXEMAN, UNIT_ABYSS_KING,
                               UNIT_FORTRESS_GUARD};
const int kPitproofKinds[] = {UNIT_DRAGON,         UNIT_WITCH,     UNIT_TEMPLE_DEMON, UNIT_ABYSS_KING,
                              UNIT_FORTRESS_GUARD, UNIT_SEA_GUARD, UNIT_DRAGOON};
// The witch walks through fences as through everything else.
const int kFenceproofKind = UNIT_WITCH;

// What an attacking troop adds to its attack when it strikes a fence: the bolder, the harder,
// and a charge adds a sure minimum. The first row whose morale the troop reaches applies.
struct FenceBlow {
    int morale;
    int roll;          // R(roll) when not charging
    int chargeRoll;    // R(chargeRoll) + chargeBonus when charging
    int chargeBonus;
};
const FenceBlow kFenceBlows[] = {
    {9000, 6, 3, 3}, {7000, 5, 3, 2}, {5000, 4, 2, 2},
    {3000, 3, 2, 1}, {1000, 2, 1, 1}, {INT_MIN, 1, 1, 0},
};

bool IsKindAmong(int kind, const int* first, const int* last) {
    return std::find(first, last, kind) != last;
}

/// Whether troop gJ of side gK is within reach of an object at (x, y). Differences are taken
/// in 64 bits: an object dropping in from above the field or a troop far off it stays in range.
bool TroopTouches(int x, int y) {
    long long dx = std::llabs(static_cast<long long>(gTroopX[gK][gJ]) - x);
    long long dy = std::llabs(static_cast<long long>(gTroopY[gK][gJ]) - y);
    return dx < static_cast<long long>(gTroopRadius[gK][gJ]) + kReachX && dy < kReachY;
}

bool TroopStillPushed() {
    return std::llabs(static_cast<long long>(gTroopKnockback[gK][gJ])) >= kStillPushed;
}

/// Throws troop gJ of side gK away from an object at x; only called while its push is weak.
void PushTroopAwayFrom(int x) {
    int& knockback = gTroopKnockback[gK][gJ];
    if (static_cast<long long>(gTroopX[gK][gJ]) - knockback < x)
        knockback -= kPush;
    else
        knockback += kPush;
}

/// The troops of both armies that take(side, slot) accepts near an object at (x, y), in the
/// order of a walk over both armies slot by slot. Objects push, hurt and stun troops but never
/// move them, so the grid built for the first object in use serves every object of the routine.
template <typename Take>
TroopSet TroopsNearObject(TroopColumns& troops, bool& built, Take take, int x, int y) {
    if (!built) BuildTroopColumns(troops, 0, 1, take);
    built = true;
    return TroopsNear(troops, x, troops.widest + kReachX, y, kReachY);
}

// Who each kind of object can act on. What these look at does not change while the objects of
// the kind act, except hit points under fire and the stun of a troop a pit takes, which the walks
// look at again.
bool FireCanBurn(int s, int i) {
    return gTroopHp[s][i] > 0 && gTroopBrokeThrough[s][i] == 0 &&
           !IsKindAmong(gTroopType[s][i], std::begin(kFireproofKinds), std::end(kFireproofKinds));
}

bool FenceCanHold(int s, int i) {
    return gTroopHp[s][i] > 0 && gTroopDeathTimer[s][i] == 0 && gTroopBrokeThrough[s][i] == 0 &&
           gTroopStun[s][i] <= 0 && gTroopType[s][i] != kFenceproofKind;
}

bool PitCanHold(int s, int i) {
    return gTroopHp[s][i] > 0 && gTroopStun[s][i] <= 0 &&
           !IsKindAmong(gTroopType[s][i], std::begin(kPitproofKinds), std::end(kPitproofKinds));
}

/// Steps gK and gJ to the next troop of the set; false after the last, where a walk over both
/// armies ends: side 2, slot MAX_TROOPS.
bool NextTroop(TroopSet& set) {
    int troop = TakeFirstTroop(set);
    if (troop < 0) {
        gK = 2;
        gJ = MAX_TROOPS;
        return false;
    }
    gK = troop >> 7;
    gJ = troop & 127;
    return true;
}

}  // namespace

void UpdateFires() {
    TroopColumns troops;
    bool built = false;
    BeginPopupBatch();
    for (gI = 0; gI < FIELD_OBJECT_COUNT; gI++) {
        if (gFireLife[gI] <= 0) continue;
        // Fire knows no sides: it burns its own army as readily as the enemy.
        TroopSet near = TroopsNearObject(troops, built, FireCanBurn, gFireX[gI], gFireY[gI]);
        while (NextTroop(near)) {
            // An earlier fire may have burnt the troop out.
            if (gTroopHp[gK][gJ] <= 0) continue;
            if (!TroopTouches(gFireX[gI], gFireY[gI]) || TroopStillPushed()) continue;
            const int kind = gTroopType[gK][gJ];
            PushTroopAwayFrom(gFireX[gI]);
            // The heavy knights and the sea guards burn three times as badly.
            gCounter = (kind == UNIT_HEAVY_KNIGHT || kind == UNIT_SEA_GUARD) ? 3 : 1;
            gTroopHp[gK][gJ] -= gCounter;
            gTempA = gTroopX[gK][gJ] / 1000 - 7 + GetRandom(14);
            gTempB = gTroopY[gK][gJ] / 1000;
            gValue = gCounter + (gK == SIDE_PLAYER ? 1000 : 0);
            AddDamagePopup();
        }
    }
    EndPopupBatch();
}

void UpdateFences() {
    TroopColumns troops;
    bool built = false;
    for (gI = 0; gI < FIELD_OBJECT_COUNT; gI++) {
        // A fence is judged standing once per step: every troop at it this step still strikes
        // it, so its hit points can end below 0.
        if (gFenceHp[gI] <= 0) continue;
        TroopSet near = TroopsNearObject(troops, built, FenceCanHold, gFenceX[gI], gFenceY[gI]);
        while (NextTroop(near)) {
            if (!TroopTouches(gFenceX[gI], gFenceY[gI]) || TroopStillPushed()) continue;
            int state = gTroopOrderState[gK][gJ];
            if (state < 1 || state > 9) {
                // Troops without an attack order only lean on it.
                gCounter = 3;
            } else {
                int morale = gTroopMorale[gK][gJ];
                const FenceBlow* blow = kFenceBlows;
                while (morale < blow->morale) blow++;
                if (gTroopCharging[gK][gJ] != 0)
                    gCounter = GetRandom(blow->chargeRoll) + blow->chargeBonus;
                else
                    gCounter = GetRandom(blow->roll);
                gFenceHp[gI] -= gTroopAttack[gK][gJ];
            }
            gFenceHp[gI] -= gCounter;
            PushTroopAwayFrom(gFenceX[gI]);
        }
    }
}

void UpdatePits() {
    TroopColumns troops;
    bool built = false;
    for (gI = 0; gI < FIELD_OBJECT_COUNT; gI++) {
        // The work cells end as a walk over both armies would leave them for this pit: an unused
        // pit looks at no side, a pit that catches nobody ends past the last slot of side 1, and
        // one that catches stops just after its troop. Later code may read them.
        gK = 0;
        const int kind = gPitKind[gI];
        if (kind <= 0) continue;
        // A pit only takes the digger's opponent, side kind - 1.
        const int side = kind - 1;
        if (side != SIDE_PLAYER && side != SIDE_ENEMY) {
            gK = 2;
            continue;
        }
        TroopSet near = TroopsNearObject(troops, built, PitCanHold, gPitX[gI], gPitY[gI]);
        // The other side's half of the set: words 0 and 1 hold side 0, words 2 and 3 side 1.
        near.words[2 - 2 * side] = near.words[3 - 2 * side] = 0;
        gK = side;
        bool caught = false;
        for (int troop = TakeFirstTroop(near); troop >= 0; troop = TakeFirstTroop(near)) {
            gJ = troop & 127;
            // An earlier pit may have taken the troop.
            if (gTroopStun[gK][gJ] > 0 || !TroopTouches(gPitX[gI], gPitY[gI])) continue;
            gPitKind[gI] = 0;
            gTroopStun[gK][gJ] = 300;
            caught = true;
            break;
        }
        // One pit holds one troop.
        if (caught) {
            gJ++;
            gK = side + 1;
        } else {
            gJ = MAX_TROOPS;
            gK = 2;
        }
    }
}

void FreeFieldObjects() {
    for (int i = 0; i < FIELD_OBJECT_COUNT; i++) {
        gFireLife[i] = 0;
        gFenceHp[i] = 0;
        gPitKind[i] = 0;
    }
}
