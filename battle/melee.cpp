// Melee: player troops paired with the enemy troops they touch, one exchange per pair and step.
#include <cstdlib>

#include "battle/army.h"
#include "battle/battle.h"
#include "battle/troop_columns.h"
#include "battle/troop_checks.h"
#include "data/battle_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

bool ReadyToFight(int s, int i) {
    return gTroopHp[s][i] > 0 && TroopStanding(s, i) && gTroopReadiness[s][i] > 0;
}

// A troop thrown back much harder than it walks is still flying and cannot engage.
bool KnockedBackHard(int s, int i) {
    long long knock = std::llabs((long long)gTroopKnockback[s][i]);
    return knock > std::llabs((long long)gTroopVelX[s][i]) * 24 + 10000;
}

// Rain and snow favour or hamper some kinds; only the enemy troop of a pair is looked at.
struct WeatherEffect {
    int weather;
    int kind;
    int change;
};
const WeatherEffect kWeatherEffects[] = {
    {WEATHER_RAIN, 20, -2}, {WEATHER_RAIN, 21, 2}, {WEATHER_RAIN, 10, -1},
    {WEATHER_RAIN, 9, 1},   {WEATHER_SNOW, 20, -4}, {WEATHER_SNOW, 10, -2},
};

// What one troop brings into an exchange.
struct Fighter {
    int side;
    int slot;
    int attack;
    int defence;
    int order;
    int push;
};

void Roll(Fighter& f) {
    int s = f.side;
    int i = f.slot;
    int m = gTroopMorale[s][i];
    if (f.order > 0 && f.order < 100) {
        if (gTroopCharging[s][i] == 1) f.attack += (m + 3000) / 4000 + GetRandom((m + 5000) / 4000);
        else f.attack += GetRandom((m + 1000) / 2000 + 1);
        f.defence += GetRandom(m / 2000 + 1);
    } else {
        f.defence += GetRandom(m / 4000 + 1);
    }
}

void ApplyOrder(Fighter& f) {
    int s = f.order;
    if (s >= 1 && s <= 9) {
        f.attack += s;
        return;
    }
    // Every other order fights without striking: defence, rest, withdrawal, glow.
    f.attack = 0;
    if (s == 0) {
        f.push *= 3;
    } else if (s >= 10 && s <= 89) {
        f.defence += s / 10;
        f.push *= 3;
    } else if (s == ORDER_LAST_STAND) {
        f.defence += 9;
        f.push *= 15;
    } else if (s >= 91 && s <= 99) {
        f.defence += s / 10;
    }
}

// The attacker's strike on the defender; exhaustion of a hundred or more adds one point.
void Strike(const Fighter& attacker, const Fighter& defender, int popupShift, int popupSide) {
    if (attacker.attack <= 0) return;
    int s = defender.side;
    int i = defender.slot;
    int d = attacker.attack - defender.defence;
    if (d < 0) d = 0;
    if (gTroopExhaustion[s][i] > 99) {
        d++;
        gTroopExhaustion[s][i] -= 100;
    }
    if (d > gTroopHp[s][i]) d = gTroopHp[s][i] > 0 ? gTroopHp[s][i] : 0;
    gTroopHp[s][i] -= d;
    if (d <= 0) return;
    gTempA = gTroopX[s][i] / 1000 + popupShift;
    gTempB = gTroopY[s][i] / 1000;
    // The shown number stays below 1000 so that it cannot pass for the other side's.
    gValue = (d > 999 ? 999 : d) + popupSide;
    AddDamagePopup();
}

// An enemy troop that can take up a fight. An exchange leaves its enemy troop without
// readiness, so the troops that can engage only grow fewer during one search.
bool EnemyCanEngage(int s, int j) {
    if (!ReadyToFight(s, j)) return false;
    bool dragon = gDragonBattle == 1 && gTroopType[s][j] == UNIT_DRAGON;
    return !KnockedBackHard(s, j) || dragon;
}

}  // namespace

// Each player troop fights the first enemy troop in slot order that it touches. Only the enemy
// troops in the cells of the field within reach are looked at, so lines far apart cost nothing.
void FindMeleeContacts() {
    TroopColumns enemies;
    BuildTroopColumns(enemies, 1, 1, EnemyCanEngage);
    BeginPopupBatch();
    for (int i = 0; i < MAX_TROOPS; i++) {
        if (!ReadyToFight(0, i) || KnockedBackHard(0, i)) continue;
        long long reachX = (long long)gTroopRadius[0][i] + enemies.widest;
        long long reachY = (long long)gDragonBattle * 1200000 + 30000;
        TroopSet near = TroopsNear(enemies, gTroopX[0][i], reachX, gTroopY[0][i], reachY);
        for (int troop = TakeFirstTroop(near); troop >= 0; troop = TakeFirstTroop(near)) {
            int j = troop - 128;
            if (!EnemyCanEngage(1, j)) continue;
            long long reachX = (long long)gTroopRadius[0][i] + gTroopRadius[1][j];
            long long reachY = (long long)gDragonBattle * 1200000 + 30000;
            if (std::llabs((long long)gTroopX[0][i] - gTroopX[1][j]) >= reachX) continue;
            if (std::llabs((long long)gTroopY[0][i] - gTroopY[1][j]) >= reachY) continue;
            gI = i;
            gJ = j;
            ResolveMeleeExchange();
            break;
        }
    }
    EndPopupBatch();
}

void ResolveMeleeExchange() {
    if (gI < 0 || gI >= MAX_TROOPS || gJ < 0 || gJ >= MAX_TROOPS) return;
    Fighter f[2] = {{0, gI, 0, 0, 0, 0}, {1, gJ, 0, 0, 0, 0}};
    for (Fighter& x : f) {
        x.attack = gTroopAttack[x.side][x.slot];
        x.defence = gTroopDefence[x.side][x.slot];
        if (CommanderDown(x.side)) {
            x.attack--;
            x.defence--;
        }
        x.order = gTroopOrderState[x.side][x.slot];
        if (gTroopDisorder[x.side][x.slot] > 0) x.attack--;
    }

    // A troop with its back to its opponent fights unguarded.
    bool playerLeft = gTroopX[0][gI] <= gTroopX[1][gJ];
    bool turned[2] = {gTroopFacing[0][gI] == (playerLeft ? 1 : 0),
                      gTroopFacing[1][gJ] == (playerLeft ? 0 : 1)};
    for (int k = 0; k < 2; k++) {
        if (turned[k]) f[k].order = f[k].defence = 0;
        if (gTroopStun[k][f[k].slot] > 0) f[k].order = 0;
    }
    Roll(f[0]);
    Roll(f[1]);

    if (gWeatherTimer > 0) {
        for (const WeatherEffect& e : kWeatherEffects) {
            if (e.weather != gWeather || e.kind != gTroopType[1][gJ]) continue;
            f[1].attack += e.change;
            f[1].defence += e.change;
        }
    }

    // A troop that has rested longer than its opponent is pushed the harder for it.
    int ready[2] = {gTroopReadiness[0][gI], gTroopReadiness[1][gJ]};
    for (int k = 0; k < 2; k++) {
        f[k].push = gTroopHolding[k][f[k].slot];
        if (ready[0] != ready[1]) f[k].push += ready[1 - k];
        ApplyOrder(f[k]);
    }

    if (f[1].attack > 0) gTroopExhaustion[0][gI] += GetRandom(100);
    if (f[0].attack > 0) gTroopExhaustion[1][gJ] += GetRandom(100);
    Strike(f[1], f[0], 10, 1000);
    Strike(f[0], f[1], -10, 0);

    long long gain0 = f[0].attack - f[1].defence;
    long long gain1 = f[1].attack - f[0].defence;
    if (gain0 < 0) gain0 = 0;
    if (gain1 < 0) gain1 = 0;
    long long total = (long long)f[0].push + f[1].push + gain0 + gain1;
    // Troops without any strength (no holding power, no gain) do not push each other at all.
    if (total > 0) {
        long long v0 = gTroopVelX[0][gI];
        long long v1 = gTroopVelX[1][gJ];
        long long back0 = (std::llabs(19 * v0) + std::llabs(v1)) * (gain1 + f[1].push) * 10 / total;
        long long back1 = (std::llabs(v0) + std::llabs(19 * v1)) * (gain0 + f[0].push) * 10 / total;
        gTroopKnockback[0][gI] = ClampToInt(gTroopKnockback[0][gI] + back0);
        gTroopKnockback[1][gJ] = ClampToInt(gTroopKnockback[1][gJ] - back1);
    }
    gTroopReadiness[0][gI] = 0;
    gTroopReadiness[1][gJ] = 0;
}
