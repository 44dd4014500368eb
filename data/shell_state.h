// State of the title, the ruler-name entry and the save screens: the slot header cache, the
// character boards and the title's figures.
#pragma once

#include "data/types.h"

const int SLOT_COUNT = 3;
const int SLOT_FILE_SIZE = 1606;

const int CHAR_BOARD_COUNT = 14;
const int CHAR_BOARD_ROOM = 221;     // cells each board has room for
const int CHAR_BOARD_CELLS = 204;    // cells shown and read: 12 rows of 17
const int CHAR_BOARD_COLUMNS = 17;
const int CHAR_CELL_SIZE = 3;        // one two-byte character and its zero byte

// The first three fields of each slot, shown by the save and load screens.
extern char gSlotName[SLOT_COUNT][NAME_TEXT_SIZE];
extern int gSlotTurn[SLOT_COUNT];
extern int gSlotPlayTime[SLOT_COUNT];

extern char gCharBoard[CHAR_BOARD_COUNT][CHAR_BOARD_ROOM][CHAR_CELL_SIZE];
extern int gNameEntryBoard;          // the board shown, kept from one entry to the next

// The unit kinds walking beside "Extra mode" and "Omake mode". The title keeps them apart from
// the work cells because the name entry it opens reuses those.
extern int gTitleFigureKind[2];
