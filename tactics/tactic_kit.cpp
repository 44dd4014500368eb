// The tactics' shared helpers.
#include "tactics/tactic_kit.h"

#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"

bool IsSide(int side) { return side == SIDE_PLAYER || side == SIDE_ENEMY; }
bool ValidSide() { return IsSide(gSide); }
int OtherSide() { return (gSide + 1) % 2; }
int Forward() { return 2 * gSide - 1; }

int CommanderSlot(int side) {
    if (!IsSide(side)) return NO_COMMANDER;
    int n = gCommanderIndex[side];
    return n >= 0 && n < MAX_TROOPS ? n : NO_COMMANDER;
}

bool CommanderIsWitch() {
    int n = CommanderSlot(gSide);
    return n != NO_COMMANDER && gTroopType[gSide][n] == UNIT_WITCH;
}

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
