// The choice of organisation before a battle and the move of an army into a new formation.
#include <string>
#include <vector>

#include "battle/army.h"
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::DrawRecord;
using testmode::InputFrame;

const int kTroops = 19;        // ordinary troops; the commander stands in slot 19
const int kFirst = 1;          // the organisations' formations: a column and a line, far apart
const int kSecond = 17;
const int kMoveFrames = 12;

InputFrame Left(int x, int y) { return kvtest::At(x, y, MOUSE_LEFT); }
InputFrame Right() { return kvtest::At(0, 0, MOUSE_RIGHT); }
InputFrame Up(int x = 0, int y = 0) { return kvtest::At(x, y); }

struct Army {
    std::vector<int> x, y, hp, attack;
    bool operator==(const Army& o) const {
        return x == o.x && y == o.y && hp == o.hp && attack == o.attack;
    }
};

Army PlayerArmy() {
    Army a;
    for (int i = 0; i < MAX_TROOPS; i++) {
        a.x.push_back(gTroopX[SIDE_PLAYER][i]);
        a.y.push_back(gTroopY[SIDE_PLAYER][i]);
        a.hp.push_back(gTroopHp[SIDE_PLAYER][i]);
        a.attack.push_back(gTroopAttack[SIDE_PLAYER][i]);
    }
    return a;
}

bool IsBox(const DrawRecord& d, int left, int top, int right, int bottom) {
    return d.kind == DrawRecord::BOX && d.x == left && d.y == top && d.x2 == right &&
           d.y2 == bottom;
}

int CountBoxes(const testmode::Frame& frame, int left, int top, int right, int bottom) {
    int n = 0;
    for (const auto& d : frame.draws) n += IsBox(d, left, top, right, bottom);
    return n;
}

bool PanelDrawn(const testmode::Frame& frame) {
    return CountBoxes(frame, 160, 98, 480, 190) > 0;
}

/// The text drawn at (x, y) in a frame; empty when none is.
std::string TextAt(const testmode::Frame& frame, int x, int y) {
    for (const auto& d : frame.draws)
        if (d.kind == DrawRecord::TEXT && d.x == x && d.y == y) return d.text;
    return {};
}

/// The highlighted row of a frame: 0, 1, or -1 when none is.
int Highlight(const testmode::Frame& frame) {
    if (CountBoxes(frame, 170, 107, 470, 141)) return 0;
    if (CountBoxes(frame, 170, 151, 470, 185)) return 1;
    return -1;
}

class FormationMenuTest : public kvtest::GameTest {
protected:
    void SetUp() override {
        kvtest::GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        // Both sides empty: no fallen commander left over from another test speaks in a frame.
        for (int side = 0; side < 2; side++) {
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopHp[side][i] = 0;
                gTroopDeathTimer[side][i] = 999;
                gTroopY[side][i] = -1000000;
            }
        }
        gOrganizationFormation[0] = kFirst;
        gOrganizationFormation[1] = kSecond;
        gCommanderIndex[SIDE_PLAYER] = kTroops;
        gElvesJoin = 0;
        gActiveOrganization = 0;
        gMenuDuringAnim = 0;
        // As set-up leaves it: the army formed up in the first organisation's formation.
        gSide = SIDE_PLAYER;
        gSideFormation[SIDE_PLAYER] = kFirst;
        DeployArmyInFormation();
    }

    /// The army as a fresh deployment in `formation` would stand, leaving the field as it was.
    static Army DeployedIn(int formation) {
        Army saved = PlayerArmy();
        int savedFormation = gSideFormation[SIDE_PLAYER];
        gSide = SIDE_PLAYER;
        gSideFormation[SIDE_PLAYER] = formation;
        DeployArmyInFormation();
        Army deployed = PlayerArmy();
        gSideFormation[SIDE_PLAYER] = savedFormation;
        DeployArmyInFormation();
        EXPECT_EQ(PlayerArmy(), saved);
        return deployed;
    }

    static testmode::RunResult RunMenu(std::vector<InputFrame> script) {
        testmode::SetScript(std::move(script));
        gSide = SIDE_PLAYER;
        return testmode::Run([] { RunFormationMenu(); });
    }
};

TEST_F(FormationMenuTest, RightPressClosesOnlyOnceTheHeldButtonWasReleased) {
    // Pressed freshly: the menu closes in its first frame without drawing or presenting.
    gMouseLatch = 0;
    auto run = RunMenu({Right()});
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.framesPresented, 0);
    EXPECT_TRUE(testmode::Current().draws.empty());
    EXPECT_EQ(gMouseLatch, 1);
    EXPECT_EQ(gActiveOrganization, 0);
    EXPECT_EQ(gSideFormation[SIDE_PLAYER], kFirst);

    // Still held from before the menu: it waits for a release and a new press.
    gMouseLatch = 1;
    run = RunMenu({Right(), Right(), Up(), Right()});
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.framesPresented, 3);
    EXPECT_EQ(gMouseLatch, 1);
}

TEST_F(FormationMenuTest, PointerOnTheBordersChoosesNoRow) {
    struct Case {
        int x, y, row;   // row -1: outside the rows
    };
    const Case cases[] = {
        {160, 120, -1}, {480, 120, -1}, {300, 102, -1}, {300, 190, -1}, {300, 98, -1},
        {161, 103, 0},  {300, 145, 0},  {479, 146, 1},  {300, 189, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.x << "," << c.y);
        SetUp();
        gActiveOrganization = 0;
        // One frame with the left button down, twelve more (a move, if it chose), then close.
        std::vector<InputFrame> script{Left(c.x, c.y)};
        script.resize(1 + kMoveFrames, Up(c.x, c.y));
        script.push_back(Right());
        auto run = RunMenu(script);
        ASSERT_TRUE(run.returned);
        EXPECT_EQ(run.framesPresented, 1 + kMoveFrames);
        EXPECT_EQ(Highlight(testmode::Frames()[0]), c.row);
        EXPECT_EQ(gActiveOrganization, c.row == 1 ? 1 : 0);
        EXPECT_EQ(gSideFormation[SIDE_PLAYER], c.row == 1 ? kSecond : kFirst);
        EXPECT_EQ(PlayerArmy(), DeployedIn(c.row == 1 ? kSecond : kFirst));
    }
}

TEST_F(FormationMenuTest, ChoosingARowMovesTheArmyUnderTheOpenMenu) {
    const Army second = DeployedIn(kSecond);
    // Wounds and losses are undone: each choice builds the army anew.
    gTroopHp[SIDE_PLAYER][3] = 1;
    gTroopHp[SIDE_PLAYER][4] = 0;

    // The pointer wanders off during the move; the move keeps showing the row it was clicked on.
    // The menu's frame after the move presents the move's last picture and reads the pointer
    // again only in the frame after that.
    std::vector<InputFrame> script{Left(300, 160)};
    script.resize(2 + kMoveFrames, Up(300, 120));
    script.push_back(Right());
    auto run = RunMenu(script);
    ASSERT_TRUE(run.returned);
    ASSERT_EQ(testmode::Frames().size(), size_t(2 + kMoveFrames));
    EXPECT_EQ(gActiveOrganization, 1);
    EXPECT_EQ(gSideFormation[SIDE_PLAYER], kSecond);
    EXPECT_EQ(gMenuDuringAnim, 0);
    EXPECT_EQ(PlayerArmy(), second);

    for (int f = 0; f < kMoveFrames; f++) {
        SCOPED_TRACE(f);
        const auto& frame = testmode::Frames()[f];
        EXPECT_TRUE(PanelDrawn(frame));
        EXPECT_EQ(Highlight(frame), 1);
        EXPECT_EQ(TextAt(frame, 180, 108), "縦列陣形");
        EXPECT_EQ(TextAt(frame, 180, 152), "横列陣形");
    }
    EXPECT_EQ(Highlight(testmode::Frames()[kMoveFrames + 1]), 0);

    // Back to the first organisation: the same army as at the start.
    gTroopHp[SIDE_PLAYER][5] = 7;
    script = {Left(300, 120)};
    script.resize(1 + kMoveFrames, Up());
    script.push_back(Right());
    gMouseLatch = 0;
    run = RunMenu(script);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(gActiveOrganization, 0);
    EXPECT_EQ(PlayerArmy(), DeployedIn(kFirst));
}

TEST_F(FormationMenuTest, HeldLeftButtonReplaysTheMoveEveryFrame) {
    // Same formation in both organisations: the army stands still and only the choice changes.
    gOrganizationFormation[1] = kFirst;
    const Army before = PlayerArmy();
    std::vector<InputFrame> script(2 * (kMoveFrames + 1), Left(300, 170));
    script.push_back(Right());
    auto run = RunMenu(script);
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.framesPresented, 2 * (kMoveFrames + 1));
    EXPECT_EQ(gActiveOrganization, 1);
    EXPECT_EQ(PlayerArmy(), before);
    int withPanel = 0;
    for (const auto& frame : testmode::Frames()) withPanel += PanelDrawn(frame);
    EXPECT_EQ(withPanel, 2 * kMoveFrames);
}

TEST_F(FormationMenuTest, MoveInterpolatesEverySlotFromOldToNew) {
    gSide = SIDE_PLAYER;
    for (int i = 0; i < MAX_TROOPS; i++) {
        gOldTroopX[i] = 600000;
        gOldTroopY[i] = i * 1000;
        gNewTroopX[i] = 600000 - 11000 * (i % 7);
        gNewTroopY[i] = 300000 - i * 1000;
    }
    // An empty slot stays put; positions near the int limit must not overflow the weighting.
    gOldTroopY[99] = gNewTroopY[99] = -1000000;
    gOldTroopX[98] = gNewTroopX[98] = 2000000000;
    gOldTroopX[97] = -2000000000;
    gNewTroopX[97] = 2000000000;

    struct Case {
        int frame;
        int x6, y6, x97;   // slot 6 moves 66000 left and 288000 down over 11 steps
    };
    const Case cases[] = {
        {0, 600000, 6000, -2000000000},
        {1, 594000, 32181, -1636363636},
        {5, 570000, 136909, -181818181},
        {11, 534000, 294000, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        testmode::SetScript(std::vector<InputFrame>(c.frame + 1, Up()));
        gMenuDuringAnim = 0;
        gI = 7;
        EXPECT_TRUE(testmode::Run([] { AnimateFormationChange(); }).scriptEnded);
        EXPECT_EQ(gTroopX[SIDE_PLAYER][6], c.x6);
        EXPECT_EQ(gTroopY[SIDE_PLAYER][6], c.y6);
        EXPECT_EQ(gTroopX[SIDE_PLAYER][97], c.x97);
        EXPECT_EQ(gTroopX[SIDE_PLAYER][98], 2000000000);
        EXPECT_EQ(gTroopY[SIDE_PLAYER][99], -1000000);
        EXPECT_EQ(gI, 7);
        EXPECT_FALSE(PanelDrawn(testmode::Frames().back()));
    }

    // Twelve frames in all, each with the menu when it is open; the other side is untouched.
    int enemyX = gTroopX[SIDE_ENEMY][0] = 123456;
    testmode::SetScript(std::vector<InputFrame>(kMoveFrames + 1, Up(300, 120)));
    gMouseX = 300, gMouseY = 120;
    gMenuDuringAnim = 1;
    testmode::ClearFrames();
    gI = 7;
    auto run = testmode::Run([] { AnimateFormationChange(); });
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.framesPresented, kMoveFrames);
    for (const auto& frame : testmode::Frames()) EXPECT_EQ(Highlight(frame), 0);
    EXPECT_EQ(gI, 7);
    EXPECT_EQ(gTroopX[SIDE_ENEMY][0], enemyX);
}

TEST_F(FormationMenuTest, RowShowsTheOrganisationsFormationWithItsShadow) {
    struct Case {
        int row, formation;
        const char* name;   // nullptr: an unknown id keeps the text already there
    };
    const Case cases[] = {
        {0, 0, "――――――"}, {1, 1, "縦列陣形"}, {0, 19, "竜渦の陣"}, {1, 21, "冥の翼"},
        {0, 22, nullptr},    {1, -1, nullptr},   {0, 2000000000, nullptr},
    };
    const std::string before = "前の文";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        const size_t first = testmode::Current().draws.size();
        strcpy_s(gMessage, sizeof gMessage, testmode::ToSjis(before).c_str());
        gOrganizationFormation[c.row] = c.formation;
        gTextColor = gColorLightBlue;
        gI = c.row;
        DrawFormationMenuRow();
        const std::string expected = c.name ? c.name : before;
        EXPECT_EQ(testmode::ToUtf8(gMessage), expected);
        const std::vector<DrawRecord> draws(testmode::Current().draws.begin() + first,
                                            testmode::Current().draws.end());
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].text, expected);
        EXPECT_EQ(draws[0].x, 181);
        EXPECT_EQ(draws[0].y, 109 + 44 * c.row);
        EXPECT_EQ(draws[0].color, gColorBlack);
        EXPECT_EQ(draws[1].x, 180);
        EXPECT_EQ(draws[1].y, 108 + 44 * c.row);
        EXPECT_EQ(draws[1].color, gColorLightBlue);
        EXPECT_EQ(draws[1].handle, gMenuFont);
    }
}

}  // namespace
