/*
 * Defines the menu flag, which starts at 0, meaning no change runs under the menu.
 */
#include "data/formation_menu_state.h"

int gMenuDuringAnim;
