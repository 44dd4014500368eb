// Temporary stand-ins until the tax, industry, equipment and mercenary screens are built.
#include "campaign/campaign.h"

void RunTaxCollection() {}
void RunIndustrySubsidy() {}
void RunEquipmentUpgrade() {}
void RunMercenaryHire() {}
