// The map's own routines beyond campaign.h: the rules it applies on every frame.
#pragma once

/// The campaign's rules of one map frame, in order: the one-time story triggers, the goblins'
/// return, the finale, the Omake-mode reset, the time-over endings and the reveal of neighbours.
/// Scenes run inside it; the finale (outside Omake mode) and the endings end the process.
void ApplyMapRules();
