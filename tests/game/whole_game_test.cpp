// A whole game from the title: a new ruler is named, the opening plays, the map opens, a war is
// declared on a neighbour and fought to the end, and the map comes back a turn later with the
// land taken if the battle was won.
#include <gtest/gtest.h>

#include <string>

#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "platform/testmode.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::InputFrame;

using kvtest::At;

// A press held for two frames and released for four, at one place.
void Press(int x, int y) {
    testmode::Hold(At(x, y, 1), 2);
    testmode::Hold(At(x, y), 4);
}

class WholeGameTest : public kvtest::TestMode {};

TEST_F(WholeGameTest, TitleToWarAndBackToTheMap) {
    kvtest::ScopedTempDir dir(true);
    KV_REQUIRE_ASSETS(dir);
    testmode::SetFrameHistory(2);
    testmode::SetScript({});

    testmode::Hold(At(300, 270), 5);  // the pointer rests on "New Game"
    Press(300, 270);
    Press(72, 120);                   // two characters of the first board
    Press(96, 120);
    Press(200, 440);                  // confirm the name
    for (int i = 0; i < 60; i++) Press(620, 470);  // page through the opening, away from the land
    testmode::Hold(At(620, 470), 90);              // the blink of the revealed territories
    testmode::Hold(At(295, 100, 1), 2);            // press on territory 16: diplomacy opens
    testmode::Hold(At(295, 100), 3);
    testmode::Hold(At(320, 130), 3);               // onto the war row
    Press(320, 130);                               // declare war
    InputFrame wheel = At(620, 470);               // a wheel notch: the battle runs fast
    wheel.wheel = 1;
    testmode::Hold(wheel, 1);
    testmode::Hold(At(620, 470), 150);             // fade, march-in
    // The right button held closes the organisation menu as it opens; once the battle starts
    // the same press opens the tactic menu, which the next press after a release closes.
    testmode::Hold(At(620, 470, 2), 700);
    testmode::Hold(At(620, 470), 3);
    testmode::Hold(At(620, 470, 2), 1);
    testmode::Hold(At(620, 470), 3000);            // battle, result, back on the map

    const testmode::RunResult result = testmode::Run([] { RunGame(); });

    EXPECT_TRUE(result.scriptEnded);
    EXPECT_GT(gMapImage, -1);
    EXPECT_FALSE(result.gameEnded);
    // The offered default name, then the two characters clicked on the first board.
    const std::string name = gRulerName;
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 6), testmode::ToSjis("ロア王"));
    EXPECT_EQ(testmode::ToUtf8(name.substr(6)), "ぁあ");
    EXPECT_EQ(gStoryFlags[STORY_OPENING_SHOWN], 1);
    EXPECT_EQ(gTurn, 2);
    // A real battle was fought to its end, shown fast, and its outcome decided the land.
    EXPECT_GT(gBattleStep, 100);
    EXPECT_EQ(gFastMode, 1);
    ASSERT_GE(gBattleResult, RESULT_ENEMY_ANNIHILATED);
    ASSERT_LE(gBattleResult, RESULT_DRAW);
    const bool won = gBattleResult <= RESULT_MORE_SURVIVORS;
    EXPECT_EQ(gTerritoryState[16] == TERRITORY_OWN, won);
    EXPECT_EQ(gTerritoryState[7], TERRITORY_HOSTILE);
    // The last frame shows the map again.
    ASSERT_FALSE(testmode::Frames().empty());
    const auto& draws = testmode::Frames().back().draws;
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().handle, gMapImage);
}

}  // namespace
