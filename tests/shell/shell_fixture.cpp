/*
 * Shared helpers for the shell screen tests. ShellTest gives each test a scoped temporary folder
 * and clears the shell globals before starting a new game. LoadSounds writes a silent WAV for
 * every sound, loads the resources, and lets PlayedSounds turn recorded play events back into
 * sound indices. The free helpers read and write raw files and little-endian ints, fill and
 * snapshot the campaign globals, find text or rotated images at an exact point in a recorded
 * frame, and write character-board files whose cells are distinct two-byte codes.
 */
#include "shell_fixture.h"

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

const char* const kSoundFiles[SOUND_COUNT] = {
    "bosu20", "bosu23", "coin06", "coin07", "cursor01", "cursor26", "eco00", "cursor04", "fire02",
    "gun16",  "hit_p09", "power03", "power20", "swing41", "pyoro65", "water02", "push48",
};

// A few milliseconds of silence as a 16-bit mono WAV.
std::vector<unsigned char> TinyWav() {
    const int samples = 64;
    // The header is 44 bytes, and 64 samples of 2 bytes each add 128 bytes of zeros, which is
    // about 3 ms at 22050 Hz.
    std::vector<unsigned char> wav(44 + 2 * samples, 0);
    // Writes value over size bytes, lowest byte first, as the WAV format requires.
    auto put = [&](int at, unsigned value, int size) {
        for (int i = 0; i < size; i++) wav[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size counts everything after its own field: 36 header bytes plus 128 data bytes.
    put(4, 36 + 2 * samples, 4);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    // This is a 16-byte format chunk for PCM (1) with one channel at 22050 Hz. The byte rate is
    // 44100, which is 22050 * 2, with a block of 2 bytes and 16 bits per sample.
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 22050, 4);
    put(28, 44100, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&wav[36], "data", 4);
    put(40, 2 * samples, 4);
    return wav;
}

}  // namespace

// The base test-mode setup runs first. Every global that the screens read or write is then
// cleared, so values cannot carry over from an earlier test, and InitNewGame comes last.
void ShellTest::SetUp() {
    kvtest::TestMode::SetUp();
    folder_ = std::make_unique<kvtest::ScopedTempDir>();

    std::memset(gRulerName, 0, sizeof gRulerName);
    std::memset(gSlotName, 0, sizeof gSlotName);
    std::memset(gSlotTurn, 0, sizeof gSlotTurn);
    std::memset(gSlotPlayTime, 0, sizeof gSlotPlayTime);
    std::memset(gResearchDone, 0, sizeof gResearchDone);
    std::memset(gResearchAvailable, 0, sizeof gResearchAvailable);
    gExtrasUnlocked = 0;
    gTitleChoice = TITLE_NORMAL;
    gNameEntryBoard = 0;
    gMouseLatch = 0;
    gLeftButtonState = 0;
    gCounter = 0;
    InitNewGame();
}

// Releasing the folder ends the test's temporary directory.
void ShellTest::TearDown() { folder_.reset(); }

void ShellTest::LoadSounds() {
    fs::create_directories("File/sound");
    for (const char* name : kSoundFiles) WriteBytes(std::string("File/sound/") + name + ".wav", TinyWav());
    LoadGameResources();
    // A handle of -1 means that sound failed to load. The log is cleared afterwards, so loading
    // adds nothing to PlayedSounds.
    for (int i = 0; i < SOUND_COUNT; i++) ASSERT_NE(gSound[i], -1) << "sound " << i;
    testmode::ClearSounds();
}

// Non-play events are skipped. A handle that matches no loaded sound is recorded as -1.
std::vector<int> ShellTest::PlayedSounds() const {
    std::vector<int> played;
    for (const testmode::SoundEvent& event : testmode::Sounds()) {
        if (event.kind != testmode::SoundEvent::PLAY) continue;
        int id = -1;
        for (int i = 0; i < SOUND_COUNT; i++)
            if (gSound[i] == event.handle) id = i;
        played.push_back(id);
    }
    return played;
}

// A missing file yields an empty vector, because the iterator starts at end of stream.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // A new file rather than a truncated one: the file system flushes a truncated file on close,
    // which would make the thousands of records of the fuzz test slow.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds the value from byte 3 down to byte 0. For example, the bytes 40 E2 01 00 give 0x0001E240,
// which is 123456. at() throws when fewer than four bytes remain.
int IntAt(const std::vector<unsigned char>& bytes, int offset) {
    unsigned value = 0;
    for (int i = 3; i >= 0; i--) value = value << 8 | bytes.at(offset + i);
    return static_cast<int>(value);
}

// The inverse of IntAt: the lowest byte is written first, and a negative value goes in as its
// two's-complement bytes.
void PutIntAt(std::vector<unsigned char>& bytes, int offset, int value) {
    for (int i = 0; i < 4; i++) bytes.at(offset + i) = static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i));
}

// Flattens the campaign globals in a fixed order into one vector, so two snapshots differ if any
// field changed. Every byte of gRulerName is included, even those past the terminator.
std::vector<int> CampaignSnapshot() {
    std::vector<int> all;
    auto add = [&](const int* values, int count) { all.insert(all.end(), values, values + count); };
    for (unsigned char c : gRulerName) all.push_back(c);
    add(&gTurn, 1);
    add(&gPlayTimeMs, 1);
    add(&gPlayClockStart, 1);
    add(gOrganizationFormation, 2);
    add(&gOrganizationTactics[0][0], 2 * ORGANIZATION_SLOTS);
    add(gFormationOwned, OWNABLE_FORMATION_COUNT);
    add(gResearchDone, RESEARCH_ENTRY_COUNT);
    add(gResearchAvailable, RESEARCH_ENTRY_COUNT);
    add(gTerritoryState, TERRITORY_COUNT);
    add(gTerritoryGoodwill, TERRITORY_COUNT);
    add(gTerritoryPower, TERRITORY_COUNT);
    add(gTerritoryUnitType, TERRITORY_COUNT);
    add(gTerritoryLastSeen, TERRITORY_COUNT);
    add(gWarriorMercenaries, 2);
    add(gNinjaMercenaries, 2);
    for (int* value : {&gFunds, &gPeople, &gIndustry, &gNationalPower, &gBattles, &gWins, &gLosses,
                       &gRetreats, &gKillScore, &gSurvivalScore})
        add(value, 1);
    add(gStoryFlags, STORY_FLAG_COUNT);
    add(gEquipment, EQUIPMENT_COUNT);
    return all;
}

// Gives every saved field a distinct, patterned value, and gPeople a negative one, so that a save
// and load which loses or moves a field changes what comes back.
void FillCampaignState() {
    std::memset(gRulerName, 0, sizeof gRulerName);
    strcpy_s(gRulerName, NAME_TEXT_SIZE, testmode::ToSjis("テスト王").c_str());
    gRulerName[20] = 'x';   // bytes after the terminator travel with the name
    gTurn = 7;
    gPlayTimeMs = 123456789;
    gOrganizationFormation[0] = 5;
    gOrganizationFormation[1] = 21;
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        gOrganizationTactics[0][slot] = slot + 1;
        gOrganizationTactics[1][slot] = 67 - slot;
    }
    for (int i = 0; i < OWNABLE_FORMATION_COUNT; i++) gFormationOwned[i] = i % 2;
    for (int i = 0; i < RESEARCH_ENTRY_COUNT; i++) {
        gResearchDone[i] = i % 3 == 0;
        gResearchAvailable[i] = i % 3 != 2;
    }
    for (int i = 0; i < TERRITORY_COUNT; i++) {
        gTerritoryState[i] = i % 5;
        gTerritoryGoodwill[i] = 30 * i + 1;
        gTerritoryPower[i] = 1000 - 30 * i;
        gTerritoryUnitType[i] = (i * 7) % UNIT_KIND_COUNT;
        gTerritoryLastSeen[i] = 4;
    }
    gWarriorMercenaries[0] = 3;
    gWarriorMercenaries[1] = 4;
    gNinjaMercenaries[0] = 5;
    gNinjaMercenaries[1] = 6;
    gFunds = 7654321;
    gPeople = -12;
    gIndustry = 765;
    gNationalPower = 876;
    gBattles = 11;
    gWins = 12;
    gLosses = 13;
    gRetreats = 14;
    gKillScore = 15;
    gSurvivalScore = 16;
    for (int i = 0; i < STORY_FLAG_COUNT; i++) gStoryFlags[i] = 3 * i + 2;
    for (int i = 0; i < EQUIPMENT_COUNT; i++) gEquipment[i] = 0;
    gEquipment[0] = 4;
    gEquipment[1] = 3;
    gEquipment[2] = 9;
    gEquipment[19] = 77;
}

// Returns the first text drawn exactly at (x, y). A point with no text gives "", the same result
// as an empty string drawn there.
std::string TextAt(const testmode::Frame& frame, int x, int y) {
    for (const testmode::DrawRecord& draw : frame.draws)
        if (draw.kind == testmode::DrawRecord::TEXT && draw.x == x && draw.y == y) return draw.text;
    return "";
}

// The handle is 100000 + 100*kind + 12*sheet + cell; for example, kind 3, sheet 1, cell 10 gives
// 100322.
void NumberUnitSprites() {
    for (int kind = 0; kind < UNIT_KIND_COUNT; kind++)
        for (int sheet = 0; sheet < UNIT_VARIANT_COUNT; sheet++)
            for (int cell = 0; cell < UNIT_CELL_COUNT; cell++)
                gUnitSprite[kind][sheet][cell] = 100000 + 100 * kind + 12 * sheet + cell;
}

// Returns -1 when no rotated image was drawn exactly at (x, y).
int FigureAt(const testmode::Frame& frame, int x, int y) {
    for (const testmode::DrawRecord& draw : frame.draws)
        if (draw.kind == testmode::DrawRecord::IMAGE_ROTATED && draw.x == x && draw.y == y) return draw.handle;
    return -1;
}

std::string TestBoardCell(int cell) {
    // Kanji rows 89..8B, second bytes 80..E3: all two-byte characters, all different.
    std::string bytes(2, '\0');
    bytes[0] = static_cast<char>(0x89 + cell / 100);
    // For example, cell 203 gives the bytes 0x8B and 0x83.
    bytes[1] = static_cast<char>(0x80 + cell % 100);
    return bytes;
}

// Board numbers are 1-based in the file name, so board 4 writes moji_05.txt. The cells follow each
// other with no separators, and then a newline and trailing text.
void WriteTestBoard(int board) {
    fs::create_directories("File/mojiban");
    std::string text;
    for (int cell = 0; cell < CHAR_BOARD_CELLS; cell++) text += TestBoardCell(cell);
    text += "\nanything after the cells is ignored";
    char path[64];
    std::snprintf(path, sizeof path, "File/mojiban/moji_%02d.txt", board + 1);
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

