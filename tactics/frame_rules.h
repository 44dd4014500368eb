// The one table of the tactic frame's exceptions, and the tactic names a commander shouts. Apart
// from the frame, so that the battle can ask for a shout's text without reaching the routines
// that draw it.
#pragma once

#include "data/battle_state.h"

enum ShoutRule { SHOUT_NONE, SHOUT_NAME, SHOUT_OWN };
// TIMERS_OWN: the procedures and their steps set or advance their own timers.
enum TimerRule { TIMERS_ALL, TIMERS_KEEP_RALLY, TIMERS_OWN, TIMERS_NONE };

struct FrameRule {
    int orderCode;   // 0: stores no code and leaves gOrderAge
    int shout;       // ShoutRule
    int timers;      // TimerRule
    int glows;       // glow cues at the end
};


extern const FrameRule kFrameRules[TACTIC_COUNT + 1];
