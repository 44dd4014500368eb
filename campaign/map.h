// The map's own routines beyond campaign.h: the rules it applies on every frame and the walk
// clock its figures share with the territory panel.
#pragma once

/// The campaign's rules of one map frame, in order: the one-time story triggers, the goblins'
/// return, the finale, the Omake-mode reset, the time-over endings and the reveal of neighbours.
/// Scenes run inside it; the finale (outside Omake mode) and the endings end the process.
void ApplyMapRules();

/// The ending a time-over game gets, from the people's mood and the national power, into
/// gEndingChoice (an EndingKind).
void ChooseTimeOverEnding();

enum EndingKind {
    ENDING_REVOLT,
    ENDING_INVASION,
    ENDING_SURRENDER,
    ENDING_WAR_GOES_ON,
    ENDING_GREAT_POWER,
    ENDING_LEGEND
};
extern int gEndingChoice;

/// gJ := the walk frame of gCounter: 1, 0, 1, 2, each held for 15 counts.
void ChooseWalkFrame();
