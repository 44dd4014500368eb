/*
 * Defines the handles of the loaded images, sounds and fonts, the colours and the unit-kind stat
 * table. The single image, jingle and font handles start at -1, while the arrays and colours start
 * at 0. Every per-kind table is indexed by UnitKind 0..27.
 */
#include "data/resources.h"

int gDigitSprite[10];
int gEmotionSprite[10];
// Holds 28 kinds × 3 variants × 12 cells, which makes 1008 sprite handles.
int gUnitSprite[UNIT_KIND_COUNT][UNIT_VARIANT_COUNT][UNIT_CELL_COUNT];
int gItemSprite[15];
int gFireSprite[4];
int gArrangementSprite[6];

int gPitImage = -1;
int gStoneImage = -1;
int gFenceImage = -1;
int gSystemImage = -1;
int gBalloonTailImage = -1;
int gSceneImage[4];
// Has eleven entries, one for each gBattlefield value 0..10.
int gBattleBackground[11];
int gMapImage = -1;

int gSound[SOUND_COUNT];
int gVictoryJingle = -1;
int gDefeatJingle = -1;

int gMenuFont = -1;
int gTitleFont = -1;

int gColorBlack;
int gColorGrey;
int gColorRed;
int gColorGreen;
int gColorBlue;
int gColorPink;
int gColorLightBlue;
int gColorLightGreen;
int gColorWhite;

int gUnitAttack[UNIT_KIND_COUNT];
int gUnitDefence[UNIT_KIND_COUNT];
int gUnitSpeed[UNIT_KIND_COUNT];
int gUnitStamina[UNIT_KIND_COUNT];
int gUnitHolding[UNIT_KIND_COUNT];
int gUnitHp[UNIT_KIND_COUNT];
