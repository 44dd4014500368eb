// From a TacticId to its routine. A switch, not a table of functions, so the routines stay
// plain and a reader can follow an id to its code.
#include "data/tactic_state.h"
#include "data/work.h"
#include "tactics/tactics.h"

// Takes the tactic id from gValue rather than from an argument, so the caller must set gValue
// first. Ids outside 1 to TACTIC_COUNT are neither traced nor run.
void RunTactic() {
    int id = gValue;
    if (id < 1 || id > TACTIC_COUNT) return;
    // An id is recorded only while the count lies between 0 and TACTIC_TRACE_SIZE - 1. Once the
    // trace is full, or if the count is negative, later ids go unrecorded but still run.
    if (gTacticTraceCount >= 0 && gTacticTraceCount < TACTIC_TRACE_SIZE)
        gTacticTrace[gTacticTraceCount++] = id;
    // Saved so that whatever a routine leaves in gSide, the caller gets back the side it set.
    int side = gSide;
    // An id in range with no case below is traced but runs nothing. The follow-up steps 22, 23,
    // 26, 28, 33 and 38 come through this same switch, traced like any tactic.
    switch (id) {
    case 1: TacticAllAdvance(); break;
    case 2: TacticAllFallBack(); break;
    case 3: TacticAllDefend(); break;
    case 4: TacticAllCharge(); break;
    case 5: TacticAllWithdraw(); break;
    case 6: TacticFrontRowAdvance(); break;
    case 7: TacticBackRowAdvance(); break;
    case 8: TacticRapidAdvance(); break;
    case 9: TacticStrongStrikeAdvance(); break;
    case 10: TacticFallBackAttack(); break;
    case 11: TacticUpperWingAttack(); break;
    case 12: TacticLowerWingAttack(); break;
    case 13: TacticFrontRowCharge(); break;
    case 14: TacticBackRowCharge(); break;
    case 15: TacticUpperWingCharge(); break;
    case 16: TacticLowerWingCharge(); break;
    case 17: TacticFrontRowDefend(); break;
    case 18: TacticAllDefendStrong(); break;
    case 19: TacticFallBackDefend(); break;
    case 20: TacticRapidFallBack(); break;
    case 21: TacticFrontRowSwap(); break;
    case 22: TacticRowSwapStep1(); break;
    case 23: TacticRowSwapStep2(); break;
    case 24: TacticRapidRowSwap(); break;
    case 25: TacticRallyWeak(); break;
    case 26: TacticRallyStep(); break;
    case 27: TacticReform(); break;
    case 28: TacticReformStep(); break;
    case 29: TacticFrontRowLastStand(); break;
    case 30: TacticRallyStrong(); break;
    case 31: TacticReformFast(); break;
    case 32: TacticPlayDead(); break;
    case 33: TacticPlayDeadStep(); break;
    case 34: TacticRainDance(); break;
    case 35: TacticGeneralWinter(); break;
    case 36: TacticDivide(); break;
    case 37: TacticStoneThrowCentre(); break;
    case 38: TacticStoneThrowStep(); break;
    case 39: TacticCommanderCharge(); break;
    case 40: TacticExplosiveSquad(); break;
    case 41: TacticFireAttack(); break;
    case 42: TacticDecoy(); break;
    case 43: TacticFeignedRetreat(); break;
    case 44: TacticInfoOpsL1(); break;
    case 45: TacticInfoOpsL2(); break;
    case 46: TacticInfoOpsL3(); break;
    case 47: TacticInfoOpsL4(); break;
    case 48: TacticInfoOpsL5(); break;
    case 49: TacticDigPits(); break;
    case 50: TacticFrontFences(); break;
    case 51: TacticEdgeFences(); break;
    case 52: TacticFireBehind(); break;
    case 53: TacticStoneThrowWest(); break;
    case 54: TacticStoneThrowEast(); break;
    case 55: TacticRapidWithdraw(); break;
    case 56: TacticAllAdvanceStrong(); break;
    case 57: TacticAllRest(); break;
    case 58: TacticBattlefieldWind(); break;
    case 59: TacticEarthSplit(); break;
    case 60: TacticSlimeFever(); break;
    case 61: TacticBelievers(); break;
    case 62: TacticLifeRecovery(); break;
    case 63: TacticAbyssWind(); break;
    case 64: TacticGreatHeatWave(); break;
    case 65: TacticGreatRainDance(); break;
    case 66: TacticHyperDelta(); break;
    case 67: TacticGreatEarthquake(); break;
    }
    // Restored even when the id had no case, so gSide leaves as it came.
    gSide = side;
}
