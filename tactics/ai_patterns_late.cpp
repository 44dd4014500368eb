// Behaviour patterns 13 to 23: the later and the boss commanders, who cast the great spells,
// answer fire and weather, and in one case hold a siege behind fences. As with the early
// patterns, a rule that acts ends the turn unless its comment says the turn goes on.
#include <cstdlib>

#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/field_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tactics/ai_blocks.h"
#include "tactics/enemy_ai.h"
#include "tactics/tactic_kit.h"

namespace {

const int PLAYER_FIRST_FIRE = 0;
const int PLAYER_FIRE_BEHIND = 25;
const int OWN_FIRST_FIRE = FIELD_OBJECTS_PER_SIDE;
const int FRONT_FENCE_FIRST = 50;   // the AI's 25 front fences
const int FRONT_FENCE_LAST = 74;
const int SIEGE_FENCE_HP = 1500;

bool FireBurns(int entry) { return gFireLife[entry] > 0; }

void SetFrontFences(int hp) {
    for (int k = FRONT_FENCE_FIRST; k <= FRONT_FENCE_LAST; k++) gFenceHp[k] = hp;
}

}  // namespace

void RunAiPattern13() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiStrongRally(60)) return;
    if (AiChargeWait(2000)) return;
    // While its commander charges, the army follows only once its leaders are keener than it.
    if (AiOrder() == 39) {
        if (AiM() > AiCommanderMorale()) AiRun(AiCell(8) > 0 ? 8 : 1);
        return AiWait();
    }
    if (gBattleStep < 10 && AiOrder() == 1 && AiCell(8) > 0) return AiRunAndEnd(8, 8);
    // Its great heat wave (order 41) has just been laid: rest behind it, at no cost.
    if (AiOrder() == 41 && AiCell(57) > 0) return AiRunAndEnd(57, AI_NO_CELL);
    AiClose(AiCell(8) > 0 ? 8 : 1,
            AiCell(39) > 0 && AiCell(41) < 2 ? 39
            : AiCell(41) > 0                 ? 64
            : AiCell(57) > 0                 ? 57
                                             : 2);
}

void RunAiPattern14() {
    if (AiCommanderLost() || AiFireRule()) return;
    // The believers' explosives are armed: one information operation shortly before they go off.
    if (AiOrder() == 61 && gExplosiveTimer[SIDE_ENEMY] < 240 && AiCell(45) + AiCell(44) > 0)
        return AiCell(45) > 0 ? AiRunAndEnd(45, 45) : AiRunAndEnd(44, 44);
    if (gExplosiveTimer[SIDE_ENEMY] > 0) return AiWait();
    if (AiChargeRule() || AiChargeWait(2000)) return;
    if (AiOrder() != 61 && AiCell(61) > 0 && gExplosiveTimer[SIDE_ENEMY] <= 0 && gBattleStep % 400 == 0) {
        AiSpend(61);
        return AiRunAndEnd(61, AI_NO_CELL);
    }
    AiClose(1, AiCell(57) > 0 && gFrontLineX[SIDE_ENEMY] < 320000 ? 57 : 2);
}

void RunAiPattern15() {
    if (AiRowSwapWait()) return;   // before anything else, even a fallen commander
    if (AiCommanderLost() || AiFireRule() || AiChargeRule()) return;
    if (AiBrokeIn()) return AiRunAndEnd(21, AI_NO_CELL);
    if (AiMall() < 9000 && AiCell(25) > 2 * AiCell(4)) return AiRunAndEnd(25, 25);
    if (AiChargeWait(2000)) return;
    if (AiFrontAhead(16000) && AiFrontTiredBy(2000)) return AiRunAndEnd(21, AI_NO_CELL);
    if (gBattleStep > 600 && AiCell(43) > 0) return AiRunAndEnd(43, 43);
    if (AiOrder() == 43) return AiRunAndEnd(6, AI_NO_CELL);
    if (gBattleStep >= 51 && gBattleStep <= 59 && AiOrder() == 1) return AiRunAndEnd(6, AI_NO_CELL);
    AiClose(AiRowsStretched() && AiTwoRows() ? 6 : 1,
            AiRowsStretched() && AiFrontTiredBy(2000) ? 21 : 2);
}

void RunAiPattern16() {
    if (AiCommanderLost() || AiFireRule() || AiRowSwapWait() || AiChargeRule()) return;
    if (AiPartCharge(13, AiTwoRows())) return;
    if (AiStrongRally(60)) return;
    if (AiChargeWait(4000)) return;
    if (gBattleStep < 10 && AiOrder() != 8) {   // spent untested; the turn goes on
        AiRun(8);
        AiSpend(8);
    }
    bool frontTired = AiFrontAhead(16000) && AiFrontTiredBy(2000) && AiCell(24) > 0;
    if (frontTired) return AiRunAndEnd(24, 24);
    AiClose((AiFrontAhead(16000) || AiOneRow()) && AiCell(8) > 0 ? 8 : 1, frontTired ? 24 : 2);
}

void RunAiPattern17() {
    if (AiCommanderLost() || AiFireRule() || AiChargeRule() || AiChargeWait(2000)) return;
    AiClose(1, 2);
}

void RunAiPattern18() {
    if (AiCommanderLost()) return;
    // Either side's first fire is answered with the great rain while it lasts.
    if (FireBurns(PLAYER_FIRST_FIRE) || FireBurns(OWN_FIRST_FIRE)) {
        if (AiCell(34) > 0) return AiRunAndEnd(65, 34);
        AiFallBackUnlessFalling();
        return AiWait();
    }
    if (AiRowSwapWait()) return;
    bool rainReady = AiCell(34) > 0 && AiNoWeather();
    if (AiChargeCondition()) return rainReady ? AiRunAndEnd(65, 34) : AiRunAndEnd(4, 4);
    if (AiCell(13) > 0 && AiCell(4) <= 0 && AiM() < 4000 && AiTwoRows())
        return rainReady ? AiRunAndEnd(65, 34) : AiRunAndEnd(13, 13);
    if (AiChargeWait(4000)) return;
    if (gBattleStep < 10 && AiOrder() != 8) {   // spent untested; the turn goes on
        AiRun(8);
        AiSpend(8);
    }
    // A row swap has just ended (order 23): rain, later the fewer uses remain.
    if (gBattleStep > 5400 - 1800LL * AiCell(34) && AiOrder() == 23 && rainReady) {
        AiSpend(34);
        return AiRunAndEnd(65, AI_NO_CELL);
    }
    if (AiRowsStretched() && AiFrontTiredBy(2000)) return AiRunAndEnd(21, AI_NO_CELL);
    int order = AiOrder();
    if ((order == 1 || order == 8 || order == 23) && AiInReach() && AiCell(9) > 0 && AiAge() > 10)
        return AiRunAndEnd(9, 9);
    AiClose((AiRowsStretched() || AiOneRow()) && AiCell(8) > 0      ? 8
            : (AiFrontAhead(16000) || AiOneRow()) && AiCell(9) > 0 ? 9
                                                                   : 1,
            AiRowsStretched() && AiFrontTiredBy(2000) ? 21 : 2);
}

void RunAiPattern19() {
    if (AiCommanderLost()) return;
    // Fire never turns this army back: it answers with the hyper delta or stands.
    if (FireBurns(PLAYER_FIRST_FIRE)) {
        if (AiOrder() != 58 && AiCell(58) > 0) return AiRunAndEnd(66, 58);
        return AiWait();
    }
    if (AiChargeRule()) return;
    if (AiStrongRally(60)) return;
    if (AiCell(25) > 0 && gArmyFatigue[SIDE_ENEMY] > 20000) return AiRunAndEnd(25, 25);
    if (AiChargeWait(2000)) return;
    if (gBattleStep < 10 && AiOrder() == 1) {   // spent untested; the turn goes on
        AiRun(8);
        AiSpend(8);
    }
    // The executor spends cell 58 below 0, and each cast pushes the next one 3600 steps later.
    AiClose(gBattleStep > 10800 - 3600LL * AiCell(58) ? 66 : AiCell(8) > 0 ? 8 : 1,
            AiCell(10) > 0 ? 10 : 2);
}

void RunAiPattern20() {
    if (AiCommanderLost()) return;
    // The four troops before the commander are casters: one wounded to 1..9 hit points casts
    // its spell while the spell's cell lasts.
    struct Caster {
        int offset, spell, cell;
    };
    static const Caster kCasters[4] = {{4, 65, 34}, {3, 64, 41}, {2, 66, 58}, {1, 67, 59}};
    int n = CommanderSlot(SIDE_ENEMY);
    for (const Caster& c : kCasters) {
        int slot = n - c.offset;
        if (n == NO_COMMANDER || slot < 0) continue;
        int hp = gTroopHp[SIDE_ENEMY][slot];
        if (hp >= 1 && hp <= 9 && AiCell(c.cell) > 0) return AiRunAndEnd(c.spell, c.cell);
    }
    if (FireBurns(OWN_FIRST_FIRE)) {
        AiFallBackUnlessFalling();
        return AiWait();
    }
    if (FireBurns(PLAYER_FIRST_FIRE)) {
        int order = AiOrder();
        if (AiCell(58) > 0) return AiRunAndEnd(66, 58);
        // Nor does it turn an army that splits the earth behind it.
        if (!IsFallingBackOrder(order) && order != 59) AiRun(2);
        return AiWait();
    }
    if (FireBurns(PLAYER_FIRE_BEHIND) && AiCell(41) > 0) return AiRunAndEnd(64, 41);
    if (AiRowSwapWait()) return;
    if (gWeather == WEATHER_SNOW && gWeatherTimer > 0 && AiCell(34) > 0) return AiRunAndEnd(65, 34);
    if (gCurrentOrder[SIDE_PLAYER] == 58 && AiCell(59) > 0) return AiRunAndEnd(67, 59);
    if (AiChargeCondition()) return AiRunAndEnd(63, 4);   // the abyss wind is its charge
    if (AiStrongRally(120)) return;
    if (AiBrokeIn()) return AiSwapRowsAndEnd();
    if (AiChargeWait(4000)) return;
    if (gBattleStep == 150 && AiTwoRows()) {   // spent untested; the turn goes on
        AiRun(9);
        AiSpend(9);
    }
    if (AiOrder() == 39 && AiMall() < AiCommanderMorale()) return AiWait();
    if (AiOrder() == 39)
        return AiFrontAhead(16000) && AiTwoRows() && AiCell(9) > 0 ? AiRunAndEnd(9, 9)
                                                                    : AiRunAndEnd(1, AI_NO_CELL);
    if (AiRowsStretched() && AiFrontTiredBy(2000) && gFrontLineX[SIDE_ENEMY] > 180000)
        return AiSwapRowsAndEnd();
    AiClose(AiRowsStretched() && AiTwoRows() && AiCell(9) > 0 ? 9 : 1,
            AiRowsStretched() && AiFrontTiredBy(1000) ? (AiCell(24) > 0 ? 24 : 21)
            : AiCell(39) > 0                          ? 39
                                                      : 2);
}

void RunAiPattern21() {
    // A siege behind fences; its fallen commander hands the army to the plain pattern.
    if (gCommanderLost[SIDE_ENEMY] == 1) {
        gEnemyAiPattern = 1;
        return AiWait();
    }
    if (AiCell(50) > 0) {   // the turn goes on
        AiRun(50);
        SetFrontFences(SIEGE_FENCE_HP);
        AiSpend(50);
    }
    // Once its fence use is spent, cell 50 picks the next volley's call.
    if (AiCell(37) > 0 && gStoneTimer[SIDE_ENEMY] <= 0 && gBattleStep > 5400 - 600LL * AiCell(37)) {
        struct Volley {
            const char* shout;
            int offset;   // px from the player's front line; -1: the fences' own line
        };
        static const Volley kVolleys[4] = {
            {"直撃させろ!!", 0}, {"後を狙え!!", 100}, {"前を狙え!!", -100}, {"柵を守れ!!", -1}};
        long long selector = gAiTacticUses[50];
        const Volley& v = kVolleys[std::llabs(selector) % 4];
        gStoneTargetX[SIDE_ENEMY] = v.offset == -1 ? 160 : gFrontLineX[SIDE_PLAYER] / 1000 + v.offset;
        ShoutText(v.shout);
        gAiTacticUses[50] = static_cast<int>(selector - (GetRandom(2) + 1));
        if (gStoneTargetX[SIDE_ENEMY] < 160) gStoneTargetX[SIDE_ENEMY] = 160;
        gStoneTimer[SIDE_ENEMY] = 180;
        AiSpend(37);
        return AiWait();
    }
    bool fencesStand = gFenceHp[FRONT_FENCE_FIRST] > 0 && gFenceHp[62] > 0 && gFenceHp[FRONT_FENCE_LAST] > 0;
    if (fencesStand && (AiCell(37) > 0 || gStoneTimer[SIDE_ENEMY] > 0)) return AiWait();
    ShoutText(AiCell(37) == 0 ? "これで打ち止めか" : "柵が破壊されただと");
    ShoutText("応戦する!!!");
    SetFrontFences(0);
    gEnemyAiPattern = 1;
    AiWait();
}

void RunAiPattern22() {
    int n = CommanderSlot(SIDE_ENEMY);
    int ordinary = n == NO_COMMANDER ? 0 : n;   // the troops before the commander
    int fallen = 0;
    for (int i = 0; i < ordinary; i++)
        if (gTroopDeathTimer[SIDE_ENEMY][i] != 0) fallen++;

    // A wounded witch runs; a slime commander never does.
    if (AiCommanderHp() < 500 && AiCommanderType() != UNIT_SLIME) {
        if (AiOrder() != 5) AiRun(5);
        return AiWait();
    }
    if (AiCommanderLost() || AiFireRuleEitherFire() || AiChargeRule() || AiChargeWait(2000)) return;
    if (AiCell(62) > 0) {
        // A fallen troop still on the field counts as wounded.
        for (int i = 0; i < ordinary; i++) {
            if (gTroopHp[SIDE_ENEMY][i] <= 25 && gTroopBrokeThrough[SIDE_ENEMY][i] == 0 &&
                gTroopGone[SIDE_ENEMY][i] == 0)
                return AiRunAndEnd(62, 62);
        }
    }
    if (AiCell(60) > 0 && fallen > ordinary / 2) return AiRunAndEnd(60, 60);
    // While a slime fever remains, one earthquake and one heat wave are kept for after it.
    if (AiOrder() == 1 && AiInReach() && AiCell(59) > AiCell(60)) return AiRunAndEnd(67, 59);
    AiClose(1, AiCell(41) > AiCell(60) ? 64 : 2);
}

void RunAiPattern23() {
    // No fire rule: fire never turns the dragon back.
    if (AiCommanderLost() || AiChargeRule() || AiChargeWait(2000)) return;
    if (AiOrder() == 1 && gBattleStep < 10) return AiRunAndEnd(8, 8);   // spent untested
    if (AiOrder() == 41) return AiRunAndEnd(57, 57);   // its fire attack has just been laid
    if (AiOrder() == 39 && AiCommanderMorale() > 1000) return AiWait();
    AiClose(AiCell(8) > 0 ? 8 : 1,
            AiCell(39) > 0   ? 39
            : AiCell(41) > 0 ? 41
            : AiCell(19) > 0 ? 19
            : AiCell(10) > 0 ? 10
            : AiCell(57) > 0 ? 20
                             : 2);
}
