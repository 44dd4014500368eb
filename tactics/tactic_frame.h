// The frame every tactic routine follows, as steps a routine calls in its own order:
//   1 research   2 shout   3 order   (4 troop loop, 5 the tactic's own effects)   6 timers   7 glow
// Each step reads gTacticId and gSide. A routine sets gTacticId once, as it starts; the frame
// keeps it and gSide through everything that runs inside the routine (shouts, glows, another
// tactic run by its scene), so both are the routine's own at every later step. The exceptions
// of the single tactics (silent ones, ones that store no order code, keep a rally, never
// glow...) are held in one table in tactic_frame.cpp, not in the routines.
#pragma once

/// Steps 1 to 3.
void OpenTacticFrame();
/// Steps 6 and 7.
void CloseTacticFrame();

/// 1: gResearchAvailable of the tactic's research entry := 1, for either side. Tactics that
/// no entry maps to set nothing.
void MarkTacticResearched();
/// 2: the tactic's name as the battle menu writes it, or a witch commander's own words for
/// 1..5 and 57, shown over the side's commander. Silent tactics and those that shout their own
/// texts show nothing here.
void ShoutTacticName();
/// 3: gCurrentOrder[side] := the tactic's order code and gOrderAge[side] := 0, unless it stores
/// none (25, 26, 30, 37, 38, 53, 54).
void StoreTacticOrder();
/// 6: rally, row swap and reform of the side := 0, or the part of that the tactic's rule
/// allows (a stone throw leaves a rally running; the procedures set their own).
void ResetTacticTimers();
/// 7: the glow cue, once, twice (28, 62) or never, as the tactic's rule says.
void PlayTacticGlow();
/// One glow cue where a routine's own effects call for it, whatever the table says; gTacticId and
/// gSide are kept.
void PlayGlowCue();
/// Runs a tactic routine for `side` inside the running routine's scene (the order a stratagem
/// forces on the other side). gTacticId and gSide are the running routine's again afterwards.
void RunNestedTactic(int side, void (*tactic)());

/// The troop loop's write for one slot of gSide: state / rate / k as OrderState, morale rate
/// and velocity factor (gTroopVelX := (2 × side − 1) × speed × k), facing the enemy unless
/// away, and gTroopCharging.
void SetTroopOrder(int slot, int state, int rate, int k, bool away = false, bool charging = false);
/// count battle frames, each DrawBattleScene then FlipScreen; gFrame is kept as it was.
void DrawTacticFrames(int count);
