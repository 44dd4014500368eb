// The blocks the behaviour patterns share, and how the AI runs and pays for a tactic.
#include "tactics/ai_blocks.h"

#include <cstddef>

#include "data/battle_link.h"
#include "data/field_state.h"
#include "data/work.h"
#include "tactics/enemy_ai.h"
#include "tactics/tactic_kit.h"
#include "tactics/tactics.h"

namespace {

// These id lists back the four Is…Order predicates below, so an id added here changes every
// pattern that tests that predicate.
const int kChargeOrders[] = {4, 13, 14, 15, 16};
const int kFallingBackOrders[] = {2, 10, 19, 20};
const int kOrderlyFallBacks[] = {TACTIC_FALL_BACK_ATTACK, TACTIC_FALL_BACK_DEFEND};
const int kRowSwapOrders[] = {21, 22, 24};

// N is deduced from the array reference, so each list must stay a true array; an id not listed,
// negative ones included, gives false.
template <std::size_t N>
bool OrderIn(int order, const int (&orders)[N]) {
    for (int id : orders)
        if (id == order) return true;
    return false;
}

// Reads the enemy's entry at the commander's slot; NO_COMMANDER gives 0, so a caller cannot tell a
// missing commander from a field that holds 0.
int CommanderField(const int (&field)[2][MAX_TROOPS]) {
    int n = CommanderSlot(SIDE_ENEMY);
    return n == NO_COMMANDER ? 0 : field[SIDE_ENEMY][n];
}

}  // namespace

bool IsChargeOrder(int order) { return OrderIn(order, kChargeOrders); }
bool IsFallingBackOrder(int order) { return OrderIn(order, kFallingBackOrders); }
bool IsOrderlyFallBack(int order) { return OrderIn(order, kOrderlyFallBacks); }
bool IsRowSwapOrder(int order) { return OrderIn(order, kRowSwapOrders); }

// Only the index is checked, not the value: a cell spent below 0 comes back negative, which is why
// the rules test > 0 or <= 0 and not == 0.
int AiCell(int k) { return k >= 0 && k < AI_BUDGET_CELLS ? gAiTacticUses[k] : 0; }
int AiCommanderMorale() { return CommanderField(gTroopMorale); }
int AiCommanderHp() { return CommanderField(gTroopHp); }
int AiCommanderType() { return CommanderField(gTroopType); }
int AiCommanderX() { return CommanderField(gTroopX); }

// gSide and gValue are the dispatcher's inputs; gSide is set again afterwards so later blocks see
// the enemy side whatever RunTactic leaves there.
void AiRun(int id) {
    gSide = SIDE_ENEMY;
    gValue = id;
    RunTactic();
    gSide = SIDE_ENEMY;
}

// There is no floor at 0, so spending an empty cell takes it below 0.
void AiSpend(int cell) {
    if (cell >= 0 && cell < AI_BUDGET_CELLS) gAiTacticUses[cell]--;
}

bool AiEndTurn() {
    gAiTurnEnded = 1;
    return true;
}

// Runs first, then pays, then ends the turn.
void AiRunAndEnd(int id, int cell) {
    AiRun(id);
    AiSpend(cell);
    AiEndTurn();
}

void AiWait() { AiEndTurn(); }

void AiFallBackUnlessFalling() {
    if (!IsFallingBackOrder(AiOrder())) AiRun(2);
}

// Only the fast swap (24) is paid for; the plain swap (21) is free.
void AiSwapRows() {
    if (AiCell(24) > 0) {
        AiRun(24);
        AiSpend(24);
    } else {
        AiRun(21);
    }
}

void AiSwapRowsAndEnd() {
    AiSwapRows();
    AiEndTurn();
}

// Returns true for every commanderless turn. With order 4 and cell 4 at 0 or below, or with order
// 5, it only waits; otherwise it charges if fatigue, troop count and a charge use all allow, else
// it withdraws (5) at no cost.
bool AiCommanderLost() {
    if (gCommanderLost[SIDE_ENEMY] != 1) return false;
    int order = AiOrder();
    // A spent cell counts as 0 whatever its value: the last charge is under way.
    if ((order == 4 && AiCell(4) <= 0) || order == 5) return AiEndTurn();
    if (gArmyFatigue[SIDE_ENEMY] < gAiThresholds[AI_LAST_CHARGE_FATIGUE] &&
        gAliveCount[SIDE_ENEMY] > gAiThresholds[AI_LAST_CHARGE_TROOPS] &&
        AiCell(4) > 0) {
        AiRunAndEnd(4, 4);
    } else {
        AiRunAndEnd(5, AI_NO_CELL);
    }
    return true;
}

bool AiFireRule() {
    if (gFireLife[0] <= 0) return false;
    AiFallBackUnlessFalling();
    return AiEndTurn();
}

bool AiFireRuleEitherFire() {
    if (gFireLife[0] <= 0 && gFireLife[FIELD_OBJECTS_PER_SIDE] <= 0) return false;
    AiFallBackUnlessFalling();
    return AiEndTurn();
}

bool AiRowSwapWait() {
    if (IsRowSwapOrder(AiOrder())) return AiEndTurn();
    return false;
}

// For example, cell 4 at 1, player leaders at 9000, own leaders at 6000 and a threshold of 2000:
// 9000 − 6000 = 3000 > 2000, so the charge is allowed.
bool AiChargeCondition() {
    return AiCell(4) > 0 && (AiMp() - AiM() > gAiThresholds[AI_CHARGE_MORALE_LEAD] || AiMall() <= gBattleStep ||
                             gCurrentOrder[SIDE_PLAYER] == 4);
}

bool AiChargeRule() {
    if (!AiChargeCondition()) return false;
    AiRunAndEnd(4, 4);
    return true;
}

bool AiChargeWait(int k) {
    if (AiOrder() == 4 && AiM() > k) return AiEndTurn();
    return false;
}

bool AiPartCharge(int id, bool partPresent) {
    if (AiCell(id) > 0 && AiCell(4) <= 0 && AiM() < 4000 && partPresent) {
        AiRunAndEnd(id, id);
        return true;
    }
    return false;
}

bool AiStrongRally(int minAge) {
    if (AiCell(4) <= 0 && AiAge() > minAge && AiCell(30) > 0) {
        AiRunAndEnd(30, 30);
        return true;
    }
    return false;
}

bool AiStrikeInReach() {
    if (AiOrder() == 1 && AiInReach() && AiCell(9) > 0 && AiAge() > 10) {
        AiRunAndEnd(9, 9);
        return true;
    }
    return false;
}

// Both choices must be stored before ChooseAiPosture runs.
bool AiClose(int attack, int defence) {
    gAiAttackChoice = attack;
    gAiDefenceChoice = defence;
    ChooseAiPosture();
    return AiEndTurn();
}
