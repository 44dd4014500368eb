// Tactics that change the battlefield: rain and snow, stones thrown on a fixed place after a
// countdown, fires laid before or behind the army and driven by the wind, pits and fences. The
// objects go into the side's own half of each pool, always the same entries for one tactic, so
// using a tactic again replaces what it left before.
#include "battle/army.h"
#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactic_kit.h"
#include "tactics/tactic_scenes.h"
#include "tactics/tactics.h"

namespace {

const int FIRST_OWN_RANGE = 0;    // within a side's half of a pool
const int SECOND_OWN_RANGE = 25;
const int FIRES_PER_TACTIC = 25;
const int FENCES_PER_TACTIC = 25;
const int PITS_PER_TACTIC = 20;
const int STONE_COUNTDOWN = 180;
const int STONE_REACH = 36000;    // either side of the target, exclusive

int PoolEntry(int range, int j) { return FIELD_OBJECTS_PER_SIDE * gSide + range + j; }

// Rain dance and general winter: the army dances, calls the weather with four shouts, and
// stands waiting under it.
void CallWeather(int id, const char* const calls[4], int weather, int steps) {
    if (!ValidSide()) return;
    gTacticId = id;
    OpenTacticFrame();
    DanceSide(gSide);
    for (int n = 0; n < 4; n++) ShoutText(calls[n]);
    gWeatherTimer = steps;
    gWeather = weather;
    OrderWholeSide(ORDER_LIGHT_DEFENCE, -1, 0);
    ResetTacticTimers();
    if (weather == WEATHER_RAIN) PlayTacticSound(SOUND_RAIN);
    PlayTacticGlow();
}

void ThrowStones(int id, int target) {
    if (!ValidSide()) return;
    gTacticId = id;
    ShoutText("投石用意");
    ResetTacticTimers();
    gStoneTargetX[gSide] = target;
    gStoneTimer[gSide] = STONE_COUNTDOWN;
}

// A stone on a troop leaves the hit points it had as a popup; one that had none shows nothing.
void StoneHit(int side, int slot) {
    int hp = gTroopHp[side][slot];
    if (hp > 0) {
        int savedA = gTempA, savedB = gTempB, savedValue = gValue;
        gTempA = gTroopX[side][slot] / 1000 - 10;
        gTempB = gTroopY[side][slot] / 1000;
        gValue = AddClamped((1 - side) * 1000, hp);
        AddDamagePopup();
        gTempA = savedA;
        gTempB = savedB;
        gValue = savedValue;
    }
    gTroopHp[side][slot] = 0;
}

void DrawFallingStones(int m) {
    int t = gStoneTargetX[gSide];
    for (int n = 0; n < 7; n++) DrawImage(AddClamped(t, -20), 48 * n + 6 * m - 210, gStoneImage, 1);
}

void LayFires(int range, int x, int life, int speed) {
    for (int j = 0; j < FIRES_PER_TACTIC; j++) {
        int e = PoolEntry(range, j);
        gFireLife[e] = life;
        gFireX[e] = x;
        gFireY[e] = 12500 * j;
        gFireVelX[e] = speed;
    }
}

void DigPitRow(int range, int x) {
    for (int j = 0; j < PITS_PER_TACTIC; j++) {
        int e = PoolEntry(range, j);
        gPitKind[e] = 2 - gSide;
        gPitX[e] = x;
        gPitY[e] = 15000 * j;
    }
}

// The fences are set far above the field and drop onto their row, 10 pixels a frame.
int gDroppingRange;

void DropFences(int range, int x) {
    for (int j = 0; j < FENCES_PER_TACTIC; j++) {
        int e = PoolEntry(range, j);
        gFenceHp[e] = 100;
        gFenceX[e] = x;
        gFenceY[e] = 12500 * j - 500000;
    }
    gDroppingRange = range;
    PlayTacticFrames(50, [](int) {
        for (int j = 0; j < FENCES_PER_TACTIC; j++) {
            int e = PoolEntry(gDroppingRange, j);
            gFenceY[e] = AddClamped(gFenceY[e], 10000);
        }
    }, nullptr);
}

void SetFences(int id, int range, int x, bool pushBack) {
    if (!ValidSide()) return;
    gTacticId = id;
    OpenTacticFrame();
    if (pushBack) PushSideBack();
    DropFences(range, x);
    OrderWholeSide(ORDER_LIGHT_DEFENCE, -1, 0);
    PlayTacticGlow();
    ResetTacticTimers();
}

// The army falls back toward its pits, turned away, to draw the enemy onto them.
void FallBackOntoPits() {
    OrderWholeSide(ORDER_UNGUARDED, 12, -30, true);
    ResetTacticTimers();
}

}  // namespace

void TacticRainDance() {
    const char* const calls[4] = {"あまごい", "わっしょい", "あまごい", "わっしょい"};
    CallWeather(34, calls, WEATHER_RAIN, 300);
}

void TacticGeneralWinter() {
    const char* const calls[4] = {"ゆきだる", "まっしょい", "ゆきだる", "まっしょい"};
    CallWeather(35, calls, WEATHER_SNOW, 600);
}

void TacticStoneThrowCentre() { ThrowStones(37, 320); }
void TacticStoneThrowWest() { ThrowStones(53, 120); }
void TacticStoneThrowEast() { ThrowStones(54, 520); }

void TacticStoneThrowStep() {
    if (!ValidSide()) return;
    ShoutText("発射");
    PlayTacticFrames(50, nullptr, DrawFallingStones);
    PlayTacticSound(SOUND_STONE_HIT);
    long long centre = 1000LL * gStoneTargetX[gSide];
    // The stones know no sides: whoever stands under them is hit, one in two, but a commander.
    for (int side = 0; side < 2; side++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            long long x = gTroopX[side][i];
            if (x <= centre - STONE_REACH || x >= centre + STONE_REACH) continue;
            if (GetRandom(1) != 0 || i == CommanderSlot(side)) continue;
            StoneHit(side, i);
        }
    }
}

void TacticFireAttack() {
    if (!ValidSide()) return;
    gTacticId = 41;
    OpenTacticFrame();
    // The fires go 20 pixels ahead of the line as it stood before the army stepped back.
    int x = AddClamped(gFrontLineX[gSide], Forward() * 20000);
    PushSideBack();
    PlayTacticSound(SOUND_FIRE);
    LayFires(FIRST_OWN_RANGE, x, 300, Forward() * 100);
    OrderWholeSide(ORDER_LIGHT_DEFENCE, -1, 0);
    CloseTacticFrame();
}

void TacticFireBehind() {
    if (!ValidSide()) return;
    gTacticId = 52;
    OpenTacticFrame();
    LayFires(SECOND_OWN_RANGE, AddClamped(gBackLineX[gSide], -Forward() * 32000), 600, Forward() * 200);
    PlayTacticSound(SOUND_FIRE);
    DrawTacticFrames(60);
    OrderWholeSide(ORDER_STRONG_ATTACK, -5, 25);
    PlayTacticGlow();
    ResetTacticTimers();
}

void TacticBattlefieldWind() {
    if (!ValidSide()) return;
    gTacticId = 58;
    MarkTacticResearched();
    ShoutText("戦場の・・・・");
    ShoutText("風が来る!!!");
    PlayTacticSound(SOUND_WIND);
    StoreTacticOrder();
    // Every fire on the field, the enemy's own too, now runs at the acting side's enemy.
    for (int e = 0; e < FIELD_OBJECT_COUNT; e++) {
        long long speed = gFireVelX[e];
        if (speed < 0) speed = -speed;
        gFireVelX[e] = ClampToInt(Forward() * speed * 4);
        gFireLife[e] = gFireLife[e] / 2;
    }
    OrderWholeSide(ORDER_MEDIUM_ATTACK, -5, 90);
    CloseTacticFrame();
}

void TacticDigPits() {
    if (!ValidSide()) return;
    gTacticId = 49;
    OpenTacticFrame();
    // The back row digs, turning round and sinking, then climbs out.
    PlayTacticFrames(60, [](int m) {
        if (m % 12 == 0) PlayTacticSound(SOUND_DIG);
        if (m % 3 != 0) return;
        int s = gSide;
        for (int i = 0; i < MAX_TROOPS; i++) {
            if (gTroopRow[s][i] == 0) continue;
            int facing = (gTroopFacing[s][i] + 1) % 4;
            gTroopFacing[s][i] = facing < 0 ? facing + 4 : facing;
            gTroopJump[s][i] = AddClamped(gTroopJump[s][i], -5);
        }
    }, nullptr);
    PlayTacticFrames(10, [](int) {
        int s = gSide;
        for (int i = 0; i < MAX_TROOPS; i++)
            if (gTroopRow[s][i] != 0) gTroopJump[s][i] = AddClamped(gTroopJump[s][i], 10);
    }, nullptr);
    DigPitRow(FIRST_OWN_RANGE, gBackLineX[gSide]);
    FallBackOntoPits();
}

void TacticEarthSplit() {
    if (!ValidSide()) return;
    gTacticId = 59;
    OpenTacticFrame();
    // Seven bounces of nine frames shake the front row; the ground splits under its line.
    PlayTacticFrames(63, [](int m) {
        if (m % 12 == 0) PlayTacticSound(SOUND_QUAKE);
        int s = gSide;
        for (int i = 0; i < MAX_TROOPS; i++)
            if (gTroopRow[s][i] != 1) gTroopJump[s][i] = AddClamped(gTroopJump[s][i], 25 * (4 - m % 9));
    }, nullptr);
    DigPitRow(SECOND_OWN_RANGE, gFrontLineX[gSide]);
    FallBackOntoPits();
}

void TacticFrontFences() {
    if (!ValidSide()) return;
    SetFences(50, FIRST_OWN_RANGE, AddClamped(gFrontLineX[gSide], Forward() * 20000), true);
}

void TacticEdgeFences() {
    if (!ValidSide()) return;
    SetFences(51, SECOND_OWN_RANGE, gSide == SIDE_PLAYER ? 600000 : 40000, false);
}
