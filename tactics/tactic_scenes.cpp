// Scenes shared by the tactics that stage more than an order: frame runs, leaps, pushes and
// dances.
#include "tactics/tactic_scenes.h"

#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactic_kit.h"

namespace {

// The leap of the running scene, read by its per-frame step.
int gLeapFrames;
int gLeapArcTop;
int gLeapArcDivisor;
// Points at the caller's rule and is valid only while PlayLeap runs, which puts the previous
// pointer back before returning.
const LeapRule* gLeapRule;

void LeapFrame(int f) {
    int s = gSide;
    bool chosen[MAX_TROOPS];
    // Leapers are chosen again each frame, so a troop that stops passing the rule mid-leap stops
    // moving where it is.
    ChooseLeapers(*gLeapRule, chosen);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (!chosen[i]) continue;
        // In 64 bits: a target or start far off the field times up to D frames.
        long long x = (static_cast<long long>(gTroopMoveTo[s][i]) * f +
                       static_cast<long long>(gLeapFrames - f) * gTroopMoveFrom[s][i]) /
                      gLeapFrames;
        // Linear from gTroopMoveFrom at f = 0 to gTroopMoveTo at f = D: from 1000 to 2000 with D =
        // 10, f = 3 gives (6000 + 7000) / 10 = 1300.
        gTroopX[s][i] = ClampToInt(x);
        // The jump grows by a falling step: arcTop 10 and divisor 2 add 10 at f = 0, 0 at f = 20,
        // then negative amounts, so the troop rises and comes down.
        gTroopJump[s][i] = AddClamped(gTroopJump[s][i], gLeapArcTop - f / gLeapArcDivisor);
    }
}

}  // namespace

void PlayTacticFrames(int count, void (*before)(int f), void (*after)(int f)) {
    int savedFrame = gFrame;
    for (int f = 0; f < count; f++) {
        gFrame = f;
        if (before) before(f);
        DrawBattleScene();
        if (after) after(f);
        FlipScreen();
    }
    gFrame = savedFrame;
}

void ChooseLeapers(const LeapRule& rule, bool chosen[]) {
    int s = gSide;
    int count = 0;
    for (int i = 0; i < MAX_TROOPS; i++) {
        chosen[i] = false;
        // An invalid gSide leaves every entry false.
        if (!IsSide(s) || !rule.eligible(s, i)) continue;
        count++;
        // Spacing 2 and limit 5 pick the 1st, 3rd and 5th eligible troops; the 7th passes the
        // spacing test but is past the limit.
        chosen[i] = count <= rule.limit && (count - 1) % rule.spacing == 0;
    }
}

void PlayLeap(int D, int arcTop, int arcDivisor, const LeapRule& rule) {
    // D and arcDivisor are later divisors and spacing a modulus, so a zero or negative one ends
    // the leap before any frame.
    if (D <= 0 || arcDivisor <= 0 || rule.spacing <= 0) return;
    // A leap inside a leap (a nested tactic) would find its own rule here, so keep the outer.
    int savedFrames = gLeapFrames, savedTop = gLeapArcTop, savedDivisor = gLeapArcDivisor;
    const LeapRule* savedRule = gLeapRule;
    gLeapFrames = D;
    gLeapArcTop = arcTop;
    gLeapArcDivisor = arcDivisor;
    gLeapRule = &rule;
    PlayTacticFrames(D + 1, LeapFrame, nullptr);
    gLeapFrames = savedFrames;
    gLeapArcTop = savedTop;
    gLeapArcDivisor = savedDivisor;
    gLeapRule = savedRule;
}

void AimSideAt(int target) {
    int s = gSide;
    if (!IsSide(s)) return;
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopMoveFrom[s][i] = gTroopX[s][i];
        gTroopMoveTo[s][i] = target;
    }
}

bool FrontRowStanding(int side, int slot) {
    return gTroopRow[side][slot] == 0 && TroopStanding(side, slot);
}

void PushSideBack() {
    if (!ValidSide()) return;
    PlayTacticFrames(50, [](int) {
        int s = gSide;
        for (int i = 0; i < MAX_TROOPS; i++) gTroopX[s][i] = AddClamped(gTroopX[s][i], (1 - 2 * s) * 750);
    }, nullptr);
}

void DanceSide(int side) {
    if (!IsSide(side)) return;
    int savedSide = gSide;
    gSide = side;
    PlayTacticFrames(60, [](int f) {
        int s = gSide;
        // The step runs 19, 17, ..., 1, -1, ..., -19 over each 20 frames and sums to 0, so each
        // cycle brings the jump back to where it started.
        for (int i = 0; i < MAX_TROOPS; i++) gTroopJump[s][i] = AddClamped(gTroopJump[s][i], 19 - 2 * (f % 20));
    }, nullptr);
    gSide = savedSide;
}

void OrderWholeSide(int state, int rate, int k, bool away) {
    for (int i = 0; i < MAX_TROOPS; i++) SetTroopOrder(i, state, rate, k, away);
}

void PlayTacticSound(int sound) {
    if (sound >= 0 && sound < SOUND_COUNT) PlaySoundHandle(gSound[sound], 1, 1);
}

int MidlineOf(int side) {
    if (!IsSide(side)) return 0;
    return static_cast<int>((static_cast<long long>(gFrontLineX[side]) + gBackLineX[side]) / 2);
}

int AddClamped(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }
