// Temporary stand-ins for the screens of the domestic menu that are not built yet.
#include "campaign/campaign.h"

void RunOrganizationScreen() {}
void RunTacticResearch() {}
void RunTaxCollection() {}
void RunIndustrySubsidy() {}
void RunEquipmentUpgrade() {}
void RunMercenaryHire() {}
