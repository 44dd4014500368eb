// The seam through which tests script the battles of a campaign. The game never sets it.
#pragma once

/// When set, RunBattle calls this in place of the fight, once the player's army has its
/// minimum size. Tests only.
extern void (*gScriptedBattle)();
