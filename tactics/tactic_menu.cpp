// The player's tactic menu. Stand-in until it is built: it opens nothing.
#include "tactics/tactics.h"

void RunTacticMenu() {}
