// The AI's turn and its reading of the battlefield.
#include "tactics/enemy_ai.h"

#include <cstdlib>

#include "data/ai_state.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "tactics/ai_blocks.h"
#include "tactics/tactics.h"

namespace {

// Two row lines this close count as one row: the whole army leads.
const int ONE_ROW_SPREAD = 16000;

// Active means no death timer is running and the troop has not broken through. Hit points are not
// checked here, so callers that need them also test gTroopHp.
bool IsActive(int side, int slot) {
    return gTroopDeathTimer[side][slot] == 0 && gTroopBrokeThrough[side][slot] == 0;
}

int UnitAttackOf(int kind) { return kind >= 0 && kind < UNIT_KIND_COUNT ? gUnitAttack[kind] : 0; }
int UnitDefenceOf(int kind) { return kind >= 0 && kind < UNIT_KIND_COUNT ? gUnitDefence[kind] : 0; }

// Every troop still fighting is in disorder (and there is one): the army's blows lose weight.
bool WhollyDisordered(int side) {
    // Returns false at the first fighting troop with no disorder. A side with no fighting troop at
    // all also returns false.
    int fighting = 0;
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (gTroopHp[side][i] <= 0 || !IsActive(side, i)) continue;
        if (gTroopDisorder[side][i] <= 0) return false;
        fighting++;
    }
    return fighting > 0;
}

// Attack bonuses apply only to an army that already has an attack level, so no formation turns a
// defender into an attacker. Formation 7 adds to attack when it is nonzero, else to defence.
void AddFormationTerm(int side, int& attack, int& defence) {
    switch (gSideFormation[side]) {
    case 2: case 12: case 19: case 20:
        defence += 1;
        break;
    case 3: case 10: case 21:
        if (attack > 0) attack += 1;
        break;
    case 7:
        if (attack != 0) attack += 1; else defence += 1;
        break;
    case 9:
        if (attack > 0) attack += 2;
        break;
    default:
        break;
    }
}

}  // namespace

void RunEnemyAi() {
    gSide = SIDE_ENEMY;
    AssessBattleSituation();
    RunAiPattern();
}

void RunAiPattern() {
    gSide = SIDE_ENEMY;
    gAiTurnEnded = 0;
    switch (gEnemyAiPattern) {
    case 1: RunAiPattern01(); break;
    case 2: RunAiPattern02(); break;
    case 3: RunAiPattern03(); break;
    case 4: RunAiPattern04(); break;
    case 5: RunAiPattern05(); break;
    case 6: RunAiPattern06(); break;
    case 7: RunAiPattern07(); break;
    case 8: RunAiPattern08(); break;
    case 9: RunAiPattern09(); break;
    case 10: RunAiPattern10(); break;
    case 11: RunAiPattern11(); break;
    case 12: RunAiPattern12(); break;
    case 13: RunAiPattern13(); break;
    case 14: RunAiPattern14(); break;
    case 15: RunAiPattern15(); break;
    case 16: RunAiPattern16(); break;
    case 17: RunAiPattern17(); break;
    case 18: RunAiPattern18(); break;
    case 19: RunAiPattern19(); break;
    case 20: RunAiPattern20(); break;
    case 21: RunAiPattern21(); break;
    case 22: RunAiPattern22(); break;
    case 23: RunAiPattern23(); break;
    default: break;   // no pattern: the enemy gives no order
    }
    gSide = SIDE_ENEMY;
}

void AssessBattleSituation() {
    // Side 0 advances toward smaller x, side 1 toward larger x: the row further ahead leads.
    int leadRow[2];
    leadRow[0] = gFrontLineX[0] > gBackLineX[0] ? 1 : 0;
    leadRow[1] = gFrontLineX[1] < gBackLineX[1] ? 1 : 0;
    for (int s = 0; s < 2; s++) gLeadLineX[s] = leadRow[s] == 1 ? gBackLineX[s] : gFrontLineX[s];

    // Set only while the player's front lies between the enemy's back and front lines and the
    // player's current order is the divide.
    gPlayerBrokeIn = gBackLineX[1] < gFrontLineX[0] && gFrontLineX[0] < gFrontLineX[1] &&
                     gCurrentOrder[0] == TACTIC_DIVIDE ? 1 : 0;

    // Stays at the field width when no active enemy front-row troop stands below it; otherwise it
    // becomes the smallest such x.
    gFrontTipX[1] = MILLI_FIELD_WIDTH;
    for (int i = 0; i < MAX_TROOPS; i++)
        if (IsActive(SIDE_ENEMY, i) && gTroopRow[SIDE_ENEMY][i] == 0 && gTroopX[SIDE_ENEMY][i] < gFrontTipX[1])
            gFrontTipX[1] = gTroopX[SIDE_ENEMY][i];

    for (int s = 0; s < 2; s++) {
        long long spread = static_cast<long long>(gFrontLineX[s]) - gBackLineX[s];
        // Example: lines at 400000 and 390000 differ by 10000, within 16000, so every active troop
        // counts. At 420000, only the lead row would count.
        bool oneRow = std::llabs(spread) <= ONE_ROW_SPREAD;
        // The enemy's sum starts at 1, so its average can read one point high.
        long long sum = s;
        int count = 0;
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (!IsActive(s, i) || (!oneRow && gTroopRow[s][i] != leadRow[s])) continue;
            sum += gTroopMorale[s][i];
            count++;
        }
        gLeadMorale[s] = count > 0 ? static_cast<int>(sum / count) : s;
    }

    EstimateCombatLevels();
    gSide = SIDE_ENEMY;
}

void EstimateCombatLevels() {
    int attack[2], defence[2];
    for (int s = 0; s < 2; s++) {
        int a = 0, d = 0;
        // The last troop in slot order with an order decides each level.
        for (int i = 0; i < MAX_TROOPS; i++) {
            // States 1 to 9 give an attack level, and 10 to 99 give a defence level by their tens
            // (35 gives 3). States of 0 and of 100 up are skipped.
            int state = gTroopOrderState[s][i];
            if (state == 0 || !IsActive(s, i)) continue;
            if (state < 10) a = state;
            else if (state < 100) d = state / 10;
        }
        if (a > 0) d = 0;
        gPosture[s] = a == 0 && d == 0 ? POSTURE_NONE : d == 0 ? POSTURE_ATTACKING : POSTURE_DEFENDING;

        if (a > 0 && WhollyDisordered(s)) a--;
        AddFormationTerm(s, a, d);
        // Unit attack joins only a nonzero attack level, while unit defence always joins. Each
        // averages the front and back rows' kinds with integer halving.
        if (a != 0) a += (UnitAttackOf(gUnitTypeFront[s]) + UnitAttackOf(gUnitTypeBack[s])) / 2;
        d += (UnitDefenceOf(gUnitTypeFront[s]) + UnitDefenceOf(gUnitTypeBack[s])) / 2;
        attack[s] = a;
        defence[s] = d;
    }

    // Bounds of a's blows on d, kept under the defender's index.
    int low[2], high[2];
    for (int a = 0; a < 2; a++) {
        int d = 1 - a;
        // A charge order raises the low bound by (morale + 3000) / 4000; a lead morale of 9000
        // gives 3.
        int bonus = IsChargeOrder(gCurrentOrder[a]) ? (gLeadMorale[a] + 3000) / 4000 : 0;
        // Example: attack 5 on defence 3, defender morale 4000, attacker morale 5000, no charge.
        // Then low = 5 - 3 - 3 = -1, clamped to 0, and high = 2 + 3 + 1 = 6, so the estimate is 5
        // * (0 + 6) = 30.
        low[d] = attack[a] - defence[d] - (gLeadMorale[d] / 2000 + 1) + bonus;
        high[d] = attack[a] - defence[d] + (gLeadMorale[a] + 1000) / 2000 + 1;
        if (low[d] < 0) low[d] = 0;
        if (high[d] < 0) high[d] = 0;
    }
    // gDamageEstimate[d] holds the blows landing on side d. It is 0 whenever the other side has no
    // attack level.
    gDamageEstimate[0] = attack[1] > 0 ? 5 * (low[0] + high[0]) : 0;
    gDamageEstimate[1] = attack[0] > 0 ? 5 * (low[1] + high[1]) : 0;
}
