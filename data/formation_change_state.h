// Where each troop of the side being re-formed starts and ends its walk into a new formation.
// The caller fills both before the change is animated.
#pragma once

#include "data/types.h"

extern int gOldTroopX[MAX_TROOPS];
extern int gOldTroopY[MAX_TROOPS];
extern int gNewTroopX[MAX_TROOPS];
extern int gNewTroopY[MAX_TROOPS];
