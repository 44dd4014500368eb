// The map's own routines beyond campaign.h: the rules it applies on every frame and the walk
// clock its figures share with the territory panel.
#pragma once

/// The campaign's rules of one map frame, in order: the one-time story triggers, the goblins'
/// return, the finale, the Omake-mode reset, the time-over endings and the reveal of neighbours.
/// Scenes run inside it; the finale (outside Omake mode) and the endings end the process.
void ApplyMapRules();

/// gJ := the walk frame of gCounter: 1, 0, 1, 2, each held for 15 counts.
void ChooseWalkFrame();

/// The left button as the map and the menus opened from it read it: a press becomes 1 and
/// stays 1 while held until a screen spends it (2); a release gives 0.
void ReadHeldLeftButton();
