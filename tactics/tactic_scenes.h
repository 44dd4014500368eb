// The scenes that field tactics, stratagems and boss spells stage inside their frame: runs of
// drawn frames with a step before or after the drawing, scripted leaps, pushes and dances (the
// other side's lines are SpeakAs, in tactic_kit.h). Every scene keeps gFrame and gSide as it
// found them, so a scene can run inside another routine's animation.
#pragma once

/// count frames f = 0..count-1, each: before(f), DrawBattleScene, after(f), FlipScreen. Either
/// step may be null. gFrame holds f while a frame runs and is put back afterwards.
void PlayTacticFrames(int count, void (*before)(int f), void (*after)(int f));

/// Which troops of gSide leap: those that pass `eligible`, counted in slot order from 1, every
/// `spacing`-th of them from the first (1st, 1 + spacing-th, ...), and none past the `limit`-th.
struct LeapRule {
    bool (*eligible)(int side, int slot);
    int spacing;
    int limit;
};
/// Marks in chosen[] (100 slots) the troops of gSide that the rule picks right now.
void ChooseLeapers(const LeapRule& rule, bool chosen[]);
/// A leap over D + 1 frames f = 0..D: the troops the rule picks at the start of each frame get
/// x := (gTroopMoveTo × f + (D − f) × gTroopMoveFrom) / D and jump += arcTop − f / arcDivisor,
/// then the frame is drawn. They land exactly on gTroopMoveTo in the last frame.
void PlayLeap(int D, int arcTop, int arcDivisor, const LeapRule& rule);
/// gTroopMoveFrom := x and gTroopMoveTo := target for every slot of gSide.
void AimSideAt(int target);

/// The side's troops that may leap: front row, standing.
bool FrontRowStanding(int side, int slot);

/// 50 frames in which every slot of gSide moves 750 toward its own edge (37.5 pixels in all).
void PushSideBack();
/// 60 frames in which every slot of `side` leaps three times (jump += 19 − 2 × (f mod 20)).
void DanceSide(int side);

/// The troop loop for the whole of gSide: every slot 0..99 gets state / rate / k, facing the
/// enemy unless away, not charging.
void OrderWholeSide(int state, int rate, int k, bool away = false);
/// A sound of gSound, started in the background from its beginning.
void PlayTacticSound(int sound);

/// gFrontLineX and gBackLineX of a side, halved toward zero: the middle of its formation.
int MidlineOf(int side);
/// a + b, held at the int limits.
int AddClamped(int a, int b);
