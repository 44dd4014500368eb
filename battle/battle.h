// The battle: one call fights one battle from set-up to the result screen.
#pragma once

void RunBattle();

// One battle frame and the cues that tactics and the battle call while a battle runs.
void DrawBattleScene();
void ShowCommanderShout();
void PlayArmyGlowAnimation();

// Per-step updates of the armies, melee and the field objects.
void UpdateArmies();
void FindMeleeContacts();
void ResolveMeleeExchange();
void UpdateFires();
void UpdateFences();
void UpdatePits();

// The player's tactic slots for one battle, and the battle's end.
void InitPlayerTacticUses();
void DrawTacticMenuRow();
void RunBattleResult();
/// The field left clean for the next battle: every fire, fence and pit freed, no troop's balloon
/// or stun left, no weather. Reads nothing; the result screen calls it, and the tests set up
/// their fields with it.
void ClearFieldEffects();
void ShowLearnedPopup();
void ForfeitUsedTactics();

// Battle set-up and the player's choice of organisation before the battle.
void SetUpBattle();
void RunFormationMenu();
void AnimateFormationChange();
void DrawFormationMenuRow();
