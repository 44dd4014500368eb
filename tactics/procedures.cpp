// Timed procedures: row swap, rally, reform, play dead, and their steps. Stand-ins until they are built: each does nothing.
#include "tactics/tactics.h"

void TacticFrontRowSwap() {}
void TacticRowSwapStep1() {}
void TacticRowSwapStep2() {}
void TacticRapidRowSwap() {}
void TacticRallyWeak() {}
void TacticRallyStep() {}
void TacticReform() {}
void TacticReformStep() {}
void TacticRallyStrong() {}
void TacticReformFast() {}
void TacticPlayDead() {}
void TacticPlayDeadStep() {}
