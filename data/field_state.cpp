/*
 * Defines the fire, fence and pit pools; the zero start leaves every entry free. For example, side
 * 1's third pit is entry 1 * 50 + 2 = 52.
 */
#include "data/field_state.h"

int gFireLife[FIELD_OBJECT_COUNT];
int gFireX[FIELD_OBJECT_COUNT];
int gFireY[FIELD_OBJECT_COUNT];
int gFireVelX[FIELD_OBJECT_COUNT];

int gFenceHp[FIELD_OBJECT_COUNT];
int gFenceX[FIELD_OBJECT_COUNT];
int gFenceY[FIELD_OBJECT_COUNT];

int gPitKind[FIELD_OBJECT_COUNT];
int gPitX[FIELD_OBJECT_COUNT];
int gPitY[FIELD_OBJECT_COUNT];
