// The research grid: each entry's tactic and price, and back from a tactic to its entry.
#include <gtest/gtest.h>

#include <set>

#include "data/catalogue.h"
#include "data/resources.h"
#include "data/work.h"

namespace {

// Entry 49 names tactic 48 at 300000 and entry 0 names tactic 1 at 50000; the price arrives as a
// negative funds preview.
TEST(ResearchEntries, EntriesGiveTheirTacticAndPrice) {
    gValue = 49;
    LookUpResearchEntry();
    EXPECT_EQ(gShownId, 48);
    EXPECT_EQ(gFundsPreview, -300000);
    gValue = 0;
    LookUpResearchEntry();
    EXPECT_EQ(gShownId, 1);
    EXPECT_EQ(gFundsPreview, -50000);

    long long total = 0;
    std::set<int> tactics;
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++) {
        gValue = entry;
        LookUpResearchEntry();
        // The preview is negative, so subtracting it adds the price: 50 entries sum to 9000000.
        total -= gFundsPreview;
        tactics.insert(gShownId);
        // And back again.
        FindResearchEntry();
        EXPECT_EQ(gValue, entry);
    }
    EXPECT_EQ(total, 9000000);
    // Fifty distinct tactics from fifty entries means no two entries share a tactic.
    EXPECT_EQ(tactics.size(), 50u);
}

TEST(ResearchEntries, OutsideTheGridNothingIsWritten) {
    for (int entry : {-1, 50, 1000}) {
        // Sentinels 7 and -1 reveal any write made for an entry outside 0..49.
        gShownId = 7;
        gFundsPreview = -1;
        gValue = entry;
        LookUpResearchEntry();
        EXPECT_EQ(gShownId, 7);
        EXPECT_EQ(gFundsPreview, -1);
    }
}

TEST(ResearchEntries, FollowUpStepsStonesAndSpellsHaveNoEntry) {
    // Each of these, including a negative id, must make FindResearchEntry report -1.
    for (int tactic : {0, 22, 23, 26, 28, 33, 37, 38, 53, 54, 60, 61, 62, 63, 64, 65, 66, 67, 68, -4}) {
        gShownId = tactic;
        FindResearchEntry();
        EXPECT_EQ(gValue, -1) << "tactic " << tactic;
    }
}

TEST(ResearchEntries, ColourClassesByEntry) {
    gColorPink = 1;
    gColorLightBlue = 2;
    gColorLightGreen = 3;
    // Pairs sit at both edges of each class: 0–18 pink, 19–35 light blue, 36–49 light green.
    const int expected[][2] = {{0, 1}, {18, 1}, {19, 2}, {35, 2}, {36, 3}, {49, 3}};
    for (const auto& c : expected) {
        gTextColor = 0;
        gValue = c[0];
        LookUpResearchColor();
        EXPECT_EQ(gTextColor, c[1]) << "entry " << c[0];
    }
    // Past the grid the colour set beforehand must survive.
    gTextColor = 9;
    gValue = 50;
    LookUpResearchColor();
    EXPECT_EQ(gTextColor, 9);
}

}  // namespace
