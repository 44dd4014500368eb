// Building the armies: troops from their unit kinds, the 21 formations, the enemy commanders,
// the drawing order and the damage popups. Every routine acts on the side in gSide.
#pragma once

/// Creates troop gI of side gSide as unit kind gK: the kind's values and the fresh battle state.
/// Position, velocity, rows and line offset are left to the caller.
void InitTroopFromUnitType();
/// Sorts the ordinary troops 0..N-1 of side gSide by y (stable), so lower troops draw over higher.
void SortTroopsByY();
/// A damage popup at (gTempA, gTempB) screen pixels with value gValue in the first free entry;
/// nothing when all are taken.
void AddDamagePopup();
/// The first popup entry not in use from entry `from` on; POPUP_COUNT when all are taken.
int FirstFreePopup(int from);
/// Fills popup entry k (one a search found free) from gTempA, gTempB and gValue, as
/// AddDamagePopup does with the first free entry; an entry outside the pool is ignored.
void PlaceDamagePopup(int k);
/// Between these two, AddDamagePopup searches on from the entry it took last instead of from
/// entry 0: for routines that add many popups and free none (no frame is drawn in between).
void BeginPopupBatch();
void EndPopupBatch();

/// Builds the army of side gSide in formation gSideFormation[gSide]: places, names, extra troops,
/// the dragon commander, the formation's bonuses and the start velocity. Leaves the formation's
/// name in gMessage.
void DeployArmyInFormation();

// The formation routines: each creates slots 0..N of side gSide and gives every troop its place,
// row and line offset.
void DeployFormationVerticalLine();
void DeployFormationWallWave();
void DeployFormationAttackWave();
void DeployFormationUpperWingBreak();
void DeployFormationLowerWingBreak();
void DeployFormationCentreBreak();
void DeployFormationTripleWave();
void DeployFormationGale();
void DeployFormationBackToTheWall();
void DeployFormationStrongStrike();
void DeployFormationWaveShield();
void DeployFormationTigerDen();
void DeployFormationAsura();
void DeployFormationCross();
void DeployFormationSquare();
void DeployFormationThreePointBreak();
void DeployFormationHorizontalLine();
void DeployFormationFishScale();
void DeployFormationDragonWhirl();
void DeployFormationHeavenWing();
void DeployFormationNetherWing();

/// Stores the template of commander gEnemyCommanderId into the enemy side: name, formation,
/// behaviour pattern, troop count, kinds, tactic budget and extra troops.
void SetUpEnemyCommander();
