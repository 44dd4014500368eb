/*
 * Prepares the platform for the map tests and reads back what it recorded. A 24-bit BMP sheet per
 * unit variant and one silent WAV are written into the test's working folder and loaded through
 * the platform. Their handles go into every unit kind's sprites and every sound id, so draws and
 * plays can be matched by handle. MapTest::SetUp makes the folder, starts test mode, restores
 * those loads through a LoadedOnce and then resets game and recording state. The free helpers
 * build click scripts and filter the recorded draws and sound events.
 */
#include "map_support.h"

#include <cstdint>
#include <fstream>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace maptest {
namespace {

// Handles filled by LoadStandIns, one per variant and cell; SheetHandle reads them, so they mean
// something only after a SetUp that reached the load.
int gSheets[UNIT_VARIANT_COUNT][UNIT_CELL_COUNT];

// Appends the low `bytes` bytes of value, least significant first, as the BMP and WAV headers
// need; PutLe(out, 54, 4) adds 36 00 00 00.
void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back((value >> (8 * i)) & 0xFF);
}

// A 48×64 sheet of 12 plain cells, each its own colour, written as a 24-bit BMP.
void WriteSheet(const std::string& path, int variant) {
    // Each row is 144 bytes, a multiple of four, so no row padding is written and the header sizes
    // stay 54 + 144 × 64.
    const int width = 48, height = 64, rowBytes = width * 3;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    PutLe(out, 54 + rowBytes * height, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, width, 4);
    PutLe(out, height, 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, rowBytes * height, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // BMP rows run bottom up, so the first row written is the sheet's bottom; cell counts 16-pixel
    // cells left to right from the top, three per row, e.g. row 40, x 37 gives cell 2 × 3 + 2 = 8.
    for (int row = height - 1; row >= 0; row--) {
        for (int x = 0; x < width; x++) {
            int cell = (row / 16) * 3 + x / 16;
            // Pixels are stored blue, green, red: blue follows the cell and green the variant
            // while red stays 200, so cell and variant each change a channel of their own.
            out.push_back(static_cast<unsigned char>(20 * cell));
            out.push_back(static_cast<unsigned char>(60 * variant));
            out.push_back(200);
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                                static_cast<std::streamsize>(out.size()));
}

// A short silent 16-bit mono WAV, enough for a sound handle of our own.
void WriteSound(const std::string& path) {
    const int samples = 64;
    std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after its own field: 36 bytes of WAVE tag, fmt chunk and
    // data header plus the 128 bytes of zero samples.
    PutLe(out, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    PutLe(out, 22050, 4);
    PutLe(out, 44100, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
    PutLe(out, samples * 2, 4);
    out.resize(out.size() + samples * 2, 0);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()),
                                                static_cast<std::streamsize>(out.size()));
}

// The game's resources and stand-in sheets and sounds, loaded once for every map test (and
// again when the platform has forgotten them). The stand-in files are written into the working
// folder of the test that loads them.
void LoadStandIns() {
    LoadGameResources();

    for (int variant = 0; variant < UNIT_VARIANT_COUNT; variant++) {
        const std::string path = "sheet" + std::to_string(variant) + ".bmp";
        WriteSheet(path, variant);
        // The numbers passed match the sheet written above: 12 cells in 3 columns and 4 rows of 16
        // × 16 pixels.
        ASSERT_EQ(LoadImageGrid(path.c_str(), 12, 3, 4, 16, 16, gSheets[variant]), 0);
    }
    // Every unit kind shares its variant's sheet, so a figure drawn on the map records a handle
    // that SheetHandle(variant, cell) returns.
    for (int kind = 0; kind < UNIT_KIND_COUNT; kind++)
        for (int variant = 0; variant < UNIT_VARIANT_COUNT; variant++)
            for (int cell = 0; cell < UNIT_CELL_COUNT; cell++)
                gUnitSprite[kind][variant][cell] = gSheets[variant][cell];
    const std::string sound = "sound.wav";
    WriteSound(sound);
    // The one file is loaded once per sound id, and each load must give a non-negative handle.
    for (int id = 0; id < SOUND_COUNT; id++) {
        gSound[id] = LoadSoundFile(sound.c_str(), 3);
        ASSERT_GE(gSound[id], 0);
    }
}

}  // namespace

void MapTest::SetUp() {
    workDir_ = std::make_unique<kvtest::ScopedTempDir>();
    ASSERT_EQ(testmode::Start(), 0);
    static kvtest::LoadedOnce standIns;
    standIns.Restore(LoadStandIns);
    // An ASSERT inside LoadStandIns only leaves that function, so a failed load is caught here
    // before the game state is touched.
    if (HasFatalFailure()) return;

    // The rest resets what an earlier test could have left: latches, previews, text colour,
    // blending and the recorded frames, sounds and script.
    InitNewGame();
    gExtrasUnlocked = 0;
    gMouseLatch = 0;
    gLeftButtonState = 0;
    gFundsPreview = gIndustryPreview = gPeoplePreview = gGoodwillPreview = 0;
    gTextColor = gColorWhite;
    gCounter = 0;
    gFrame = 0;
    SetBlendMode(BLEND_OPAQUE, 255);
    SetDrawBrightness(255, 255, 255);
    testmode::SetScript({});
    testmode::SetFrameHistory(2000);
    testmode::ClearFrames();
    testmode::ClearSounds();
}

void MapTest::TearDown() { workDir_.reset(); }

void MapTest::SettleNewGame() {
    InitNewGame();
    gStoryFlags[STORY_OPENING_SHOWN] = 1;
    for (int t : {7, 18}) gTerritoryState[t] = TERRITORY_HOSTILE;
    for (int t : {8, 9, 16, 17}) gTerritoryState[t] = TERRITORY_NEUTRAL;
    // Copying each state into the last-seen array leaves no territory changed since it was seen,
    // so none waits to blink.
    for (int t = 0; t < TERRITORY_COUNT; t++) gTerritoryLastSeen[t] = gTerritoryState[t];
}

int SheetHandle(int variant, int cell) { return gSheets[variant][cell]; }


std::vector<testmode::InputFrame> ClickThrough(int frames, int x, int y, bool right) {
    std::vector<testmode::InputFrame> script;
    for (int i = 0; i < frames; i++) {
        // Without `right` the frames alternate press, release; with it they cycle left, none,
        // right, none, so five frames give left, none, right, none, left.
        int phase = i % (right ? 4 : 2);
        int buttons = phase == 0 ? MOUSE_LEFT : phase == 2 ? MOUSE_RIGHT : 0;
        script.push_back(At(x, y, buttons));
    }
    return script;
}

std::vector<testmode::DrawRecord> DrawsSince(std::size_t from) {
    const auto& draws = testmode::Current().draws;
    // An index past the current frame's draws falls back to 0, so the whole frame is returned
    // instead of an out-of-range span.
    if (from > draws.size()) from = 0;
    return {draws.begin() + static_cast<std::ptrdiff_t>(from), draws.end()};
}

// Returns the first match; the pointer points into `draws`, so that vector must outlive it.
const testmode::DrawRecord* TextAt(const std::vector<testmode::DrawRecord>& draws, int x, int y) {
    for (const auto& draw : draws)
        if (draw.kind == testmode::DrawRecord::TEXT && draw.x == x && draw.y == y) return &draw;
    return nullptr;
}

std::vector<std::string> AllTexts(const std::vector<testmode::DrawRecord>& draws) {
    std::vector<std::string> texts;
    for (const auto& draw : draws)
        if (draw.kind == testmode::DrawRecord::TEXT) texts.push_back(draw.text);
    return texts;
}

int CountText(const std::vector<testmode::DrawRecord>& draws, const std::string& utf8) {
    int count = 0;
    for (const auto& draw : draws)
        if (draw.kind == testmode::DrawRecord::TEXT && draw.text == utf8) count++;
    return count;
}

int SoundPlays(int handle) {
    int count = 0;
    for (const auto& sound : testmode::Sounds())
        if (sound.kind == testmode::SoundEvent::PLAY && sound.handle == handle) count++;
    return count;
}

}  // namespace maptest
