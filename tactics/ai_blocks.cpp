// The blocks the behaviour patterns share, and how the AI runs and pays for a tactic.
#include "tactics/ai_blocks.h"

#include "data/battle_link.h"
#include "data/field_state.h"
#include "data/work.h"
#include "tactics/enemy_ai.h"
#include "tactics/tactics.h"

namespace {

int CommanderSlot() {
    int n = gCommanderIndex[SIDE_ENEMY];
    return n >= 0 && n < MAX_TROOPS ? n : -1;
}

int CommanderField(const int (&field)[2][MAX_TROOPS]) {
    int n = CommanderSlot();
    return n < 0 ? 0 : field[SIDE_ENEMY][n];
}

}  // namespace

int AiCell(int k) { return k >= 0 && k < AI_BUDGET_CELLS ? gAiTacticUses[k] : 0; }
int AiCommanderMorale() { return CommanderField(gTroopMorale); }
int AiCommanderHp() { return CommanderField(gTroopHp); }
int AiCommanderType() { return CommanderField(gTroopType); }
int AiCommanderX() { return CommanderField(gTroopX); }

void AiRun(int id) {
    gSide = SIDE_ENEMY;
    gValue = id;
    RunTactic();
    gSide = SIDE_ENEMY;
}

void AiSpend(int cell) {
    if (cell >= 0 && cell < AI_BUDGET_CELLS) gAiTacticUses[cell]--;
}

bool AiEndTurn() {
    gAiTurnEnded = 1;
    return true;
}

void AiRunAndEnd(int id, int cell) {
    AiRun(id);
    AiSpend(cell);
    AiEndTurn();
}

void AiWait() { AiEndTurn(); }

void AiFallBackUnlessFalling() {
    int order = AiOrder();
    if (order != 2 && order != 10 && order != 19 && order != 20) AiRun(2);
}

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

bool AiCommanderLost() {
    if (gCommanderLost[SIDE_ENEMY] != 1) return false;
    int order = AiOrder();
    // A spent cell counts as 0 whatever its value: the last charge is under way.
    if ((order == 4 && AiCell(4) <= 0) || order == 5) return AiEndTurn();
    if (gArmyFatigue[SIDE_ENEMY] < gAiThresholds[9] && gAliveCount[SIDE_ENEMY] > gAiThresholds[10] &&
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
    int order = AiOrder();
    if (order == 21 || order == 22 || order == 24) return AiEndTurn();
    return false;
}

bool AiChargeCondition() {
    return AiCell(4) > 0 && (AiMp() - AiM() > gAiThresholds[11] || AiMall() <= gBattleStep ||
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

bool AiClose(int attack, int defence) {
    gAiAttackChoice = attack;
    gAiDefenceChoice = defence;
    ChooseAiPosture();
    return AiEndTurn();
}
