// Images, sounds, fonts, colours and the unit-kind table, loaded or filled once at start-up.
#pragma once

#include "data/types.h"

const int UNIT_VARIANT_COUNT = 3;   // 0 the a sheet (player), 1 the b sheet (enemy), 2 the s sheet (glow)
const int UNIT_CELL_COUNT = 12;     // 4 rows of 3 walk frames

extern int gDigitSprite[10];
extern int gEmotionSprite[10];
extern int gUnitSprite[UNIT_KIND_COUNT][UNIT_VARIANT_COUNT][UNIT_CELL_COUNT];
extern int gItemSprite[15];
extern int gFireSprite[4];
extern int gArrangementSprite[6];

extern int gPitImage;
extern int gStoneImage;
extern int gFenceImage;
extern int gSystemImage;
extern int gBalloonTailImage;
extern int gSceneImage[4];
extern int gBattleBackground[11];
extern int gMapImage;

extern int gSound[SOUND_COUNT];
extern int gVictoryJingle;
extern int gDefeatJingle;

extern int gMenuFont;
extern int gTitleFont;

extern int gColorBlack;
extern int gColorGrey;
extern int gColorRed;
extern int gColorGreen;
extern int gColorBlue;
extern int gColorPink;
extern int gColorLightBlue;
extern int gColorLightGreen;
extern int gColorWhite;   // what gTextColor is set back to after a coloured item

// Values in force: attack and defence are 5 below the stored table.
extern int gUnitAttack[UNIT_KIND_COUNT];
extern int gUnitDefence[UNIT_KIND_COUNT];
extern int gUnitSpeed[UNIT_KIND_COUNT];
extern int gUnitStamina[UNIT_KIND_COUNT];
extern int gUnitHolding[UNIT_KIND_COUNT];
extern int gUnitHp[UNIT_KIND_COUNT];
