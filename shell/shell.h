// Start-up, the title menu, the ruler-name entry, the save and load screens and their files.
#pragma once

/// The program's entry: -1 when the platform cannot start, otherwise it never returns.
int RunGame();
/// Loads every image, sprite grid, sound and font, makes the colours and fills the unit-kind
/// table and the player's army composition (start-up steps 3 to 10).
void LoadGameResources();
/// Start-up from the title menu on: mode choice, continuing a finished game, play clock, map.
void StartCampaignFromTitle();

void RunTitleMenu();
void WriteSystemSave();
void ReadSystemSave();

void RunNameEntry();
void LoadCharacterBoard();

void WriteSaveSlot();
void ReadSaveSlot();
void RunSaveScreen();
void RunLoadScreen();
