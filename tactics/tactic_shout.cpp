// The shout: a line over a side's commander, drawn by the battle for 50 frames.
#include "tactics/tactic_kit.h"

#include "battle/battle.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"

void ShoutText(const char* text) {
    int id = gTacticId;
    int side = gSide;
    strcpy_s(gMessage, sizeof gMessage, text);
    ShowCommanderShout();
    gTacticId = id;
    gSide = side;
}

void SpeakAs(int side, const char* text) {
    int savedSide = gSide;
    gSide = side;
    ShoutText(text);
    gSide = savedSide;
}
