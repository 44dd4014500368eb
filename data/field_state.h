// What tactics leave on the battlefield: fires, fences and pits. Each pool has 100 entries and
// each side owns one half of it, entry side * 50 + k, so the two armies never overwrite each
// other's objects. Zero at start; the battle's result frees every entry.
#pragma once

const int FIELD_OBJECT_COUNT = 100;
const int FIELD_OBJECTS_PER_SIDE = 50;

// Fires: in use while the life is above 0. Positions in 1/1000 pixel, speed per step.
extern int gFireLife[FIELD_OBJECT_COUNT];   // steps left
extern int gFireX[FIELD_OBJECT_COUNT];
extern int gFireY[FIELD_OBJECT_COUNT];
extern int gFireVelX[FIELD_OBJECT_COUNT];

// Fences: standing while the hit points are above 0.
extern int gFenceHp[FIELD_OBJECT_COUNT];
extern int gFenceX[FIELD_OBJECT_COUNT];
extern int gFenceY[FIELD_OBJECT_COUNT];

// Pits: waiting while the kind is above 0. A pit dug by side s has kind 2 - s and catches
// troops of side kind - 1, the digger's opponent.
extern int gPitKind[FIELD_OBJECT_COUNT];
extern int gPitX[FIELD_OBJECT_COUNT];
extern int gPitY[FIELD_OBJECT_COUNT];
