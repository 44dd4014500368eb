// The reveal of neighbours row by row: each own or allied territory alone on an unknown map shows
// exactly its neighbours, each in its state, and nothing else.
#include <algorithm>
#include <string>
#include <vector>

#include "campaign/map.h"
#include "data/campaign_state.h"
#include "map_support.h"

namespace maptest {
namespace {

struct NeighbourRow {
    int from;
    std::vector<int> neutral;
    std::vector<int> hostile;
};

// Written from the map, not from the game's table.
const NeighbourRow kNeighbours[] = {
    {0, {8, 9, 16, 17}, {7, 18}},
    {1, {}, {}},
    {2, {3, 6}, {7}},
    {3, {5, 6}, {1, 2, 4, 7}},
    {4, {3, 5}, {}},
    {5, {3, 6, 8}, {4, 10}},
    {6, {3, 5, 8}, {2, 7}},
    {7, {3, 6, 8}, {2}},
    {8, {5, 6, 9}, {7}},
    {9, {8, 11}, {10, 18}},
    {10, {5, 9, 11, 13}, {12}},
    {11, {9, 13}, {10}},   // and 12 once 10 is own, tested with the fortress
    {12, {}, {}},
    {13, {11, 22}, {10}},
    {14, {16}, {15}},
    {15, {}, {}},
    {16, {14, 17}, {7}},
    {17, {16, 19, 20, 21, 23}, {18}},
    {18, {}, {}},
    {19, {17, 20, 23, 24, 28}, {}},
    {20, {17, 19, 21, 23, 24}, {}},
    {21, {17, 20, 22, 24}, {}},
    {22, {13, 21}, {}},
    {23, {17, 19, 20, 24}, {}},
    {24, {19, 20, 21, 23, 26}, {27}},
    {25, {}, {}},
    {26, {}, {}},
    {27, {24, 26}, {29}},
    {28, {19}, {29}},
    {29, {28}, {27}},
};

bool Contains(const std::vector<int>& list, int t) { return std::find(list.begin(), list.end(), t) != list.end(); }

class RevealTableTest : public MapTest {
protected:
    // Every story already told, so no scene plays; the whole map unknown but `from`, in `state`.
    // Home is made neutral so that its own row does not hide another's.
    static void IsolateTerritory(int from, int state) {
        MapTest::SettleNewGame();
        for (int flag = 0; flag < STORY_FLAG_COUNT; flag++) gStoryFlags[flag] = 1;
        gStoryFlags[STORY_GOBLIN_RETURN_TURN] = 0;
        gStoryFlags[STORY_OMAKE_MODE] = 0;
        gStoryFlags[STORY_EXTRA_MODE] = 0;
        for (int t = 0; t < TERRITORY_COUNT; t++) gTerritoryState[t] = TERRITORY_UNKNOWN;
        gTerritoryState[0] = TERRITORY_NEUTRAL;
        gTerritoryState[from] = state;
    }
};

TEST_F(RevealTableTest, EachOwnOrAlliedTerritoryShowsExactlyItsNeighbours) {
    for (const NeighbourRow& row : kNeighbours) {
        for (int state : {TERRITORY_OWN, TERRITORY_ALLY}) {
            // Owning the abyss ends the campaign; allied it shows nothing all the same.
            if (row.from == 25 && state == TERRITORY_OWN) continue;
            SCOPED_TRACE(testing::Message() << "territory " << row.from << (state == TERRITORY_OWN ? " own" : " allied"));
            IsolateTerritory(row.from, state);
            testmode::SetScript(ClickThrough(200, 20, 20, true));
            ASSERT_TRUE(testmode::Run([] { ApplyMapRules(); }).returned);
            for (int t = 0; t < TERRITORY_COUNT; t++) {
                int expected = TERRITORY_UNKNOWN;
                if (t == row.from) expected = state;
                else if (t == 0) expected = TERRITORY_NEUTRAL;
                else if (Contains(row.neutral, t)) expected = TERRITORY_NEUTRAL;
                else if (Contains(row.hostile, t)) expected = TERRITORY_HOSTILE;
                EXPECT_EQ(gTerritoryState[t], expected) << "territory " << t;
            }
        }
    }
}

}  // namespace
}  // namespace maptest
