// The catalogue's drawers for the campaign screens. Ids come in gShownId; ids from a saved game
// may be anything, so every drawer accepts any int and an unknown one draws what the buffers
// already hold. The catalogue itself is data (data/catalogue.h).
#pragma once

/// The name of formation gShownId at (gTempA, gTempB) in gTextColor, with its shadow; the name
/// is left in gMessage.
void DrawFormationName();
/// The name of tactic gShownId at (gTempA, gTempB); leaves the name in gMessage and its uses
/// per battle in gValue (0: no limit). The caller draws the uses.
void DrawTacticName();
/// Title and two lines of formation gShownId in the lower left of the screen; the texts are
/// left in gMessage, gChoiceText1 and gChoiceText2.
void DrawFormationDescription();
void DrawTacticDescription();
/// The small diagram of formation gShownId (1..20) on the right of the screen; uses gI and gJ.
void DrawFormationDiagram();
