// The common frame of the tactic routines and the one table of its exceptions.
#include "tactics/tactic_frame.h"

#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/battle_calls.h"
#include "tactics/frame_rules.h"
#include "tactics/tactic_kit.h"

namespace {


// Every table-reading step checks this first, so a gTacticId outside 1..TACTIC_COUNT or an invalid
// gSide makes that step do nothing.
bool ValidFrame() { return gTacticId >= 1 && gTacticId <= TACTIC_COUNT && ValidSide(); }

}  // namespace

void MarkTacticResearched() {
    if (!ValidFrame()) return;
    // FindResearchEntry is fed through gShownId and answers in gValue. Both are saved here and
    // restored afterwards, so the caller's values survive.
    int savedShown = gShownId;
    int savedValue = gValue;
    gShownId = gTacticId;
    FindResearchEntry();
    // A result outside 0..RESEARCH_ENTRY_COUNT-1, as when no entry maps to the tactic, sets
    // nothing.
    if (gValue >= 0 && gValue < RESEARCH_ENTRY_COUNT) gResearchAvailable[gValue] = 1;
    gShownId = savedShown;
    gValue = savedValue;
}

void ShoutTacticName() {
    // A null text, for a silent or self-shouting tactic, skips the shout.
    if (const char* text = TacticShoutName(gSide, gTacticId)) ShoutText(text);
}

void StoreTacticOrder() {
    // A code of 0 leaves both gCurrentOrder and gOrderAge untouched.
    if (!ValidFrame() || kFrameRules[gTacticId].orderCode == 0) return;
    gCurrentOrder[gSide] = kFrameRules[gTacticId].orderCode;
    gOrderAge[gSide] = 0;
}

void ResetTacticTimers() {
    if (!ValidFrame()) return;
    // TIMERS_ALL clears all three timers. TIMERS_KEEP_RALLY clears all but the rally timer.
    // TIMERS_OWN and TIMERS_NONE clear nothing.
    int rule = kFrameRules[gTacticId].timers;
    if (rule == TIMERS_ALL) gRallyTimer[gSide] = 0;
    if (rule == TIMERS_ALL || rule == TIMERS_KEEP_RALLY) {
        gRowSwapPhase[gSide] = 0;
        gReformTimer[gSide] = 0;
    }
}

void PlayTacticGlow() {
    if (!ValidFrame()) return;
    // A glows value of 0 plays no cue.
    for (int n = 0; n < kFrameRules[gTacticId].glows; n++) PlayGlowCue();
}

void OpenTacticFrame() {
    MarkTacticResearched();
    ShoutTacticName();
    StoreTacticOrder();
}

void CloseTacticFrame() {
    ResetTacticTimers();
    PlayTacticGlow();
}

void PlayGlowCue() {
    int id = gTacticId;
    int side = gSide;
    // The id and side are restored after the animation, so the steps that follow still read the
    // routine's own values.
    PlayArmyGlowAnimation();
    gTacticId = id;
    gSide = side;
}

void RunNestedTactic(int side, void (*tactic)()) {
    int id = gTacticId;
    int savedSide = gSide;
    gSide = side;
    // The nested routine runs its own frame with the other side's values. The restore that follows
    // hands the outer routine back its own.
    tactic();
    gTacticId = id;
    gSide = savedSide;
}

void SetTroopOrder(int slot, int state, int rate, int k, bool away, bool charging) {
    int side = gSide;
    if (!IsSide(side) || slot < 0 || slot >= MAX_TROOPS) return;
    gTroopOrderState[side][slot] = state;
    gTroopMoraleRate[side][slot] = rate;
    // As an example, with speed 100 and k 50, side 0 gets −5000 and side 1 gets +5000. A k of 0
    // stops the troop, and a negative k reverses the direction.
    gTroopVelX[side][slot] = ClampToInt(static_cast<long long>(2 * side - 1) * gTroopSpeed[side][slot] * k);
    gTroopFacing[side][slot] = away ? side : 1 - side;
    gTroopCharging[side][slot] = charging ? 1 : 0;
}

void DrawTacticFrames(int count) {
    int savedFrame = gFrame;
    for (int frame = 0; frame < count; frame++) {
        // gFrame runs from 0 to count−1 for the drawing. A count of 0 or less draws nothing.
        gFrame = frame;
        DrawBattleScene();
        FlipScreen();
    }
    gFrame = savedFrame;
}
