// What the catalogue of formations and tactics shares with the screens and the battle: the id a
// drawer shows and the formation names both sides use. Its description lines go into the
// choice buffers of the scenes (data/scene_state.h).
#pragma once

#include "data/types.h"

extern int gShownId;   // the FormationId or TacticId a catalogue drawer shows; 0 the empty entry

/// Formation names by FormationId 0..21, as the catalogue and the battle banner write them.
extern const char* const kFormationNames[22];
/// The enemy calls formation 19 by its own name.
extern const char* const kEnemyDragonWhirlName;
