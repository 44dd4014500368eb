/*
 * Builds the input scripts and the set-up that the scene tests share. Script appends one
 * InputFrame per frame, and a click is a pressed frame followed by a released one. SetUp writes
 * small one-colour BMPs, loads them into the sprite, picture and font handles the scenes draw
 * with, and resets the state the scenes change. Play then clears the recorded frames and runs a
 * scene over a script. The static readers pick draws back out of a presented frame by matching the
 * image handles that SetUp stored.
 */
#include "scene_fixture.h"

#include <cstdint>
#include <fstream>

#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/scene_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace scenetest {
namespace {

// A plain 24-bit picture of one colour, enough for the platform to cut into cells.
void WriteBmp(const std::string& path, int width, int height) {
    // Each BMP row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, which
    // rounds up to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
    // The 14-byte file header and the 40-byte info header, 54 bytes in all, come before the
    // pixels.
    std::vector<unsigned char> bytes(54 + dataSize, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Every pixel gets the same three bytes, in the format's blue-green-red order.
            unsigned char* p = &bytes[54 + y * rowBytes + x * 3];
            p[0] = 40;
            p[1] = 90;
            p[2] = 160;
        }
    // The stream is a temporary, so the file is closed and complete before the next statement
    // loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

Script& Script::Wait(int n, int x, int y) {
    for (int i = 0; i < n; i++) frames_.push_back(kvtest::At(x, y, 0));
    return *this;
}

Script& Script::Hold(int n, int x, int y) {
    for (int i = 0; i < n; i++) frames_.push_back(kvtest::At(x, y, MOUSE_LEFT));
    return *this;
}

Script& Script::Click(int x, int y) { return Hold(1, x, y).Wait(1, x, y); }

Script& Script::Clicks(int n, int x, int y) {
    for (int i = 0; i < n; i++) Click(x, y);
    return *this;
}

Script& Script::Escape() {
    frames_.push_back(kvtest::At(0, 0, 0));
    frames_.back().escape = true;
    return *this;
}

void SceneTest::SetUp() {
    kvtest::TestMode::SetUp();
    testmode::SetFrameHistory(0);
    // cells.bmp at 48×64 cuts into 12 cells of 16×16, 3 across and 4 down; items.bmp at 120×72
    // cuts into 15 cells of 24×24.
    WriteBmp("cells.bmp", 48, 64);
    WriteBmp("items.bmp", 120, 72);
    WriteBmp("picture.bmp", 16, 16);
    // The walkers use sheet 0 and the dragon and the abyss king use sheet 1, so Walker never
    // matches those two.
    for (int kind : {UNIT_KING, UNIT_OFFICER, UNIT_ELF_CHIEF})
        ASSERT_EQ(LoadImageGrid("cells.bmp", 12, 3, 4, 16, 16, gUnitSprite[kind][0]), 0);
    for (int kind : {UNIT_DRAGON, UNIT_ABYSS_KING})
        ASSERT_EQ(LoadImageGrid("cells.bmp", 12, 3, 4, 16, 16, gUnitSprite[kind][1]), 0);
    ASSERT_EQ(LoadImageGrid("items.bmp", 15, 5, 3, 24, 24, gItemSprite), 0);
    gMapImage = LoadImageFile("picture.bmp");
    for (int& picture : gSceneImage) picture = LoadImageFile("picture.bmp");
    gBalloonTailImage = LoadImageFile("picture.bmp");
    gMenuFont = CreateFontToHandle(testmode::ToSjis("HGS行書体").c_str(), 32, 3);
    SetDefaultFontSize(20);
    gColorBlack = MakeColor(0, 0, 0);
    gColorBlue = MakeColor(0, 0, 255);
    gTextColor = MakeColor(255, 255, 255);

    // Puts back the story, research and equipment state that the scene tests check, before each
    // run.
    gTerritoryState[2] = TERRITORY_HOSTILE;
    gStoryFlags[STORY_DRAGON_ALLIED] = 0;
    gResearchDone[42] = 0;
    gResearchAvailable[42] = 0;
    gEquipment[2] = 0;
    gValue = 0;
}

testmode::RunResult SceneTest::Play(void (*scene)(), const Script& script) {
    testmode::ClearFrames();
    testmode::SetScript(script.Frames());
    return testmode::Run(scene);
}

// Only rotated images count, and the first draw whose handle is a cell of the sheet wins; a frame
// without one gives y and cell -1.
Figure SceneTest::Walker(const testmode::Frame& frame, int kind) {
    for (const auto& draw : frame.draws) {
        if (draw.kind != testmode::DrawRecord::IMAGE_ROTATED) continue;
        for (int cell = 0; cell < UNIT_CELL_COUNT; cell++)
            if (draw.handle == gUnitSprite[kind][0][cell]) return {draw.y, cell};
    }
    return {};
}

bool SceneTest::Draws(const testmode::Frame& frame, int handle) {
    for (const auto& draw : frame.draws)
        if ((draw.kind == testmode::DrawRecord::IMAGE_ROTATED ||
             draw.kind == testmode::DrawRecord::IMAGE) &&
            draw.handle == handle)
            return true;
    return false;
}

bool SceneTest::HasText(const testmode::Frame& frame, const std::string& utf8) {
    return testmode::FindText(frame, utf8) != nullptr;
}

std::vector<testmode::DrawRecord> SceneTest::BlackBoxes(const testmode::Frame& frame) {
    std::vector<testmode::DrawRecord> boxes;
    for (const auto& draw : frame.draws)
        if (draw.kind == testmode::DrawRecord::BOX && draw.filled && draw.color == gColorBlack)
            boxes.push_back(draw);
    return boxes;
}

// at throws when k is past the last recorded frame.
const testmode::Frame& SceneTest::FrameAt(int k) { return testmode::Frames().at(static_cast<std::size_t>(k)); }

}  // namespace scenetest
