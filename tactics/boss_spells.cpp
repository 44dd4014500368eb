// Boss spells. Stand-ins until they are built: each does nothing.
#include "tactics/tactics.h"

void TacticSlimeFever() {}
void TacticBelievers() {}
void TacticLifeRecovery() {}
void TacticAbyssWind() {}
void TacticGreatHeatWave() {}
void TacticGreatRainDance() {}
void TacticHyperDelta() {}
void TacticGreatEarthquake() {}
