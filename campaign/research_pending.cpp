// Temporary stand-in until the research screen is built.
#include "campaign/campaign.h"

void RunTacticResearch() {}
