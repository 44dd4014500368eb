/*
 * Defines the start and end positions, indexed by troop slot 0..99.
 */
#include "data/formation_change_state.h"

int gOldTroopX[MAX_TROOPS];
int gOldTroopY[MAX_TROOPS];
int gNewTroopX[MAX_TROOPS];
int gNewTroopY[MAX_TROOPS];
