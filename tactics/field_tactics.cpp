// Weather and field-object tactics. Stand-ins until they are built: each does nothing.
#include "tactics/tactics.h"

void TacticRainDance() {}
void TacticGeneralWinter() {}
void TacticStoneThrowCentre() {}
void TacticStoneThrowStep() {}
void TacticFireAttack() {}
void TacticDigPits() {}
void TacticFrontFences() {}
void TacticEdgeFences() {}
void TacticFireBehind() {}
void TacticStoneThrowWest() {}
void TacticStoneThrowEast() {}
void TacticBattlefieldWind() {}
void TacticEarthSplit() {}
