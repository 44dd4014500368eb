// Timed procedures: row swap, rally, reform and play dead, which a tactic starts and a
// follow-up step finishes once a timer runs out or the lines reach a place. The battle loop and
// the army update run the steps; each acts on gSide like any tactic.
#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactic_kit.h"
#include "tactics/tactics.h"

namespace {

const int ROW_SWAP_PHASE = 1;         // waiting for the lines to meet
const int RAPID_ROW_SWAP_PHASE = 4;   // the same, for the fast swap
const int WEAK_RALLY = 180;
const int STRONG_RALLY = 1180;        // the thousands are the strong rally's bonus
const int REFORM_STEPS = 360;
const int FAST_REFORM_STEPS = 1300;   // comes due at 1000, after 300 steps
const int PLAY_DEAD_STEPS = 300;
const int RECOVERY_FRAMES = 50;
const int AMBUSH_FRAMES = 50;
const int AMBUSH_DISORDER = 300;
const int AMBUSH_BLOW = 3000;
const bool AWAY = true;

// A routine's first steps: research, shout, order code.
void OpenFrame(int id) {
    gTacticId = id;
    OpenTacticFrame();
}

void SetBalloons(int side, int balloon) {
    for (int i = 0; i < MAX_TROOPS; i++) gTroopBalloon[side][i] = balloon;
}

// The sparkle over the whole army while the recovery sound plays.
void ShowRecovery() {
    SetBalloons(gSide, BALLOON_SPARKLE);
    PlaySoundHandle(gSound[SOUND_RECOVER], 1, 1);
    DrawTacticFrames(RECOVERY_FRAMES);
}

// The back row goes through the front, which holds; the swap then waits for the lines to meet.
void StartRowSwap(int id, int phase) {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(id);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (gTroopRow[side][i] == 0) SetTroopOrder(i, 50, -1, 0);
        else SetTroopOrder(i, 3, 0, 50);
    }
    PlayTacticGlow();
    gRallyTimer[side] = 0;
    gReformTimer[side] = 0;
    gRowSwapLine[side] = gBackLineX[side];
    gRowSwapPhase[side] = phase;
}

// A rally leaves the army's orders and movement as they are; only its timer runs.
void StartRally(int id, int timer) {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(id);
    gRowSwapPhase[side] = 0;
    gReformTimer[side] = 0;
    gRallyTimer[side] = timer;
}

// The army stops and rests while the army update walks it back to its lines.
void StartReform(int id, int rate, int timer) {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(id);
    for (int i = 0; i < MAX_TROOPS; i++) SetTroopOrder(i, 0, rate, 0);
    gRallyTimer[side] = 0;
    gRowSwapPhase[side] = 0;
    gSavedFrontLine[side] = gFrontLineX[side];
    gReformTimer[side] = timer;
}

}  // namespace

void TacticFrontRowSwap() { StartRowSwap(21, ROW_SWAP_PHASE); }
void TacticRapidRowSwap() { StartRowSwap(24, RAPID_ROW_SWAP_PHASE); }

// The lines have met: the old front turns and falls back as the new back row, the rest stands as
// the new front.
void TacticRowSwapStep1() {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(22);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (gTroopRow[side][i] == 0) {
            SetTroopOrder(i, 0, 12, -40, AWAY);
            gTroopRow[side][i] = 1;
        } else {
            SetTroopOrder(i, 50, 4, 0);
            gTroopRow[side][i] = 0;
        }
    }
    gRowSwapPhase[side]++;
}

// The old front is back where the back row stood: the new front advances, the rest rests.
void TacticRowSwapStep2() {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(23);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (gTroopRow[side][i] == 0) SetTroopOrder(i, 3, -5, 50);
        else SetTroopOrder(i, 0, 12, 0);
    }
    gRowSwapPhase[side] = 0;
}

void TacticRallyWeak() { StartRally(25, WEAK_RALLY); }
void TacticRallyStrong() { StartRally(30, STRONG_RALLY); }

// The timer still holds the strong rally's thousand when its step runs, and that is the bonus.
void TacticRallyStep() {
    if (!ValidSide()) return;
    int side = gSide;
    long long bonus = gRallyTimer[side];
    OpenFrame(26);
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopMorale[side][i] = ClampToInt(gTroopMorale[side][i] + bonus + 1000);
        gTroopFatigue[side][i] = ClampToInt(gTroopFatigue[side][i] - (10 * bonus + 10000));
        gTroopOrderState[side][i] += ORDER_GLOW;
        gTroopDisorder[side][i] /= 2;
    }
    PlayGlowCue();
    ShowRecovery();
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopOrderState[side][i] -= ORDER_GLOW;
        gTroopBalloon[side][i] = 0;
    }
}

void TacticReform() { StartReform(27, 6, REFORM_STEPS); }
void TacticReformFast() { StartReform(31, 4, FAST_REFORM_STEPS); }

// Full morale and the deployed rows, then the army stands in light defence.
void TacticReformStep() {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(28);
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopOrderState[side][i] = ORDER_GLOW;
        gTroopMorale[side][i] = 10000;
        gTroopRow[side][i] = gTroopRowTemplate[side][i];
        gTroopCharging[side][i] = 0;
        gTroopDisorder[side][i] = 0;
    }
    PlayGlowCue();
    for (int i = 0; i < MAX_TROOPS; i++) SetTroopOrder(i, 40, -1, 0);
    ShowRecovery();
    SetBalloons(side, BALLOON_NONE);
    PlayGlowCue();
}

// The front row and the commander drop as if dead; everyone else falls back.
void TacticPlayDead() {
    if (!ValidSide()) return;
    int side = gSide;
    OpenFrame(32);
    for (int i = 0; i < MAX_TROOPS; i++) {
        bool liesDown = (gTroopRow[side][i] == 0 || i == CommanderSlot(side)) &&
                        gTroopBrokeThrough[side][i] == 0 && gTroopDeathTimer[side][i] == 0;
        if (liesDown) {
            gTroopDeathTimer[side][i] = 1;
            SetTroopOrder(i, 0, 0, 0, AWAY);
        } else {
            SetTroopOrder(i, 0, 12, -40, AWAY);
        }
    }
    CloseTacticFrame();
    gSavedFrontLine[side] = gFrontLineX[side];
    gPlayDeadTimer[side] = PLAY_DEAD_STEPS;
}

// The dead rise, and every enemy that came past the old front line is caught.
void TacticPlayDeadStep() {
    if (!ValidSide()) return;
    int side = gSide;
    int other = 1 - side;
    for (int i = 0; i < MAX_TROOPS; i++)
        if (gTroopHp[side][i] > 0) gTroopDeathTimer[side][i] = 0;
    gTacticId = 33;
    MarkTacticResearched();
    ShoutText("奇策の兵法");
    StoreTacticOrder();
    ShoutText("死んだフリ作戦");
    int line = gSavedFrontLine[side];
    for (int i = 0; i < MAX_TROOPS; i++) {
        bool beyond = side == SIDE_PLAYER ? gTroopX[other][i] > line : gTroopX[other][i] < line;
        if (!beyond) continue;
        gTroopBalloon[other][i] = BALLOON_SHOCKED;
        gTroopDisorder[other][i] = AMBUSH_DISORDER;
        gTroopMorale[other][i] = ClampToInt((long long)gTroopMorale[other][i] - AMBUSH_BLOW);
    }
    PlaySoundHandle(gSound[SOUND_SHOCK], 1, 1);
    DrawTacticFrames(AMBUSH_FRAMES);
    for (int i = 0; i < MAX_TROOPS; i++) {
        SetTroopOrder(i, 3, -5, 50);
        gTroopRow[side][i] = gTroopRowTemplate[side][i];
    }
    CloseTacticFrame();
}
