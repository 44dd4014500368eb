// Temporary stand-ins until the formation menu is built: the player keeps the first organisation.
#include "battle/battle.h"

void RunFormationMenu() {}
void AnimateFormationChange() {}
void DrawFormationMenuRow() {}
