// Tactics: the player's tactic menu, the enemy's AI, and the 67 tactic routines with their
// dispatcher. Every routine takes nothing, acts on the side in gSide and leaves gSide as it
// found it; each animates inside the battle step that called it (DrawBattleScene, then
// FlipScreen, per frame), so the step resumes only when it returns.
#pragma once

// The menu, the enemy's turn and the follow-up steps 22, 23, 26, 28, 33 and 38.
#include "tactics/battle_calls.h"

/// Runs the routine of TacticId gValue for gSide and appends the id to gTacticTrace. An id
/// outside 1..67 runs nothing. gSide is kept; gValue is not.
void RunTactic();

// ---- Orders and charges ----------------------------------------------------------------------
void TacticAllAdvance();            // 1
void TacticAllFallBack();           // 2
void TacticAllDefend();             // 3
void TacticAllCharge();             // 4
void TacticAllWithdraw();           // 5
void TacticFrontRowAdvance();       // 6
void TacticBackRowAdvance();        // 7
void TacticRapidAdvance();          // 8
void TacticStrongStrikeAdvance();   // 9
void TacticFallBackAttack();        // 10
void TacticUpperWingAttack();       // 11
void TacticLowerWingAttack();       // 12
void TacticFrontRowCharge();        // 13
void TacticBackRowCharge();         // 14
void TacticUpperWingCharge();       // 15
void TacticLowerWingCharge();       // 16
void TacticFrontRowDefend();        // 17
void TacticAllDefendStrong();       // 18
void TacticFallBackDefend();        // 19
void TacticRapidFallBack();         // 20
void TacticFrontRowLastStand();     // 29
void TacticRapidWithdraw();         // 55
void TacticAllAdvanceStrong();      // 56
void TacticAllRest();               // 57

// ---- Timed procedures (their follow-up steps are in battle_calls.h) ---------------------------
void TacticFrontRowSwap();          // 21
void TacticRapidRowSwap();          // 24
void TacticRallyWeak();             // 25
void TacticReform();                // 27
void TacticRallyStrong();           // 30
void TacticReformFast();            // 31
void TacticPlayDead();              // 32

// ---- Weather and field objects ---------------------------------------------------------------
void TacticRainDance();             // 34
void TacticGeneralWinter();         // 35
void TacticStoneThrowCentre();      // 37
void TacticFireAttack();            // 41
void TacticDigPits();               // 49
void TacticFrontFences();           // 50
void TacticEdgeFences();            // 51
void TacticFireBehind();            // 52
void TacticStoneThrowWest();        // 53
void TacticStoneThrowEast();        // 54
void TacticBattlefieldWind();       // 58
void TacticEarthSplit();            // 59

// ---- Stratagems ------------------------------------------------------------------------------
void TacticDivide();                // 36
void TacticCommanderCharge();       // 39
void TacticExplosiveSquad();        // 40
void TacticDecoy();                 // 42
void TacticFeignedRetreat();        // 43
void TacticInfoOpsL1();             // 44
void TacticInfoOpsL2();             // 45
void TacticInfoOpsL3();             // 46
void TacticInfoOpsL4();             // 47
void TacticInfoOpsL5();             // 48

// ---- Boss spells -----------------------------------------------------------------------------
void TacticSlimeFever();            // 60
void TacticBelievers();             // 61
void TacticLifeRecovery();          // 62
void TacticAbyssWind();             // 63
void TacticGreatHeatWave();         // 64
void TacticGreatRainDance();        // 65
void TacticHyperDelta();            // 66
void TacticGreatEarthquake();       // 67
