// The tactic frame's table of exceptions, and the names shouted by its second step.
#include "tactics/frame_rules.h"

#include "data/battle_state.h"
#include "data/tactic_state.h"
#include "tactics/battle_calls.h"
#include "tactics/tactic_kit.h"

// Indexed by tactic id, with row 0 for no tactic. The fields are the order code to store, the
// shout rule, the timer rule and the number of closing glow cues. Most rows store their own id.
// Rows 63 to 67 store another tactic's code, so tactic 63 writes 4 into gCurrentOrder. A code of 0
// (rows 25, 26, 30, 37, 38, 53, 54) stores nothing. As an example, row 28 is silent, leaves every
// timer as it is and plays two glow cues.
extern const FrameRule kFrameRules[TACTIC_COUNT + 1] = {
    {0, SHOUT_NONE, TIMERS_NONE, 0},   // 0: no tactic
    {1, SHOUT_NAME, TIMERS_ALL, 1},   // 1
    {2, SHOUT_NAME, TIMERS_ALL, 0},   // 2
    {3, SHOUT_NAME, TIMERS_ALL, 1},   // 3
    {4, SHOUT_NAME, TIMERS_ALL, 1},   // 4
    {5, SHOUT_NAME, TIMERS_ALL, 0},   // 5
    {6, SHOUT_NAME, TIMERS_ALL, 1},   // 6
    {7, SHOUT_NAME, TIMERS_ALL, 1},   // 7
    {8, SHOUT_NAME, TIMERS_ALL, 1},   // 8
    {9, SHOUT_NAME, TIMERS_ALL, 1},   // 9
    {10, SHOUT_NAME, TIMERS_ALL, 1},   // 10
    {11, SHOUT_NAME, TIMERS_ALL, 1},   // 11
    {12, SHOUT_NAME, TIMERS_ALL, 1},   // 12
    {13, SHOUT_NAME, TIMERS_ALL, 1},   // 13
    {14, SHOUT_NAME, TIMERS_ALL, 1},   // 14
    {15, SHOUT_NAME, TIMERS_ALL, 1},   // 15
    {16, SHOUT_NAME, TIMERS_ALL, 1},   // 16
    {17, SHOUT_NAME, TIMERS_ALL, 1},   // 17
    {18, SHOUT_NAME, TIMERS_ALL, 1},   // 18
    {19, SHOUT_NAME, TIMERS_ALL, 1},   // 19
    {20, SHOUT_NAME, TIMERS_ALL, 0},   // 20
    {21, SHOUT_NAME, TIMERS_OWN, 1},   // 21
    {22, SHOUT_NONE, TIMERS_OWN, 0},   // 22
    {23, SHOUT_NONE, TIMERS_OWN, 0},   // 23
    {24, SHOUT_NAME, TIMERS_OWN, 1},   // 24
    {0, SHOUT_NAME, TIMERS_OWN, 0},   // 25
    {0, SHOUT_NONE, TIMERS_NONE, 1},   // 26
    {27, SHOUT_NAME, TIMERS_OWN, 0},   // 27
    {28, SHOUT_NONE, TIMERS_NONE, 2},   // 28
    {29, SHOUT_NAME, TIMERS_ALL, 1},   // 29
    {0, SHOUT_NAME, TIMERS_OWN, 0},   // 30
    {31, SHOUT_NAME, TIMERS_OWN, 0},   // 31
    {32, SHOUT_NONE, TIMERS_ALL, 0},   // 32
    {33, SHOUT_OWN, TIMERS_ALL, 1},   // 33
    {34, SHOUT_OWN, TIMERS_ALL, 1},   // 34
    {35, SHOUT_OWN, TIMERS_ALL, 1},   // 35
    {36, SHOUT_NAME, TIMERS_ALL, 1},   // 36
    {0, SHOUT_OWN, TIMERS_KEEP_RALLY, 0},   // 37
    {0, SHOUT_OWN, TIMERS_NONE, 0},   // 38
    {39, SHOUT_NAME, TIMERS_ALL, 1},   // 39
    {40, SHOUT_NAME, TIMERS_ALL, 1},   // 40
    {41, SHOUT_NAME, TIMERS_ALL, 1},   // 41
    {42, SHOUT_OWN, TIMERS_ALL, 1},   // 42
    {43, SHOUT_OWN, TIMERS_ALL, 1},   // 43
    {44, SHOUT_NAME, TIMERS_ALL, 1},   // 44
    {45, SHOUT_NAME, TIMERS_ALL, 1},   // 45
    {46, SHOUT_NAME, TIMERS_ALL, 1},   // 46
    {47, SHOUT_NAME, TIMERS_ALL, 1},   // 47
    {48, SHOUT_NAME, TIMERS_ALL, 1},   // 48
    {49, SHOUT_NAME, TIMERS_ALL, 0},   // 49
    {50, SHOUT_NAME, TIMERS_ALL, 1},   // 50
    {51, SHOUT_NAME, TIMERS_ALL, 1},   // 51
    {52, SHOUT_NAME, TIMERS_ALL, 1},   // 52
    {0, SHOUT_OWN, TIMERS_KEEP_RALLY, 0},   // 53
    {0, SHOUT_OWN, TIMERS_KEEP_RALLY, 0},   // 54
    {55, SHOUT_NAME, TIMERS_ALL, 0},   // 55
    {56, SHOUT_NAME, TIMERS_ALL, 1},   // 56
    {57, SHOUT_NAME, TIMERS_ALL, 1},   // 57
    {58, SHOUT_OWN, TIMERS_ALL, 1},   // 58
    {59, SHOUT_NAME, TIMERS_ALL, 0},   // 59
    {60, SHOUT_OWN, TIMERS_ALL, 1},   // 60
    {61, SHOUT_NAME, TIMERS_ALL, 1},   // 61
    {62, SHOUT_OWN, TIMERS_ALL, 2},   // 62
    {4, SHOUT_OWN, TIMERS_ALL, 1},   // 63
    {41, SHOUT_OWN, TIMERS_ALL, 1},   // 64
    {34, SHOUT_OWN, TIMERS_ALL, 1},   // 65
    {58, SHOUT_OWN, TIMERS_ALL, 1},   // 66
    {59, SHOUT_OWN, TIMERS_ALL, 1},   // 67
};

// A witch in command says it her own way.
static const int kWitchTactics[6] = {1, 2, 3, 4, 5, 57};
// Matched to kWitchTactics by position: the tactic at kWitchTactics[w] uses kWitchWords[w]. Both
// arrays must keep the same length and order.
static const char* const kWitchWords[6] = {"すすむよ～", "ほえ～", "ふにゅ～", "いっくぞ～!!!", "うえ～ん", "うとうと"};

const char* TacticShoutName(int side, int id) {
    // An out-of-range id or an invalid side returns null before the table is read, and the caller
    // then shows nothing.
    if (id < 1 || id > TACTIC_COUNT || !IsSide(side)) return nullptr;
    // SHOUT_NONE rows stay silent and SHOUT_OWN rows show their own texts through ShoutText in
    // their routines, so both get null here.
    if (kFrameRules[id].shout != SHOUT_NAME) return nullptr;
    // The default is the battle menu's text for this id.
    const char* text = kTacticMenuText[id];
    int commander = CommanderSlot(side);
    // The NO_COMMANDER test comes first, so gTroopType is never indexed with it. As an example,
    // with a witch commander id 57 matches w = 5 and gets kWitchWords[5], while id 6 matches
    // nothing and keeps the menu text.
    if (commander != NO_COMMANDER && gTroopType[side][commander] == UNIT_WITCH)
        for (int w = 0; w < 6; w++)
            if (kWitchTactics[w] == id) text = kWitchWords[w];
    // Returns the menu text or the witch's words. Only shouting rows with a valid id and side
    // reach this line.
    return text;
}
