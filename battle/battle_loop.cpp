// One battle from set-up to result: each pass of the loop is one battle step.
#include "battle/battle.h"
#include "battle/battle_loop.h"
#include "battle/troop_checks.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"
#include "tactics/battle_calls.h"

namespace {

void SetCommanderBalloon(int side, int balloon) {
    gTroopBalloon[side][gCommanderIndex[side]] = balloon;
}

// The countdown balloons over a commander whose timed order is pending.
int CountdownBalloon(int left) {
    if (left > 120) return BALLOON_COUNTDOWN_LONG;
    if (left > 60) return BALLOON_COUNTDOWN_MIDDLE;
    if (left > 0) return BALLOON_COUNTDOWN_SHORT;
    return BALLOON_NONE;
}

void ResetSideTimers() {
    for (int s = 0; s < 2; s++) {
        gStoneTimer[s] = 0;
        gPlayDeadTimer[s] = 0;
        gOrdersBlockedTimer[s] = 0;
        gRallyTimer[s] = 0;
        gOrderAge[s] = 0;
        gCommanderLost[s] = 0;
        gExplosiveTimer[s] = 0;
        gRowSwapPhase[s] = 0;
        gReformTimer[s] = 0;
        gCurrentOrder[s] = 1;
    }
    gWeatherTimer = 0;
}

int AddLevelBonus(int value, int level) {
    return ClampToInt(static_cast<long long>(value) + level + level / 4);
}

void ClampMorale() {
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (gTroopMorale[s][i] < 0) gTroopMorale[s][i] = 0;
            if (gTroopMorale[s][i] > 10000) gTroopMorale[s][i] = 10000;
        }
    }
}

}  // namespace


// The player's commander carries the kingdom's arms and the treasures found on the way.
void ApplyCommanderBonuses() {
    int n = gCommanderIndex[SIDE_PLAYER];
    gTroopAttack[SIDE_PLAYER][n] = AddLevelBonus(gTroopAttack[SIDE_PLAYER][n], gEquipment[0]);
    gTroopDefence[SIDE_PLAYER][n] = AddLevelBonus(gTroopDefence[SIDE_PLAYER][n], gEquipment[1]);
    if (gStoryFlags[STORY_PHOENIX_FEATHER] == 1) gTroopHp[SIDE_PLAYER][n] += 20;
    if (gStoryFlags[STORY_DROP_OF_LIFE] == 1) gTroopStamina[SIDE_PLAYER][n] += 20;
    if (gStoryFlags[STORY_DEMON_SPEAR] == 1) {
        gTroopHolding[SIDE_PLAYER][n] += 2;
        gTroopSpeed[SIDE_PLAYER][n] += 2;
        gTroopRadius[SIDE_PLAYER][n] += 15000;
    }
}

// The two halves of a row swap: the front row falls back through the back row, then the back
// row steps up to where the front stood. The acting side is handed back as it came, so no later
// part of the step sees a side that does not exist.
void AdvanceRowSwaps() {
    int actingSide = gSide;
    for (int s = 0; s < 2; s++) {
        gSide = s;
        if (gRowSwapPhase[s] == 0) continue;
        bool frontBack = s == SIDE_PLAYER ? gFrontLineX[s] >= gBackLineX[s] - 5000
                                          : gFrontLineX[s] <= gBackLineX[s] + 5000;
        if (frontBack && gRowSwapPhase[s] % 3 == 1) {
            TacticRowSwapStep1();
            gSide = s;
            if (gRowSwapPhase[s] > 2)
                for (int i = 0; i < MAX_TROOPS; i++)
                    gTroopVelX[s][i] = ClampToInt(static_cast<long long>(gTroopVelX[s][i]) * 3 / 2);
        }
        bool backHome = s == SIDE_PLAYER ? gBackLineX[s] >= gRowSwapLine[s]
                                         : gBackLineX[s] <= gRowSwapLine[s];
        if (backHome && gRowSwapPhase[s] % 3 == 2) {
            TacticRowSwapStep2();
            gSide = s;
        }
    }
    gSide = actingSide;
}

// The timed orders count down and run their follow-up step when they come due.
void CountDownBattleTimers() {
    for (int s = 0; s < 2; s++) {
        if (gRallyTimer[s] <= 0) continue;
        gRallyTimer[s]--;
        // A strong rally counts from 1000 up; the follow-up step tells it by the timer.
        int left = gRallyTimer[s] % 1000;
        SetCommanderBalloon(s, CountdownBalloon(left));
        if (left == 0) {
            gSide = s;
            TacticRallyStep();
            gRallyTimer[s] = 0;
        }
    }
    for (int s = 0; s < 2; s++) {
        if (gStoneTimer[s] <= 0) continue;
        gStoneTimer[s]--;
        SetCommanderBalloon(s, CountdownBalloon(gStoneTimer[s]));
        if (gStoneTimer[s] == 0) {
            gSide = s;
            TacticStoneThrowStep();
        }
    }
    for (int s = 0; s < 2; s++) {
        if (gOrdersBlockedTimer[s] <= 0) continue;
        gOrdersBlockedTimer[s]--;
        if (gEnraged[s] == 1)
            SetCommanderBalloon(s, BALLOON_ANGRY);
        else
            SetCommanderBalloon(s, gOrdersBlockedTimer[s] > 0 ? BALLOON_ORDERS_BLOCKED
                                                              : BALLOON_NONE);
    }
    for (int s = 0; s < 2; s++) {
        if (gPlayDeadTimer[s] <= 0) continue;
        gPlayDeadTimer[s]--;
        if (gPlayDeadTimer[s] == 0) {
            gSide = s;
            TacticPlayDeadStep();
        }
    }
}

// The enemy waits while its own orders are held up, and never acts in the step a tactic began.
void TestEnemyAiGate() {
    gValue = (gOrdersBlockedTimer[SIDE_ENEMY] <= 0 && gRallyTimer[SIDE_ENEMY] <= 0 &&
           gReformTimer[SIDE_ENEMY] <= 0 && gOrderAge[SIDE_PLAYER] != 0 &&
           gOrderAge[SIDE_ENEMY] != 0 && gAliveCount[SIDE_PLAYER] > 0 &&
           gAliveCount[SIDE_ENEMY] > 0) ? 1 : 0;
}

// Left click toggles the fast mode once per press, the wheel sets it, right click opens the
// player's tactic menu once per press.
void ReadBattleInput() {
    int buttons = GetMouseButtons();
    if (buttons & MOUSE_LEFT) {
        if (gFastModeLatch == 0) gFastMode = 1 - gFastMode;
        gFastModeLatch = 1;
    } else {
        gFastModeLatch = 0;
    }
    // A held right button names the player's side even while its latch is closed.
    if (buttons & MOUSE_RIGHT) gSide = SIDE_PLAYER;
    if (RightPressActs()) RunTacticMenu();
    int wheel = GetMouseWheelDelta();
    if (wheel > 0) gFastMode = 1;
    if (wheel < 0) gFastMode = 0;
}

// A fallen commander costs the player the organisation's tactics and lets the enemy's army
// make one last charge. Once per battle and side.
void CheckFallenCommanders() {
    for (int s = 0; s < 2; s++) {
        int n = gCommanderIndex[s];
        if (gTroopHp[s][n] > 0 || gTroopGone[s][n] != 0 || gTroopBrokeThrough[s][n] != 0 ||
            gCommanderLost[s] != 0)
            continue;
        gCommanderLost[s] = 1;
        if (s == SIDE_PLAYER) {
            for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
                gSideTactics[s][k] = kFallbackTactics[k];
                gSideTacticUses[s][k] = kFallbackUses[k];
            }
        } else {
            gAiTacticUses[4] = 1;
        }
    }
}


void RunBattle() {
    if (gCommanderIndex[SIDE_PLAYER] < 9) gCommanderIndex[SIDE_PLAYER] = 9;
    PlayMusicFile("File/music/kaisi.mp3", 3);
    SetUpBattle();
    ResetSideTimers();
    ApplyCommanderBonuses();
    gBattleStep = 0;
    PlayMusicFile("File/music/sentou.mp3", 3);

    for (;;) {
        gBattleStep++;
        AdvanceRowSwaps();
        CountDownBattleTimers();
        UpdateArmies();
        // In the fast mode only every third step is shown.
        bool shown = gFastMode != 1 || gBattleStep % 3 == 0;
        if (shown) DrawBattleScene();
        FindMeleeContacts();
        UpdateFires();
        UpdateFences();
        UpdatePits();
        if (shown) FlipScreen();
        TestEnemyAiGate();
        if (gValue == 1) {
            gSide = SIDE_ENEMY;
            RunEnemyAi();
        }
        ClampMorale();
        ReadBattleInput();
        gOrderAge[SIDE_PLAYER]++;
        gOrderAge[SIDE_ENEMY]++;
        CheckFallenCommanders();
        if (gAliveCount[SIDE_PLAYER] <= 0 || gAliveCount[SIDE_ENEMY] <= 0) {
            RunBattleResult();
            return;
        }
    }
}
