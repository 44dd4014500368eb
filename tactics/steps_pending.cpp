// Temporary stand-ins until the tactics are built: no tactic starts, so no step comes due.
#include "tactics/tactics.h"

void RunTacticMenu() {}
void RunEnemyAi() {}

void TacticRowSwapStep1() {}
void TacticRowSwapStep2() {}
void TacticRallyStep() {}
void TacticPlayDeadStep() {}
void TacticStoneThrowStep() {}
void TacticReformStep() {}
