// The enemy commander's AI. Stand-in until it is built: the enemy gives no orders.
#include "tactics/tactics.h"

void RunEnemyAi() {}
