// Tactics: the player's tactic menu, the enemy's AI and the follow-up steps of timed tactics
// that the battle runs when they come due.
#pragma once

void RunTacticMenu();
void RunEnemyAi();

void TacticRowSwapStep1();
void TacticRowSwapStep2();
void TacticRallyStep();
void TacticPlayDeadStep();
void TacticStoneThrowStep();
void TacticReformStep();
