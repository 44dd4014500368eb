// The boss spells, 60 to 67: the great tactics the boss commanders cast (and the player, in
// Omake mode). Each runs the common frame; 63 to 67 store the order codes of the ordinary
// tactics they are the great form of, so every rule that reads the order sees that tactic.
#include "battle/battle.h"
#include "battle/troop_checks.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactic_kit.h"
#include "tactics/tactic_scenes.h"
#include "tactics/tactics.h"

#include <cstdlib>

namespace {

/// Steps 1 to 3 of the frame for the spell; the spells that shout their own words do so around it.
void OpenSpell(int id) {
    gTacticId = id;
    OpenTacticFrame();
}

/// The believers: every fourth standing front-row troop in slot order (1st, 5th, 9th ...),
/// the commander never among them.
bool MayLeapAsBeliever(int side, int slot) {
    return slot != CommanderSlot(side) && FrontRowStanding(side, slot);
}
const LeapRule kBelievers = {MayLeapAsBeliever, 4, MAX_TROOPS};

bool IsLiving(int slot) {
    int s = gSide;
    return gTroopHp[s][slot] > 0 && gTroopBrokeThrough[s][slot] == 0 && gTroopGone[s][slot] == 0;
}

}  // namespace

void TacticSlimeFever() {
    if (!ValidSide()) return;
    ShoutText("すらいむふぃ～ば～");
    ShoutText("しるものきたれ～!!!");
    OpenSpell(TACTIC_SLIME_FEVER);
    int s = gSide;
    int n = CommanderSlot(s);   // the troops before the commander; none without one
    for (int i = 0; i < n; i++) {
        if (gTroopGone[s][i] == 0) {
            if (gTroopHp[s][i] <= 0 && gTroopDeathTimer[s][i] != 0) gTroopDeathTimer[s][i] = 0;
            gTroopMorale[s][i] = 10000;
            gTroopFatigue[s][i] = 0;
            gTroopCharging[s][i] = 0;
            gTroopDisorder[s][i] = 0;
            gTroopHp[s][i] = 100;
            gTroopAttack[s][i] = AddClamped(gTroopAttack[s][i], 3);
            gTroopGlow[s][i] = 255;
            gTroopOrderState[s][i] = ORDER_GLOW;
        }
        PlayTacticSound(SOUND_REVIVE);
        DrawTacticFrames(2);
    }
    for (int i = 0; i < n; i++) gTroopGlow[s][i] = 0;
    OrderWholeSide(ORDER_LIGHT_ATTACK, -5, 50);
    CloseTacticFrame();
}

void TacticBelievers() {
    if (!ValidSide()) return;
    OpenSpell(TACTIC_BELIEVERS);
    int s = gSide;
    AimSideAt(gFrontLineX[OtherSide()]);
    // A flat flight: an arc divisor past the last frame keeps the lift at 0.
    PlayLeap(100, 0, 101, kBelievers);
    for (int i = 0; i < MAX_TROOPS; i++) {
        SetTroopOrder(i, ORDER_MEDIUM_DEFENCE, -2, 0);
        gTroopJump[s][i] = 0;
    }
    bool armed[MAX_TROOPS];
    ChooseLeapers(kBelievers, armed);
    for (int i = 0; i < MAX_TROOPS; i++)
        if (armed[i]) {
            gTroopExplosive[s][i] = 2;
            SetTroopOrder(i, ORDER_STRONG_ATTACK, -5, 50);
        }
    gExplosiveTimer[s] = 300;
    CloseTacticFrame();
}

void TacticLifeRecovery() {
    if (!ValidSide()) return;
    ShoutText(CommanderIsWitch() ? "いたいのとんでけ～" : "生命回復");
    OpenSpell(TACTIC_LIFE_RECOVERY);
    int s = gSide;
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (IsLiving(i)) {
            if (gTroopHp[s][i] < 100) gTroopHp[s][i] = 100;
            gTroopOrderState[s][i] = ORDER_GLOW;
        } else {
            gTroopOrderState[s][i] = ORDER_UNGUARDED;
        }
    }
    // The healed glow white once before the balloons go up; the frame's second glow ends it.
    PlayGlowCue();
    for (int i = 0; i < MAX_TROOPS; i++)
        if (IsLiving(i)) gTroopBalloon[s][i] = BALLOON_HEALING;
    PlayTacticSound(SOUND_RECOVER);
    DrawTacticFrames(60);
    for (int i = 0; i < MAX_TROOPS; i++) gTroopBalloon[s][i] = 0;
    OrderWholeSide(ORDER_LIGHT_ATTACK, -5, 50);
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopMorale[s][i] = AddClamped(gTroopMorale[s][i], 5000);
        gTroopFatigue[s][i] = AddClamped(gTroopFatigue[s][i], -50000);
    }
    ResetTacticTimers();
    PlayGlowCue();
}

void TacticAbyssWind() {
    if (!ValidSide()) return;
    ShoutText("ナラクの風");
    OpenSpell(TACTIC_ABYSS_WIND);
    int s = gSide;
    for (int i = 0; i < MAX_TROOPS; i++) {
        SetTroopOrder(i, ORDER_STRONG_ATTACK, -12, 75, false, true);
        gTroopMorale[s][i] = 10000;
        gTroopFatigue[s][i] = 0;
        gTroopDisorder[s][i] /= 2;
    }
    DanceSide(s);
    for (int i = 0; i < MAX_TROOPS; i++) gTroopBalloon[s][i] = BALLOON_CHARGE;
    PlayTacticSound(SOUND_CHARGE);
    DrawTacticFrames(60);
    // The whole enemy army breaks, not a random share as under an ordinary charge.
    int e = OtherSide();
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopBalloon[e][i] = BALLOON_SHOCKED;
        gTroopDisorder[e][i] = 300;
        gTroopMorale[e][i] = 0;
    }
    PlayTacticSound(SOUND_SHOCK);
    DrawTacticFrames(60);
    CloseTacticFrame();
}

void TacticGreatHeatWave() {
    if (!ValidSide()) return;
    bool witch = CommanderIsWitch();
    ShoutText(witch ? "もえちゃえ～" : "大熱波");
    OpenSpell(TACTIC_GREAT_HEAT_WAVE);
    int s = gSide;
    PushSideBack();
    if (witch) ShoutText("ふぁいや!!!");
    PlayTacticSound(SOUND_FIRE);
    // The wall starts on the front line as it stood before the push back and replaces the
    // fire attack's fires, whose entries it shares.
    for (int k = 0; k < 25; k++) {
        int entry = s * FIELD_OBJECTS_PER_SIDE + k;
        gFireLife[entry] = 300;
        gFireX[entry] = gFrontLineX[s];
        gFireY[entry] = k * 12500;
        gFireVelX[entry] = (2 * s - 1) * 200;
    }
    OrderWholeSide(ORDER_LIGHT_DEFENCE, -1, 0);
    CloseTacticFrame();
}

void TacticGreatRainDance() {
    if (!ValidSide()) return;
    OpenSpell(TACTIC_GREAT_RAIN_DANCE);
    DanceSide(gSide);
    // A witch lisps the chant.
    const char* chant = CommanderIsWitch() ? "わっちょい" : "わっしょい";
    for (int n = 0; n < 2; n++) {
        ShoutText("おおあまごい");
        ShoutText(chant);
    }
    gWeatherTimer = 600;
    gWeather = WEATHER_RAIN;
    OrderWholeSide(ORDER_LIGHT_ATTACK, -5, 50);
    PlayTacticSound(SOUND_RAIN);
    CloseTacticFrame();
}

void TacticHyperDelta() {
    if (!ValidSide()) return;
    ShoutText(CommanderIsWitch() ? "ちょーさんかく" : "超高速デルタ");
    OpenSpell(TACTIC_HYPER_DELTA);
    int s = gSide;
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        long long speed = gFireVelX[k] < 0 ? -static_cast<long long>(gFireVelX[k]) : gFireVelX[k];
        gFireVelX[k] = ClampToInt((2 * s - 1) * 8 * speed);
        gFireLife[k] /= 4;
    }
    // The wedge: the wings run ahead of the centre, up to half again as fast at the edges.
    for (int i = 0; i < MAX_TROOPS; i++)
        SetTroopOrder(i, ORDER_COMMANDER_CHARGE, -5, 100 + std::abs(50 - gTroopY[s][i] / 3000));
    PlayTacticSound(SOUND_WIND);
    CloseTacticFrame();
}

void TacticGreatEarthquake() {
    if (!ValidSide()) return;
    if (CommanderIsWitch()) {
        ShoutText("どんどんどどん");
        ShoutText("どんどどん");
    } else {
        ShoutText("大地震");
    }
    OpenSpell(TACTIC_GREAT_EARTHQUAKE);
    // Seven stamps of nine frames by all but the back row, as in the earth split.
    PlayTacticFrames(63, [](int f) {
        if (f % 12 == 0) PlayTacticSound(SOUND_QUAKE);
        int s = gSide;
        for (int i = 0; i < MAX_TROOPS; i++)
            if (gTroopRow[s][i] != 1) gTroopJump[s][i] = AddClamped(gTroopJump[s][i], (4 - f % 9) * 25);
    }, nullptr);
    int e = OtherSide();
    for (int i = 0; i < MAX_TROOPS; i++) gTroopStun[e][i] = 180;
    OrderWholeSide(ORDER_LIGHT_ATTACK, -5, 50);
    CloseTacticFrame();
}
