/*
 * Starts the game through RunGame, whose result becomes the process exit status.
 */
#include "campaign/campaign.h"

int main() { return RunGame(); }
