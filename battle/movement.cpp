// The armies' per-step update: movement, knock-back, reform steering, morale and fatigue,
// explosives, the field's edges, fires and weather, and the figures the rest of the battle reads.
#include <cstdlib>

#include "battle/army.h"
#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/battle_calls.h"

// Fire entry i ages alongside troop slot i in one pass over the slots.
static_assert(FIELD_OBJECT_COUNT == MAX_TROOPS, "one fire entry per troop slot");

namespace {

const int FAR_EDGE_PLAYER = 16000;     // the player breaks through below this x
const int FAR_EDGE_ENEMY = 624000;     // the enemy breaks through above this x
const int EXHAUSTION_THRESHOLD = 100000;
const int BLAST_REACH = 64000;
const int FAST_REFORM = 1000;          // a reform timer above this steers with the fast window
const int WING_SPLIT_Y = 150000;

bool OnField(int s, int i) { return gTroopHp[s][i] > 0 && gTroopBrokeThrough[s][i] == 0; }

void SteerReform(int s, int i) {
    long long p = (long long)gTroopX[s][i] + gTroopFormationOffset[s][i];
    long long saved = gSavedFrontLine[s];
    long long front = gFrontLineX[s];
    long long v = gTroopSpeed[s][i];
    // The anchor heads for the saved front line and rests once inside the window around it.
    auto steer = [&](long long ahead, long long behind, long long pace) {
        if (saved + ahead * v > p && p >= front - behind * v) gTroopVelX[s][i] = 0;
        else gTroopVelX[s][i] = ClampToInt(p < saved ? pace * v : -pace * v);
    };
    steer(50, 40, 40);
    if (gReformTimer[s] > FAST_REFORM) steer(75, 75, 60);
}

void MoveTroop(int s, int i) {
    bool snow = gWeather == WEATHER_SNOW;
    if (gTroopSpeed[s][i] <= 0) gTroopSpeed[s][i] = 1;
    if (gReformTimer[s] > 0 && gTroopBrokeThrough[s][i] == 0 && gTroopStun[s][i] <= 0) SteerReform(s, i);
    bool stunned = gTroopStun[s][i] > 0;
    if (TroopStanding(s, i) && !stunned)
        gTroopX[s][i] = ClampToInt(gTroopX[s][i] + (long long)gTroopVelX[s][i] * 4 / (snow ? 6 : 3));
    if (gTroopReadiness[s][i] < 100) gTroopReadiness[s][i]++;
    else gTroopReadiness[s][i] = 100;

    int& knock = gTroopKnockback[s][i];
    if (knock != 0 && TroopStanding(s, i)) {
        if (!stunned) {
            gTroopX[s][i] += knock / 24;
            knock -= knock / 24;
            if (snow) knock -= ClampToInt(((long long)knock + 1) / 24);
        } else {
            knock /= 2;
        }
    }

    gTroopMorale[s][i] = ClampToInt((long long)gTroopMorale[s][i] + gTroopMoraleRate[s][i]);
    if (CommanderDown(s) && gTroopDeathTimer[s][i] == 0) {
        gTroopMorale[s][i] -= 5;
        gTroopFatigue[s][i] += 50;
    }

    // Moving slower than its stamina lets a troop recover.
    long long pace = std::llabs((long long)gTroopVelX[s][i]) / gTroopSpeed[s][i];
    if (pace > 100) pace = 100;
    gTroopFatigue[s][i] = ClampToInt(gTroopFatigue[s][i] + (pace - gTroopStamina[s][i]) / 2);

    if (TroopStanding(s, i) && gTroopOrderState[s][i] == ORDER_LAST_STAND && gBattleStep % 3 == 0)
        gTroopExhaustion[s][i]++;

    // Fatigue past the threshold turns into exhaustion 20 points at a time, all in this step;
    // counted at once so that a troop driven far past it costs no more time than one just over.
    if (gTroopFatigue[s][i] > EXHAUSTION_THRESHOLD) {
        long long rounds = ((long long)gTroopFatigue[s][i] - EXHAUSTION_THRESHOLD + 19) / 20;
        gTroopMorale[s][i] = ClampToInt(gTroopMorale[s][i] - 20 * rounds);
        gTroopFatigue[s][i] = ClampToInt(gTroopFatigue[s][i] - 20 * rounds);
        gTroopExhaustion[s][i] = ClampToInt(gTroopExhaustion[s][i] + rounds);
        gTroopCharging[s][i] = 0;
        gTroopDisorder[s][i] = 300;
    }
    gTroopDisorder[s][i]--;
    gTroopStun[s][i]--;
}

void RunDueReforms() {
    for (int s = 0; s < 2; s++) {
        // An idle timer rests at -1 rather than counting on toward the int's end.
        if (gReformTimer[s] < 0) continue;
        gReformTimer[s]--;
        if (gReformTimer[s] != 0 && gReformTimer[s] != FAST_REFORM) continue;
        gSide = s;
        TacticReformStep();
        gReformTimer[s] = 0;
    }
}

void BlowUpExplosives() {
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (gTroopDeathTimer[s][i] != 0) gTroopExplosive[s][i] = 0;
            if (gTroopExplosive[s][i] > 0) gTroopBalloon[s][i] = BALLOON_ARMED;
        }
    }
    gExplosiveTimer[0]--;
    gExplosiveTimer[1]--;
    for (int s = 0; s < 2; s++) {
        if (gExplosiveTimer[s] != 0) continue;
        int o = 1 - s;
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (gTroopExplosive[s][i] <= 0 || !TroopStanding(s, i)) continue;
            gTroopHp[s][i] = 0;
            for (int j = 0; j < MAX_TROOPS && gTroopExplosive[s][i] > 0; j++) {
                if (gTroopHp[o][j] <= 0 || !TroopStanding(o, j) || j == gCommanderIndex[o]) continue;
                if (GetRandom(4) != 0) continue;
                if (std::llabs((long long)gTroopX[s][i] - gTroopX[o][j]) >= BLAST_REACH) continue;
                if (std::llabs((long long)gTroopY[s][i] - gTroopY[o][j]) >= BLAST_REACH) continue;
                gTroopHp[o][j] = 0;
                gTroopExplosive[s][i]--;
            }
        }
    }
}

void BreakThrough(int s, int i) {
    gTroopBrokeThrough[s][i] = 1;
    for (int k = 0; k < MAX_TROOPS; k++) {
        gTroopMorale[s][k] += 500;
        gTroopFatigue[s][k] -= 5000;
        gTroopMorale[1 - s][k] -= 500;
        gTroopFatigue[1 - s][k] += 5000;
    }
}

// A troop at its own edge: a withdrawing one leaves the field, any other is held there and hurt
// when it was driven into the edge.
void HoldAtOwnEdge(int s, int i, int edge) {
    if (gTroopOrderState[s][i] == ORDER_WITHDRAW) {
        gTroopGone[s][i] = 1;
        gTroopHp[s][i] = 0;
        gTroopDeathTimer[s][i] = 1000;
    } else if (std::llabs((long long)gTroopKnockback[s][i]) > 1000) {
        gTroopHp[s][i] -= 10;
        gTempA = gTroopX[s][i] / 1000 - 10;
        gTempB = gTroopY[s][i] / 1000;
        gValue = s == SIDE_PLAYER ? 1010 : 10;
        AddDamagePopup();
    }
    gTroopKnockback[s][i] = 0;
    gTroopX[s][i] = edge;
}

// Every fire entry drifts, burning or not, and an out entry keeps its last speed from battle
// to battle. Its x is held inside a band far beyond the field so that the drift cannot overflow;
// a burning fire never comes near the band, so its path is exact.
const int kFireDriftLimit = 1000000000;

int DriftFire(int x, int velocity) {
    long long moved = static_cast<long long>(x) + velocity;
    if (moved > kFireDriftLimit) return kFireDriftLimit;
    if (moved < -kFireDriftLimit) return -kFireDriftLimit;
    return static_cast<int>(moved);
}

void CheckEdgesAndFires() {
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (gTroopX[0][i] < FAR_EDGE_PLAYER && OnField(0, i)) BreakThrough(0, i);
        if (gTroopX[1][i] > FAR_EDGE_ENEMY && OnField(1, i)) BreakThrough(1, i);
        if (gTroopX[0][i] > FAR_EDGE_ENEMY && OnField(0, i)) HoldAtOwnEdge(0, i, FAR_EDGE_ENEMY);
        if (gTroopX[1][i] < FAR_EDGE_PLAYER && OnField(1, i)) HoldAtOwnEdge(1, i, FAR_EDGE_PLAYER);
        gFireLife[i]--;
        gFireX[i] = DriftFire(gFireX[i], gFireVelX[i]);
    }
}

void ApplyWeather() {
    gWeatherTimer--;
    if (gWeatherTimer <= 0) gWeather = WEATHER_NONE;
    if (gWeather != WEATHER_RAIN && gWeather != WEATHER_SNOW) return;
    bool rain = gWeather == WEATHER_RAIN;
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gFireLife[i] = 0;
            int kind = gTroopType[s][i];
            int& morale = gTroopMorale[s][i];
            morale -= 15 - 5 * gWeather;
            if (rain && gSideFormation[s] == FORMATION_FISH_SCALE) morale += 5;
            if (!rain && OnField(s, i) && gBattleStep % 2 == 0) gTroopExhaustion[s][i]++;
            if (rain && (kind == UNIT_HEAVY_KNIGHT || kind == UNIT_SEA_GUARD)) morale += 5;
            if (kind == UNIT_AXEMAN || kind == UNIT_ICE_GIANT) morale -= 5;
        }
    }
}

// Every full hundred of exhaustion costs one hit point, shown as one popup of the hundreds.
void ExhaustionDamage() {
    // Entries are only taken in here, so each search for a free one starts where the last ended
    // and a full pool is found full once.
    int k = 0;
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (gTroopExhaustion[s][i] <= 99 || !OnField(s, i)) continue;
            k = FirstFreePopup(k);
            if (k == POPUP_COUNT) continue;
            gTempA = gTroopX[s][i] / 1000 + (s == SIDE_PLAYER ? 10 : -10);
            gTempB = gTroopY[s][i] / 1000;
            // The shown number stays below 1000 so that it cannot pass for the other side's.
            int hundreds = gTroopExhaustion[s][i] / 100;
            gValue = (hundreds > 999 ? 999 : hundreds) + (s == SIDE_PLAYER ? 1000 : 0);
            // Every entry before k is in use: k is the one AddDamagePopup would take.
            PlaceDamagePopup(k);
            gTroopExhaustion[s][i] %= 100;
            gTroopHp[s][i]--;
        }
    }
}

void CountArmy(int s) {
    long long morale = 0, fatigue = 0, rowX[2] = {0, 0};
    int standing = 0, rowCount[2] = {0, 0};
    gAliveCount[s] = gUpperWingCount[s] = gLowerWingCount[s] = 0;
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (OnField(s, i)) gAliveCount[s]++;
        if (!TroopStanding(s, i)) continue;
        standing++;
        morale += gTroopMorale[s][i];
        fatigue += gTroopFatigue[s][i];
        int row = gTroopRow[s][i];
        if (row == 0 || row == 1) {
            rowX[row] += gTroopX[s][i];
            rowCount[row]++;
        }
        if (gTroopY[s][i] < WING_SPLIT_Y) gUpperWingCount[s]++;
        else gLowerWingCount[s]++;
    }
    gArmyMorale[s] = standing > 0 ? int(morale / standing) : 0;
    gArmyFatigue[s] = standing > 0 ? ClampToInt(fatigue / standing) : 0;
    if (gArmyFatigue[s] > EXHAUSTION_THRESHOLD) gArmyFatigue[s] = EXHAUSTION_THRESHOLD;
    gFrontLineX[s] = rowCount[0] > 0 ? int(rowX[0] / rowCount[0]) : 0;
    gBackLineX[s] = rowCount[1] > 0 ? int(rowX[1] / rowCount[1]) : 0;

    // A side left with one row fights as one row until a tactic restores them.
    long long sum = (long long)gFrontLineX[s] + gBackLineX[s];
    if ((gFrontLineX[s] == 0 || gBackLineX[s] == 0) && sum > 0) {
        gRowMode[s] = 1;
        for (int i = 0; i < MAX_TROOPS; i++) gTroopRow[s][i] = 0;
        if (gFrontLineX[s] == 0) gFrontLineX[s] = gBackLineX[s];
        else gBackLineX[s] = gFrontLineX[s];
    } else {
        gRowMode[s] = 2;
    }
}

}  // namespace

void UpdateArmies() {
    int actingSide = gSide;
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < MAX_TROOPS; i++) MoveTroop(s, i);
    RunDueReforms();
    BlowUpExplosives();
    CheckEdgesAndFires();
    ApplyWeather();
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (gTroopMorale[s][i] < 0) gTroopMorale[s][i] = 0;
            if (gTroopMorale[s][i] > 10000) gTroopMorale[s][i] = 10000;
            if (gTroopFatigue[s][i] < 0) gTroopFatigue[s][i] = 0;
        }
    }
    ExhaustionDamage();
    CountArmy(0);
    CountArmy(1);
    gSide = actingSide;
}
