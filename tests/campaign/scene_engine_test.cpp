// The scene engine: walking, paging, the choice box, the speech boxes and the shutter.
#include <cmath>

#include "campaign/scene_engine.h"
#include "campaign/scenes.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// The first-page line of the opening scene, drawn in the lower box at (160, 285).
const char kOfficerLine[] = "王様、出陣の準備が整いました。";

using EngineTest = SceneTest;

// The walker climbs one pixel a frame, y = 349 - k, and stands at 260 from frame 89, where the
// page appears; gFrame then rests at 90 because the engine waits on a page frame for a press.
TEST_F(EngineTest, WalkerComesUpStandsOnTheFirstPage) {
    auto result = Play(PlayOpeningScene, Script().Wait(92));
    ASSERT_TRUE(result.scriptEnded);

    // cell indexes the 3-wide sprite sheet, so cells 3, 4 and 5 are columns 0, 1 and 2 of its
    // second row.
    struct Case { int k, y, cell; };
    // Presented frame k shows scene frame k + 1; the walk cycle runs columns 1, 0, 1, 2.
    for (Case c : {Case{0, 349, 4}, Case{14, 335, 3}, Case{44, 305, 5}, Case{88, 261, 3},
                   Case{89, 260, 4}, Case{91, 260, 4}}) {
        SCOPED_TRACE(c.k);
        Figure walker = Walker(FrameAt(c.k), UNIT_OFFICER);
        EXPECT_EQ(walker.y, c.y);
        EXPECT_EQ(walker.cell, c.cell);
    }
    EXPECT_FALSE(HasText(FrameAt(88), kOfficerLine));
    const auto* line = testmode::FindText(FrameAt(89), kOfficerLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 160);
    EXPECT_EQ(line->y, 285);
    EXPECT_EQ(gFrame, 90);
}

// The press on input frame 39, mid-walk, already shows the walker standing at 260 with the first
// page.
TEST_F(EngineTest, ClickDuringWalkInShowsFirstPageAtOnce) {
    Play(PlayOpeningScene, Script().Wait(39).Click());
    Figure walker = Walker(FrameAt(39), UNIT_OFFICER);
    EXPECT_EQ(walker.y, 260);
    EXPECT_EQ(walker.cell, 4);
    EXPECT_TRUE(HasText(FrameAt(39), kOfficerLine));
}

// Frames 0–149 are held, 150 is released and 151–190 are held. The page still appears at 89, the
// press on 151 turns it, and forty held frames leave gFrame at 210, one step of 120.
TEST_F(EngineTest, HeldPressNeedsReleaseAndTurnsOnlyOnePage) {
    // The press that opened the scene is still down: nothing is skipped until it is released,
    // and a new press held down turns a single page.
    auto result = Play(PlayOpeningScene, Script().Hold(150).Wait(1).Hold(40));
    ASSERT_TRUE(result.scriptEnded);
    EXPECT_TRUE(HasText(FrameAt(89), kOfficerLine));
    EXPECT_FALSE(HasText(FrameAt(150), "うむ"));
    // The king answers above while the officer's line stays below.
    EXPECT_TRUE(HasText(FrameAt(151), "うむ"));
    EXPECT_TRUE(HasText(FrameAt(151), kOfficerLine));
    EXPECT_EQ(gFrame, 210);
}

// Presses on 90, 92 and 94 each move gFrame 120 on, from 90 to 450; frame 94 shows the page that
// the third press reached.
TEST_F(EngineTest, ClickOnAPageGoesToTheNextPageFrame) {
    Play(PlayElfChiefScene, Script().Wait(90).Clicks(3));
    EXPECT_EQ(gFrame, 450);
    const auto& page = FrameAt(94);
    EXPECT_TRUE(HasText(page, "ですが敵の力はまだ弱く、"));
    EXPECT_TRUE(HasText(page, "それは一大事だな。"));
    EXPECT_FALSE(HasText(page, "深淵の門が開きつつあります。"));
}

// The press on 90 empties the lines while the walker still stands at 260. The walk-out starts by
// itself on 91 (y 261, cell 1 of the first row), and the press on 92 cuts to y 350, so 93 frames
// are presented.
TEST_F(EngineTest, OnePageSceneEmptiesLinesThenAClickCutsTheWalkOut) {
    auto result = Play(PlayWarriorGuildTakenScene, Script().Wait(90).Click().Click().Wait(5));
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(result.framesPresented, 93);

    EXPECT_TRUE(testmode::Texts(FrameAt(90)).empty());
    Figure standing = Walker(FrameAt(90), UNIT_OFFICER);
    EXPECT_EQ(standing.y, 260);
    EXPECT_EQ(standing.cell, 4);
    Figure leaving = Walker(FrameAt(91), UNIT_OFFICER);
    EXPECT_EQ(leaving.y, 261);
    EXPECT_EQ(leaving.cell, 1);
    EXPECT_EQ(Walker(FrameAt(92), UNIT_OFFICER).y, 350);
}

// The script and frame count match the walk-out case, but on the last frame the walker is still
// standing, with no text and no box of any kind.
TEST_F(EngineTest, SceneWithoutWalkOutEndsStandingWithoutBoxes) {
    auto result = Play(PlayRevoltEndingScene, Script().Wait(90).Click().Click().Wait(5));
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(result.framesPresented, 93);
    const auto& last = FrameAt(92);
    Figure walker = Walker(last, UNIT_OFFICER);
    EXPECT_EQ(walker.y, 260);
    EXPECT_EQ(walker.cell, 4);
    EXPECT_TRUE(testmode::Texts(last).empty());
    for (const auto& draw : last.draws) EXPECT_NE(draw.kind, testmode::DrawRecord::BOX);
}

// The box spans x 161–479 and y 171–269, split at 220; the edges at 160, 480, 170 and 270 pick 0.
// A pick moves gFrame from 330 to 450 with gSide 0, and a miss keeps gFrame and sets gSide 1.
TEST_F(EngineTest, ChoiceBoxZones) {
    struct Case { int x, y, option; };
    const Case cases[] = {
        {161, 171, 1}, {479, 219, 1}, {300, 220, 2}, {300, 269, 2},
        {160, 200, 0}, {480, 200, 0}, {300, 170, 0}, {300, 270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        testmode::InputFrame press;
        press.x = c.x;
        press.y = c.y;
        press.buttons = MOUSE_LEFT;
        testmode::SetScript({press});
        gMouseX = c.x;
        gMouseY = c.y;
        gMouseLatch = 0;
        gFrame = 330;
        gSide = 0;
        ASSERT_TRUE(testmode::Run(RunChoiceBox).returned);
        EXPECT_EQ(gValue, c.option);
        EXPECT_EQ(gFrame, c.option ? 450 : 330);
        EXPECT_EQ(gSide, c.option ? 0 : 1);
        EXPECT_EQ(gMouseLatch, 1);
    }
}

// With the latch already at 1, the press counts as still held, so it acts as a miss.
TEST_F(EngineTest, ChoiceBoxIgnoresAPressStillHeld) {
    testmode::InputFrame press;
    press.x = 300;
    press.y = 190;
    press.buttons = MOUSE_LEFT;
    testmode::SetScript({press});
    gMouseX = 300;
    gMouseY = 190;
    gMouseLatch = 1;
    gFrame = 330;
    ASSERT_TRUE(testmode::Run(RunChoiceBox).returned);
    EXPECT_EQ(gValue, 0);
    EXPECT_EQ(gFrame, 330);
    EXPECT_EQ(gSide, 1);
}

TEST_F(EngineTest, SpeechBoxShowsOnlyWhenItsFirstLineHoldsText) {
    auto set = [](int line, const char* utf8) {
        strcpy_s(gDialogueLine[line], DIALOGUE_TEXT_SIZE, testmode::ToSjis(utf8).c_str());
    };
    testmode::SetScript(std::vector<testmode::InputFrame>(3));
    testmode::ClearFrames();
    testmode::Run([&] {
        ClearDialogueLines();
        set(0, "下の一");
        set(2, "下の三");
        set(4, "上の二");   // the upper box's first line is empty
        DrawDialogueBoxes();
        FlipScreen();
        ClearDialogueLines();
        set(1, "下の二");   // the lower box's first line is empty
        set(3, "上の一");
        DrawDialogueBoxes();
        FlipScreen();
    });

    const auto& lower = FrameAt(0);
    ASSERT_NE(testmode::FindText(lower, "下の一"), nullptr);
    EXPECT_EQ(testmode::FindText(lower, "下の三")->y, 335);
    EXPECT_FALSE(HasText(lower, "上の二"));
    bool lowerFrame = false, upperFrame = false, tailUp = false;
    for (const auto& draw : lower.draws) {
        if (draw.kind == testmode::DrawRecord::BOX && draw.x == 150 && draw.y == 280 &&
            draw.x2 == 490 && draw.y2 == 360)
            lowerFrame = true;
        if (draw.kind == testmode::DrawRecord::BOX && draw.y == 40) upperFrame = true;
        if (draw.kind == testmode::DrawRecord::IMAGE_ROTATED && draw.handle == gBalloonTailImage &&
            draw.x == 300 && draw.y == 280 && draw.angle == 3.1415927410125732)
            tailUp = true;
    }
    EXPECT_TRUE(lowerFrame);
    EXPECT_FALSE(upperFrame);
    EXPECT_TRUE(tailUp);

    const auto& upper = FrameAt(1);
    EXPECT_FALSE(HasText(upper, "下の二"));
    const auto* line = testmode::FindText(upper, "上の一");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, 160);
    EXPECT_EQ(line->y, 45);
}

// The press on 96 is at (0, 0), outside the box. The one on 98 at (300, 190) picks option 1, and
// the shutter runs 60 frames, 98 to 157.
TEST_F(EngineTest, ShutterWipesInBandsFromTheClickFrame) {
    // The plea's choice is its last page: option 1 breaks into the shutter in the same frame.
    Script script;
    script.Wait(90).Clicks(3).Hold(1).Wait(1, 300, 190).Hold(1, 300, 190).Wait(70);
    auto result = Play(PlayDragonPleaScene, script);
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(gValue, 1);
    EXPECT_EQ(result.framesPresented, 98 + 60);

    // The shutter's first frame draws all ten bands at zero width and already drops the page text.
    const auto first = BlackBoxes(FrameAt(98));
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].x2, 0);
    EXPECT_FALSE(HasText(FrameAt(98), "どうしても止めたいのなら、"));
    EXPECT_FALSE(BlackBoxes(FrameAt(97)).size());

    // Ten frames in, each band is 200 wide. There are five rows 96 high: the left band fills a
    // row's top half from x 0, and the right band fills its bottom half from x 640.
    const auto tenth = BlackBoxes(FrameAt(108));
    ASSERT_EQ(tenth.size(), 10u);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        const auto& left = tenth[2 * i];
        const auto& right = tenth[2 * i + 1];
        EXPECT_EQ(left.x, 0);
        EXPECT_EQ(left.y, 96 * i);
        EXPECT_EQ(left.x2, 200);
        EXPECT_EQ(left.y2, 96 * i + 48);
        EXPECT_EQ(right.x, 440);
        EXPECT_EQ(right.y, 96 * i + 48);
        EXPECT_EQ(right.x2, 640);
        EXPECT_EQ(right.y2, 96 * i + 96);
    }
    // The walker waits, standing, behind the wipe.
    Figure king = Walker(FrameAt(108), UNIT_KING);
    EXPECT_EQ(king.y, 260);
    EXPECT_EQ(king.cell, 4);
}

// The escape frame, input 10, is not presented, so the count stops at 10.
TEST_F(EngineTest, QuitEndsTheProgramMidScene) {
    auto result = Play(PlayOpeningScene, Script().Wait(10).Escape().Wait(10));
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.framesPresented, 10);
}

}  // namespace
}  // namespace scenetest
