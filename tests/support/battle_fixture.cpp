/*
 * Puts the battle globals the battle tests share into known states. ResetBattle empties both sides
 * and clears mercenaries, story flags, field effects and popups. SetUnitTable gives every unit
 * kind the same numbers, and SetArmyKinds sets one side's kinds. Deploy hands a side's army to the
 * game's own deployment, and Popups reads back the popups still alive.
 */
#include "tests/support/battle_fixture.h"

namespace kvtest {

void BattleFixture::ResetBattle() {
    for (int s = 0; s < 2; s++) {
        ClearSide(s);
        gWarriorMercenaries[s] = 0;
        gNinjaMercenaries[s] = 0;
    }
    for (int& flag : gStoryFlags) flag = 0;
    gElvesJoin = 0;
    gEnemyCommanderId = 1;
    gDragonBattle = 0;
    ClearFieldEffects();
    for (int& life : gPopupLife) life = 0;
    gSide = SIDE_PLAYER;
}

void BattleFixture::SetUnitTable(int attack, int defence, int holding, int speed, int stamina,
                                 int hp) {
    for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
        gUnitAttack[kind] = attack;
        gUnitDefence[kind] = defence;
        gUnitHolding[kind] = holding;
        gUnitSpeed[kind] = speed;
        gUnitStamina[kind] = stamina;
        gUnitHp[kind] = hp;
    }
}

void BattleFixture::SetArmyKinds(int side, int front, int back, int commander) {
    gUnitTypeFront[side] = front;
    gUnitTypeBack[side] = back;
    gCommanderUnitType[side] = commander;
}

void BattleFixture::ClearSide(int side) {
    for (int i = 0; i < MAX_TROOPS; i++) {
        gTroopHp[side][i] = 0;
        // Besides hp 0, the timer and y are overwritten too, so no value from an earlier battle
        // stays in a cleared slot.
        gTroopDeathTimer[side][i] = 999;
        gTroopY[side][i] = -1000000;
    }
}

void BattleFixture::Deploy(int side, int formation, int troops) {
    // DeployArmyInFormation takes no arguments, so side, formation and troop count reach it
    // through these globals and must be set first.
    gSide = side;
    gSideFormation[side] = formation;
    gCommanderIndex[side] = troops;
    DeployArmyInFormation();
}

std::vector<std::array<int, 3>> BattleFixture::Popups() {
    std::vector<std::array<int, 3>> shown;
    for (int k = 0; k < POPUP_COUNT; k++)
        if (gPopupLife[k] > 0) shown.push_back({gPopupX[k], gPopupY[k], gPopupValue[k]});
    return shown;
}

}  // namespace kvtest
