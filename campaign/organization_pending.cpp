// Temporary stand-in until the organising screen is built.
#include "campaign/campaign.h"

void RunOrganizationScreen() {}
