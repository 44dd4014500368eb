// Orders and charges. Stand-ins until they are built: each does nothing.
#include "tactics/tactics.h"

void TacticAllAdvance() {}
void TacticAllFallBack() {}
void TacticAllDefend() {}
void TacticAllCharge() {}
void TacticAllWithdraw() {}
void TacticFrontRowAdvance() {}
void TacticBackRowAdvance() {}
void TacticRapidAdvance() {}
void TacticStrongStrikeAdvance() {}
void TacticFallBackAttack() {}
void TacticUpperWingAttack() {}
void TacticLowerWingAttack() {}
void TacticFrontRowCharge() {}
void TacticBackRowCharge() {}
void TacticUpperWingCharge() {}
void TacticLowerWingCharge() {}
void TacticFrontRowDefend() {}
void TacticAllDefendStrong() {}
void TacticFallBackDefend() {}
void TacticRapidFallBack() {}
void TacticFrontRowLastStand() {}
void TacticRapidWithdraw() {}
void TacticAllAdvanceStrong() {}
void TacticAllRest() {}
