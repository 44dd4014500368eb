// The battlefield every tactics test stands on: both armies emptied and put at rest, the side
// timers and the field cleared, and the helpers that run a routine or a tactic for a side under
// test mode and read the texts and sounds it gave. Three scenarios build on it here, each placing
// its own troops: TacticTest (orders and procedures), FieldTest (scenes on the field) and AiTest
// (the enemy's AI); the boss spells keep theirs beside their tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "data/ai_state.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/types.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tactics/enemy_ai.h"
#include "tactics/tactic_frame.h"
#include "tactics/tactics.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/kvtest.h"

namespace tactictest {

/// What every slot of an army holds before a scenario stands its troops on the field.
struct SlotValues {
    int type, x, row, speed, morale, fatigue, disorder, orderState;
};

/// The shared set-up and helpers over a test-mode base: kvtest::GameTest where the routines
/// draw the game's images, kvtest::TestMode where only the state matters.
template <class Base>
class Battlefield : public Base {
protected:
    /// Test mode (and the game's images with GameTest) keeping the last `frameHistory` frames;
    /// false when the test was skipped or test mode failed to start, and the scenario returns.
    bool Start(int frameHistory) {
        Base::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return false;
        testmode::SetFrameHistory(frameHistory);
        return true;
    }

    /// Every slot of `side` empty (as kvtest::BattleFixture::ClearSide leaves it) with `slot`'s
    /// values, facing the enemy, and no flag, charge, velocity or animation left from a test before.
    static void EmptyArmy(int side, int commander, const SlotValues& slot) {
        kvtest::BattleFixture::ClearSide(side);
        gCommanderIndex[side] = commander;
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopType[side][i] = slot.type;
            gTroopX[side][i] = slot.x;
            gTroopRow[side][i] = slot.row;
            gTroopSpeed[side][i] = slot.speed;
            gTroopMorale[side][i] = slot.morale;
            gTroopFatigue[side][i] = slot.fatigue;
            gTroopDisorder[side][i] = slot.disorder;
            gTroopOrderState[side][i] = slot.orderState;
            gTroopFacing[side][i] = 1 - side;
            gTroopBrokeThrough[side][i] = gTroopGone[side][i] = gTroopStun[side][i] = 0;
            gTroopJump[side][i] = gTroopGlow[side][i] = gTroopBalloon[side][i] = 0;
            gTroopKnockback[side][i] = gTroopExplosive[side][i] = gTroopExhaustion[side][i] = 0;
            gTroopCharging[side][i] = gTroopFormationOffset[side][i] = gTroopAnimCounter[side][i] = 0;
            gTroopMoraleRate[side][i] = gTroopVelX[side][i] = 0;
            gTroopMoveFrom[side][i] = gTroopMoveTo[side][i] = 0;
        }
    }

    /// A standing troop with `hp` hit points at (x, y) in the given row.
    static void Stand(int side, int slot, int hp, int x, int y, int row) {
        gTroopHp[side][slot] = hp;
        gTroopDeathTimer[side][slot] = 0;
        gTroopX[side][slot] = x;
        gTroopY[side][slot] = y;
        gTroopRow[side][slot] = row;
    }

    /// Order 1 given `orderAge` steps ago, and no rally, row swap, reform, stone, block, rage,
    /// play-dead or explosive countdown running.
    static void SideAtRest(int side, int orderAge) {
        gCurrentOrder[side] = 1;
        gOrderAge[side] = orderAge;
        gRallyTimer[side] = gReformTimer[side] = gRowSwapPhase[side] = gPlayDeadTimer[side] = 0;
        gStoneTimer[side] = gStoneTargetX[side] = gOrdersBlockedTimer[side] = 0;
        gEnraged[side] = gExplosiveTimer[side] = 0;
    }

    /// No fire, fence, pit, popup, weather or research entry; battlefield 0, an empty tactic
    /// trace and full brightness.
    static void FieldAtRest() {
        ClearFieldEffects();
        for (int& life : gPopupLife) life = 0;
        for (int& flag : gResearchAvailable) flag = 0;
        gWeatherTimer = 0;
        gBattlefield = 0;
        gTacticTraceCount = 0;
        SetDrawBrightness(255, 255, 255);
    }

    /// Runs a routine for `side` with idle input; returns the frames it presented. The routine
    /// must return with gSide as it found it.
    static int Play(int side, void (*routine)()) {
        testmode::SetScript(std::vector<testmode::InputFrame>(3000, kvtest::At(0, 0)));
        gSide = side;
        auto run = testmode::Run(routine);
        EXPECT_TRUE(run.returned);
        EXPECT_EQ(gSide, side) << "the acting side is not restored";
        return run.framesPresented;
    }

    /// Runs the tactic `id` through the dispatcher for `side`; returns the frames it presented.
    static int PlayTactic(int id, int side = SIDE_PLAYER) {
        gValue = id;
        return Play(side, RunTactic);
    }

    /// Every text drawn since the last ClearFrames, in order (UTF-8).
    static std::vector<std::string> TextsSeen() {
        std::vector<std::string> texts;
        for (const auto& frame : testmode::Frames())
            for (const auto& text : testmode::Texts(frame)) texts.push_back(text);
        return texts;
    }

    /// Sounds played since the last ClearSounds, as SoundIds.
    static std::vector<int> SoundsPlayed() {
        std::vector<int> played;
        for (const auto& event : testmode::Sounds()) {
            if (event.kind != testmode::SoundEvent::PLAY) continue;
            for (int id = 0; id < SOUND_COUNT; id++)
                if (gSound[id] == event.handle) played.push_back(id);
        }
        return played;
    }

    /// How often `sound` was played since the last ClearSounds.
    static int Plays(int sound) {
        auto played = SoundsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
};

const int kCommander = 20;
const int kFrontX[2] = {500000, 140000};
const int kBackX[2] = {520000, 120000};

/// Two small armies apart on the field, for the tactic routines of orders and procedures: per side
/// ten front-row troops (slots 0..9), ten back-row troops (10..19) and the commander in slot 20.
/// Even slots stand in the upper wing, odd ones in the lower. Every troop has speed 3, morale
/// 10000, fatigue 0 and disorder 7; no timer runs and no research entry is available. The
/// player's army stands at x 500000..520000, the enemy's at 120000..140000.
class TacticTest : public Battlefield<kvtest::GameTest> {
protected:
    void SetUp() override {
        if (!Start(2)) return;
        for (int s = 0; s < 2; s++) {
            // Empty slots are rowed and placed too: some tactics write every slot.
            EmptyArmy(s, kCommander, {1, kBackX[s], 1, 3, 10000, 0, 7, 0});
            for (int i = 0; i < MAX_TROOPS; i++) {
                int row = i < 10 ? 0 : 1;
                gTroopX[s][i] = row == 0 ? kFrontX[s] : kBackX[s];
                gTroopRow[s][i] = gTroopRowTemplate[s][i] = row;
                gTroopStamina[s][i] = 50;
                if (i <= kCommander) Stand(s, i, 50, gTroopX[s][i], i % 2 == 0 ? 100000 : 200000, row);
            }
            gTroopType[s][kCommander] = UNIT_KING;
            gFrontLineX[s] = kFrontX[s];
            gBackLineX[s] = kBackX[s];
            gRowMode[s] = 2;
            SideAtRest(s, 7);
        }
        FieldAtRest();
        gBattleStep = 1;
        gSide = SIDE_PLAYER;
    }
};

/// A small battlefield for the tactics that stage scenes: both armies empty but for their
/// commanders and the troops a test places.
class FieldTest : public Battlefield<kvtest::GameTest> {
protected:
    static constexpr int kCommander = 10;   // ordinary troops in slots 0..9
    static constexpr int kSpeed = 10;

    void SetUp() override {
        if (!Start(2)) return;
        for (int s = 0; s < 2; s++) {
            EmptyArmy(s, kCommander, {1, -2000000, 1, kSpeed, 5000, 0, 0, ORDER_LIGHT_ATTACK});
            Place(s, kCommander, s == SIDE_PLAYER ? 620000 : 20000, 150000, 1);
            gFrontLineX[s] = gBackLineX[s] = s == SIDE_PLAYER ? 500000 : 140000;
            SideAtRest(s, 7);
        }
        FieldAtRest();
        gSide = SIDE_PLAYER;
    }

    /// A standing troop with 50 hit points at (x, y) in the given row.
    static void Place(int side, int slot, int x, int y, int row = 0) { Stand(side, slot, 50, x, y, row); }

    /// gTroopVelX of a troop set to state / rate / k by a tactic of its side.
    static int Velocity(int side, int k) { return (2 * side - 1) * kSpeed * k; }

    static void ExpectOrder(int side, int slot, int state, int rate, int k) {
        SCOPED_TRACE("side " + std::to_string(side) + " slot " + std::to_string(slot));
        EXPECT_EQ(gTroopOrderState[side][slot], state);
        EXPECT_EQ(gTroopMoraleRate[side][slot], rate);
        EXPECT_EQ(gTroopVelX[side][slot], Velocity(side, k));
    }
};

/// A quiet battlefield for the enemy's AI: two small armies far apart, nothing burning, no weather,
/// both sides advancing and every budget cell empty, so that no rule of any pattern acts and the
/// posture table holds. A test changes only what its case is about and reads what the AI ran
/// from the tactic trace and the budget. The game's images are not needed.
class AiTest : public Battlefield<kvtest::TestMode> {
protected:
    static constexpr int kTroops = 40;   // the enemy commander stands in slot 40

    void SetUp() override {
        if (!Start(1)) return;
        // Tactic routines animate; give them idle frames to draw.
        testmode::SetScript({});
        testmode::Hold(kvtest::At(600, 400), 200000);
        for (int s = 0; s < 2; s++) {
            int x = s == 0 ? 500000 : 140000;
            EmptyArmy(s, kTroops, {3, x, 0, 5, 8000, 0, 0, 0});
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopRow[s][i] = i % 2;
                if (i > kTroops) continue;
                Stand(s, i, 100, x, 20000 + 6000 * (i % 40), i % 2);
                gTroopOrderState[s][i] = ORDER_LIGHT_ATTACK;
            }
            gTroopType[s][kTroops] = UNIT_OFFICER;
            gTroopMorale[s][kTroops] = 5000;
            gTroopHp[s][kTroops] = 1000;
            gFrontLineX[s] = gBackLineX[s] = gLeadLineX[s] = x;
            gArmyMorale[s] = gLeadMorale[s] = 8000;
            gArmyFatigue[s] = 0;
            gRowMode[s] = 2;
            gUpperWingCount[s] = gLowerWingCount[s] = 20;
            gAliveCount[s] = kTroops + 1;
            gCommanderLost[s] = 0;
            gPosture[s] = POSTURE_ATTACKING;
            gDamageEstimate[s] = 0;
            SideAtRest(s, 5);
        }
        gFrontTipX[1] = 140000;
        gPlayerBrokeIn = 0;
        FieldAtRest();
        gBattleStep = 1000;
        for (int& cell : gAiTacticUses) cell = 0;
        gAiAttackChoice = gAiDefenceChoice = 0;
        gEnemyAiPattern = 1;
        gSide = SIDE_ENEMY;
    }

    /// Runs pattern p (1..23) as the AI's turn does after its assessment.
    static void RunPattern(int p) {
        gTacticTraceCount = 0;
        gAiAttackChoice = gAiDefenceChoice = 0;
        gEnemyAiPattern = p;
        gSide = SIDE_ENEMY;
        ASSERT_TRUE(testmode::Run([] { RunAiPattern(); }).returned);
        EXPECT_EQ(gSide, SIDE_ENEMY);
    }

    /// The tactic ids run since the last RunPattern or trace reset, in order.
    static std::vector<int> Trace() {
        return std::vector<int>(gTacticTrace, gTacticTrace + gTacticTraceCount);
    }
};

/// An enemy that gives no orders, for whole battles whose script times the player's clicks: an
/// enemy commander's animations would take the frames the clicks were meant for. A commander id
/// outside 1..39 runs no set-up, so the template set here stays, and pattern 0 runs no AI turn.
inline void UseIdleEnemy() {
    gEnemyCommanderId = 0;
    gEnemyAiPattern = 0;
    gCommanderIndex[SIDE_ENEMY] = 39;
    gSideFormation[SIDE_ENEMY] = 1;
    gUnitTypeFront[SIDE_ENEMY] = 1;
    gUnitTypeBack[SIDE_ENEMY] = 1;
    gCommanderUnitType[SIDE_ENEMY] = 18;
}

/// A whole battle from the set-up to its result in which the player, in formation 2 against an
/// idle enemy, opens the tactic menu and chooses the nine slots in turn, waiting waitAfter(row)
/// frames after each, then lets the battle run fast to its end.
inline void FightMenuBattle(const int tactics[ORGANIZATION_SLOTS], int playerTroops,
                            const std::function<int(int)>& waitAfter) {
    gOrganizationFormation[0] = 2;   // two rows: the row tactics are open
    for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[0][k] = tactics[k];
    UseIdleEnemy();   // the script times the player's clicks
    gBattlefield = 0;
    gCommanderIndex[SIDE_PLAYER] = playerTroops;
    gFastMode = gFastModeLatch = gMouseLatch = 0;
    gTacticTraceCount = 0;

    // The right button held through the set-up closes the organisation menu as it opens and
    // then opens the tactic menu in the first step.
    testmode::SetScript({});
    testmode::Hold(kvtest::At(600, 450), 150);
    testmode::Hold(kvtest::At(600, 450, MOUSE_RIGHT), 700);
    testmode::Hold(kvtest::At(600, 450), 3);
    for (int row = 0; row < ORGANIZATION_SLOTS; row++) {
        if (row > 0) {
            testmode::Hold(kvtest::At(600, 450, MOUSE_RIGHT), 1);
            testmode::Hold(kvtest::At(600, 450), 1);
        }
        testmode::Hold(kvtest::At(300, 44 * row + 36, MOUSE_LEFT), 1);
        // The press that chose is still down when the battle resumes and turns the fast mode on
        // or off; a wheel notch keeps it off while the tactics are given.
        testmode::InputFrame slow = kvtest::At(600, 450);
        slow.wheel = -1;
        testmode::Hold(slow, 1);
        testmode::Hold(kvtest::At(600, 450), waitAfter(row));
    }
    testmode::InputFrame fast = kvtest::At(600, 450);
    fast.wheel = 1;
    testmode::Hold(fast, 1);
    testmode::Hold(kvtest::At(600, 450), 8000);

    gBattleResult = 0;
    auto result = testmode::Run([] { RunBattle(); });
    EXPECT_TRUE(result.returned);
    EXPECT_GE(gBattleResult, RESULT_ENEMY_ANNIHILATED);
    EXPECT_LE(gBattleResult, RESULT_DRAW);
}

}  // namespace tactictest
