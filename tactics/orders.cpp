// Orders and charges: the tactics that only change how the side's troops stand and move. They
// differ in numbers only, so each is a row of one table: the part of the army that acts, its
// setting, and the setting of the rest. A charge adds its leap and its blow on the enemy.
#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactic_kit.h"
#include "tactics/tactics.h"

namespace {

enum ArmyPart { PART_ALL, PART_FRONT_ROW, PART_BACK_ROW, PART_UPPER_WING, PART_LOWER_WING };

const int WING_SPLIT_Y = 150000;
const int CHARGE_FATIGUE = 25000;
const int LEAP_FRAMES = 60;
const int CUE_FRAMES = 60;
const int SHOCK_FRAMES = 60;
const int SHOCK_DISORDER = 300;

struct TroopSetting {
    int state;
    int rate;
    int k;
    bool away;
};

// A charge's morale gain for its own troops, and its blow on every enemy slot: a chance of
// 1 in `odds` to shake the slot, and the morale it costs whether shaken or not.
struct ChargeSetting {
    int moraleGain;
    int odds;
    int moraleBlow;
};

struct OrderTactic {
    int id;
    int part;              // ArmyPart that acts; with PART_ALL there is no "rest"
    TroopSetting acting;
    TroopSetting rest;
    bool charge;
};

const bool AWAY = true;

const OrderTactic kOrderTactics[] = {
    {1, PART_ALL, {2, -5, 50, false}, {}, false},
    {2, PART_ALL, {0, 12, -30, AWAY}, {}, false},
    {3, PART_ALL, {40, -1, 0, false}, {}, false},
    {4, PART_ALL, {3, -7, 50, false}, {}, true},
    {5, PART_ALL, {100, 0, -45, AWAY}, {}, false},
    {6, PART_FRONT_ROW, {3, -5, 50, false}, {40, -1, 0, false}, false},
    {7, PART_BACK_ROW, {3, -5, 50, false}, {40, -1, 0, false}, false},
    {8, PART_FRONT_ROW, {3, -5, 75, false}, {0, 12, 0, false}, false},
    {9, PART_FRONT_ROW, {4, -5, 25, false}, {0, 12, 0, false}, false},
    {10, PART_ALL, {4, 4, -10, false}, {}, false},
    {11, PART_UPPER_WING, {4, -5, 50, false}, {50, -2, 0, false}, false},
    {12, PART_LOWER_WING, {4, -5, 50, false}, {50, -2, 0, false}, false},
    {13, PART_FRONT_ROW, {3, -7, 50, false}, {40, -1, 0, false}, true},
    {14, PART_BACK_ROW, {3, -7, 50, false}, {40, -1, 0, false}, true},
    {15, PART_UPPER_WING, {4, -7, 50, false}, {50, -2, 0, false}, true},
    {16, PART_LOWER_WING, {3, -7, 50, false}, {50, -2, 0, false}, true},
    {17, PART_FRONT_ROW, {50, -1, 0, false}, {0, 12, 0, false}, false},
    {18, PART_ALL, {60, -3, 0, false}, {}, false},
    {19, PART_ALL, {50, 5, -10, false}, {}, false},
    {20, PART_ALL, {0, 12, -45, AWAY}, {}, false},
    {29, PART_FRONT_ROW, {90, -3, 0, false}, {0, 12, 0, false}, false},
    {55, PART_ALL, {100, 0, -100, AWAY}, {}, false},
    {56, PART_ALL, {4, -6, 50, false}, {}, false},
    {57, PART_ALL, {0, 12, 0, false}, {}, false},
};

// The army-wide charge hits harder than the charge of one row or wing.
const ChargeSetting kAllCharge = {6000, 2, 4000};
const ChargeSetting kPartCharge = {5000, 3, 2500};

bool InPart(int part, int side, int slot) {
    switch (part) {
    case PART_FRONT_ROW: return gTroopRow[side][slot] == 0;
    case PART_BACK_ROW: return gTroopRow[side][slot] == 1;
    case PART_UPPER_WING: return gTroopY[side][slot] < WING_SPLIT_Y;
    case PART_LOWER_WING: return gTroopY[side][slot] >= WING_SPLIT_Y;
    default: return true;
    }
}

// Three leaps of ten pixels, then the charge balloons and the cry.
void LeapAndCry(const OrderTactic& order) {
    int side = gSide;
    for (int frame = 0; frame < LEAP_FRAMES; frame++) {
        for (int i = 0; i < MAX_TROOPS; i++)
            if (InPart(order.part, side, i)) gTroopJump[side][i] += 19 - 2 * (frame % 20);
        DrawTacticFrames(1);
    }
    for (int i = 0; i < MAX_TROOPS; i++)
        if (InPart(order.part, side, i)) gTroopBalloon[side][i] = BALLOON_CHARGE;
    PlaySoundHandle(gSound[SOUND_CHARGE], 1, 1);
    DrawTacticFrames(CUE_FRAMES);
}

// The impact reaches every enemy slot, standing or not, near or far: one draw of chance each.
void ChargeImpact(const ChargeSetting& charge) {
    int side = gSide;
    int other = 1 - side;
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopBalloon[side][i] = 0;
        if (GetRandom(charge.odds - 1) == 0) {
            gTroopBalloon[other][i] = BALLOON_SHOCKED;
            gTroopDisorder[other][i] = SHOCK_DISORDER;
        }
        gTroopMorale[other][i] = ClampToInt((long long)gTroopMorale[other][i] - charge.moraleBlow);
    }
    PlaySoundHandle(gSound[SOUND_SHOCK], 1, 1);
    DrawTacticFrames(SHOCK_FRAMES);
}

void RunOrderTactic(int id) {
    if (!ValidSide()) return;
    int side = gSide;
    const OrderTactic* order = nullptr;
    for (const OrderTactic& row : kOrderTactics)
        if (row.id == id) order = &row;
    if (order == nullptr) return;
    const ChargeSetting& charge = id == 4 ? kAllCharge : kPartCharge;

    gTacticId = id;
    OpenTacticFrame();
    for (int i = 0; i < MAX_TROOPS; i++) {
        bool acts = InPart(order->part, side, i);
        const TroopSetting& s = acts ? order->acting : order->rest;
        bool charging = acts && order->charge;
        SetTroopOrder(i, s.state, s.rate, s.k, s.away, charging);
        if (!charging) continue;
        gTroopMorale[side][i] = ClampToInt((long long)gTroopMorale[side][i] + charge.moraleGain);
        gTroopFatigue[side][i] = ClampToInt((long long)gTroopFatigue[side][i] + CHARGE_FATIGUE);
        gTroopDisorder[side][i] /= 2;
    }
    if (order->charge) {
        LeapAndCry(*order);
        ChargeImpact(charge);
    }
    CloseTacticFrame();
}

}  // namespace

void TacticAllAdvance() { RunOrderTactic(1); }
void TacticAllFallBack() { RunOrderTactic(2); }
void TacticAllDefend() { RunOrderTactic(3); }
void TacticAllCharge() { RunOrderTactic(4); }
void TacticAllWithdraw() { RunOrderTactic(5); }
void TacticFrontRowAdvance() { RunOrderTactic(6); }
void TacticBackRowAdvance() { RunOrderTactic(7); }
void TacticRapidAdvance() { RunOrderTactic(8); }
void TacticStrongStrikeAdvance() { RunOrderTactic(9); }
void TacticFallBackAttack() { RunOrderTactic(10); }
void TacticUpperWingAttack() { RunOrderTactic(11); }
void TacticLowerWingAttack() { RunOrderTactic(12); }
void TacticFrontRowCharge() { RunOrderTactic(13); }
void TacticBackRowCharge() { RunOrderTactic(14); }
void TacticUpperWingCharge() { RunOrderTactic(15); }
void TacticLowerWingCharge() { RunOrderTactic(16); }
void TacticFrontRowDefend() { RunOrderTactic(17); }
void TacticAllDefendStrong() { RunOrderTactic(18); }
void TacticFallBackDefend() { RunOrderTactic(19); }
void TacticRapidFallBack() { RunOrderTactic(20); }
void TacticFrontRowLastStand() { RunOrderTactic(29); }
void TacticRapidWithdraw() { RunOrderTactic(55); }
void TacticAllAdvanceStrong() { RunOrderTactic(56); }
void TacticAllRest() { RunOrderTactic(57); }
