/*
 * Sends every battle the campaign starts to a scripted handler that records what it was given and
 * ends it as the test asked. Reset zeroes the campaign globals, empties both lists and installs
 * that handler, and TearDown removes it. Scripted outcomes are used front first; once none remain,
 * each battle ends with the enemy annihilated and all troops alive.
 */
#include "campaign_fixture.h"

#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "shell/shell.h"
#include "tests/support/seam/scripted_battle.h"

namespace {

std::vector<BattleOutcome> gOutcomes;
std::vector<FoughtBattle> gBattlesFought;

void ScriptedBattle() {
    gBattlesFought.push_back({gEnemyCommanderId, gBattlefield, gCommanderIndex[SIDE_PLAYER],
                              gWarriorMercenaries[SIDE_PLAYER], gNinjaMercenaries[SIDE_PLAYER]});
    if (gOutcomes.empty()) {
        gBattleResult = RESULT_ENEMY_ANNIHILATED;
        // With no script left, the alive count is the commander index plus one, so an index of 4
        // leaves 5 alive.
        gAliveCount[SIDE_PLAYER] = gCommanderIndex[SIDE_PLAYER] + 1;
        return;
    }
    gBattleResult = gOutcomes.front().result;
    gAliveCount[SIDE_PLAYER] = gOutcomes.front().survivors;
    gOutcomes.erase(gOutcomes.begin());
}

}  // namespace

void CampaignTest::Reset() {
    kvtest::GameTest::SetUp();
    // A skipped base set-up leaves no game to reset, so the globals are left alone.
    if (IsSkipped()) return;
    gK = 0;
    gValue = 0;
    gCounter = 0;
    gEnemyCommanderId = 0;
    gOutcomes.clear();
    gBattlesFought.clear();
    kvtest::SetScriptedBattle(ScriptedBattle);
}

void CampaignTest::TearDown() { kvtest::SetScriptedBattle(nullptr); }

void CampaignTest::ScriptBattles(std::vector<BattleOutcome> outcomes) { gOutcomes = std::move(outcomes); }

const std::vector<FoughtBattle>& CampaignTest::Fought() const { return gBattlesFought; }

testmode::RunResult CampaignTest::RunWithIdleFrames(void (*routine)()) {
    testmode::Hold(testmode::InputFrame{}, 2000);
    return testmode::Run(routine);
}

std::vector<int> CampaignTest::PlayedSounds() const {
    std::vector<int> handles;
    for (const testmode::SoundEvent& event : testmode::Sounds())
        if (event.kind == testmode::SoundEvent::PLAY) handles.push_back(event.handle);
    return handles;
}
