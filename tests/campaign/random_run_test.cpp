// A long run of random clicks over the map and every screen it opens must never crash, hang or
// leave the campaign's or a battle's state out of its ranges, on any frame.
#include <random>
#include <vector>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "map_support.h"
#include "platform/platform.h"
#include "tests/support/invariants.h"

namespace maptest {
namespace {

using testmode::InputFrame;

// Pointer moves that favour the places where something happens: the territories and the rows
// of the menus; each position is held a few frames with a random button pattern.
std::vector<InputFrame> RandomScript(std::mt19937& random, int frames) {
    std::vector<InputFrame> script;
    std::uniform_int_distribution<int> percent(0, 99);
    while (static_cast<int>(script.size()) < frames) {
        int x, y;
        int where = percent(random);
        if (where < 40) {
            int t = std::uniform_int_distribution<int>(0, TERRITORY_COUNT - 1)(random);
            x = gTerritoryX[t] + std::uniform_int_distribution<int>(-25, 25)(random);
            y = gTerritoryY[t] + std::uniform_int_distribution<int>(-25, 25)(random);
        } else if (where < 70) {
            x = std::uniform_int_distribution<int>(50, 600)(random);
            y = std::uniform_int_distribution<int>(40, 420)(random);
        } else {
            x = std::uniform_int_distribution<int>(-50, 700)(random);
            y = std::uniform_int_distribution<int>(-50, 530)(random);
        }
        int buttons = percent(random);
        buttons = buttons < 45 ? MOUSE_LEFT : buttons < 60 ? MOUSE_RIGHT : buttons < 63 ? 3 : 0;
        int hold = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < hold; i++) script.push_back(At(x, y, buttons));
        script.push_back(At(x, y));
    }
    script.resize(static_cast<std::size_t>(frames));
    return script;
}

using RandomRunTest = MapTest;

TEST_F(RandomRunTest, TwentyThousandRandomFramesOverTheMapAndItsMenus) {
    testmode::SetFrameHistory(4);
    testmode::SeedRandom(5);
    std::mt19937 random(20240);
    int left = 20000;
    int games = 0;
    kvtest::InvariantWatch watch;
    while (left > 0 && games < 50) {
        games++;
        InitNewGame();
        gMouseLatch = 0;
        gLeftButtonState = 0;
        testmode::ClearFrames();
        testmode::SetScript(RandomScript(random, left));
        auto result = testmode::Run([] { RunStrategicMap(); });
        // The map never returns: the script runs out, or an ending ends the game.
        EXPECT_FALSE(result.returned);
        if (result.gameEnded) {
            EXPECT_EQ(result.exitCode, 1);
        }
        left -= result.framesPresented > 0 ? result.framesPresented : 1;

        for (int t = 0; t < TERRITORY_COUNT; t++) {
            ASSERT_GE(gTerritoryState[t], TERRITORY_UNKNOWN);
            ASSERT_LE(gTerritoryState[t], TERRITORY_HOSTILE);
        }
        ASSERT_GE(gFunds, 0);
        ASSERT_EQ(watch.firstBreach(), "") << "in game " << games;
    }
    EXPECT_GE(watch.framesChecked(), 20000);
}

}  // namespace
}  // namespace maptest
