// The battle: one call fights one battle from set-up to the result screen. Every routine here
// says which work cells (data/work.h) it reads and which it leaves changed; a cell not named is
// left as it was.
#pragma once

/// Fights the battle against gEnemyCommanderId on gBattlefield with the player's organisations,
/// and ends after the result screen with gBattleResult, the statistics and the lessons written.
/// Uses gSide, gValue, gFrame, gI, gJ, gK, gCounter, gTempA, gTempB and gMessage freely.
void RunBattle();

// ---- The cues tactics and the battle play while a battle runs -----------------------------------
// They nest: a tactic's frames draw the battle, whose drawing can make a fallen commander speak.
// Each counts its frames with locals and leaves gSide, gMessage, gFrame, gI, gJ and gK as it
// found them.

/// One battle frame into the back buffer, not presented: backdrop, weather, bars, troops,
/// balloons, popups, fires and fences, then the quit check. Drawing also moves what animates
/// per drawn frame (walk cycles, dying and breaking-through troops, popups, weather drift), and a
/// commander who has just fallen speaks his last words here (two shouts, each 50 presented
/// frames). Reads gBattlefield and gWeather; ends with the draw brightness at full.
void DrawBattleScene();
/// One piece, chosen by gFrame (0 to 119), of what the battle draws made ready before it is
/// first drawn: the dimmed and tinted copies of the pictures of the battlefield and the armies
/// on it, the enemy's shout and the tactic menu's texts. The march-in calls it once a frame, so
/// no frame pays for more than a piece. Draws nothing; changes no work cell.
void PrepareBattleDrawing();
/// One piece, chosen by gFrame (1 to 119), of the shouts the battle may show, written once before
/// they are first shown: the tactics of both organisations, the plain orders of both sides and
/// the commanders' last words. The intro banner calls it once a frame. Draws nothing; changes no
/// work cell.
void PrepareBattleShouts();
/// The commander of side gSide (0 or 1) says gMessage in a balloon for 50 presented frames. Says
/// nothing for another side, a commander slot out of range, a commander dead for more than 100
/// frames or one who broke through. Reads gSide and gMessage; changes no work cell.
void ShowCommanderShout();
/// The army of side gSide (0 or 1) glows up and down over 50 presented frames; every balloon of
/// both armies is cleared first and the side's troops stop jumping. Reads gSide; changes no work
/// cell.
void PlayArmyGlowAnimation();

// ---- Per-step updates of the armies, melee and the field objects ------------------------------

/// Every troop of both sides moves; then due reforms, explosives, edges and fires, weather, the
/// bounds of morale and fatigue, exhaustion and the count of both armies. gSide is kept.
void UpdateArmies();
/// Pairs touching troops of the two sides and resolves one exchange per pair. Uses gI and gJ.
void FindMeleeContacts();
/// The exchange of player troop gI with enemy troop gJ: damage, popups and knockback.
void ResolveMeleeExchange();
/// Fires move, burn and age. Uses gI, gJ, gK, gCounter, gValue, gTempA and gTempB.
void UpdateFires();
/// Fences stop and are battered. Uses gI, gJ, gK and gCounter.
void UpdateFences();
/// Pits catch the troops of the digger's opponent. Uses gI, gJ and gK.
void UpdatePits();

// ---- The player's tactic slots for one battle, and the battle's end -----------------------------

/// The uses per battle of the player's nine tactic slots, from the catalogue (10: no limit), and
/// of the plain orders the tactic menu holds in reserve. Changes no work cell.
void InitPlayerTacticUses();
/// 1 in gValue when some slot of side gSide (0 or 1) can be chosen now or once its orders are
/// free again; 0 when each is empty, spent, a row tactic while the army stands in one row, or
/// more than a plain order while the commander is down. Reads gSide.
void TestSlotsCanRun();
/// Row gI (0..8) of the tactic menu of side gSide (0 or 1): the tactic's name and its uses, grey
/// when the slot is locked, which it also records in gSideTacticLocked. Reads gSide, gI and
/// gTextColor; leaves the row's name in gMessage (an unknown tactic leaves gMessage as it was).
/// Nothing for another side or row.
void DrawTacticMenuRow();
/// The closing picture, the verdict in gBattleResult, the statistics and every lesson. Uses
/// gFrame, gMessage and the mouse latch.
void RunBattleResult();
/// The field left clean for the next battle: every fire, fence and pit freed (FreeFieldObjects),
/// no troop's balloon or stun left, no weather. Reads nothing; the result screen calls it, and
/// the tests set up their fields with it.
void ClearFieldEffects();
/// A lesson's announcement over the result screen from gFrame on: "なんと!!", then gMessageTitle
/// over gMessage until frame 240. Leaves gFrame at 240 or beyond.
void ShowLearnedPopup();
/// The Extra mode's price: the tactics of the organisation taken into battle are unlearned and
/// cleared from both organisations (the plain orders are kept), its formation reset to 1.
/// Leaves the organisation used in gValue and the other in gSide.
void ForfeitUsedTactics();

// ---- Battle set-up and the player's choice of organisation before the battle --------------------

/// Both armies deployed, marched in and formed up, the player's choice of organisation, the
/// intro banner and the tactic slots. Uses gSide and gMessage.
void SetUpBattle();
/// The organisation menu for side gSide over the battlefield, until a right press.
void RunFormationMenu();
/// Side gSide walks from gOldTroopX/Y to gNewTroopX/Y, the menu drawn over it while it is open.
void AnimateFormationChange();
/// Row gI (0 or 1) of the organisation menu: the formation's name, which it leaves in gMessage.
void DrawFormationMenuRow();
