// The end of a battle: outcome, result screen, statistics and the closing picture.
#include <climits>
#include <string>
#include <vector>

#include "data/field_state.h"
#include "result_fixture.h"

namespace {

using testmode::SoundEvent;

// Frames before the result screen: the march-out and the commanders' walk-in.
const int kScreenStart = 180;
// Frames of the closing fade after the screen. The escorts' red brightness drops by 4 per frame
// from 255, so the last fade frame (f = 63) draws them at 255 - 252 = 3.
const int kFade = 64;

// Keeps only the PLAY events of the sound log, so the jingle checks count started sounds and
// ignore other kinds such as STOP_MUSIC.
std::vector<SoundEvent> Plays() {
    std::vector<SoundEvent> plays;
    for (const auto& s : testmode::Sounds())
        if (s.kind == SoundEvent::PLAY) plays.push_back(s);
    return plays;
}

TEST_F(ResultTest, OutcomeFollowsTheCountsOfBothArmies) {
    // One row per outcome. A tally of -1 marks an army that was annihilated, while an army that
    // retreated shows 0. The survivor contest runs 360 screen frames against 240 for the other
    // outcomes, and draws play no jingle.
    struct Case {
        const char* what;
        int playerAlive, playerBroke;
        bool playerRestLeft;
        int enemyAlive;
        bool enemyRestLeft;
        int result, tallyPlayer, tallyEnemy;
        const char* headline;
        const char* verdict;
        int screenFrames;
        int jingleFrame;   // -1: none
        bool victory;
    };
    const Case cases[] = {
        {"both annihilated", 0, 0, false, 0, false, RESULT_DRAW, -1, -1, "両軍全滅", "引き分け‥", 240, -1, false},
        {"own annihilated", 0, 0, false, 3, false, RESULT_OWN_ANNIHILATED, -1, 3, "自軍全滅", "敗北‥", 240, 120, false},
        {"enemy annihilated", 4, 0, false, 0, false, RESULT_ENEMY_ANNIHILATED, 4, -1, "敵軍全滅", "勝利!!", 240, 120, true},
        {"annihilation before retreat", 0, 0, true, 0, false, RESULT_ENEMY_ANNIHILATED, 0, -1, "敵軍全滅", "勝利!!", 240, 120, true},
        {"both retreated", 0, 0, true, 0, true, RESULT_DRAW, 0, 0, "両軍退却", "引き分け‥", 240, -1, false},
        {"own retreat", 0, 0, true, 2, false, RESULT_OWN_RETREATED, 0, 2, "自軍退却", "敗北‥", 240, 120, false},
        {"enemy retreat", 6, 0, false, 0, true, RESULT_ENEMY_RETREATED, 6, 0, "敵軍退却", "勝利!!", 240, 120, true},
        {"equal survivors", 3, 0, false, 3, false, RESULT_DRAW, 3, 3, "生き残り対決", "引き分け‥", 360, -1, false},
        {"more survivors", 5, 0, false, 2, false, RESULT_MORE_SURVIVORS, 5, 2, "生き残り対決", "勝利!!", 360, 240, true},
        {"fewer survivors", 1, 0, false, 8, false, RESULT_FEWER_SURVIVORS, 1, 8, "生き残り対決", "敗北‥", 360, 240, false},
        {"broke through counts as survivor", 0, 2, false, 1, false, RESULT_MORE_SURVIVORS, 2, 1, "生き残り対決", "勝利!!", 360, 240, true},
    };
    for (const Case& c : cases) {
        // TEST_F runs SetUp once before the body, so each row calls it again to start from a fresh
        // field before its own values are set.
        SetUp();
        gStoryFlags[STORY_EXTRA_MODE] = 1;   // no lessons: only the screen itself
        Survive(SIDE_PLAYER, c.playerAlive, c.playerRestLeft);
        Survive(SIDE_ENEMY, c.enemyAlive, c.enemyRestLeft);
        // Troops that broke through count as survivors. In the last row, 0 standing plus 2 through
        // gives 2 against the enemy's 1, so the player wins the contest with a tally of 2.
        for (int i = 0; i < c.playerBroke; i++) gTroopBrokeThrough[SIDE_PLAYER][kLast - i] = 1;
        // Leftover effects of the battle (balloon, stun, snow, fire, fence, pit) are set here so
        // the checks further down can see the result clear each of them.
        gTroopBalloon[SIDE_ENEMY][3] = 5;
        gTroopStun[SIDE_PLAYER][50] = 7;
        gWeather = WEATHER_SNOW;
        gFireLife[0] = 30, gFenceHp[99] = 5, gPitKind[60] = 1;
        gBattles = 4, gWins = 2, gLosses = 1, gRetreats = 1;

        int frames = RunResult();
        SCOPED_TRACE(c.what);
        // The screen starts after the 180-frame march-out and is followed by the fade. A survivor
        // contest, for example, runs 180 + 360 + 64 = 604 frames.
        EXPECT_EQ(frames, kScreenStart + c.screenFrames + kFade);
        EXPECT_EQ(gBattleResult, c.result);
        EXPECT_EQ(gTallyPlayer, c.tallyPlayer);
        EXPECT_EQ(gTallyEnemy, c.tallyEnemy);
        EXPECT_EQ(gAliveCount[SIDE_PLAYER], c.playerAlive + c.playerBroke);
        EXPECT_EQ(gAliveCount[SIDE_ENEMY], c.enemyAlive);
        // gTempA and gTempB should hold 10 minus the survivors when that side had troops left, and
        // 0 otherwise. Own retreat with 0 alive gives 10.
        EXPECT_EQ(gTempA, c.playerRestLeft ? 10 - c.playerAlive : 0);
        EXPECT_EQ(gTempB, c.enemyRestLeft ? 10 - c.enemyAlive : 0);
        EXPECT_EQ(testmode::ToUtf8(gMessageTitle), c.verdict);
        EXPECT_EQ(gTroopBalloon[SIDE_ENEMY][3], 0);
        EXPECT_EQ(gTroopStun[SIDE_PLAYER][50], 0);
        EXPECT_EQ(gWeather, WEATHER_NONE);
        EXPECT_EQ(gFireLife[0] + gFenceHp[99] + gPitKind[60], 0);

        const auto* headline = FindText(testmode::Frames()[kScreenStart], c.headline);
        ASSERT_NE(headline, nullptr);
        // The width is measured on the Shift-JIS bytes and their count. The expected x uses
        // integer division, so a width of 90 gives 319 - 60 = 259.
        int width = GetTextWidth(testmode::ToSjis(c.headline).c_str(),
                                 static_cast<int>(testmode::ToSjis(c.headline).size()));
        EXPECT_EQ(TextAt(kScreenStart + 119, 319 - 2 * width / 3, 131)->text, c.headline);
        EXPECT_NE(FindText(testmode::Frames()[kScreenStart + c.screenFrames - 1], c.verdict), nullptr);

        auto plays = Plays();
        // Draws start no jingle. Every other outcome starts exactly one, 120 frames into a
        // 240-frame screen or 240 frames into a 360-frame one.
        if (c.jingleFrame < 0) {
            EXPECT_TRUE(plays.empty());
        } else {
            ASSERT_EQ(plays.size(), 1u);
            EXPECT_EQ(plays[0].handle, c.victory ? gVictoryJingle : gDefeatJingle);
            EXPECT_EQ(plays[0].frame, kScreenStart + c.jingleFrame);
        }

        // Result codes below 4 count as wins and codes 4 through 6 as losses, so this check
        // depends on the numbering of the RESULT_ constants.
        bool win = c.result < 4, loss = c.result >= 4 && c.result <= 6;
        EXPECT_EQ(gBattles, 5);
        EXPECT_EQ(gWins, 2 + win);
        EXPECT_EQ(gLosses, 1 + loss);
        EXPECT_EQ(gRetreats, 1 + (c.result == RESULT_OWN_RETREATED));
        EXPECT_EQ(TextAt(kScreenStart + 10, 122, 132), nullptr) << "no lesson in Extra mode";
    }
}

TEST_F(ResultTest, SurvivorContestShowsNamesAndSoldiers) {
    Survive(SIDE_PLAYER, 5);
    Survive(SIDE_ENEMY, 2);
    gStoryFlags[STORY_EXTRA_MODE] = 1;
    RunResult();
    // 120 frames into the screen, the contest shows the army names at x 121 and the soldier counts
    // at x 421, at 100 soldiers per surviving troop.
    const int phase = kScreenStart + 120;
    EXPECT_EQ(TextAt(phase, 121, 109)->text, "王国軍");
    EXPECT_EQ(TextAt(phase, 121, 153)->text, "魔王軍");
    EXPECT_EQ(TextAt(phase, 421, 109)->text, "500人");
    EXPECT_EQ(TextAt(phase, 421, 153)->text, "200人");
    // Every text of the screen sits on its black shadow one pixel down and right.
    const auto& draws = testmode::Frames()[phase].draws;
    // Each white text draw is checked against the record just before it. ASSERT_GT stops the test
    // if a white text is the very first draw, since it would then have no shadow.
    for (size_t k = 0; k < draws.size(); k++) {
        if (draws[k].kind != testmode::DrawRecord::TEXT || draws[k].color != gColorWhite) continue;
        ASSERT_GT(k, 0u);
        EXPECT_EQ(draws[k - 1].color, gColorBlack);
        EXPECT_EQ(draws[k - 1].x, draws[k].x + 1);
        EXPECT_EQ(draws[k - 1].text, draws[k].text);
    }
}

// The tallies are known before the armies march out, so the march-out writes the result
// screen's texts ahead: the screen itself rasterises none of them.
TEST_F(ResultTest, MarchOutWritesTheResultTextsBeforeTheScreenShowsThem) {
    struct Case {
        const char* what;
        int playerAlive, enemyAlive;
        int screenFrames;
    };
    const Case cases[] = {
        {"enemy annihilated", 4, 0, 240},
        {"own annihilated", 0, 3, 240},
        {"survivor contest", 5, 2, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gStoryFlags[STORY_EXTRA_MODE] = 1;   // no lessons after the screen
        Survive(SIDE_PLAYER, c.playerAlive);
        Survive(SIDE_ENEMY, c.enemyAlive);
        testmode::ForgetRasterisedTexts();
        std::vector<int> rasterised;
        // The hook stores the running count of rasterised texts once per frame, so rasterised[k]
        // is the total after frame k.
        testmode::SetFrameHook([&] { rasterised.push_back(testmode::TextsRasterised()); });
        RunResult();
        // The hook holds a reference to the local vector, so it is removed before the vector goes
        // out of scope at the end of the row.
        testmode::SetFrameHook({});
        ASSERT_GE(rasterised.size(), std::size_t(kScreenStart + c.screenFrames));
        // Equal totals before the screen and after its last frame mean the screen rasterised no
        // text of its own.
        EXPECT_EQ(rasterised[kScreenStart + c.screenFrames - 1], rasterised[kScreenStart - 1]);
    }
}

TEST_F(ResultTest, ClicksSkipPhasesButAButtonHeldFromTheBattleDoesNot) {
    Survive(SIDE_ENEMY, 0);
    gStoryFlags[STORY_EXTRA_MODE] = 1;
    // The button is held through the march-out and the first 10 screen frames (entries 0 to 189),
    // and that must skip nothing. It is then released for 5 frames and pressed again at entry 195,
    // which is kScreenStart + 15.
    std::vector<testmode::InputFrame> script(kScreenStart + 10, kvtest::At(0, 0, 1));  // held
    script.resize(kScreenStart + 15, kvtest::At(0, 0));                                 // released
    script.push_back(kvtest::At(0, 0, 1));                                              // click
    // After 10 released frames, the second press lands at entry 206 (kScreenStart + 26) and ends
    // the screen, giving 180 + 26 + 64 = 270 frames in all.
    script.resize(kScreenStart + 26, kvtest::At(0, 0));
    script.push_back(kvtest::At(0, 0, 1));   // click during the verdict ends the screen
    int frames = RunResult(script);

    EXPECT_EQ(frames, kScreenStart + 26 + kFade);
    // The headline is still up in the frame before the click, and the verdict appears in the
    // click's own frame instead of at its usual 120th frame.
    EXPECT_NE(FindText(testmode::Frames()[kScreenStart + 14], "敵軍全滅"), nullptr);
    EXPECT_NE(FindText(testmode::Frames()[kScreenStart + 15], "勝利!!"), nullptr);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].handle, gVictoryJingle);
    EXPECT_EQ(plays[0].frame, kScreenStart + 15) << "the jingle starts in the frame of the jump";
}

TEST_F(ResultTest, WinAddsSurvivalAndKillSharesAndStatisticsStopAtTheIntLimit) {
    struct Case {
        const char* what;
        int playerAlive, enemyAlive;
        bool enemyLeft;
        int survivalBefore, killsBefore, battlesBefore;
        int survivalAfter, killsAfter, battlesAfter;
    };
    // Survival grows by 10 per surviving troop and kills by 100, doubled when every enemy left.
    // For example, 7 survivors take survival from 10 to 80 and kills from 20 to 120. Near INT_MAX
    // the sums stop at the limit.
    const Case cases[] = {
        {"all enemies fell", 7, 0, false, 10, 20, 3, 80, 120, 4},
        {"every enemy left: counted twice", 10, 0, true, 0, 0, 0, 100, 200, 1},
        {"near the limit", 10, 0, true, INT_MAX - 50, INT_MAX - 150, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SetUp();
        gStoryFlags[STORY_EXTRA_MODE] = 1;
        Survive(SIDE_PLAYER, c.playerAlive);
        Survive(SIDE_ENEMY, c.enemyAlive, c.enemyLeft);
        gSurvivalScore = c.survivalBefore;
        gKillScore = c.killsBefore;
        gBattles = c.battlesBefore;
        RunResult();
        EXPECT_EQ(gSurvivalScore, c.survivalAfter) << c.what;
        EXPECT_EQ(gKillScore, c.killsAfter) << c.what;
        EXPECT_EQ(gBattles, c.battlesAfter) << c.what;
    }

    // A commander slot beyond the arrays is counted within them, with no division by zero.
    SetUp();
    gStoryFlags[STORY_EXTRA_MODE] = 1;
    gCommanderIndex[SIDE_PLAYER] = -1;
    gCommanderIndex[SIDE_ENEMY] = 500;
    gSurvivalScore = 0;
    RunResult();
    EXPECT_EQ(gBattleResult, RESULT_OWN_ANNIHILATED);
    EXPECT_EQ(gAliveCount[SIDE_PLAYER], 0);
    EXPECT_EQ(gAliveCount[SIDE_ENEMY], 10);
}

TEST_F(ResultTest, ClosingPictureEscortsFadeAndRestores) {
    // Front and back unit types pick the escort sprites checked during the fade. gUnitSprite is
    // indexed by type, then a row (0 for the player's escorts, 1 for the enemy's), then an
    // animation cell.
    gUnitTypeFront[SIDE_PLAYER] = 3;
    gUnitTypeBack[SIDE_PLAYER] = 4;
    gUnitTypeFront[SIDE_ENEMY] = 5;
    gUnitTypeBack[SIDE_ENEMY] = 6;
    gTroopAnimCounter[SIDE_PLAYER][kLast] = 25;
    gTroopAnimCounter[SIDE_ENEMY][kLast] = 3;
    Survive(SIDE_ENEMY, 0);
    // Omake mode makes the result rewrite organization 1 as checked at the end, replacing the
    // formation 4 and the tactic 0 set here.
    gStoryFlags[STORY_OMAKE_MODE] = 1;
    gOrganizationFormation[1] = 4;
    gOrganizationTactics[1][2] = 0;
    gDragonBattle = 1;
    int frames = RunResult();

    // The survivors marched 720 pixels off the field; the commanders stand facing each other.
    EXPECT_EQ(gTroopX[SIDE_PLAYER][0], 320000 - 720000);
    // Positions carry a factor of 1000, so the commanders stand at pixel 420 (player) and pixel
    // 220 (enemy).
    EXPECT_EQ(gTroopX[SIDE_PLAYER][kLast], 420000);
    EXPECT_EQ(gTroopX[SIDE_ENEMY][kLast], 220000);
    EXPECT_EQ(gTroopHp[SIDE_ENEMY][kLast], 100);
    EXPECT_EQ(gTroopFacing[SIDE_PLAYER][kLast], 1);
    EXPECT_EQ(gTroopFacing[SIDE_ENEMY][kLast], 0);

    // The escorts walk with their commander, whose counter moves once per drawn battle frame.
    const int playerEnd = gTroopAnimCounter[SIDE_PLAYER][kLast];
    const int enemyEnd = gTroopAnimCounter[SIDE_ENEMY][kLast];
    for (int f = 0; f < kFade; f++) {
        // Fade frame f is drawn with the counter value reached 63 - f frames before the end. The
        // cell steps every 10 counts through 3 sprites: an end value of 100 gives 37 at f = 0, and
        // cell 6 + 3 % 3 = 6.
        int playerCell = 6 + (playerEnd - (kFade - 1 - f)) / 10 % 3;
        int enemyCell = 9 + (enemyEnd - (kFade - 1 - f)) / 10 % 3;
        struct Escort { int x, y, handle; };
        const Escort expected[] = {
            {452, 243, gUnitSprite[3][0][playerCell]}, {452, 267, gUnitSprite[4][0][playerCell]},
            {188, 243, gUnitSprite[5][1][enemyCell]}, {188, 267, gUnitSprite[6][1][enemyCell]},
        };
        std::vector<testmode::DrawRecord> images;
        int clears = 0;
        // The fade is the last 64 recorded frames, so frames - kFade + f is fade frame f.
        for (const auto& d : testmode::Frames()[frames - kFade + f].draws) {
            if (d.kind == testmode::DrawRecord::IMAGE_ROTATED) images.push_back(d);
            if (d.kind == testmode::DrawRecord::CLEAR) clears++;
        }
        // The screen's last pass, cut short before its texts, stays in the first fade frame.
        EXPECT_EQ(clears, f == 0 ? 2 : 1);
        ASSERT_GE(images.size(), 4u);
        // The escorts are expected to be the last four rotated images, so earlier ones are
        // dropped.
        images.erase(images.begin(), images.end() - 4);
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(images[k].x, expected[k].x);
            EXPECT_EQ(images[k].y, expected[k].y);
            EXPECT_EQ(images[k].handle, expected[k].handle);
            EXPECT_EQ(images[k].scale, 2.0);
            // Escorts are drawn at double size and darken by 4 per fade frame, starting from 255
            // at f = 0.
            EXPECT_EQ(images[k].brightR, 255 - 4 * f);
        }
    }
    EXPECT_EQ(gOrganizationFormation[1], 21);
    const int omake[] = {37, 61, 62, 60, 64, 65, 66, 67, 63};
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) EXPECT_EQ(gOrganizationTactics[1][slot], omake[slot]);
    EXPECT_EQ(gDragonBattle, 0);
    bool musicStopped = false;
    for (const auto& s : testmode::Sounds()) musicStopped |= s.kind == SoundEvent::STOP_MUSIC;
    EXPECT_TRUE(musicStopped);
}

}  // namespace
