// Deploying one side: its formation, its name, the extra troops, the dragon commander, the
// formation's bonuses and the first step toward the enemy.
#include "battle/army.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// Which troops of a formation a bonus goes to. N is the side's troop count, H = N / 2.
enum BonusTroops {
    BONUS_ALL,
    BONUS_FRONT_ROW,
    BONUS_BACK_ROW,
    BONUS_REAR_THIRD,      // i > 2N / 3
    BONUS_CENTRE_BACK,     // H < i < 5N / 6
    BONUS_FIRST_THIRD,     // i < N / 3
    BONUS_MIDDLE_THIRD,    // N / 3 <= i < 2 (N / 3)
    BONUS_LAST_THIRD,      // the rest, the commander included
    BONUS_COMMANDER,
    BONUS_ALIVE,           // hit points above 0, so an empty slot stays empty
};

struct FormationBonus {
    int formation;
    int troops;   // BonusTroops
    int attack;
    int defence;
    int holding;
    int speed;
    int stamina;
    int hp;
    int fixedSpeed;   // above 0: the speed becomes this, after the other changes
};

const FormationBonus kFormationBonuses[] = {
    {1, BONUS_ALL, 0, 0, 1, 0, 0, 0, 0},
    {2, BONUS_FRONT_ROW, 0, 1, 0, 0, 0, 0, 0},
    {3, BONUS_FRONT_ROW, 1, 0, 0, 0, 0, 0, 0},
    {4, BONUS_REAR_THIRD, 0, 0, 2, 0, 0, 0, 0},
    {5, BONUS_REAR_THIRD, 0, 0, 2, 0, 0, 0, 0},
    {6, BONUS_CENTRE_BACK, 0, 0, 2, 0, 0, 0, 0},
    {7, BONUS_FIRST_THIRD, 0, 1, 0, 0, 0, 0, 0},
    {7, BONUS_MIDDLE_THIRD, 1, 0, 0, 0, 0, 0, 0},
    {7, BONUS_LAST_THIRD, 0, 0, 0, 1, 0, 0, 0},
    {8, BONUS_ALL, 0, 0, 0, 2, 0, 0, 0},
    {9, BONUS_ALL, 2, 0, 0, 0, 0, 0, 5},
    {10, BONUS_ALL, 1, 0, 0, -3, 0, 0, 0},
    {11, BONUS_FRONT_ROW, 0, 1, 0, 0, 0, 0, 0},
    {11, BONUS_COMMANDER, 0, 2, 0, 0, 0, 0, 0},
    {12, BONUS_ALL, 0, 1, 0, -3, 0, 0, 0},
    // 13 raises its commander in the formation itself; 18 resists rain in the army update.
    {14, BONUS_ALIVE, 0, 0, 0, 0, 0, 10, 0},
    {15, BONUS_ALL, 0, 0, 0, 0, 2, 0, 0},
    {16, BONUS_BACK_ROW, 0, 0, 2, 0, 0, 0, 0},
    {17, BONUS_ALL, 0, 0, 1, 0, 0, 0, 0},
    {19, BONUS_ALL, 0, 1, 2, 2, 0, 0, 0},
    {20, BONUS_ALL, 0, 2, 0, 2, 0, 0, 0},
    {21, BONUS_ALL, 1, 0, 2, 0, 0, 0, 0},
};

void RunFormationRoutine() {
    switch (gSideFormation[gSide]) {
        case 2: DeployFormationWallWave(); break;
        case 3: DeployFormationAttackWave(); break;
        case 4: DeployFormationUpperWingBreak(); break;
        case 5: DeployFormationLowerWingBreak(); break;
        case 6: DeployFormationCentreBreak(); break;
        case 7: DeployFormationTripleWave(); break;
        case 8: DeployFormationGale(); break;
        case 9: DeployFormationBackToTheWall(); break;
        case 10: DeployFormationStrongStrike(); break;
        case 11: DeployFormationWaveShield(); break;
        case 12: DeployFormationTigerDen(); break;
        case 13: DeployFormationAsura(); break;
        case 14: DeployFormationCross(); break;
        case 15: DeployFormationSquare(); break;
        case 16: DeployFormationThreePointBreak(); break;
        case 17: DeployFormationHorizontalLine(); break;
        case 18: DeployFormationFishScale(); break;
        case 19: DeployFormationDragonWhirl(); break;
        case 20: DeployFormationHeavenWing(); break;
        case 21: DeployFormationNetherWing(); break;
        default: DeployFormationVerticalLine(); break;
    }
}

}  // namespace

void DeployArmyInFormation() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;

    // The formation may come from a saved organisation: anything unknown takes the field as the
    // basic line, and the side then counts as standing in it.
    int formation = gSideFormation[s];
    if (formation < 1 || formation > FORMATION_COUNT) formation = 1;
    gSideFormation[s] = formation;
    RunFormationRoutine();

    const char* name = kFormationNames[formation];
    if (formation == FORMATION_DRAGON_WHIRL && s == SIDE_ENEMY) name = kEnemyDragonWhirlName;
    strcpy_s(gMessage, sizeof gMessage, name);
    strcpy_s(gFormationName[s], sizeof gFormationName[s], gMessage);

    // No more than a quarter of the army may be hired hands; the cut is kept.
    if (gWarriorMercenaries[s] > n / 4) gWarriorMercenaries[s] = n / 4;
    if (gNinjaMercenaries[s] > n / 4) gNinjaMercenaries[s] = n / 4;
    int warriors = gWarriorMercenaries[s];
    int ninjas = gNinjaMercenaries[s];
    bool elves = gElvesJoin == 1 && s == SIDE_PLAYER;

    // The elves take the last ten troops of each half, their chief in the middle of the first.
    if (elves) {
        for (gI = 0; gI < MAX_TROOPS; gI++) {
            if (gI == h - 5)
                gK = UNIT_ELF_CHIEF;
            else if (h - 11 < gI && gI < h)
                gK = UNIT_ELF_B;
            else if (n - 11 < gI && gI < n)
                gK = UNIT_ELF_A;
            else
                continue;
            InitTroopFromUnitType();
        }
    }
    // Warriors lead each half; where they meet the elves, the warriors win.
    if (warriors > 0) {
        for (gI = 0; gI < MAX_TROOPS; gI++) {
            if (gI < warriors || (h <= gI && gI < h + warriors)) {
                gK = UNIT_GUILD_WARRIOR;
                InitTroopFromUnitType();
            }
        }
    }
    // Ninjas close each half, or stand just before the elves when they are there.
    if (ninjas > 0) {
        int shift = elves ? 10 : 0;
        for (gI = 0; gI < MAX_TROOPS; gI++) {
            if ((h - 1 - shift - ninjas < gI && gI < h - shift) ||
                (n - 1 - shift - ninjas < gI && gI < n - shift)) {
                gK = UNIT_NINJA;
                InitTroopFromUnitType();
            }
        }
    }

    // The dragon leads the army: the allied dragon against the dragon general, and the dragon
    // commander of the enemy. It keeps the body width its first kind gave it.
    bool alliedDragon = gEnemyCommanderId == COMMANDER_33 &&
                        gStoryFlags[STORY_DRAGON_ALLIED] == 1 && s == SIDE_PLAYER;
    if (alliedDragon || gTroopType[s][n] == UNIT_DRAGON) {
        gTroopType[s][n] = UNIT_DRAGON;
        gTroopAttack[s][n] = 12 - 5 * s + 5;
        gTroopDefence[s][n] = 5;
        gTroopHolding[s][n] = 300 * s + 100;
        gTroopSpeed[s][n] = 20;
        gTroopStamina[s][n] = 99;
        gTroopHp[s][n] = 2000;
    }

    // Every slot of the side, the empty ones too: their values mean nothing until they are
    // created again.
    for (int i = 0; i < MAX_TROOPS; i++) {
        for (const FormationBonus& bonus : kFormationBonuses) {
            if (bonus.formation != formation) continue;
            bool applies = true;
            switch (bonus.troops) {
                case BONUS_FRONT_ROW: applies = gTroopRow[s][i] == 0; break;
                case BONUS_BACK_ROW: applies = gTroopRow[s][i] == 1; break;
                case BONUS_REAR_THIRD: applies = i > (2 * n) / 3; break;
                case BONUS_CENTRE_BACK: applies = h < i && i < (5 * n) / 6; break;
                case BONUS_FIRST_THIRD: applies = i < n / 3; break;
                case BONUS_MIDDLE_THIRD: applies = n / 3 <= i && i < 2 * (n / 3); break;
                case BONUS_LAST_THIRD: applies = i >= 2 * (n / 3); break;
                case BONUS_COMMANDER: applies = i == n; break;
                case BONUS_ALIVE: applies = gTroopHp[s][i] > 0; break;
            }
            if (!applies) continue;
            gTroopAttack[s][i] += bonus.attack;
            gTroopDefence[s][i] += bonus.defence;
            gTroopHolding[s][i] += bonus.holding;
            gTroopSpeed[s][i] += bonus.speed;
            gTroopStamina[s][i] += bonus.stamina;
            gTroopHp[s][i] += bonus.hp;
            if (bonus.fixedSpeed > 0) gTroopSpeed[s][i] = bonus.fixedSpeed;
        }
        gTroopVelX[s][i] = (2 * s - 1) * gTroopSpeed[s][i] * 50;
    }
}
