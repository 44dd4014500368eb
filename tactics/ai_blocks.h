// The pieces the enemy's behaviour patterns are made of: the short names of the situation, the
// ways to run and pay for a tactic, and the blocks many patterns share. A block that ends the
// AI's turn sets gAiTurnEnded; every block returns the flag, so a pattern reads as a list of
// blocks, each followed by "return if the turn has ended".
#pragma once

#include "data/ai_state.h"
#include "data/battle_state.h"

const int AI_NO_CELL = -1;

// ---- The situation ---------------------------------------------------------------------------

/// The budget cell k, or 0 for a k outside 0..62.
int AiCell(int k);
inline int AiOrder() { return gCurrentOrder[SIDE_ENEMY]; }
inline int AiAge() { return gOrderAge[SIDE_ENEMY]; }
inline int AiM() { return gLeadMorale[SIDE_ENEMY]; }
inline int AiMp() { return gLeadMorale[SIDE_PLAYER]; }
inline int AiMall() { return gArmyMorale[SIDE_ENEMY]; }
inline bool AiTwoRows() { return gRowMode[SIDE_ENEMY] == 2; }
inline bool AiOneRow() { return gRowMode[SIDE_ENEMY] == 1; }
inline bool AiBrokeIn() { return gPlayerBrokeIn == 1; }
/// The AI's leading line less than 60 px short of the player's, or past it.
inline bool AiInReach() { return gLeadLineX[SIDE_ENEMY] > gLeadLineX[SIDE_PLAYER] - 60000; }
/// The AI's front line more than `gap` ahead of its back line (64 px: the rows are stretched).
inline bool AiFrontAhead(int gap) { return gFrontLineX[SIDE_ENEMY] > gBackLineX[SIDE_ENEMY] + gap; }
inline bool AiRowsStretched() { return AiFrontAhead(64000); }
/// The army's average morale above its leading troops' by more than k.
inline bool AiFrontTiredBy(int k) { return AiMall() - AiM() > k; }
inline bool AiNoWeather() { return gWeatherTimer <= 0; }
/// The general charge or the charge of one row or wing (4, 13 to 16).
bool IsChargeOrder(int order);
/// Falling back in any way (2, 10, 19, 20): a fire does not turn such an army again.
bool IsFallingBackOrder(int order);
/// Falling back in order, still fighting (10, 19): the posture table weighs it as it would no order.
bool IsOrderlyFallBack(int order);
/// A row swap under way (21, 22, 24).
bool IsRowSwapOrder(int order);
/// The AI's commander's fields, 0 when its slot is out of range.
int AiCommanderMorale();
int AiCommanderHp();
int AiCommanderType();
int AiCommanderX();

// ---- Running and paying ----------------------------------------------------------------------

/// Runs TacticId id for the enemy side through the dispatcher (gSide stays 1).
void AiRun(int id);
/// One use of the cell less; AI_NO_CELL and cells outside 0..62 cost nothing.
void AiSpend(int cell);
/// Ends the AI's turn; returns true so a rule can end in one line.
bool AiEndTurn();
/// Runs id, spends cell and ends the turn.
void AiRunAndEnd(int id, int cell);
/// Ends the turn with no order: the army keeps what it is doing.
void AiWait();
/// Fall back (2) unless the army already falls back in some way.
void AiFallBackUnlessFalling();
/// The fast row swap while its uses last, else the plain one (which costs nothing).
void AiSwapRows();
/// AiSwapRows, and the turn ends.
void AiSwapRowsAndEnd();

// ---- Shared blocks (each returns gAiTurnEnded) -----------------------------------------------

/// A commanderless army: nothing while its last charge runs or it withdraws, else one more charge
/// while it is fresh and numerous enough, else withdraw.
bool AiCommanderLost();
/// The player's first fire burns: fall back (unless falling back already); the turn ends.
bool AiFireRule();
/// The same for either side's first fire.
bool AiFireRuleEitherFire();
/// A row swap under way (21, 22, 24): wait for it.
bool AiRowSwapWait();
/// A charge is left and the player is far ahead in spirit, time has run long or the player charges.
bool AiChargeCondition();
/// Charge (4) when the condition holds.
bool AiChargeRule();
/// Keep charging while the leading troops' morale stays above k.
bool AiChargeWait(int k);
/// Without a general charge left and with the leaders low: charge with one part (13 to 16).
bool AiPartCharge(int id, bool partPresent);
/// After the general charge is spent, rally strongly once the last order is older than minAge.
bool AiStrongRally(int minAge);
/// Advancing and in reach: strike hard (9) while its uses last.
bool AiStrikeInReach();
/// Hands the candidates to the posture table; the turn ends.
bool AiClose(int attack, int defence);
