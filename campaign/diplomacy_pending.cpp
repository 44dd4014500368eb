// Temporary stand-ins until diplomacy and the campaign dispatch are built.
#include "campaign/campaign.h"

void RunDiplomacyMenu() {}
void RunCampaign() {}
void ConquerTerritory() {}
