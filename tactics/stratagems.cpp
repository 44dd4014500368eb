// Stratagems. Stand-ins until they are built: each does nothing.
#include "tactics/tactics.h"

void TacticDivide() {}
void TacticCommanderCharge() {}
void TacticExplosiveSquad() {}
void TacticDecoy() {}
void TacticFeignedRetreat() {}
void TacticInfoOpsL1() {}
void TacticInfoOpsL2() {}
void TacticInfoOpsL3() {}
void TacticInfoOpsL4() {}
void TacticInfoOpsL5() {}
