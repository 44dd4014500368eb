// Shared set-up for the diplomacy and campaign tests: test mode with the game's resources, a
// fresh game, and battles that play out as the test scripts them.
#pragma once

#include <vector>

#include "tests/support/kvtest.h"

/// What a scripted battle saw when the campaign called it.
struct FoughtBattle {
    int commander;
    int battlefield;
    int troops;
    int warriors;
    int ninjas;
};

/// How a scripted battle ends.
struct BattleOutcome {
    int result;
    int survivors;
};

class CampaignTest : public kvtest::GameTest {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override;

    /// Test mode reset, a new game, no battles scripted or fought.
    void Reset();

    /// Battles fought next, in order; once used up every further battle is won by all troops.
    void ScriptBattles(std::vector<BattleOutcome> outcomes);
    /// Battles the campaign fought, in order.
    const std::vector<FoughtBattle>& Fought() const;

    /// Runs a routine with enough idle frames for fades, curtains and scenes.
    testmode::RunResult RunWithIdleFrames(void (*routine)());
    /// Sound handles played since the last reset.
    std::vector<int> PlayedSounds() const;
};
