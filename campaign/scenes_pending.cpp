// Temporary stand-ins until the story scenes are built.
#include "campaign/scenes.h"

// Returns at once, without drawing anything, reading input or setting any state.
void RunChoiceBox() {}
void DrawDialogueBoxes() {}
// This scene and every one below it has an empty body, so a call returns at once and the caller
// carries straight on.
void PlayOpeningScene() {}
void PlayIceSwordScene() {}
void PlayElfChiefScene() {}
void PlayWarriorGuildTakenScene() {}
void PlayNinjaVillageTakenScene() {}
void PlayDragonScaleTreasureScene() {}
void PlayPhoenixFeatherTreasureScene() {}
void PlayLifeDropTreasureScene() {}
void PlayDemonSpearTreasureScene() {}
void PlayAbyssGateScene() {}
void PlayWitchRumourScene() {}
void PlayDragonRaidScene() {}
void PlayGoblinReturnScene() {}
void PlayAbyssKingFinaleScene() {}
void PlayDragonAllianceScene() {}
void PlayDragonLairScene() {}
void PlayDragonPleaScene() {}
void PlayDragonSlainDisbeliefScene() {}
void PlayDragonSlainFateScene() {}
void PlayDragonTriumphScene() {}
// The endings also return at once, so whatever the caller does after an ending runs straight away.
void PlayRevoltEndingScene() {}
void PlayInvasionEndingScene() {}
void PlaySurrenderEndingScene() {}
void PlayWarGoesOnEndingScene() {}
void PlayGreatPowerEndingScene() {}
void PlayLegendEndingScene() {}
