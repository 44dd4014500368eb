// What the battle calls in the tactics: the player's menu and the enemy's turn, once a step, and
// the follow-up steps of the timed tactics, which the battle's timers and lines bring due. Each
// acts on gSide; the battle includes this and nothing else of the tactics.
#pragma once

/// The player's tactic menu over the battlefield (gSide 0). Returns after one tactic has run or
/// on a second right press; it never presents the frame it leaves in.
void RunTacticMenu();
/// The enemy commander's turn: assessment, then its behaviour pattern (gSide := 1).
void RunEnemyAi();
/// What the frame would have the commander of side (0 or 1) shout for tactic id, or nullptr for a
/// silent tactic, one that shouts its own texts, or an id or side out of range.
const char* TacticShoutName(int side, int id);

// ---- Follow-up steps ------------------------------------------------------------------------
void TacticRowSwapStep1();          // 22: the lines have met
void TacticRowSwapStep2();          // 23: the old front is back
void TacticRallyStep();             // 26: the rally timer ran out
void TacticReformStep();            // 28: the reform timer came due
void TacticPlayDeadStep();          // 33: the dead rise
void TacticStoneThrowStep();        // 38: the stones fall
