/*
 * Defines the shared work cells. All of them start at zero, so gLeftButtonState begins up and
 * gMessage begins empty.
 */
#include "data/work.h"

int gSide;
int gI;
int gJ;
int gK;
int gFrame;
int gCounter;
int gValue;
int gTempA;
int gTempB;
int gTallyPlayer;
int gTallyEnemy;
char gMessage[MESSAGE_TEXT_SIZE];

int gMouseX;
int gMouseY;
int gMouseLatch;
int gLeftButtonState;

int gTextColor;

int gFundsPreview;
int gIndustryPreview;
int gPeoplePreview;
int gGoodwillPreview;
