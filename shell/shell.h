// Start-up, the title menu, the ruler-name entry, the save and load screens and their files.
#pragma once

/// The program's entry: -1 when the platform cannot start, otherwise it never returns. Its
/// course runs from the shell's start-up into the campaign's map, so it is defined at the top,
/// beside the campaign (campaign/game_start.cpp); no routine of the shell calls it.
int RunGame();
/// Loads every image, sprite grid, sound and font, makes the colours and fills the unit-kind
/// table and the player's army composition (start-up steps 3 to 10).
void LoadGameResources();

void RunTitleMenu();
void WriteSystemSave();
void ReadSystemSave();

void RunNameEntry();
void LoadCharacterBoard();

void WriteSaveSlot();
void ReadSaveSlot();
void RunSaveScreen();
void RunLoadScreen();
