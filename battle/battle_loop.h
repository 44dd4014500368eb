// The parts of one battle step, each acting on the global battle state.
#pragma once

/// The player's commander takes the kingdom's arms and the treasures found on the way.
void ApplyCommanderBonuses();
/// Both halves of a pending row swap, side 0 then side 1, when their lines have come due.
void AdvanceRowSwaps();
/// Rally, stones, blocked orders and playing dead count down; due follow-up steps run.
void CountDownBattleTimers();
/// gValue := 1 when the enemy's AI may act in this step, else 0.
void TestEnemyAiGate();
/// Left click and wheel set the fast mode; right click opens the player's tactic menu.
void ReadBattleInput();
/// A commander who fell this step costs its side its tactics, once per battle.
void CheckFallenCommanders();
