/*
 * Defines the slot header cache and the boards: 14 × 221 cells × 3 bytes comes to 9282 bytes.
 */
#include "data/shell_state.h"

char gSlotName[SLOT_COUNT][NAME_TEXT_SIZE];
int gSlotTurn[SLOT_COUNT];
int gSlotPlayTime[SLOT_COUNT];

char gCharBoard[CHAR_BOARD_COUNT][CHAR_BOARD_ROOM][CHAR_CELL_SIZE];
int gNameEntryBoard;

int gTitleFigureKind[2];
