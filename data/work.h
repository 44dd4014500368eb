// Work cells shared by all routines to pass a side, an index, an id, a short text or a result,
// the mouse latches and the preview cells of the panels.
#pragma once

#include "data/types.h"

extern int gSide;
extern int gI;
extern int gJ;
extern int gK;
extern int gFrame;
extern int gCounter;
extern int gValue;
extern int gTempA;
extern int gTempB;
extern int gTallyPlayer;
extern int gTallyEnemy;
extern char gMessage[MESSAGE_TEXT_SIZE];

extern int gMouseX;
extern int gMouseY;
extern int gMouseLatch;        // keeps a held button from acting again
extern int gLeftButtonState;   // 0 up, 1 pressed, 2 held

extern int gTextColor;         // colour of the next text drawn; white unless a screen set another

// Pending changes a panel shows after "→"; a screen writes them anew every frame.
extern int gFundsPreview;
extern int gIndustryPreview;
extern int gPeoplePreview;
extern int gGoodwillPreview;
