// The catalogue of formations and tactics as the campaign screens show them, and the research
// entries. Ids come in gShownId (and the research entry in gValue); ids from a saved game may be
// anything, so every lookup accepts any int.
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

/// The uses per battle of tactic gShownId into gValue: 1..4, or 0 for no limit (also for an
/// unknown id).
void LookUpTacticUses();
/// 1 in gValue when tactic gShownId acts on the front and back rows, else 0.
void LookUpRowTactic();
/// 1 in gValue when formation gShownId stands in a single line (it has no rows), else 0.
void LookUpSingleLineFormation();

/// Research entry gValue (0..49): its tactic into gShownId and its price, as the change of funds
/// a purchase makes (negative), into gFundsPreview. Any other value writes nothing.
void LookUpResearchEntry();
/// The research entry of tactic gShownId into gValue, or -1 when it has none.
void FindResearchEntry();
/// The colour class of research entry gValue into gTextColor: pink for the attacks, light blue
/// for the defences, light green for the rest. Any other value writes nothing.
void LookUpResearchColor();
