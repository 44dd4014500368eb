// The organising screen and its two pickers: which row the pointer names, how the tactics are
// coloured, what a click in a picker writes into the organisations, and the click latches.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/organization.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::DrawRecord;
using testmode::InputFrame;
using Slots = std::array<int, ORGANIZATION_SLOTS>;

using kvtest::At;

// Where the pointer goes to name a row or an entry.
InputFrame OnSlot(int organization, int slot, int buttons = 0) {
    // Organisation columns lie 213 pixels apart and slot rows 30 apart, e.g. OnSlot(0, 2) points
    // at (100, 155); picker entries run ten per column, so OnFormationEntry(11) is (313, 75) and
    // OnResearchEntry(36) is (444, 225).
    return At(100 + 213 * organization, 95 + 30 * slot, buttons);
}
InputFrame OnFormationRow(int organization, int buttons = 0) {
    return At(100 + 213 * organization, 50, buttons);
}
InputFrame OnFormationEntry(int entry, int buttons = 0) {
    return At(100 + 213 * (entry / 10), 45 + 30 * (entry % 10), buttons);
}
InputFrame OnResearchEntry(int entry, int buttons = 0) {
    return At(60 + 128 * (entry / 10), 45 + 30 * (entry % 10), buttons);
}

// Each test starts from the base fixture's game with no frame history kept and the sound recording
// emptied, so Plays counts only what the screens under test play.
class OrganizationTest : public kvtest::GameTest {
protected:
    void SetUp() override {
        kvtest::GameTest::SetUp();
        // The base SetUp may skip the test; returning then keeps the platform calls below from
        // running.
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        testmode::ClearSounds();   // loading set a volume
    }

    // Writes the formation and all ORGANIZATION_SLOTS tactics, so a case never inherits slots from
    // the one before.
    static void SetOrganization(int organization, int formation, const Slots& tactics) {
        gOrganizationFormation[organization] = formation;
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
            gOrganizationTactics[organization][slot] = tactics[slot];
    }
    // Copies the slots into an array so whole organisations compare with EXPECT_EQ.
    static Slots Tactics(int organization) {
        Slots slots{};
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
            slots[slot] = gOrganizationTactics[organization][slot];
        return slots;
    }

    // Runs a screen over the script; the last frame's draws are then in LastFrame().
    static testmode::RunResult RunScript(void (*screen)(), std::vector<InputFrame> script) {
        testmode::SetScript(std::move(script));
        return testmode::Run(screen);
    }
    // Reads the newest recorded frame, so it is only meaningful after a run that presented one.
    static const std::vector<DrawRecord>& LastFrame() { return testmode::Frames().back().draws; }

    // The text drawn at (x, y) in the last frame, and its colour; its black shadow must lie one
    // pixel right and down.
    static const DrawRecord* TextAt(int x, int y) {
        // When several texts share (x, y) the last drawn wins; the shadow check accepts any black
        // text one pixel right and down, and a missing shadow only records a failure, the text is
        // still returned.
        const DrawRecord* found = nullptr;
        bool shadowed = false;
        for (const DrawRecord& draw : LastFrame()) {
            if (draw.kind != DrawRecord::TEXT) continue;
            if (draw.x == x && draw.y == y) found = &draw;
            if (draw.x == x + 1 && draw.y == y + 1 && draw.color == gColorBlack) shadowed = true;
        }
        if (found) {
            EXPECT_TRUE(shadowed) << found->text << " at " << x << "," << y;
        }
        return found;
    }
    // Gives "(none)" so expectations compare strings even when nothing is drawn at the point.
    static std::string TextOrNone(int x, int y) {
        const DrawRecord* text = TextAt(x, y);
        return text ? text->text : "(none)";
    }
    // Counts rotated image draws whose handle is one of the arrangement sprites; 0 means no
    // formation diagram was drawn.
    static int DiagramCells() {
        int cells = 0;
        for (const DrawRecord& draw : LastFrame())
            for (int handle : gArrangementSprite)
                if (draw.kind == DrawRecord::IMAGE_ROTATED && draw.handle == handle) cells++;
        return cells;
    }
    // Matches by handle through gSound, so a sound id counts only plays of the handle loaded for
    // it.
    static int Plays(int sound) {
        int plays = 0;
        for (const testmode::SoundEvent& event : testmode::Sounds())
            if (event.kind == testmode::SoundEvent::PLAY && event.handle == gSound[sound]) plays++;
        return plays;
    }
};

// Where the description of the hovered row puts its title.
const int kTitleX = 10, kTitleY = 360;

// The cases show the hovered code as ten per organisation plus the row, 0 for the formation row
// and 1 to 9 for the slots, e.g. (213, 215) names slot 5 of the second organisation as 15; 31
// means nothing is named and no title is drawn.
TEST_F(OrganizationTest, PointerNamesARowAndItsDescription) {
    // The first organisation gets formation 3 and tactics 8 and 2 in its first and last slots, the
    // second formation 2 and tactic 4 in its fifth slot, so the named rows have titles and (425,
    // 110) falls on an empty slot.
    SetOrganization(0, 3, {8, 0, 0, 0, 0, 0, 0, 0, 2});
    SetOrganization(1, 2, {0, 0, 0, 0, 4, 0, 0, 0, 0});
    struct Case {
        int x, y;
        int code;
        const char* title;   // the description shown, or nullptr for none
    };
    const Case cases[] = {
        {100, 50, 0, "攻撃の波陣"},     {300, 50, 10, "防壁の波陣"},
        {100, 81, 1, "速攻前進"},       {100, 349, 9, "全軍後退"},
        {213, 215, 15, "全軍突撃"},     {425, 110, 12, "――――――"},   // an empty slot
        {100, 35, 31, nullptr},         {100, 70, 31, nullptr},           // between the rows
        {0, 50, 31, nullptr},           {426, 50, 31, nullptr},           // the diagram panel
        {300, 360, 31, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // One frame is enough: the cases read the code and the description after the first frame
        // the pointer is seen in.
        RunScript(RunOrganizationScreen, {At(c.x, c.y)});
        EXPECT_EQ(gActiveOrganization, c.code);
        EXPECT_EQ(TextOrNone(kTitleX, kTitleY), c.title ? c.title : "(none)");
    }
}

TEST_F(OrganizationTest, SlotsShowTheirClassUsesAndRowWarning) {
    // Formation 1 stands in one line, so the row tactic 6 is only a warning there; formation 21
    // has a name but no diagram.
    SetOrganization(0, 1, {8, 2, 5, 6, 37, 0, 10, 63, 1});
    SetOrganization(1, 21, {6, 0, 0, 0, 0, 0, 0, 0, 0});
    // One frame with the pointer over the second organisation, whose formation 21 has no diagram,
    // so DiagramCells is 0.
    RunScript(RunOrganizationScreen, {At(300, 200)});
    struct Case {
        int x, y;
        const char* name;
        int color;
        const char* uses;   // beside the name, or nullptr for none
    };
    const Case cases[] = {
        {30, 80, "速攻前進", gColorPink, "4"},        {30, 110, "全軍後退", gColorLightBlue, nullptr},
        {30, 140, "全軍退却", gColorLightGreen, nullptr}, {30, 170, "前列前進", gColorGrey, nullptr},
        {30, 200, "投石部隊", gColorLightGreen, "1"}, {30, 230, "―――――", gColorWhite, nullptr},
        {30, 260, "後退攻撃", gColorLightBlue, "3"},  {30, 290, "ナラクの風", gColorLightGreen, "1"},
        {243, 80, "前列前進", gColorPink, nullptr},   {243, 40, "冥の翼", gColorWhite, nullptr},
        {30, 40, "縦列陣形", gColorWhite, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawRecord* text = TextAt(c.x, c.y);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.name);
        EXPECT_EQ(text->color, c.color);
        // Uses are drawn at x 175 in the first column and 388 in the second, on the name's row and
        // in its colour.
        const DrawRecord* uses = TextAt(c.x < 213 ? 175 : 388, c.y);
        if (c.uses) {
            ASSERT_NE(uses, nullptr);
            EXPECT_EQ(uses->text, c.uses);
            EXPECT_EQ(uses->color, c.color);
        } else {
            EXPECT_EQ(uses, nullptr);
        }
    }
    EXPECT_EQ(TextOrNone(10, 5), "第一編成");
    EXPECT_EQ(TextOrNone(223, 5), "第二編成");
    EXPECT_EQ(DiagramCells(), 0);
    // The screen leaves the shared text colour white after drawing.
    EXPECT_EQ(gTextColor, gColorWhite);

    // (100, 355) still lies on the last slot, which (100, 349) named in the first test, so
    // formation 1's 17 cells show; (100, 360) lies below the rows and shows none.
    RunScript(RunOrganizationScreen, {At(100, 355)});
    EXPECT_EQ(DiagramCells(), 17) << "formation 1 of the first organisation";
    RunScript(RunOrganizationScreen, {At(100, 360)});
    EXPECT_EQ(DiagramCells(), 0);
}

TEST_F(OrganizationTest, ChoosingATacticMovesItWithinTheOrganisation) {
    // Entries done: 0 (tactic 1), 9 (4), 19 (3), 23 (2), 24 (57), 36 (5).
    struct Case {
        const char* what;
        int code;
        int entry;
        Slots first, second;
        bool chosen;
    };
    // Codes 1 to 9 pick a slot of the first organisation and 11 to 19 of the second; the first
    // case shows a chosen tactic leaving its old slot in the same organisation, the third that it
    // may also stand in the other one.
    const Slots start = {1, 2, 3, 0, 0, 0, 4, 0, 0};
    const Case cases[] = {
        {"slot 3 takes the tactic of slot 7", 3, 9, {1, 2, 4, 0, 0, 0, 0, 0, 0}, Slots{}, true},
        {"the slot's own tactic again", 2, 23, start, Slots{}, true},
        {"the same tactic in both organisations", 15, 0, start, {0, 0, 0, 0, 1, 0, 0, 0, 0}, true},
        {"an entry not researched", 5, 1, start, Slots{}, false},
        {"above the grid", 5, -1, start, Slots{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOrganization(0, 1, start);
        SetOrganization(1, 2, Slots{});
        gActiveOrganization = c.code;
        // A cleared button state makes the scripted press a new one; the next frame releases it at
        // the same point.
        gLeftButtonState = 0;
        InputFrame press = c.entry < 0 ? At(60, 20, MOUSE_LEFT) : OnResearchEntry(c.entry, MOUSE_LEFT);
        testmode::RunResult run = RunScript(RunTacticPicker, {press, At(press.x, press.y)});
        // returned is true only when the picker took an entry; a refused press lets the script run
        // out and leaves both organisations as they were.
        EXPECT_EQ(run.returned, c.chosen);
        EXPECT_EQ(Tactics(0), c.first);
        EXPECT_EQ(Tactics(1), c.second);
        EXPECT_EQ(gFundsPreview, 0) << "the research price is no preview here";
        EXPECT_TRUE(testmode::Sounds().empty());
    }
}

TEST_F(OrganizationTest, TacticGridShowsWhatCanBeChosen) {
    // Only entries 0, 1, 3, 19 and 36 are researched here, unlike the default set the previous
    // test relies on.
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++) gResearchDone[entry] = 0;
    for (int entry : {0, 1, 3, 19, 36}) gResearchDone[entry] = 1;   // tactics 1, 6, 8, 3, 5
    SetOrganization(0, 1, {8, 0, 0, 0, 0, 0, 0, 0, 0});
    SetOrganization(1, 2, Slots{});
    const int locked = MakeColor(125, 125, 125);
    struct Case {
        int code;
        int entry;
        const char* name;
        int color;
    };
    const Case cases[] = {
        {1, 0, "全軍前進", gColorPink},
        {1, 1, "前列前進", gColorGrey},          // a row tactic under a single-line formation
        {11, 1, "前列前進", gColorPink},         // the second organisation has rows
        {1, 3, "速攻前進", gColorWhite},         // already in the organisation
        {11, 3, "速攻前進", gColorPink},
        {1, 19, "全軍防御", gColorLightBlue},
        {1, 36, "全軍退却", gColorLightGreen},
        {1, 2, "―――――", locked},               // not researched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.entry);
        gActiveOrganization = c.code;
        RunScript(RunTacticPicker, {OnResearchEntry(c.entry)});
        // Entry names are drawn 55 pixels left of and 15 above the point OnResearchEntry uses,
        // e.g. entry 36 at (389, 210).
        const DrawRecord* text = TextAt(5 + 128 * (c.entry / 10), 30 + 30 * (c.entry % 10));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.name);
        EXPECT_EQ(text->color, c.color);
        // A locked entry shows no description; any other shows its name as the title.
        EXPECT_EQ(TextOrNone(kTitleX, kTitleY), c.color == locked ? "(none)" : c.name);
    }
    // No uses are drawn, and the tactics without an entry are never offered.
    for (const DrawRecord& draw : LastFrame()) {
        EXPECT_NE(draw.text, "4");
        EXPECT_NE(draw.text, "投石部隊");
        EXPECT_NE(draw.text, "ナラクの風");
    }
    EXPECT_EQ(gTextColor, gColorWhite);
}

TEST_F(OrganizationTest, FormationPickerTakesOnlyOwnedFormations) {
    // Owned: 1, 2, 3 and 12.
    gFormationOwned[11] = 1;
    struct Case {
        const char* what;
        int code;
        InputFrame press;
        int first, second;
        bool chosen;
    };
    const Case cases[] = {
        {"formation 3 for the first", 0, OnFormationEntry(2, MOUSE_LEFT), 3, 2, true},
        {"the right column", 10, OnFormationEntry(11, MOUSE_LEFT), 1, 12, true},
        {"both organisations on one", 10, OnFormationEntry(0, MOUSE_LEFT), 1, 1, true},
        {"not owned", 0, OnFormationEntry(5, MOUSE_LEFT), 1, 2, false},
        {"the diagram panel", 0, At(500, 45, MOUSE_LEFT), 1, 2, false},
        {"below the grid", 0, At(100, 340, MOUSE_LEFT), 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both formations are reset each case because a chosen entry writes one of them.
        gOrganizationFormation[0] = 1;
        gOrganizationFormation[1] = 2;
        gActiveOrganization = c.code;
        gLeftButtonState = 0;
        testmode::RunResult run =
            RunScript(RunFormationPicker, {c.press, At(c.press.x, c.press.y)});
        EXPECT_EQ(run.returned, c.chosen);
        EXPECT_EQ(gOrganizationFormation[0], c.first);
        EXPECT_EQ(gOrganizationFormation[1], c.second);
    }

    // Hovering entry 11 draws its name at (243, 60) and its 17-cell diagram; (30, 180) is entry 5,
    // formation 6, which is not owned and shows dashes in the locked grey.
    RunScript(RunFormationPicker, {OnFormationEntry(11)});
    const DrawRecord* owned = TextAt(243, 60);
    const DrawRecord* missing = TextAt(30, 180);
    ASSERT_TRUE(owned && missing);
    EXPECT_EQ(owned->text, "虎穴陣");
    EXPECT_EQ(owned->color, gColorWhite);
    EXPECT_EQ(missing->text, "―――――");
    EXPECT_EQ(missing->color, MakeColor(125, 125, 125));
    EXPECT_EQ(TextOrNone(kTitleX, kTitleY), "虎穴陣");
    EXPECT_EQ(DiagramCells(), 17);
}

TEST_F(OrganizationTest, ScreenOpensPickersAndLeavesWithTheRightButton) {
    SetOrganization(0, 1, {1, 2, 3, 0, 0, 0, 4, 0, 0});
    std::vector<InputFrame> script = {
        // Slot 3 of the first organisation gets tactic 4, which leaves slot 7; the press that
        // opened the picker must be released before the picker takes one.
        OnSlot(0, 2, MOUSE_LEFT), OnResearchEntry(9), OnResearchEntry(9, MOUSE_LEFT),
        OnResearchEntry(9),
        // The second organisation's formation row; a right click leaves the picker silently,
        // and holding that button does not leave the screen underneath.
        OnFormationRow(1, MOUSE_LEFT), At(500, 200, MOUSE_RIGHT), At(500, 200, MOUSE_RIGHT),
        At(500, 200), At(500, 200, MOUSE_RIGHT)};
    testmode::RunResult run = RunScript(RunOrganizationScreen, script);
    // Two clicks and one cancel are the only sounds; the formation picker, left by the right
    // button, changes nothing, and leaving the screen leaves gMouseLatch set.
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.framesPresented, 8);
    EXPECT_EQ(Tactics(0), (Slots{1, 2, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gOrganizationFormation[1], 2);
    EXPECT_EQ(Plays(SOUND_CLICK), 2);
    EXPECT_EQ(Plays(SOUND_CANCEL), 1);
    EXPECT_EQ(testmode::Sounds().size(), 3u);
    EXPECT_EQ(gMouseLatch, 1);
}

TEST_F(OrganizationTest, APressActsOnlyInTheFrameThatSeesIt) {
    struct Case {
        const char* what;
        int stateOnEntry;
        std::vector<InputFrame> script;
    };
    // The first case enters with gLeftButtonState 2, as after the press that opened the screen;
    // the others start their press where nothing is named, so dragging it onto a row must not open
    // a picker.
    const Case cases[] = {
        {"the press that opened the screen, held onto a slot", 2,
         {OnSlot(0, 0, MOUSE_LEFT), OnSlot(0, 1, MOUSE_LEFT)}},
        {"a press between the rows, held onto a slot", 0,
         {At(100, 70, MOUSE_LEFT), OnSlot(0, 1, MOUSE_LEFT), OnFormationRow(0, MOUSE_LEFT)}},
        {"a press over the diagram, held onto a slot", 0,
         {At(500, 100, MOUSE_LEFT), OnSlot(1, 1, MOUSE_LEFT)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testmode::ClearSounds();
        gLeftButtonState = c.stateOnEntry;
        testmode::RunResult run = RunScript(RunOrganizationScreen, c.script);
        EXPECT_TRUE(run.scriptEnded);
        EXPECT_EQ(run.framesPresented, int(c.script.size())) << "no picker opened";
        EXPECT_TRUE(testmode::Sounds().empty());
    }
}

TEST_F(OrganizationTest, EscapeEndsTheGameFromEveryScreen) {
    void (*const screens[])() = {RunOrganizationScreen, RunFormationPicker, RunTacticPicker};
    for (auto screen : screens) {
        gActiveOrganization = 1;
        // The escape key rides on the second frame; each screen stops after presenting only the
        // first, with exit code 1.
        InputFrame escape = At(300, 200);
        escape.escape = true;
        // The check follows the frame's presentation, so it sees the next frame's keys.
        testmode::RunResult run = RunScript(screen, {At(300, 200), escape, At(300, 200)});
        EXPECT_TRUE(run.gameEnded);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.framesPresented, 1);
    }
}

}  // namespace
