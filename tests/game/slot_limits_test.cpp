// A slot with every counted field at the edge of what it may hold plays on without a fault: a
// real war from it with its result, a dragon's scale found, the panels, the save screen, and the
// slot saved from there loads again. A finished game's turn goes on to its ending.
#include <gtest/gtest.h>

#include <climits>

#include "campaign/campaign.h"
#include "campaign/scenes.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

using kvtest::At;

class SlotLimitsTest : public kvtest::GameTest {};

struct Edge {
    const char* what;
    int turn, playTime, mercenaries, nationalValue, statistic, scales;
};

void WriteEdgeSlot(const Edge& e) {
    InitNewGame();
    strcpy_s(gRulerName, sizeof gRulerName, "edge");
    gTurn = e.turn;
    gPlayTimeMs = e.playTime;
    for (int s = 0; s < 2; s++) gWarriorMercenaries[s] = gNinjaMercenaries[s] = e.mercenaries;
    gFunds = gPeople = gIndustry = e.nationalValue;
    for (int* statistic : {&gBattles, &gWins, &gLosses, &gRetreats, &gKillScore, &gSurvivalScore})
        *statistic = e.statistic;
    gEquipment[2] = e.scales;
    gStoryFlags[STORY_OPENING_SHOWN] = 1;
    gSide = 0;
    WriteSaveSlot();
    ASSERT_EQ(gValue, 1) << e.what;
    InitNewGame();
    ReadSaveSlot();
    ASSERT_EQ(gValue, 1) << e.what;
}

// A war on the neighbour in the north, fought fast.
void ScriptWar() {
    testmode::SetScript({});
    testmode::InputFrame wheel = At(620, 470);
    wheel.wheel = 1;
    testmode::Hold(wheel, 1);
    testmode::Hold(At(620, 470), 150);
    // The right button held closes the organisation menu as it opens; once the battle starts
    // the same press opens the tactic menu, which the next press after a release closes.
    testmode::Hold(At(620, 470, MOUSE_RIGHT), 700);
    testmode::Hold(At(620, 470), 3);
    testmode::Hold(At(620, 470, MOUSE_RIGHT), 1);
    testmode::Hold(At(620, 470), 20000);
}

// Presses everywhere: pages through scenes and saves into the slot under the pointer.
void ScriptPresses(int x, int y, int count) {
    testmode::SetScript({});
    for (int i = 0; i < count; i++) {
        testmode::Hold(At(x, y, MOUSE_LEFT), 2);
        testmode::Hold(At(x, y), 4);
    }
    testmode::Hold(At(x, y, MOUSE_RIGHT), 2);
}

TEST_F(SlotLimitsTest, EveryCountedFieldAtItsEdgePlaysOn) {
    if (IsSkipped()) return;
    const Edge edges[] = {
        {"highest", 24, INT_MAX, MAX_TROOPS, NATIONAL_VALUE_LIMIT, INT_MAX, DRAGON_SCALE_LIMIT},
        {"lowest", 0, 0, 0, -NATIONAL_VALUE_LIMIT, 0, 0},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        kvtest::ScopedTempDir dir(true);
        WriteEdgeSlot(e);

        gK = 16;
        gTerritoryState[16] = TERRITORY_HOSTILE;
        ScriptWar();
        EXPECT_TRUE(testmode::Run([] { RunCampaign(); }).returned);
        EXPECT_EQ(gTurn, e.turn + 1);
        EXPECT_EQ(gBattles, e.statistic == INT_MAX ? INT_MAX : 1);
        EXPECT_EQ(gWarriorMercenaries[SIDE_PLAYER], 0);

        ScriptPresses(620, 470, 40);
        testmode::Run([] { PlayDragonScaleTreasureScene(); });
        EXPECT_EQ(gEquipment[2], e.scales == DRAGON_SCALE_LIMIT ? DRAGON_SCALE_LIMIT : 1);

        DrawStatusPanel();
        DrawTerritoryPanel();
        ScriptPresses(300, 200, 1);   // save into the second slot, then leave
        testmode::Run([] { RunSaveScreen(); });
        EXPECT_EQ(gSlotTurn[1], e.turn + 1);
        const int turn = gTurn;
        InitNewGame();
        gSide = 1;
        ReadSaveSlot();
        EXPECT_EQ(gValue, 1);
        EXPECT_EQ(gTurn, turn);
    }
}

TEST_F(SlotLimitsTest, AFinishedGameLoadedInPlayGoesOnToItsEnding) {
    if (IsSkipped()) return;
    kvtest::ScopedTempDir dir(true);
    WriteEdgeSlot({"finished", 200, INT_MAX, 0, 0, INT_MAX, 0});
    ScriptPresses(620, 470, 200);
    const testmode::RunResult result = testmode::Run([] { RunStrategicMap(); });
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(gTurn, 100);
}

}  // namespace
