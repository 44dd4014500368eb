/*
 * Defines six speech lines of up to 99 bytes each and the two option buffers.
 */
#include "data/scene_state.h"

char gDialogueLine[DIALOGUE_LINE_COUNT][DIALOGUE_TEXT_SIZE];
char gChoiceText1[MESSAGE_TEXT_SIZE];
char gChoiceText2[MESSAGE_TEXT_SIZE];
