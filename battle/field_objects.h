// The field objects' own routines beyond the per-step updates declared with the battle.
#pragma once

/// Frees every fire, fence and pit of both sides, so nothing of one battle's field reaches the
/// next. Positions stay; an entry is free by its life, hit points or kind alone.
void FreeFieldObjects();
