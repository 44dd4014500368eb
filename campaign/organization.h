// The organising screen's two pickers. Each edits the row named by the selection code in
// gActiveOrganization (10 × organisation + 0 for its formation or 1..9 for a tactic slot).
#pragma once

/// The owned formations; a click on one puts it in the organisation and returns.
void RunFormationPicker();
/// The researched tactics laid out by research entry; a click on one puts it in the slot (and
/// takes it out of any other slot of the same organisation) and returns.
void RunTacticPicker();
