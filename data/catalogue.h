// The catalogue of formations and tactics as data: their names, uses per battle, flags and
// description lines, and the research entries. The campaign's screens draw it, the battle and the
// tactics look things up in it. Ids come in gShownId (and a research entry in gValue); ids from
// a saved game may be anything, so every lookup accepts any int.
#pragma once

#include "data/types.h"

const int LAST_FORMATION_ID = 21;
const int LAST_TACTIC_ID = 67;

extern int gShownId;   // the FormationId or TacticId a lookup or drawer takes; 0 the empty entry

struct TacticEntry {
    const char* name;   // as the catalogue writes it, half-width where space was short
    int uses;           // per battle; 0 for no limit
    int rowTactic;      // acts on the front and back rows
    const char* line1;  // what it does
    const char* line2;  // its orders and their effect on morale
};
/// Every tactic by TacticId 0..67.
extern const TacticEntry kTacticCatalogue[LAST_TACTIC_ID + 1];

struct FormationEntry {
    const char* line1;
    const char* line2;   // its bonuses
    int singleLine;      // stands in one line, so it has no rows
};
/// Every formation by FormationId 0..21; its name is in kFormationNames.
extern const FormationEntry kFormationCatalogue[LAST_FORMATION_ID + 1];

/// Formation names by FormationId 0..21, as the catalogue and the battle banner write them.
extern const char* const kFormationNames[LAST_FORMATION_ID + 1];
/// The enemy calls formation 19 by its own name.
extern const char* const kEnemyDragonWhirlName;

/// The uses per battle of tactic gShownId into gValue: 1..4, or 0 for no limit (also for an
/// unknown id). Leaves everything else.
void LookUpTacticUses();
/// 1 in gValue when tactic gShownId acts on the front and back rows, else 0.
void LookUpRowTactic();
/// 1 in gValue when formation gShownId stands in a single line (it has no rows), else 0.
void LookUpSingleLineFormation();

/// Research entry gValue (0..49): its tactic into gShownId and its price, as the change of funds
/// a purchase makes (negative), into gFundsPreview. Any other value writes nothing.
void LookUpResearchEntry();
/// The research entry of tactic gShownId into gValue, or -1 when it has none. Reads only
/// gShownId; writes only gValue.
void FindResearchEntry();

/// The nine tactics the Omake mode gives the second organisation, slot by slot; no screen offers
/// them.
extern const int kOmakeTactics[ORGANIZATION_SLOTS];
/// 1 in gValue when tactic gShownId can stand in organisation gSide (0 or 1): the empty slot, a
/// tactic of a research entry (the organising screen offers those), or in the second
/// organisation one of the Omake mode's; else 0. A follow-up step is never one. Reads only
/// gShownId and gSide; writes only gValue.
void TestOrganizationTactic();
/// The colour class of research entry gValue into gTextColor: pink for the attacks, light blue
/// for the defences, light green for the rest. Any other value writes nothing.
void LookUpResearchColor();
