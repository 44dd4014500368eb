// Stratagems: scripted scenes that act on the enemy itself. The front row leaps into the
// enemy's formation, the commander charges or taunts, the army feigns a flight, spies vanish
// among the enemy and make it give orders of our choosing. Whatever the scene makes the other
// side do, gSide is the acting side again before the routine returns.
#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactic_kit.h"
#include "tactics/tactic_scenes.h"
#include "tactics/tactics.h"

namespace {

const int SHOCK_MORALE = 3000;

bool HasCommander(int side) { return CommanderSlot(side) != NO_COMMANDER; }

void Shake(int side, int slot, int disorder) {
    gTroopBalloon[side][slot] = BALLOON_SHOCKED;
    gTroopDisorder[side][slot] = disorder;
    gTroopMorale[side][slot] = AddClamped(gTroopMorale[side][slot], -SHOCK_MORALE);
}

// The explosive squad: every third front troop but the commander.
bool ExplosiveCandidate(int side, int slot) { return FrontRowStanding(side, slot) && slot != CommanderSlot(side); }

// Spies: front-row troops that still stand with hit points; the commander too when it stands
// in the front row.
bool SpyCandidate(int side, int slot) { return gTroopHp[side][slot] > 0 && FrontRowStanding(side, slot); }

void SendSpies(int id, int spies, bool addToBlock, void (*othersTactic)()) {
    if (!ValidSide()) return;
    int o = OtherSide();
    gTacticId = id;
    OpenTacticFrame();
    gOrdersBlockedTimer[o] = addToBlock ? AddClamped(gOrdersBlockedTimer[o], 240) : 240;
    gEnraged[o] = 0;
    AimSideAt(MidlineOf(o));
    LeapRule rule{SpyCandidate, 1, spies};
    PlayLeap(120, 60, 1, rule);
    bool chosen[MAX_TROOPS];
    ChooseLeapers(rule, chosen);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (!chosen[i]) continue;
        gTroopHp[gSide][i] = 0;
        gTroopDeathTimer[gSide][i] = 999;
    }
    // The other side runs one of its own orders; then the scene goes on for the spies' side.
    if (othersTactic) RunNestedTactic(o, othersTactic);
    OrderWholeSide(ORDER_LIGHT_DEFENCE, -1, 0);
    CloseTacticFrame();
}

}  // namespace

void TacticDivide() {
    if (!ValidSide()) return;
    int s = gSide, o = OtherSide();
    gTacticId = 36;
    OpenTacticFrame();
    AimSideAt(MidlineOf(o));
    PlayLeap(100, 50, 1, LeapRule{FrontRowStanding, 1, MAX_TROOPS});
    // Everyone of the other side on our side of its midline is caught by the landing; there is
    // no far bound, so troops already past their front line are shaken too.
    long long twiceMid = static_cast<long long>(gFrontLineX[o]) + gBackLineX[o];
    for (int i = 0; i < MAX_TROOPS; i++) {
        long long twiceX = 2LL * gTroopX[o][i];
        if (o == SIDE_ENEMY ? twiceX > twiceMid : twiceX < twiceMid) Shake(o, i, 300);
    }
    DrawTacticFrames(50);
    for (int i = 0; i < MAX_TROOPS; i++) gTroopBalloon[o][i] = 0;
    for (int i = 0; i < MAX_TROOPS; i++)
        SetTroopOrder(i, ORDER_MEDIUM_ATTACK, -5, 50, false, gTroopCharging[s][i] != 0);
    CloseTacticFrame();
}

void TacticCommanderCharge() {
    if (!ValidSide() || !HasCommander(gSide)) return;
    int s = gSide, n = CommanderSlot(s);
    gTacticId = 39;
    OpenTacticFrame();
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (i != n) {
            SetTroopOrder(i, ORDER_LIGHT_DEFENCE, 4, 0);
            continue;
        }
        SetTroopOrder(i, ORDER_COMMANDER_CHARGE, -5, 75, false, true);
        // Above the cap and below zero for now; the next battle step clamps them.
        gTroopMorale[s][i] = AddClamped(gTroopMorale[s][i], 10000);
        gTroopFatigue[s][i] = AddClamped(gTroopFatigue[s][i], -100000);
        gTroopDisorder[s][i] = 0;
    }
    PlayTacticFrames(60, [](int f) {
        int c = CommanderSlot(gSide);
        gTroopJump[gSide][c] = AddClamped(gTroopJump[gSide][c], 19 - 2 * (f % 20));
    }, nullptr);
    gTroopBalloon[s][n] = BALLOON_CHARGE;
    PlayTacticSound(SOUND_CHARGE);
    DrawTacticFrames(60);
    CloseTacticFrame();
}

void TacticExplosiveSquad() {
    if (!ValidSide()) return;
    int s = gSide, o = OtherSide();
    gTacticId = 40;
    OpenTacticFrame();
    AimSideAt(gFrontLineX[o]);
    LeapRule rule{ExplosiveCandidate, 3, MAX_TROOPS};
    PlayLeap(100, 25, 2, rule);
    for (int i = 0; i < MAX_TROOPS; i++) {
        SetTroopOrder(i, ORDER_MEDIUM_DEFENCE, -2, 0);
        gTroopJump[s][i] = 0;
    }
    bool chosen[MAX_TROOPS];
    ChooseLeapers(rule, chosen);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (!chosen[i]) continue;
        gTroopExplosive[s][i] = 2;
        SetTroopOrder(i, ORDER_STRONG_ATTACK, -5, 50);
    }
    ResetTacticTimers();
    gExplosiveTimer[s] = 300;
    PlayTacticGlow();
}

void TacticDecoy() {
    if (!ValidSide() || !HasCommander(gSide)) return;
    int s = gSide, o = OtherSide(), n = CommanderSlot(s);
    gTacticId = 42;
    MarkTacticResearched();
    ShoutText("おとり作戦");
    StoreTacticOrder();
    gOrdersBlockedTimer[o] = 600;
    gEnraged[o] = 1;
    // The commander walks out until it stands within 60 pixels of the enemy's front.
    gTroopFacing[s][n] = 1 - s;
    int savedFrame = gFrame;
    for (int f = 0; f < 200; f++) {
        long long x = gTroopX[s][n], front = gFrontLineX[o];
        if (s == SIDE_PLAYER ? x < front + 60000 : x > front - 60000) break;
        gFrame = f;
        gTroopX[s][n] = AddClamped(gTroopX[s][n], Forward() * 1500);
        DrawBattleScene();
        FlipScreen();
    }
    gFrame = savedFrame;
    PlayTacticFrames(60, [](int f) {
        int c = CommanderSlot(gSide);
        gTroopJump[gSide][c] = AddClamped(gTroopJump[gSide][c], 38 - 4 * (f % 20));
    }, nullptr);
    ShoutText("おまえのかーちゃん");
    ShoutText("で～　　　");
    ShoutText("で～べ　　");
    ShoutText("で～べそ～");
    SpeakAs(o, "うぬぬぬぬぬぬ");
    SpeakAs(o, "ふざけた真似を");
    ShoutText("私が町長です");
    if (HasCommander(o)) {
        gTroopBalloon[o][CommanderSlot(o)] = BALLOON_ANGRY;
        DrawTacticFrames(60);
        gTroopBalloon[o][CommanderSlot(o)] = 0;
    }
    SpeakAs(o, "馬鹿にしやがって");
    RunNestedTactic(o, TacticAllCharge);
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (i == n)
            SetTroopOrder(i, ORDER_UNGUARDED, 12, -40, true);   // runs back home
        else
            SetTroopOrder(i, ORDER_LIGHT_DEFENCE, -1, 0);
    }
    CloseTacticFrame();
}

void TacticFeignedRetreat() {
    if (!ValidSide()) return;
    int s = gSide, o = OtherSide();
    gTacticId = 43;
    MarkTacticResearched();
    ShoutText("てっ‥‥");
    ShoutText("撤退だ～");
    StoreTacticOrder();
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopMoveTo[s][i] = gTroopX[s][i];   // where it comes back to
        gTroopFacing[s][i] = s;
    }
    // Every slot runs 660 pixels toward its own edge, off the field.
    PlayTacticFrames(60, nullptr, [](int) {
        int side = gSide;
        for (int i = 0; i < MAX_TROOPS; i++) gTroopX[side][i] = AddClamped(gTroopX[side][i], (1 - 2 * side) * 11000);
    });
    SpeakAs(o, "敵が逃げていく‥‥");
    SpeakAs(o, "我が軍の勝利だ！");
    DanceSide(o);
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopFacing[s][i] = 1 - s;
        gTroopMoveFrom[s][i] = gTroopX[s][i];
    }
    PlayLeap(120, 60, 1, LeapRule{[](int, int) { return true; }, 1, MAX_TROOPS});
    SpeakAs(o, "戻ってきただと！？");
    for (int i = 0; i < MAX_TROOPS; i++) Shake(o, i, 900);
    PlayTacticSound(SOUND_SHOCK);
    DrawTacticFrames(60);
    OrderWholeSide(ORDER_LIGHT_ATTACK, -5, 50);
    CloseTacticFrame();
}

void TacticInfoOpsL1() { SendSpies(44, 2, false, TacticAllAdvance); }
void TacticInfoOpsL2() { SendSpies(45, 3, false, TacticAllDefend); }
void TacticInfoOpsL3() { SendSpies(46, 4, false, TacticAllRest); }
void TacticInfoOpsL4() { SendSpies(47, 5, false, TacticAllFallBack); }
void TacticInfoOpsL5() { SendSpies(48, 1, true, nullptr); }
