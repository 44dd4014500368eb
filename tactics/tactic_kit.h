// The small helpers every part of the tactics shares, each with one rule: whether a side is one,
// which side is the other, where a side's commander stands, and a line said over it.
#pragma once

/// side is 0 or 1. A tactic asked to act for anything else does nothing.
bool IsSide(int side);
/// gSide is 0 or 1: the guard at the top of the routines.
bool ValidSide();
/// The side gSide fights.
int OtherSide();
/// The sign of gSide's way forward on x: -1 for the player, who advances toward smaller x, +1 for
/// the enemy.
int Forward();

const int NO_COMMANDER = -1;
/// The slot of side's commander, or NO_COMMANDER when the cell holds no slot 0..99 (set-up keeps
/// it in 2..99, so only a damaged state comes here). Without a commander nothing is read or
/// written at its slot: its fields count as 0, it is no witch, and no troop stands before it.
int CommanderSlot(int side);
/// gSide's commander is a witch, who says things her own way.
bool CommanderIsWitch();

/// gMessage := text (bounded) and gSide's commander shows it for 50 frames. A fallen commander
/// may speak in the frames drawn meanwhile; gTacticId and gSide are what they were afterwards.
void ShoutText(const char* text);
/// The commander of side says text, with gSide set to that side for the line and put back.
void SpeakAs(int side, const char* text);
