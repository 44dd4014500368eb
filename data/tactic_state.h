// What the tactic routines share beyond the battle's own state: the tactic the common frame is
// working for, and the trace of tactics run, which tests read.
#pragma once

#include "data/battle_state.h"

const int TACTIC_TRACE_SIZE = 256;

/// The TacticId whose frame step runs next (research, shout, order, timers, glow). A routine
/// sets it as it starts; the frame keeps it through whatever runs nested inside the routine.
extern int gTacticId;

/// Ids run through RunTactic, in order, from 0; appending stops once the trace is full.
extern int gTacticTrace[TACTIC_TRACE_SIZE];
extern int gTacticTraceCount;

/// The tactic names as the battle menu writes them and the commanders shout them, by TacticId
/// 0..67.
extern const char* const kTacticMenuText[TACTIC_COUNT + 1];
