// The battle fixture every battle test builds on: the battle's state put at rest, and the helpers
// that fill the unit table, deploy an army and read the popups. Two scenarios derive from it:
// ArmyTest, whose unit table names every value by kind and field, and BattleTest, two small
// armies parked apart with plain values. Tests that need the game's images (the result screen,
// the drawing) call ResetBattle from their GameTest.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "battle/army.h"
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/testmode.h"
#include "tests/support/kvtest.h"

namespace kvtest {

class BattleFixture : public TestMode {
protected:
    void SetUp() override {
        TestMode::SetUp();
        ResetBattle();
    }

public:
    /// Both sides empty as a battle's set-up leaves them, no mercenaries, story flags, elves or
    /// dragon battle, enemy commander 1, a clean field, every popup free and gSide 0.
    static void ResetBattle();
    /// Every unit kind with the same values.
    static void SetUnitTable(int attack, int defence, int holding, int speed, int stamina, int hp);
    /// The kinds of a side's ordinary halves and of its commander.
    static void SetArmyKinds(int side, int front, int back, int commander);
    /// The slots of a side empty: no hit points, dead long ago, off the field.
    static void ClearSide(int side);
    /// Side `side` deployed in `formation` with `troops` ordinary troops (the commander after).
    static void Deploy(int side, int formation, int troops);
    /// Popups in use, in pool order: {x, y, value}.
    static std::vector<std::array<int, 3>> Popups();
};

}  // namespace kvtest

const int kFrontKind = UNIT_SWORDSMAN;   // the player's kinds
const int kBackKind = UNIT_SPEARMAN;

/// A unit table whose every value names its kind and field, so a test can tell which kind a
/// troop was made from and which bonus it got; both sides' kinds as a campaign gives them.
class ArmyTest : public kvtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
            gUnitAttack[kind] = 100 + kind;
            gUnitDefence[kind] = 200 + kind;
            gUnitHolding[kind] = 300 + kind;
            gUnitSpeed[kind] = 10 + kind;
            gUnitStamina[kind] = 400 + kind;
            gUnitHp[kind] = 500 + kind;
        }
        SetArmyKinds(SIDE_PLAYER, kFrontKind, kBackKind, UNIT_KING);
        SetArmyKinds(SIDE_ENEMY, UNIT_GOBLIN, UNIT_MILITIA, UNIT_OFFICER);
    }
};

const int kTroops = 9;   // ordinary troops per side in a BattleTest; the commander stands in slot 9

/// Two armies of nine troops and a commander deployed in the vertical line, then parked apart
/// (the player at x 500000, the enemy at 140000) so that nothing touches until a test places it.
/// Every kind has the same plain values (attack 5, defence 3, holding power 10 with the line's
/// bonus, speed 10, stamina 50, hit points 30); morale rates are 0 and no timer or weather runs.
class BattleTest : public kvtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUnitTable(5, 3, 9, 10, 50, 30);
        for (int s = 0; s < 2; s++) {
            SetArmyKinds(s, UNIT_GOBLIN, UNIT_MILITIA, UNIT_OFFICER);
            Deploy(s, 1, kTroops);
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopX[s][i] = s == SIDE_PLAYER ? 500000 : 140000;
                gTroopMoraleRate[s][i] = 0;
                gTroopReadiness[s][i] = 100;
            }
            gReformTimer[s] = gExplosiveTimer[s] = 0;
            gFrontLineX[s] = gBackLineX[s] = gSavedFrontLine[s] = 0;
        }
        gWeatherTimer = 0;
        gBattleStep = 1;
        for (int k = 0; k < FIELD_OBJECT_COUNT; k++) gFireX[k] = gFireY[k] = gFireVelX[k] = 0;
        gSide = SIDE_PLAYER;
    }
};
