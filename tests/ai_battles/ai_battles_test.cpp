// Every enemy commander fought to the end, once against an idle player and once against one who
// keeps ordering tactics: the battle reaches its result, the AI runs only what its commander's
// pattern lets it run, and no budget cell falls below what the pattern may spend untested.
// Each battle then ends in an exact end state, its whole tactic trace included, compared with the
// one recorded in tests/ai_battles/ai_battles.txt: a change anywhere that alters how the enemy
// fights shows here, value by value. A deliberate change of play re-records them:
//
//     KV_RECORD_REPLAYS=1 ctest --test-dir build -R AiBattleTest
//
// The battles are fought without pictures: the resources are loaded from an empty folder, so
// the unit table is the game's and every draw is a no-op. Drawing is tested elsewhere, and
// without it 78 battles stay quick under the sanitizers. This suite has its own executable so
// that no test sharing the process finds the pictures gone.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "campaign/campaign.h"
#include "data/ai_state.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"
#include "tests/support/recorded_states.h"

namespace {

using kvtest::At;
using IdSet = std::set<int>;

// The ids each pattern's rules and closing candidates can run (the commander-lost rule's 4 and 5
// for all). Pattern 21 hands over to pattern 1.
const std::map<int, IdSet> kPatternIds = {
    {1, {1, 2, 4, 5, 9, 19, 30, 57}},
    {2, {1, 2, 4, 5, 6, 13, 21, 24}},
    {3, {1, 2, 4, 5, 9, 14, 21, 24, 36}},
    {4, {1, 2, 4, 5, 11, 15, 20, 25, 55}},
    {5, {1, 2, 4, 5, 10, 12, 16, 50, 55}},
    {6, {1, 2, 4, 5, 14, 19, 31, 36}},
    {7, {1, 2, 4, 5, 7, 14, 27, 31}},
    {8, {1, 2, 4, 5, 8, 9, 20, 25}},
    {9, {1, 2, 4, 5, 8, 19, 51, 57}},
    {10, {1, 2, 4, 5, 8, 9, 10, 27}},
    {11, {1, 2, 4, 5, 6, 8, 21, 39}},
    {12, {1, 2, 4, 5, 8, 9, 19, 31, 67}},
    {13, {1, 2, 4, 5, 8, 30, 39, 57, 64}},
    {14, {1, 2, 4, 5, 44, 45, 57, 61}},
    {15, {1, 2, 4, 5, 6, 21, 25, 43}},
    {16, {1, 2, 4, 5, 8, 13, 24, 30}},
    {17, {1, 2, 4, 5}},
    {18, {1, 2, 4, 5, 8, 9, 13, 21, 65}},
    {19, {1, 2, 4, 5, 8, 10, 25, 30, 66}},
    {20, {1, 2, 4, 5, 9, 21, 24, 30, 39, 63, 64, 65, 66, 67}},
    {21, {1, 2, 4, 5, 9, 19, 30, 50, 57}},
    {22, {1, 2, 4, 5, 60, 62, 64, 67}},
    {23, {1, 2, 4, 5, 8, 10, 19, 20, 39, 41, 57}},
};

// Cells a pattern spends without testing them first, and how far below 0 a battle may take them.
int LowestCell(int pattern, int cell) {
    if (cell == 8 && (pattern == 8 || pattern == 16 || pattern == 18 || pattern == 19 || pattern == 23))
        return -1;
    if (cell == 9 && pattern == 20) return -1;
    if (cell == 58 && pattern == 19) return -3;   // each late hyper delta moves the next one later
    if (cell == 50 && pattern == 21) return -1000;   // the stone calls' selector
    // The dragon spends its rests and its strong fall-backs without testing them first.
    if ((cell == 20 || cell == 57) && pattern == 23) return -1000;
    return 0;
}

// AI pattern by commander, 1..39.
const int kCommanderPattern[40] = {0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,
                                   7,  8,  8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 14, 14,
                                   15, 15, 16, 17, 18, 19, 20, 21, 22, 22, 23, 18};

// The player's tactics in the scripted battle: none of them is one the AI runs on its own except
// the fire attack, which every fire rule must answer.
const int kPlayerTactics[ORGANIZATION_SLOTS] = {41, 36, 58, 3, 35, 37, 42, 52, 17};

const kvtest::RecordFile kBattleFile = {
    "tests/ai_battles/ai_battles.txt",
    "# End states of the whole AI battles in ai_battles_test.cpp; re-record with\n"
    "#     KV_RECORD_REPLAYS=1 ctest --test-dir build -R AiBattleTest\n"};

int HitPoints(int side) {
    int sum = 0;
    for (int i = 0; i < MAX_TROOPS; i++) sum += gTroopHp[side][i] > 0 ? gTroopHp[side][i] : 0;
    return sum;
}

// How the battle went and where it ended: every tactic either side ran, in order, and the state
// of both armies and of the enemy's budget at the end.
kvtest::EndState BattleEnd(const testmode::RunResult& run) {
    const int hitPoints[2] = {HitPoints(SIDE_PLAYER), HitPoints(SIDE_ENEMY)};
    return {
        {"tactic_trace", kvtest::Digits(gTacticTrace, gTacticTraceCount)},
        {"battle_result", std::to_string(gBattleResult)},
        {"battle_steps", std::to_string(gBattleStep)},
        {"frames", std::to_string(run.framesPresented)},
        {"survivors", kvtest::Digits(gAliveCount, 2)},
        {"hit_points", kvtest::Digits(hitPoints, 2)},
        {"last_orders", kvtest::Digits(gCurrentOrder, 2)},
        {"commander_lost", kvtest::Digits(gCommanderLost, 2)},
        {"ai_pattern", std::to_string(gEnemyAiPattern)},
        {"ai_budget", kvtest::NonZero(gAiTacticUses, AI_BUDGET_CELLS)},
    };
}

template <class T>
void Zero(T& cells) {
    std::memset(&cells, 0, sizeof cells);
}

// What a fresh process holds in the battle's state. A battle's set-up fills only what its armies
// use: the slots beyond them, the troops' animation and readiness counters, the popup pool, the
// field, the weather and what the AI read last stay from the battle before, and with them the
// course of the next battle. Every battle here starts as it would in a process of its own.
void ForgetEarlierBattles() {
    for (auto* perTroop :
         {&gTroopType, &gTroopX, &gTroopY, &gTroopVelX, &gTroopKnockback, &gTroopHp, &gTroopAttack,
          &gTroopDefence, &gTroopSpeed, &gTroopStamina, &gTroopHolding, &gTroopMorale, &gTroopMoraleRate,
          &gTroopFatigue, &gTroopOrderState, &gTroopRow, &gTroopRowTemplate, &gTroopFormationOffset,
          &gTroopFacing, &gTroopDeathTimer, &gTroopBrokeThrough, &gTroopGone, &gTroopCharging,
          &gTroopDisorder, &gTroopStun, &gTroopExplosive, &gTroopJump, &gTroopGlow, &gTroopBalloon,
          &gTroopRadius, &gTroopMoveFrom, &gTroopMoveTo, &gTroopAnimCounter, &gTroopReadiness,
          &gTroopExhaustion})
        Zero(*perTroop);
    for (auto* perSide :
         {&gSideFormation, &gArmyMorale, &gArmyFatigue, &gFrontLineX, &gBackLineX, &gRowMode, &gUpperWingCount,
          &gLowerWingCount, &gCommanderLost, &gCurrentOrder, &gOrderAge, &gRallyTimer, &gReformTimer,
          &gRowSwapPhase, &gRowSwapLine, &gSavedFrontLine, &gPlayDeadTimer, &gStoneTimer, &gStoneTargetX,
          &gOrdersBlockedTimer, &gEnraged, &gExplosiveTimer, &gLeadLineX, &gLeadMorale, &gFrontTipX,
          &gPosture, &gDamageEstimate, &gAliveCount})
        Zero(*perSide);
    for (auto* field : {&gFireLife, &gFireX, &gFireY, &gFireVelX, &gFenceHp, &gFenceX, &gFenceY, &gPitKind,
                        &gPitX, &gPitY})
        Zero(*field);
    for (auto* popups : {&gPopupLife, &gPopupX, &gPopupY, &gPopupValue}) Zero(*popups);
    for (auto* walk : {&gOldTroopX, &gOldTroopY, &gNewTroopX, &gNewTroopY}) Zero(*walk);
    Zero(gSideTactics);
    Zero(gSideTacticUses);
    Zero(gSideTacticLocked);
    Zero(gAiTacticUses);
    Zero(gTacticTrace);
    Zero(gResearchAvailable);
    Zero(gResearchDone);
    gTacticTraceCount = gTacticId = 0;
    gAiAttackChoice = gAiDefenceChoice = gAiTurnEnded = gPlayerBrokeIn = 0;
    gWeather = gWeatherTimer = gWeatherDrift = 0;
    gBattleStep = gBattleResult = 0;
    gTallyPlayer = gTallyEnemy = 0;
}

class AiBattleTest : public kvtest::TestMode, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        kvtest::TestMode::SetUp();
        {
            kvtest::ScopedTempDir empty;
            LoadGameResources();
        }
        ForgetEarlierBattles();
        InitNewGame();
        testmode::SetFrameHistory(1);
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) gOrganizationTactics[0][k] = kPlayerTactics[k];
        gOrganizationFormation[0] = 1;
        gCommanderIndex[SIDE_PLAYER] = 29;
        gFastMode = gFastModeLatch = gMouseLatch = 0;
        gTacticTraceCount = 0;
    }

    // The set-up's input: right clicks that close the organisation menu whenever it opens. A
    // right click left over once the battle runs would open the tactic menu, so the set-up is
    // first run alone to count the frames it takes, and the battle's script keeps only those.
    static std::vector<testmode::InputFrame> SetUpClicks() {
        std::vector<testmode::InputFrame> frames;
        for (int f = 0; f < 2000; f += 21) {
            frames.insert(frames.end(), 20, At(600, 400));
            frames.push_back(At(600, 400, MOUSE_RIGHT));
        }
        return frames;
    }

    static void PrepareBattle(int commander) {
        gEnemyCommanderId = commander;
        gBattlefield = commander % 11;
        gCommanderIndex[SIDE_PLAYER] = 29;
        // Commander 30 keeps the army size of the enemy before it, in the campaign always 35's.
        gCommanderIndex[SIDE_ENEMY] = 39;
        gMouseLatch = 0;
        gFastMode = gFastModeLatch = 0;
        testmode::SeedRandom(1000 + commander);
    }

    static void ScriptSetUp(int commander) {
        PrepareBattle(commander);
        std::vector<testmode::InputFrame> clicks = SetUpClicks();
        testmode::SetScript(clicks);
        testmode::RunResult setUp = testmode::Run(SetUpBattle);
        ASSERT_TRUE(setUp.returned);
        clicks.resize(setUp.framesPresented);
        PrepareBattle(commander);
        testmode::SetScript(clicks);
        testmode::InputFrame wheel = At(600, 400);
        wheel.wheel = 1;
        testmode::Hold(wheel, 1);
    }

    // Every few seconds: open the tactic menu and pick the next row, then force the fast mode
    // back on in case the pick landed on the battle instead.
    static void ScriptPlayer(int frames) {
        testmode::InputFrame wheel = At(600, 400);
        wheel.wheel = 1;
        for (int f = 0, row = 0; f < frames; f += 200, row = (row + 1) % ORGANIZATION_SLOTS) {
            testmode::Hold(At(600, 400), 190);
            testmode::Hold(At(600, 400, MOUSE_RIGHT), 1);
            testmode::Hold(At(600, 400), 4);
            testmode::Hold(At(300, 44 * row + 36, MOUSE_LEFT), 1);
            testmode::Hold(At(600, 400), 2);
            testmode::Hold(wheel, 1);
        }
    }

    void FightAndCheck(bool playerActs) {
        int commander = GetParam();
        int pattern = kCommanderPattern[commander];
        ScriptSetUp(commander);
        if (HasFatalFailure()) return;
        if (playerActs) ScriptPlayer(60000);
        else testmode::Hold(At(600, 400), 60000);
        gBattleResult = 0;

        auto result = testmode::Run([] { RunBattle(); });
        std::string trace;
        for (int i = 0; i < gTacticTraceCount; i++) trace += std::to_string(gTacticTrace[i]) + " ";
        SCOPED_TRACE("commander " + std::to_string(commander) + ", step " + std::to_string(gBattleStep) +
                     ", tactics run: " + trace);
        ASSERT_TRUE(result.returned);
        EXPECT_GE(gBattleResult, RESULT_ENEMY_ANNIHILATED);
        EXPECT_LE(gBattleResult, RESULT_DRAW);

        IdSet allowed = kPatternIds.at(pattern);
        if (playerActs) allowed.insert(std::begin(kPlayerTactics), std::end(kPlayerTactics));
        IdSet ran(gTacticTrace, gTacticTrace + gTacticTraceCount);
        if (!playerActs) {
            EXPECT_FALSE(ran.empty()) << "the enemy never acted";
        }
        for (int id : ran) EXPECT_TRUE(allowed.count(id)) << "ran " << id;
        EXPECT_LT(gTacticTraceCount, TACTIC_TRACE_SIZE) << "the trace overflowed";
        for (int cell = 0; cell < AI_BUDGET_CELLS; cell++)
            EXPECT_GE(gAiTacticUses[cell], LowestCell(pattern, cell)) << "cell " << cell;
        char name[32];
        std::snprintf(name, sizeof name, "commander_%02d_%s", commander, playerActs ? "tactics" : "idle");
        kvtest::MatchRecorded(kBattleFile, name, BattleEnd(result));
    }
};

TEST_P(AiBattleTest, AgainstAnIdlePlayer) { FightAndCheck(false); }
TEST_P(AiBattleTest, AgainstAPlayerUsingTactics) { FightAndCheck(true); }

INSTANTIATE_TEST_SUITE_P(EveryCommander, AiBattleTest, ::testing::Range(1, 40));

}  // namespace
