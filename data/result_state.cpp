/*
 * Defines the title buffer, which holds at most 40 bytes of text plus its zero.
 */
#include "data/result_state.h"

char gMessageTitle[TITLE_TEXT_SIZE];
