// Behaviour patterns 1 to 12: the commanders of the first campaign years. Each is its list of
// shared blocks and own rules in the order they are tried; a rule that acts ends the turn unless
// its comment says the turn goes on.
#include "data/battle_state.h"
#include "tactics/ai_blocks.h"
#include "tactics/enemy_ai.h"

void RunAiPattern01() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiStrongRally(60)) return;
    if (AiChargeWait(2000)) return;
    if (AiStrikeInReach()) return;
    AiClose(AiCell(9) > 0 && AiInReach() ? 9 : 1,
            AiCell(57) > 0 && gFrontLineX[SIDE_ENEMY] < 320000 ? 57 : AiCell(19) > 0 ? 19 : 2);
}

void RunAiPattern02() {
    if (AiCommanderLost() || AiFireRule() || AiRowSwapWait() || AiChargeRule()) return;
    if (AiPartCharge(13, AiTwoRows())) return;
    if (AiBrokeIn()) return AiSwapRowsAndEnd();
    if (AiChargeWait(4000)) return;
    if (gBattleStep == 60 && AiTwoRows()) AiRun(6);   // the turn goes on
    if (AiRowsStretched() && AiFrontTiredBy(2000)) return AiSwapRowsAndEnd();
    AiClose(AiRowsStretched() && AiTwoRows() ? 6 : 1,
            !(AiRowsStretched() && AiFrontTiredBy(1000)) ? 2 : AiCell(24) > 0 ? 24 : 21);
}

void RunAiPattern03() {
    if (AiCommanderLost() || AiFireRule() || AiRowSwapWait() || AiChargeRule()) return;
    if (AiPartCharge(14, AiTwoRows())) return;
    // The row-swap wait above has already ended every turn with order 21, so this divide never
    // comes; it stays as the commander was written.
    if (AiOrder() == 21 && AiTwoRows() && AiCell(36) > 0 && AiAge() == 120) return AiRunAndEnd(36, 36);
    if (AiBrokeIn()) return AiRunAndEnd(21, AI_NO_CELL);
    if (AiChargeWait(4000)) return;
    if (gBattleStep == 60) {   // the turn goes on
        if (AiCell(9) > 0) {
            AiRun(9);
            AiSpend(9);
        } else {
            AiRun(1);
        }
    }
    if (AiRowsStretched() && AiFrontTiredBy(2000)) return AiRunAndEnd(21, AI_NO_CELL);
    AiClose(AiRowsStretched() && AiCell(9) > 0 ? 9 : 1,
            !(AiRowsStretched() && AiFrontTiredBy(1000)) ? 2 : AiCell(24) > 0 ? 24 : 21);
}

// Patterns 4 and 5 hit with one wing and withdraw fast from a break-in while four uses last.
namespace {

bool WithdrawFromBreakIn() {
    if (AiBrokeIn() && gBackLineX[SIDE_ENEMY] > 60000 && AiCell(55) > 3) {
        AiRunAndEnd(55, 55);
        return true;
    }
    if (AiOrder() == 55 && gBackLineX[SIDE_ENEMY] > 60000 && AiBrokeIn()) return AiEndTurn();
    return false;
}

}  // namespace

void RunAiPattern04() {
    int upper = gUpperWingCount[SIDE_ENEMY];
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiPartCharge(15, upper > 0)) return;
    if (WithdrawFromBreakIn()) return;
    if ((AiOrder() == 4 || AiOrder() == 15) && AiM() > 4000) return AiWait();
    if (AiAge() == 60 && AiCell(25) > AiCell(4) + AiCell(15)) {   // the turn goes on
        AiRun(25);
        AiSpend(25);
    }
    if (AiOrder() == 1 && AiInReach() && AiCell(11) > 0 && upper > 0 && AiAge() > 10) {
        AiRun(11);   // the turn goes on
        AiSpend(11);
    }
    AiClose(AiInReach() && AiCell(11) > 0 && upper > 0 ? 11 : 1, AiCell(20) > 0 ? 20 : 2);
}

void RunAiPattern05() {
    int upper = gUpperWingCount[SIDE_ENEMY];
    int lower = gLowerWingCount[SIDE_ENEMY];
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiPartCharge(16, lower > 0)) return;
    if (WithdrawFromBreakIn()) return;
    if ((AiOrder() == 4 || AiOrder() == 16) && AiM() > 4000) return AiWait();
    // The turn goes on after each of the next four rules.
    if (AiCell(50) > 0 && gLeadLineX[SIDE_ENEMY] > AiCommanderX() + 100000) {
        AiRun(50);
        AiSpend(50);
    }
    if (AiOrder() == 50) AiRun(1);
    if (AiOrder() == 1 && AiInReach() && AiCell(12) > 0 && lower > upper && AiAge() > 10) {
        AiRun(12);
        AiSpend(12);
    }
    if ((AiOrder() == 12 || AiOrder() == 16) && lower < upper && AiAge() > 10) AiRun(1);
    AiClose(AiInReach() && AiCell(12) > 0 && lower > upper ? 12 : 1, AiCell(10) > 0 ? 10 : 2);
}

void RunAiPattern06() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiPartCharge(14, AiTwoRows())) return;
    if (AiCell(36) > 0) {   // divides at its first turn that gets here
        AiSpend(36);
        return AiRunAndEnd(36, AI_NO_CELL);
    }
    if (AiChargeWait(2000)) return;
    AiClose(1, AiCell(31) > 0 ? 31 : AiCell(19) > 0 ? 19 : 2);
}

void RunAiPattern07() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiPartCharge(14, AiTwoRows())) return;
    if (AiChargeWait(2000)) return;
    if (AiAge() >= 91 && AiAge() <= 94 && AiOrder() != 7 && AiTwoRows()) return AiRunAndEnd(7, AI_NO_CELL);
    if (AiOrder() == 28 && AiTwoRows()) return AiRunAndEnd(7, AI_NO_CELL);   // a reform is done
    // The advancing back row has not passed the front row yet.
    if (gFrontLineX[SIDE_ENEMY] > gBackLineX[SIDE_ENEMY] && AiOrder() == 7) return AiWait();
    AiClose(AiTwoRows() ? 7 : 1, AiCell(31) > 0 ? 31 : AiCell(27) > 0 ? 27 : 2);
}

void RunAiPattern08() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (gArmyFatigue[SIDE_ENEMY] > 10000 && AiMall() < 9000 && AiCell(25) > 2 * AiCell(4))
        return AiRunAndEnd(25, 25);
    if (AiChargeWait(2000)) return;
    if (gBattleStep == 2) return AiRunAndEnd(8, 8);   // the first possible turn; spent untested
    if (AiStrikeInReach()) return;
    AiClose(AiCell(9) > 0 && gLeadLineX[SIDE_ENEMY] > gLeadLineX[SIDE_PLAYER] - 120000 ? 9
            : AiCell(8) > 0                                                             ? 8
                                                                                        : 1,
            AiCell(20) > 0 ? 20 : 2);
}

void RunAiPattern09() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiChargeWait(2000)) return;
    if (gFrontLineX[SIDE_ENEMY] > gFrontLineX[SIDE_PLAYER] - 60000 && gFrontLineX[SIDE_ENEMY] < 120000 &&
        AiCell(51) > 0) {   // the turn goes on
        AiRun(51);
        AiSpend(51);
    }
    if (AiOrder() == 51) return AiRunAndEnd(1, AI_NO_CELL);
    AiClose(AiCell(8) > 0 ? 8 : 1, AiCell(19) > 0 ? 19 : AiCell(57) > 0 ? 57 : 2);
}

void RunAiPattern10() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiChargeWait(2000)) return;
    if (AiStrikeInReach()) return;
    if (gBattleStep < 10 && AiCell(8) == 4) return AiRunAndEnd(8, 8);
    AiClose(AiCell(9) > 0 && AiInReach() ? 9 : AiCell(8) > 0 ? 8 : 1,
            AiCell(27) > 0 && gFrontLineX[SIDE_ENEMY] < 120000 ? 27 : AiCell(10) > 0 ? 10 : 2);
}

void RunAiPattern11() {
    if (AiCommanderLost() || AiFireRule() || AiRowSwapWait() || AiChargeRule()) return;
    if (AiBrokeIn()) return AiRunAndEnd(21, AI_NO_CELL);
    if (AiChargeWait(2000)) return;
    // Its commander's charge is still carried by the commander's own morale.
    if (AiOrder() == 39 && AiMall() < AiCommanderMorale()) return AiWait();
    if (AiRowsStretched() && AiFrontTiredBy(2000)) return AiRunAndEnd(21, AI_NO_CELL);
    if (gBattleStep < 10 && AiOrder() == 1)
        return AiCell(8) > 0 ? AiRunAndEnd(8, 8) : AiRunAndEnd(6, AI_NO_CELL);
    AiClose(AiRowsStretched() && AiCell(8) > 0                  ? 8
            : AiRowsStretched() && AiTwoRows()                  ? 6
                                                                : 1,
            AiRowsStretched() && AiFrontTiredBy(2000) ? 21 : AiCell(39) > 0 ? 39 : 2);
}

void RunAiPattern12() {
    if (AiCommanderLost() || AiFireRule()) return;
    // The charge rule, answered with the great earthquake while its uses last.
    if (AiChargeCondition()) return AiCell(59) > 0 ? AiRunAndEnd(67, 59) : AiRunAndEnd(4, 4);
    if (AiCell(59) > AiCell(4) && AiM() >= 8000 && AiInReach()) return AiRunAndEnd(67, 59);
    if (AiChargeWait(4000)) return;
    if (gBattleStep < 10 && AiOrder() == 1 && AiCell(8) > 0) return AiRunAndEnd(8, 8);
    AiClose(AiCell(9) > 0 && AiInReach() ? 9 : AiCell(8) > 0 ? 8 : 1,
            AiCell(31) > 0 && gFrontLineX[SIDE_ENEMY] < 120000 ? 31 : AiCell(19) > 0 ? 19 : 2);
}
