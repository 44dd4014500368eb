#include "tests/support/seam/scripted_battle.h"

#include "platform/platform.h"

// The linker's names for the game's RunBattle (void RunBattle()) and for the stand-in it calls.
extern "C" void __real__Z9RunBattlev();
extern "C" void __wrap__Z9RunBattlev();

namespace {
void (*gBattle)() = nullptr;
}  // namespace

namespace kvtest {
void SetScriptedBattle(void (*battle)()) { gBattle = battle; }
}  // namespace kvtest

extern "C" void __wrap__Z9RunBattlev() {
    if (gBattle == nullptr) {
        __real__Z9RunBattlev();
        return;
    }
    gBattle();
    SetDrawBrightness(255, 255, 255);
}
