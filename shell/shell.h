// Start-up, the title menu, the ruler-name entry, the save and load screens and their files.
// Each routine the campaign calls says which work cells (data/work.h) it reads and leaves.
#pragma once

/// The program's entry: -1 when the platform cannot start, otherwise it never returns. Its
/// course runs from the shell's start-up into the campaign's map, so it is defined at the top,
/// beside the campaign (campaign/game_start.cpp); no routine of the shell calls it.
int RunGame();
/// Loads every image, sprite grid, sound and font, makes the colours and fills the unit-kind
/// table and the player's army composition (start-up steps 3 to 10).
void LoadGameResources();

/// The title until a ruler name of two bytes or more exists (a new game's name entry or a loaded
/// slot); the mode chosen is left in gTitleChoice. Uses gCounter, gJ, gSide, gValue and both
/// mouse latches.
void RunTitleMenu();
/// Writes gExtrasUnlocked to the system save; a failed write changes nothing.
void WriteSystemSave();
/// Reads gExtrasUnlocked from the system save, when there is a whole one.
void ReadSystemSave();

/// The ruler-name entry until its confirm; the name is left in gRulerName. Uses gI, gJ, gK,
/// gSide and both mouse latches.
void RunNameEntry();
/// Character board gK into the name entry's grid.
void LoadCharacterBoard();

/// Slot gSide (0..2) from the campaign state to its file; gValue 1 when it is on the disk, else 0.
void WriteSaveSlot();
/// Slot gSide from its file into the campaign state; gValue 1 when loaded, else 0 with nothing
/// changed.
void ReadSaveSlot();
/// The save screen until a right press; a click on a panel saves there. Uses gSide, gValue,
/// gCounter, gJ and gMessage; leaves gMouseLatch closed (1) so the press that left does not act
/// again in the menu beneath.
void RunSaveScreen();
/// The load screen until a slot is loaded (gValue 1) or a right press. Uses and leaves the
/// cells RunSaveScreen does.
void RunLoadScreen();
