// The battle seam of the test programs: a campaign's battles can be scripted without the game's
// RunBattle knowing. Every test program links the seam, and the linker sends each call of
// RunBattle from the game's folders to it (-Wl,--wrap in the build); with no script set it
// fights the real battle.
#pragma once

namespace kvtest {

/// While set, each RunBattle the game calls runs `battle` in place of the fight and ends at full
/// brightness, as a fought battle does; nullptr fights again. Set it per test and clear it after.
void SetScriptedBattle(void (*battle)());

}  // namespace kvtest
