// The story scenes' speech lines and the two options of an open choice (the catalogue's
// description lines reuse the option buffers).
#pragma once

#include "data/types.h"

const int DIALOGUE_LINE_COUNT = 6;   // 0..2 the walker's box below, 3..5 the fixed figure's above

extern char gDialogueLine[DIALOGUE_LINE_COUNT][DIALOGUE_TEXT_SIZE];
extern char gChoiceText1[MESSAGE_TEXT_SIZE];
extern char gChoiceText2[MESSAGE_TEXT_SIZE];
