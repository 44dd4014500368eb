// What a battle teaches: milestones, bosses, random tactics and formations, and the Extra
// mode's price for what was taken into battle.
#include <algorithm>
#include <string>
#include <vector>

#include "result_fixture.h"

namespace {

// Outcome of a case; the loop turns each value into Survive calls, DRAW making two of them and
// RETREAT passing true as a third argument.
enum Battle { WIN, LOSS, RETREAT, DRAW };

// One row of the table: the globals to set before RunResult, and what the popups, research
// entries, formations and gWins must look like after it.
struct LearningCase {
    const char* what;
    Battle battle;
    // Copied straight into gRetreats, gKillScore, gSurvivalScore and gWins before the run.
    int retreats, kills, survival, wins;
    int commander, enemyFormation;
    // Each listed entry's gResearchDone is cleared before the run; afterwards it must be 1 exactly
    // when it also appears in learnedEntries.
    std::vector<int> unlearned;           // research entries open before the battle
    // Formation numbers are 1-based: formation f lives at gFormationOwned[f - 1].
    std::vector<int> unownedFormations;
    // Values handed out, in order, to the random draws RunResult makes.
    std::vector<int> randomQueue;
    // Expected in order; the count of purchase-sound plays must also equal this size, one sound
    // per popup.
    std::vector<ResultTest::Popup> popups;
    std::vector<int> learnedEntries;      // entries open before and learned after
    std::vector<int> ownedFormations;     // formations unowned before and owned after
    // For example, "a milestone shuts out the random tactic" starts at 2 wins and must end at 3.
    int winsAfter;
};

// Expected popup titles, compared as text against the first field of each popup.
const char* const kAttack = "攻撃の兵法";
const char* const kDefence = "防御の兵法";
const char* const kCunning = "奇策の兵法";
const char* const kValour = "猛将の兵法";
const char* const kBulwark = "鉄壁の兵法";
const char* const kWarGod = "軍神の兵法";

// Every random set is exhausted unless a case opens an entry of it, so a battle in which no
// milestone fired can move gWins on by up to three.
const LearningCase kCases[] = {
    {"first retreat", RETREAT, 0, 0, 0, 0, 1, 1, {37}, {}, {},
     {{kDefence, "速攻退却を会得した", 0}}, {37}, {}, 0},
    {"third retreat", RETREAT, 2, 0, 0, 0, 1, 1, {39}, {}, {},
     {{kCunning, "偽りの撤退を会得した", 0}}, {39}, {}, 0},
    {"researched milestones are passed over", WIN, 0, 650, 0, 0, 1, 1, {40}, {}, {},
     {{kCunning, "死んだふりを会得した", 0}}, {40}, {}, 1},
    {"one milestone per battle", WIN, 0, 1150, 1050, 0, 1, 1, {16, 17, 29, 43}, {}, {},
     {{kValour, "爆裂部隊を会得した", 0}}, {16}, {}, 1},
    {"survival milestone", WIN, 0, 0, 0, 0, 1, 1, {29}, {}, {},
     {{kBulwark, "速攻交代を会得した", 0}}, {29}, {}, 1},
    {"a milestone shuts out the random tactic", WIN, 0, 150, 0, 2, 1, 1, {16, 10}, {}, {0},
     {{kValour, "爆裂部隊を会得した", 0}}, {16}, {}, 3},
    {"retreat milestone, boss, then formation", WIN, 1, 0, 0, 0, 24, 4, {37}, {4}, {},
     {{kDefence, "速攻退却を会得した", 0}, {kWarGod, "地割れ作戦を会得した", 0},
      {kAttack, "上翼突破の陣を会得した", 120}},
     {37, 44}, {4}, 1},
    {"boss before the kill milestone", WIN, 0, 150, 0, 0, 25, 1, {16}, {}, {},
     {{kWarGod, "背火の計を会得した", 0}, {kValour, "爆裂部隊を会得した", 0}}, {16, 18}, {}, 1},
    {"no boss lesson on a loss", LOSS, 0, 0, 0, 0, 32, 1, {41}, {}, {}, {}, {}, {}, 1},
    {"a loss teaches from set wins % 3", LOSS, 0, 0, 0, 4, 1, 1, {2, 5, 6, 20, 28}, {}, {2},
     {{kAttack, "下翼攻撃を会得した", 120}}, {6}, {}, 4},
    {"an exhausted set hands over", WIN, 0, 0, 0, 3, 1, 1, {27}, {}, {0},
     {{kDefence, "後退攻撃を会得した", 120}}, {27}, {}, 5},
    {"every set exhausted", DRAW, 0, 0, 0, 1, 1, 1, {}, {}, {}, {}, {}, {}, 4},
    {"a draw teaches from set 0", DRAW, 0, 0, 0, 3, 1, 1, {30}, {}, {0},
     {{kDefence, "統率回復・弱を会得した", 120}}, {30}, {}, 3},
    {"formations above the scores, strictly", WIN, 0, 400, 401, 0, 1, 13, {}, {13, 12, 10, 5}, {},
     {{kValour, "阿修羅道を会得した", 0}, {kBulwark, "虎穴陣を会得した", 0}}, {}, {13, 12}, 4},
    {"every score formation at once", WIN, 0, 1950, 1950, 0, 1, 18, {}, {18, 12, 16, 20, 10, 9, 19}, {},
     {{kBulwark, "魚鱗の陣を会得した", 120}, {kBulwark, "虎穴陣を会得した", 0},
      {kBulwark, "三点突破の陣を会得した", 0}, {kWarGod, "天の翼を会得した", 0},
      {kValour, "強撃陣を会得した", 0}, {kValour, "背水の陣を会得した", 0},
      {kWarGod, "竜渦の陣を会得した", 0}},
     {}, {18, 12, 16, 20, 10, 9, 19}, 4},
    {"commander 37 teaches on every win", WIN, 0, 0, 0, 0, 37, 1, {}, {}, {},
     {{kCunning, "横列陣形を会得した", 0}}, {}, {}, 4},
    {"no formation lesson on a loss", LOSS, 0, 0, 600, 0, 37, 4, {}, {4, 12}, {}, {}, {}, {}, 1},
};

// Runs every row of kCases in one test and calls SetUp by hand before each, so each case starts
// from the fixture's fresh state rather than from what the previous case left in the globals;
// SCOPED_TRACE tags any failure with the case's name.
TEST_F(ResultTest, LessonsOfABattle) {
    for (const LearningCase& c : kCases) {
        SetUp();
        SCOPED_TRACE(c.what);
        if (c.battle == WIN) Survive(SIDE_ENEMY, 0);
        if (c.battle == LOSS) Survive(SIDE_PLAYER, 0);
        if (c.battle == RETREAT) Survive(SIDE_PLAYER, 0, true);
        // The comma operator runs both calls, so a draw counts as both a loss and a win condition.
        if (c.battle == DRAW) Survive(SIDE_PLAYER, 0), Survive(SIDE_ENEMY, 0);
        gRetreats = c.retreats;
        gKillScore = c.kills;
        gSurvivalScore = c.survival;
        gWins = c.wins;
        gEnemyCommanderId = c.commander;
        gSideFormation[SIDE_ENEMY] = c.enemyFormation;
        for (int e : c.unlearned) gResearchDone[e] = 0;
        for (int f : c.unownedFormations) gFormationOwned[f - 1] = 0;
        // Cleared so that the check below proves RunResult rebuilds gResearchAvailable itself from
        // gResearchDone.
        for (int& available : gResearchAvailable) available = 0;
        testmode::QueueRandom(c.randomQueue);

        RunResult();
        EXPECT_EQ(Popups(), c.popups);
        // Counts only PLAY events on the purchase sound handle; other sounds do not count.
        int purchases = 0;
        for (const auto& s : testmode::Sounds())
            purchases += s.kind == testmode::SoundEvent::PLAY && s.handle == gSound[SOUND_PURCHASE];
        EXPECT_EQ(purchases, static_cast<int>(c.popups.size()));
        EXPECT_EQ(gWins, c.winsAfter);
        // An entry left out of learnedEntries must still be unlearned after the run.
        for (int e : c.unlearned) {
            bool learned = std::find(c.learnedEntries.begin(), c.learnedEntries.end(), e) != c.learnedEntries.end();
            EXPECT_EQ(gResearchDone[e], learned ? 1 : 0) << "entry " << e;
        }
        // Holds for every entry, not only the ones the case touched.
        for (int e = 0; e < RESEARCH_ENTRY_COUNT; e++)
            EXPECT_EQ(gResearchAvailable[e], gResearchDone[e]) << "entry " << e;
        // A formation cleared before the run must be owned afterwards only if ownedFormations
        // lists it.
        for (int f : c.unownedFormations) {
            bool owned = std::find(c.ownedFormations.begin(), c.ownedFormations.end(), f) != c.ownedFormations.end();
            EXPECT_EQ(gFormationOwned[f - 1], owned ? 1 : 0) << "formation " << f;
        }
    }
}

// On a loss the random draw is asked for with the highest index among the unlearned entries of the
// chosen set, and the roll picks by position among them.
TEST_F(ResultTest, RandomTacticIsTheDrawnOneAmongTheUnlearned) {
    // Set 1 with its first entry known: five left, the draw is over 0..4.
    Survive(SIDE_PLAYER, 0);
    // On a loss the set is gWins % 3, so 1 picks set 1; the table case with gWins 4 lands on the
    // same set.
    gWins = 1;
    for (int e : {2, 5, 6, 20, 28}) gResearchDone[e] = 0;
    // Over the unlearned list 2, 5, 6, 20, 28, roll 4 picks the fifth, entry 28; the table case
    // rolls 2 and gets entry 6.
    testmode::QueueRandom({4});
    RunResult();
    EXPECT_EQ(testmode::RandomArgs(), std::vector<int>{4});
    EXPECT_EQ(gResearchDone[28], 1);
    // The messages are stored in Shift JIS, so they are converted to UTF-8 before comparing.
    EXPECT_EQ(testmode::ToUtf8(gMessage), "前列交代を会得した");
    EXPECT_EQ(testmode::ToUtf8(gMessageTitle), "防御の兵法");
}

// A commander 37 win that would teach in normal mode teaches nothing here, yet availability is
// still rebuilt from what is known and the win is still counted.
TEST_F(ResultTest, ExtraModeTeachesNothingButOpensWhatIsKnown) {
    Survive(SIDE_ENEMY, 0);
    gStoryFlags[STORY_EXTRA_MODE] = 1;
    gEnemyCommanderId = 37;
    gSideFormation[SIDE_ENEMY] = 4;
    gFormationOwned[3] = 0;
    gKillScore = 300;
    gResearchDone[16] = 0;
    gResearchDone[10] = 0;
    for (int& available : gResearchAvailable) available = 0;
    RunResult();
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(gResearchDone[16] + gResearchDone[10] + gFormationOwned[3], 0);
    // Entry 0 was never cleared, so it stays known and therefore available; entry 16 was cleared
    // and stays closed.
    EXPECT_EQ(gResearchAvailable[0], 1);
    EXPECT_EQ(gResearchAvailable[16], 0);
    EXPECT_EQ(gWins, 1);
}

// Drives ShowLearnedPopup with a scripted mouse: a first click cuts the exclamation short and
// shows the message at once, a held button does nothing further, and a second fresh click ends the
// announcement.
TEST_F(ResultTest, PopupClickJumpsToTheAnnouncementWithItsSound) {
    // With the latch cleared, the click on frame 10 registers as a new press.
    gMouseLatch = 0;
    gTextColor = gColorWhite;
    // The popup reads Shift JIS text, so the expected strings are converted before they are copied
    // in.
    strcpy_s(gMessageTitle, sizeof gMessageTitle, testmode::ToSjis("猛将の兵法").c_str());
    strcpy_s(gMessage, sizeof gMessage, testmode::ToSjis("火攻めを会得した").c_str());
    gFrame = 0;
    // Frames 0 to 9 have the button up; a third argument of 1 to kvtest::At marks it down.
    std::vector<testmode::InputFrame> script(10, kvtest::At(0, 0));
    script.push_back(kvtest::At(0, 0, 1));   // the exclamation is cut short
    script.resize(15, kvtest::At(0, 0, 1));  // held: nothing more
    script.resize(20, kvtest::At(0, 0));
    script.push_back(kvtest::At(0, 0, 1));   // the announcement ends after this frame
    script.resize(100, kvtest::At(0, 0));
    testmode::SetScript(script);
    auto run = testmode::Run([] { ShowLearnedPopup(); });
    EXPECT_TRUE(run.returned);
    // Frames 0 to 20 are presented: the click on frame 20 is the last frame shown.
    EXPECT_EQ(run.framesPresented, 21);
    EXPECT_EQ(gFrame, 241);
    // The exclamation is still on screen on frame 9, before any click.
    EXPECT_NE(TextAt(9, 122, 132), nullptr);
    EXPECT_EQ(TextAt(10, 122, 152)->text, "火攻めを会得した");
    EXPECT_EQ(TextAt(20, 122, 108)->text, "猛将の兵法");
    std::vector<int> soundFrames;
    for (const auto& s : testmode::Sounds())
        if (s.kind == testmode::SoundEvent::PLAY && s.handle == gSound[SOUND_PURCHASE]) soundFrames.push_back(s.frame);
    // The purchase sound plays once, on the first click, and not again on the second.
    EXPECT_EQ(soundFrames, std::vector<int>{10});
}

// ForfeitUsedTactics removes the active organisation's tactics from both organisations and clears
// their research entries. A tactic it keeps stays in place, and a tactic with no entry is dropped
// without touching any entry. The used formation is unowned and reset to 1 wherever it appears,
// unless it is formation 1.
TEST_F(ResultTest, ExtraModeForfeitsWhatTheOrganisationUsed) {
    struct Case {
        const char* what;
        int active;
        std::vector<int> used, other;
        int usedFormation, otherFormation;
        std::vector<int> usedAfter, otherAfter;
        int otherFormationAfter;
        std::vector<int> forfeitedEntries, keptEntries;
        // With formation 1 used, nothing is forfeited and the other organisation keeps its
        // formation 7.
        int forfeitedFormation;   // 0: none
    };
    const Case cases[] = {
        {"used tactics and formation go from both", 0, {1, 4, 36, 0, 0, 0, 0, 0, 0},
         {4, 2, 0, 0, 0, 0, 0, 0, 0}, 5, 5, {1, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 2, 0, 0, 0, 0, 0, 0, 0}, 1, {9, 15}, {0}, 5},
        {"kept tactics and entry-less ones", 1, {21, 37, 60, 17, 55, 0, 0, 0, 55},
         {55, 37, 3, 0, 0, 0, 0, 0, 0}, 1, 7, {21, 0, 0, 17, 0, 0, 0, 0, 0},
         {0, 0, 3, 0, 0, 0, 0, 0, 0}, 7, {37}, {28, 20, 19}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        gActiveOrganization = c.active;
        // There are only two organisations, indexed 0 and 1, so q is the other one.
        int q = 1 - c.active;
        for (int s = 0; s < ORGANIZATION_SLOTS; s++) {
            gOrganizationTactics[c.active][s] = c.used[s];
            gOrganizationTactics[q][s] = c.other[s];
        }
        gOrganizationFormation[c.active] = c.usedFormation;
        gOrganizationFormation[q] = c.otherFormation;
        ForfeitUsedTactics();
        for (int s = 0; s < ORGANIZATION_SLOTS; s++) {
            EXPECT_EQ(gOrganizationTactics[c.active][s], c.usedAfter[s]) << "slot " << s;
            EXPECT_EQ(gOrganizationTactics[q][s], c.otherAfter[s]) << "slot " << s;
        }
        // The active organisation always ends on formation 1, whatever it used.
        EXPECT_EQ(gOrganizationFormation[c.active], 1);
        EXPECT_EQ(gOrganizationFormation[q], c.otherFormationAfter);
        for (int e : c.forfeitedEntries) EXPECT_EQ(gResearchDone[e], 0) << "entry " << e;
        for (int e : c.keptEntries) EXPECT_EQ(gResearchDone[e], 1) << "entry " << e;
        // Relies on the fixture owning every formation: only the forfeited one may come out
        // unowned.
        for (int f = 1; f <= OWNABLE_FORMATION_COUNT; f++)
            EXPECT_EQ(gFormationOwned[f - 1], f == c.forfeitedFormation ? 0 : 1) << "formation " << f;
        // The function leaves the active index in gValue and the other index in gSide, and both
        // are pinned here.
        EXPECT_EQ(gValue, c.active);
        EXPECT_EQ(gSide, q);
    }
}

}  // namespace
