// The title, the name entry and the save and load screens, driven by scripted input.
#include <cstring>
#include <filesystem>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;
using testmode::Click;

namespace {

const int kConfirmX = 200;   // a point on the name entry's confirm button
const int kConfirmY = 430;

// Each screen test also loads the sounds, so it can compare PlayedSounds against SOUND_* indices.
// LoadSounds clears the sound log afterwards, so only the sounds of the test's own runs are
// recorded.
class ScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        LoadSounds();
    }
};

// Creates File/save and writes the system save as one four-byte little-endian int. In the title
// test only the value 1 unlocks the extra items, while 0 and 2 leave them hidden.
void WriteSystemSaveHolding(int value) {
    fs::create_directories("File/save");
    std::vector<unsigned char> bytes(4);
    PutIntAt(bytes, 0, value);
    WriteBytes("File/save/save_sys.sav", bytes);
}

// gSide picks the slot that WriteSaveSlot writes, and gValue of 1 is taken as a successful write.
// The new game and the cleared name that follow mean a later load is the only thing that can bring
// back "テスト王" and turn 7. A failing ASSERT_EQ here leaves only this helper, not the calling test.
void SaveFilledGameToSlot(int slot) {
    FillCampaignState();
    gSide = slot;
    WriteSaveSlot();
    ASSERT_EQ(gValue, 1);
    InitNewGame();
    std::memset(gRulerName, 0, sizeof gRulerName);
}

// Converts a UTF-8 literal with testmode::ToSjis, so expectations can compare against the byte
// form that gRulerName, the slot names and the boards hold.
std::string Sjis(const std::string& utf8) { return testmode::ToSjis(utf8); }

// ---- Title -------------------------------------------------------------------------------------

TEST_F(ScreenTest, TitleShowsTheExtraItemsOnlyWhenUnlocked) {
    struct Case {
        int systemSave;   // -1: no file
        bool extras;
    };
    // File is removed at the end of every case, so each case starts without a system save and the
    // -1 case really has none.
    for (Case c : {Case{-1, false}, Case{1, true}, Case{2, false}, Case{0, false}}) {
        if (c.systemSave >= 0) WriteSystemSaveHolding(c.systemSave);
        gExtrasUnlocked = 0;
        // A plain move onto the Extra row, then a left press there and a left press on the Omake
        // row. When the items are hidden, both presses land on empty rows.
        testmode::SetScript({At(300, 375), At(300, 375, 1), At(300, 425, 1)});
        testmode::ClearFrames();
        testmode::Run([] { RunTitleMenu(); });
        // Only the first frame is checked, which is drawn before any press is handled.
        const testmode::Frame& frame = testmode::Frames().at(0);
        EXPECT_EQ(TextAt(frame, 245, 270), "New Game");
        EXPECT_EQ(TextAt(frame, 250, 320), "Continue");
        EXPECT_EQ(TextAt(frame, 236, 370), c.extras ? "Extra mode" : "") << c.systemSave;
        EXPECT_EQ(TextAt(frame, 236, 420), c.extras ? "Omake mode" : "") << c.systemSave;
        // Without the items, their rows do nothing.
        if (!c.extras) {
            EXPECT_TRUE(PlayedSounds().empty());
        }
        testmode::ClearSounds();
        fs::remove_all("File");
    }
}

// The queued results 3 and 4 are refused and drawn again, which leaves 5 for the first figure and
// 25 for the second. Every draw passes 25, and there are four draws in all.
TEST_F(ScreenTest, TitleFiguresAreNeverKinds3Or4AndRerollOncePerRightClick) {
    testmode::QueueRandom({3, 4, 5, 25});
    testmode::SetScript({At(10, 10), At(10, 10, 2), At(10, 10, 2), At(10, 10, 2), At(10, 10)});
    testmode::Run([] { RunTitleMenu(); });
    EXPECT_EQ(testmode::RandomArgs(), (std::vector<int>{25, 25, 25, 25}));
    EXPECT_EQ(gTitleFigureKind[0], 5);
    EXPECT_EQ(gTitleFigureKind[1], 25);

    testmode::ClearRandomLog();
    // Only refused values are queued here, and the kinds that come out, 26 and 27, are neither 3
    // nor 4.
    testmode::QueueRandom({3, 4});
    testmode::SetScript({At(10, 10)});
    testmode::Run([] { RunTitleMenu(); });
    EXPECT_EQ(gTitleFigureKind[0], 26);
    EXPECT_EQ(gTitleFigureKind[1], 27);
}

// A mode and its grant come with the name that starts it; leaving the name entry without one
// returns to an unchanged title whose figures are still sound.
TEST_F(ScreenTest, TitleModesNeedAName) {
    // With board 0 written, the cell at (72,120) gives TestBoardCell(0) rather than a full-width
    // space.
    WriteTestBoard(0);
    struct Case {
        int itemY;
        bool named;
        int choice;
    };
    // Row 375 is Extra mode and row 425 is Omake mode. A named case clicks board cell 0 before
    // confirming, while an unnamed case confirms an empty name.
    for (Case c : {Case{375, true, TITLE_EXTRA_MODE}, Case{425, true, TITLE_OMAKE_MODE},
                   Case{375, false, TITLE_NORMAL}, Case{425, false, TITLE_NORMAL}}) {
        WriteSystemSaveHolding(1);
        // Research is cleared before every case, so the grant checks below start from zero each
        // time.
        for (int i = 0; i < RESEARCH_ENTRY_COUNT; i++) gResearchDone[i] = gResearchAvailable[i] = 0;
        InitNewGame();
        gLeftButtonState = 0;
        std::memset(gRulerName, 0, sizeof gRulerName);
        gTitleChoice = TITLE_NORMAL;
        testmode::SetScript({});
        Click(300, c.itemY);
        if (c.named) Click(72, 120);
        Click(kConfirmX, kConfirmY);
        // Two frames of hovering over the item row after the script's clicks give the unnamed
        // cases a redrawn title to inspect.
        testmode::Hold(At(300, c.itemY), 2);
        // Numbered handles let FigureAt's result be decoded into kind, sheet and cell.
        NumberUnitSprites();
        testmode::ClearFrames();
        testmode::RunResult result = testmode::Run([] { RunTitleMenu(); });

        // Only a named start returns from RunTitleMenu; otherwise the title keeps running until
        // the script ends.
        EXPECT_EQ(result.returned, c.named);
        EXPECT_EQ(gTitleChoice, c.choice);
        bool granted = c.choice == TITLE_EXTRA_MODE;
        // Only Extra mode grants research 1, available research 49 and formation 19; Omake mode
        // grants none of them.
        EXPECT_EQ(gResearchDone[1], granted ? 1 : 0);
        EXPECT_EQ(gResearchAvailable[49], granted ? 1 : 0);
        EXPECT_EQ(gFormationOwned[19], granted ? 1 : 0);
        if (c.named) continue;
        // Back on the title the item's figures are the rolled kinds, whatever the name entry
        // left in the work cells: the b sheet's right-facing row and the a sheet's left one.
        int kind = gTitleFigureKind[c.itemY == 375 ? 0 : 1];
        EXPECT_TRUE(kind >= 0 && kind < UNIT_KIND_COUNT && kind != 3 && kind != 4) << kind;
        const testmode::Frame& frame = testmode::Frames().back();
        // A handle minus 100000 is 100*kind + 12*sheet + cell. For kind 5, sheet 1, cell 10 that
        // is 510: 510/100 = 5 and 510%100 = 22 >= 21, so the figure is sheet 1 with cell 9 or
        // above. A remainder from 6 to 8 means sheet 0, cells 6 to 8.
        int right = FigureAt(frame, 220, c.itemY + 9) - 100000;
        int left = FigureAt(frame, 402, c.itemY + 9) - 100000;
        EXPECT_EQ(right / 100, kind);
        EXPECT_GE(right % 100, 12 + 9);
        EXPECT_EQ(left / 100, kind);
        EXPECT_TRUE(left % 100 >= 6 && left % 100 <= 8) << left;
    }
}

TEST_F(ScreenTest, TitleContinueLoadsASlotAndReturns) {
    // Row 320 is Continue, and the panel at y 100 is slot 0. Continue plays the click sound, and
    // the load plays the confirm sound.
    SaveFilledGameToSlot(0);
    testmode::SetScript({});
    Click(300, 320);
    Click(100, 100);
    testmode::RunResult result = testmode::Run([] { RunTitleMenu(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(testmode::ToUtf8(gRulerName), "テスト王");
    EXPECT_EQ(gTurn, 7);
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{SOUND_CLICK, SOUND_CONFIRM}));
}

// ---- Name entry --------------------------------------------------------------------------------

TEST_F(ScreenTest, NameEntryCellUnderThePointer) {
    WriteTestBoard(0);
    struct Case {
        int x;
        int y;
        int cell;   // -1: nothing chosen
    };
    // Cells are 24 px squares starting at (72,120) with 17 per row: cell 17 sits one row down, and
    // cell 203 = 11*17+16 spans x 456..479 and y 384..407. The last two points lie one pixel left
    // of and above the grid.
    for (Case c : {Case{72, 120, 0}, Case{96, 120, 1}, Case{72, 144, 17}, Case{479, 407, 203},
                   Case{71, 130, -1}, Case{80, 119, -1}}) {
        std::memset(gRulerName, 0, sizeof gRulerName);
        gLeftButtonState = 0;   // the last confirm's press is never seen released here
        testmode::ClearSounds();
        testmode::SetScript({});
        Click(c.x, c.y);
        Click(kConfirmX, kConfirmY);
        EXPECT_TRUE(testmode::Run([] { RunNameEntry(); }).returned);
        std::string expected = c.cell >= 0 ? TestBoardCell(c.cell) : "";
        EXPECT_EQ(std::string(gRulerName), expected) << c.x << "," << c.y;
        // Confirming an empty name plays only the cancel sound, and a press outside the grid plays
        // nothing.
        std::vector<int> sounds = c.cell >= 0 ? std::vector<int>{SOUND_CLICK, SOUND_CONFIRM}
                                              : std::vector<int>{SOUND_CANCEL};
        EXPECT_EQ(PlayedSounds(), sounds) << c.x << "," << c.y;
    }
}

TEST_F(ScreenTest, NameEntryTakesTenCharacters) {
    WriteTestBoard(0);
    testmode::SetScript({});
    // The eleventh click is ignored once ten two-byte characters fill the name. No confirm
    // follows, so the run ends with the script.
    for (int i = 0; i < 11; i++) Click(96, 120);
    testmode::RunResult result = testmode::Run([] { RunNameEntry(); });
    EXPECT_TRUE(result.scriptEnded);
    std::string ten;
    for (int i = 0; i < 10; i++) ten += TestBoardCell(1);
    EXPECT_EQ(std::string(gRulerName), ten);
    const std::vector<testmode::Frame>& frames = testmode::Frames();
    // After one character the cursor is drawn 21 px to the right of x 230. With the name full, no
    // cursor is drawn at all.
    EXPECT_EQ(TextAt(frames.at(1), 230 + 21, 50), "＿");   // after one character
    EXPECT_EQ(testmode::FindText(frames.back(), "＿"), nullptr);
}

TEST_F(ScreenTest, NameEntryRightClickDeletesOneCharacter) {
    struct Case {
        const char* before;
        const char* after;
    };
    // One right click removes one whole character, whether it is one byte or two. A one-byte 'A'
    // after a two-byte character goes together with it. An empty name stays empty but still plays
    // the cancel sound.
    for (Case c : {Case{"あい", "あ"}, Case{"", ""}, Case{"A", ""}, Case{"Aあ", "A"}, Case{"あA", ""}}) {
        std::memset(gRulerName, 0, sizeof gRulerName);
        strcpy_s(gRulerName, NAME_TEXT_SIZE, Sjis(c.before).c_str());
        testmode::ClearSounds();
        testmode::SetScript({});
        testmode::Hold(At(300, 300, 2), 3);   // held: one deletion only
        testmode::Hold(At(300, 300), 1);
        testmode::Run([] { RunNameEntry(); });
        EXPECT_EQ(testmode::ToUtf8(gRulerName), c.after) << c.before;
        EXPECT_EQ(PlayedSounds(), std::vector<int>{SOUND_CANCEL}) << c.before;
    }
}

TEST_F(ScreenTest, NameEntryBoards) {
    // Without board files every cell is a full-width space.
    testmode::SetScript({At(300, 300)});
    testmode::Run([] { RunNameEntry(); });
    for (int board = 0; board < CHAR_BOARD_COUNT; board++)
        for (int cell = 0; cell < CHAR_BOARD_CELLS; cell++)
            ASSERT_EQ(std::string(gCharBoard[board][cell]), Sjis("　"));
    // A cell's text is drawn 2 px right of and 4 px below the cell's corner. The board labels run
    // down from y 110 in 24 px steps at x 492.
    EXPECT_EQ(TextAt(testmode::Frames().at(0), 74, 124), "　");
    EXPECT_EQ(TextAt(testmode::Frames().at(0), 492, 110 + 24 * 13), "漢字ゆわ");

    // The label list switches boards, and the entry reopens on the board used last.
    WriteTestBoard(4);
    testmode::SetScript({});
    // The +1 keeps the press inside label row 4, which switches to board 4 before cell 0 is
    // clicked.
    Click(500, 110 + 24 * 4 + 1);
    Click(72, 120);
    testmode::Run([] { RunNameEntry(); });
    EXPECT_EQ(gNameEntryBoard, 4);
    EXPECT_EQ(std::string(gRulerName), TestBoardCell(0));
    testmode::SetScript({});
    // The reopened entry keeps the name and appends to it, still using board 4.
    Click(96, 120);
    testmode::ClearFrames();
    testmode::Run([] { RunNameEntry(); });
    EXPECT_EQ(std::string(gRulerName), TestBoardCell(0) + TestBoardCell(1));

    // Cell 0 of board 4 is a red cell: drawn in black, then again in red.
    std::vector<int> colours;
    // Collects the colours of every text draw at cell 0's position in the reopened entry's first
    // frame.
    for (const testmode::DrawRecord& draw : testmode::Frames().at(0).draws)
        if (draw.kind == testmode::DrawRecord::TEXT && draw.x == 74 && draw.y == 124) colours.push_back(draw.color);
    EXPECT_EQ(colours, (std::vector<int>{gColorBlack, gColorRed}));
}

TEST_F(ScreenTest, NameEntryDefaultName) {
    WriteTestBoard(0);
    // Nineteen one-byte 'A's followed by a two-byte kanji make 21 bytes, so a 20-byte cut would
    // split the kanji.
    const std::string limitCut = std::string(19, 'A') + Sjis("漢");
    struct Case {
        std::string file;   // "" = no file
        std::string name;
    };
    // Without a file the current name stays. Reading stops at a newline or an ASCII space, leading
    // spaces are skipped, and the name is cut to 20 bytes without keeping half a character.
    const Case cases[] = {
        {"", "old"},
        {"Alexander\nsecond line", "Alexander"},
        {"  ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {limitCut, std::string(19, 'A')},   // the 20th byte would be half a character
        {Sjis("ロア王 二世"), Sjis("ロア王")},
    };
    const fs::path path = fs::u8path("名前初期.txt");
    for (const Case& c : cases) {
        fs::remove(path);
        if (!c.file.empty()) WriteBytes(path.string(), std::vector<unsigned char>(c.file.begin(), c.file.end()));
        strcpy_s(gRulerName, NAME_TEXT_SIZE, "old");
        testmode::SetScript({At(300, 300)});
        testmode::Run([] { RunNameEntry(); });
        EXPECT_EQ(std::string(gRulerName), c.name) << c.file;
    }

    // An odd-length default takes one more two-byte cell (21 bytes) and gives it back.
    WriteBytes(path.string(), {'A'});
    testmode::SetScript({});
    Click(72, 120);
    testmode::Hold(At(300, 300), 1);
    testmode::Run([] { RunNameEntry(); });
    EXPECT_EQ(std::string(gRulerName), "A" + TestBoardCell(0));
    // This default is nineteen 'A's plus the kanji's first byte. The stray byte is dropped, and
    // the added cell is then removed by the right click.
    WriteBytes(path.string(), std::vector<unsigned char>(limitCut.begin(), limitCut.end() - 1));
    testmode::SetScript({});
    Click(72, 120);
    Click(300, 300, 2);
    testmode::Run([] { RunNameEntry(); });
    EXPECT_EQ(std::string(gRulerName), std::string(19, 'A'));
}

// A game at turn 100 with the Extra mode flag set is treated as finished. The right click deletes
// the one-character name, the empty confirm is refused with a cancel sound, and a board cell is
// then accepted.
TEST_F(ScreenTest, ContinuedFinishedGameInsistsOnTwoBytes) {
    WriteTestBoard(0);
    FillCampaignState();
    gTurn = 100;
    gStoryFlags[STORY_EXTRA_MODE] = 1;
    strcpy_s(gRulerName, NAME_TEXT_SIZE, Sjis("あ").c_str());
    testmode::SetScript({});
    Click(300, 300, 2);            // the old ruler's name goes
    Click(kConfirmX, kConfirmY);   // refused: the entry opens again
    Click(72, 120);
    Click(kConfirmX, kConfirmY);
    testmode::RunResult result = testmode::Run([] { StartCampaignFromTitle(); });
    EXPECT_TRUE(result.returned);
    EXPECT_EQ(std::string(gRulerName), TestBoardCell(0));
    // Starting over resets the turn to 1 and the play time to 0.
    EXPECT_EQ(gTurn, 1);
    EXPECT_EQ(gPlayTimeMs, 0);   // the finished game's Extra mode is not carried over
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{SOUND_CANCEL, SOUND_CANCEL, SOUND_CLICK, SOUND_CONFIRM}));
}

// ---- Save and load screens ---------------------------------------------------------------------

TEST_F(ScreenTest, SlotPanelsShowDateAndPlayTime) {
    // The king walks until 100 hours, turns on the spot until 200, and from there the witch
    // takes over, turning at exactly 200 hours and walking beyond. In the first frame the
    // walk shows cell 10 and the turn cell 1.
    struct Case {
        int time;
        int turn;
        const char* clock;
        const char* date;
        int kind;
        int cell;
    };
    // Two turns make a month: turn 2n-1 is the first half of month n and turn 2n its second half,
    // so turn 23 is the first half of month 12. Turn 0 reads as Omake mode, and turns 25, 100 and
    // 200 read as finished data. The clock shows hours:minutes, so 3599999 ms, just under an hour,
    // shows 0:59.
    const Case cases[] = {
        {0, 1, "0:00", "1月前期", UNIT_KING, 10},
        {3599999, 23, "0:59", "12月前期", UNIT_KING, 10},
        {36000000, 2, "0:00", "1月後期", UNIT_KING, 10},
        {36000001, 24, "10:00", "12月後期", UNIT_KING, 10},
        {359999999, 3, "99:59", "2月前期", UNIT_KING, 10},
        {360000000, 0, "00:00", "おまけモード", UNIT_KING, 1},
        {719999999, 25, "99:59", "クリアデータ", UNIT_KING, 1},
        {720000000, 100, "00:00", "クリアデータ", UNIT_WITCH, 1},
        {720060000, 200, "00:01", "クリアデータ", UNIT_WITCH, 10},
    };
    NumberUnitSprites();
    for (const Case& c : cases) {
        // Resetting the counter makes each case's first frame show the same animation cell.
        gCounter = 0;
        strcpy_s(gSlotName[1], NAME_TEXT_SIZE, Sjis("王").c_str());
        gSlotTurn[1] = c.turn;
        gSlotPlayTime[1] = c.time;
        testmode::SetScript({At(0, 0)});
        testmode::ClearFrames();
        testmode::Run([] { RunLoadScreen(); });
        const testmode::Frame& frame = testmode::Frames().at(0);
        std::string clock;
        // The clock is drawn as five separate glyphs, 15 px apart, starting at x 470.
        for (int x : {470, 485, 500, 515, 530}) clock += TextAt(frame, x, 220);
        EXPECT_EQ(clock, c.clock) << c.time;
        EXPECT_EQ(TextAt(frame, 120, 250), c.date) << c.turn;
        EXPECT_EQ(FigureAt(frame, 90, 234), 100000 + 100 * c.kind + c.cell) << c.time;
        EXPECT_EQ(TextAt(frame, 120, 220), "王");
        // The middle panel at y 220 is slot index 1, labelled LOAD2; the panels at y 100 and 340
        // are empty.
        EXPECT_EQ(TextAt(frame, 64, 184), "LOAD2");
        EXPECT_EQ(TextAt(frame, 260, 100), "NO DATA");
        EXPECT_EQ(TextAt(frame, 260, 340), "NO DATA");
    }
}

// The play time saved is the stored 1000 ms plus the 60000 ms elapsed since the clock start at 0,
// so at least 61000. The panel at y 220 is slot index 1, which writes save_02.sav. A right click
// then leaves the screen.
TEST_F(ScreenTest, SaveWritesTheSlotThenItsPanel) {
    FillCampaignState();
    gPlayTimeMs = 1000;
    gPlayClockStart = 0;
    testmode::SetTimeMillis(60000);
    testmode::SetScript({});
    Click(100, 220);
    Click(300, 300, 2);
    EXPECT_TRUE(testmode::Run([] { RunSaveScreen(); }).returned);
    std::vector<unsigned char> bytes = ReadBytes("File/save/save_02.sav");
    ASSERT_EQ(bytes.size(), 1606u);
    // Play time is stored as a little-endian int at byte 26 of the slot file.
    EXPECT_GE(IntAt(bytes, 26), 61000);
    EXPECT_EQ(IntAt(bytes, 26), gPlayTimeMs);
    EXPECT_STREQ(gSlotName[1], gRulerName);
    EXPECT_EQ(gSlotTurn[1], 7);
    EXPECT_EQ(gSlotPlayTime[1], gPlayTimeMs);
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{SOUND_CONFIRM, SOUND_CANCEL}));
    EXPECT_EQ(gMouseLatch, 1);

    // A slot that can't be written keeps its file and its panel, and says so.
    gTurn = 9;
    // A directory with the name of the slot's .tmp path blocks the write. The save then plays
    // cancel, and leaving plays cancel again.
    fs::create_directory("File/save/save_02.sav.tmp");
    testmode::ClearSounds();
    testmode::SetScript({});
    Click(100, 220);
    Click(300, 300, 2);
    testmode::Run([] { RunSaveScreen(); });
    EXPECT_EQ(ReadBytes("File/save/save_02.sav"), bytes);
    EXPECT_EQ(gSlotTurn[1], 7);
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{SOUND_CANCEL, SOUND_CANCEL}));
}

TEST_F(ScreenTest, LoadRefusesEmptyAndDamagedSlots) {
    // Slots 2 and 0 hold games, and slot 1 stays empty. Cutting slot 0's file to 1605 bytes, one
    // short of a full save, damages it.
    SaveFilledGameToSlot(2);
    SaveFilledGameToSlot(0);
    std::vector<unsigned char> bytes = ReadBytes("File/save/save_01.sav");
    bytes.resize(1605);
    WriteBytes("File/save/save_01.sav", bytes);
    strcpy_s(gSlotName[0], NAME_TEXT_SIZE, "looks fine");   // the header still shows a game
    strcpy_s(gSlotName[2], NAME_TEXT_SIZE, "saved");
    strcpy_s(gRulerName, NAME_TEXT_SIZE, "now");
    // An odd clock start lets the snapshot show that a refused load leaves even this value alone.
    gPlayClockStart = 77;
    std::vector<int> before = CampaignSnapshot();

    testmode::SetScript({});
    Click(100, 100);   // damaged
    Click(100, 220);   // empty
    // Refused loads play cancel and stay on the screen, so the run ends with the script.
    EXPECT_TRUE(testmode::Run([] { RunLoadScreen(); }).scriptEnded);
    EXPECT_EQ(CampaignSnapshot(), before);
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{SOUND_CANCEL, SOUND_CANCEL}));

    testmode::ClearSounds();
    testmode::SetScript({});
    // The panel at y 340 is slot 2. A successful load restarts the play clock at the current time,
    // and it leaves gTerritoryLastSeen[0] at 0 although FillCampaignState set it to 4 before
    // saving.
    Click(100, 340);
    EXPECT_TRUE(testmode::Run([] { RunLoadScreen(); }).returned);
    EXPECT_EQ(testmode::ToUtf8(gRulerName), "テスト王");
    EXPECT_EQ(gPlayClockStart, GetTimeMillis(0));
    EXPECT_EQ(gTerritoryLastSeen[0], 0);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{SOUND_CONFIRM});
}

TEST_F(ScreenTest, RightClickLeavesEitherScreen) {
    for (void (*screen)() : {RunSaveScreen, RunLoadScreen}) {
        testmode::ClearSounds();
        // The press that opened the screen is still down: only a fresh one leaves.
        testmode::SetScript({At(300, 300, 2), At(300, 300), At(300, 300, 2), At(300, 300)});
        testmode::RunResult result = testmode::Run(screen);
        EXPECT_TRUE(result.returned);
        EXPECT_EQ(result.framesPresented, 2);
        EXPECT_EQ(PlayedSounds(), std::vector<int>{SOUND_CANCEL});
        EXPECT_EQ(gMouseLatch, 1);
    }
}

TEST_F(ScreenTest, TitleReadsTheSlotHeaders) {
    // The title reads the slot headers when it starts: slot 1 gets FillCampaignState's name, turn
    // and play time, and the empty slot 0 keeps an empty name.
    SaveFilledGameToSlot(1);
    testmode::SetScript({At(0, 0)});
    testmode::Run([] { RunTitleMenu(); });
    EXPECT_EQ(testmode::ToUtf8(gSlotName[1]), "テスト王");
    EXPECT_EQ(gSlotTurn[1], 7);
    EXPECT_EQ(gSlotPlayTime[1], 123456789);
    EXPECT_STREQ(gSlotName[0], "");
}

}  // namespace
