// Temporary stand-ins until the title, name entry and save screens are built.
#include "data/campaign_state.h"
#include "platform/platform.h"
#include "shell/shell.h"

void RunTitleMenu() {
    strcpy_s(gRulerName, NAME_TEXT_SIZE, "ロア王");
    gTitleChoice = TITLE_NORMAL;
}
void RunNameEntry() { strcpy_s(gRulerName, NAME_TEXT_SIZE, "ロア王"); }
void LoadCharacterBoard() {}
void WriteSystemSave() {}
void ReadSystemSave() {}
void WriteSaveSlot() {}
void ReadSaveSlot() {}
void RunSaveScreen() {}
void RunLoadScreen() {}
