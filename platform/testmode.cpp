// Test mode: scripted input, a virtual clock, recorded frames and sounds, and the harness that
// runs a game routine until it returns, its script runs out or the game ends.
#include "platform/testmode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

// Test mode keeps one global state: draw calls collect in the current frame, sound events are
// stamped with the count of frames presented so far, scripted input is served one frame at a time,
// and a virtual clock advances with each frame. Every presented frame ends in TestFrameEnd, which
// stores the frame, moves the clock, calls the frame hook, steps the script cursor and throws
// ScriptEnded once the script is spent. Run catches that throw and GameEnded to report how a
// routine stopped. With an empty script, the first presented frame already throws. Enable resets
// this state and the drawing defaults.
struct TestState {
    bool enabled = false;
    std::vector<testmode::InputFrame> script;
    // Index of the script frame whose input applies now; once it passes the end, TestInput gives
    // an empty frame.
    std::size_t cursor = 0;
    int wheel = 0;        // notches of the current frame not yet taken
    bool closed = false;  // the window was closed: stays closed
    // Frames presented since Enable; LogSound stamps each sound event with this value.
    int presented = 0;
    std::int64_t clock = 0;  // virtual milliseconds
    int clockRemainder = 0;  // sixtieths of a millisecond carried between frames
    std::vector<testmode::Frame> frames;
    testmode::Frame current;
    // Number of past frames kept; zero keeps them all, since trimming only happens when the value
    // is above zero.
    int history = 600;
    std::vector<testmode::SoundEvent> sounds;
    std::deque<int> queuedRandom;
    // Every n asked of TakeQueuedRandom while test mode is on, including calls that find the queue
    // empty.
    std::vector<int> randomArgs;
    int endCalls = 0;
    std::function<void()> frameHook;
};
TestState gTest;
int gLoadGeneration = 0;  // outlives Enable: it counts what the platform forgot, test or not

const testmode::InputFrame kNoInput{};

// Runs once as the cursor reaches a frame: its wheel notches add to those not yet taken, and a
// close request latches for good.
void EnterFrame() {
    // Notches build up until the game reads them, as a real wheel's do.
    if (gTest.cursor < gTest.script.size()) gTest.wheel += gTest.script[gTest.cursor].wheel;
    if (gTest.cursor < gTest.script.size() && gTest.script[gTest.cursor].close) gTest.closed = true;
}

}  // namespace

bool InTestMode() { return gTest.enabled; }

testmode::DrawRecord NewRecord(testmode::DrawRecord::Kind kind) {
    testmode::DrawRecord record;
    record.kind = kind;
    record.blendMode = CurrentBlendMode();
    record.blendValue = CurrentBlendValue();
    CurrentBrightness(&record.brightR, &record.brightG, &record.brightB);
    return record;
}

void Record(testmode::DrawRecord&& record) {
    if (gTest.enabled) gTest.current.draws.push_back(std::move(record));
}

void LogSound(testmode::SoundEvent&& event) {
    if (!gTest.enabled) return;
    event.frame = gTest.presented;
    gTest.sounds.push_back(std::move(event));
}

// The hook runs before the cursor moves, so it sees the input of the frame just presented. Frames
// it adds through AddFrames are counted in the end check, which lets a hook keep a routine going.
void TestFrameEnd() {
    gTest.frames.push_back(std::move(gTest.current));
    gTest.current = testmode::Frame{};
    // With a history of 600 and 601 stored frames, only the oldest is erased.
    if (gTest.history > 0 && int(gTest.frames.size()) > gTest.history)
        gTest.frames.erase(gTest.frames.begin(), gTest.frames.end() - gTest.history);
    gTest.presented++;
    // The clock adds 1000/60 ms per frame: 1000 gives 16 with 40 left over, then 1040 gives 17
    // with 20, then 1020 gives 17 with 0, so three frames add exactly 50 ms.
    gTest.clockRemainder += 1000;
    gTest.clock += gTest.clockRemainder / 60;
    gTest.clockRemainder %= 60;
    if (gTest.frameHook) gTest.frameHook();
    gTest.cursor++;
    // The cursor stays past the end, so later TestInput calls return empty input.
    if (gTest.cursor >= gTest.script.size()) throw testmode::ScriptEnded{};
    EnterFrame();
}

const testmode::InputFrame& TestInput() {
    return gTest.cursor < gTest.script.size() ? gTest.script[gTest.cursor] : kNoInput;
}

int TakeTestWheel() { return std::exchange(gTest.wheel, 0); }

bool TestWindowClosed() { return gTest.closed; }

std::int64_t TestClock() { return gTest.clock; }

// Outside test mode nothing is logged. A queued value is clamped to [0, max(n, 0)], so 9 queued
// for n = 5 yields 5.
bool TakeQueuedRandom(int n, int* value) {
    if (!gTest.enabled) return false;
    gTest.randomArgs.push_back(n);
    if (gTest.queuedRandom.empty()) return false;
    *value = std::clamp(gTest.queuedRandom.front(), 0, std::max(n, 0));
    gTest.queuedRandom.pop_front();
    return true;
}

void NoteEndPlatform() { gTest.endCalls++; }

void NoteLoadedForgotten() { gLoadGeneration++; }

}  // namespace kvp

namespace testmode {

using kvp::gTest;

void Enable() {
    gTest = kvp::TestState{};
    gTest.enabled = true;
    kvp::ClearBackBuffer();
    kvp::ResetDrawState();
    kvp::ResetTextDefaults();
    kvp::ResetColorKey();
    kvp::UsePlainBlits(false);
    kvp::UseWideRows(true);
    ::SeedRandom(0);
}

bool Enabled() { return gTest.enabled; }

// Enable clears the whole state, including the enabled flag, so the flag is put back as it was.
// gLoadGeneration lies outside that state and keeps counting.
void ResetForNextTest() {
    const bool wasOn = gTest.enabled;
    Enable();
    gTest.enabled = wasOn;
    kvp::ResetInputState();
    kvp::ResetRandom();
    kvp::ForgetLoadProblems();
}

int LoadGeneration() { return kvp::gLoadGeneration; }

DrawSettings SaveDrawSettings() {
    DrawSettings settings;
    settings.blendMode = kvp::CurrentBlendMode();
    settings.blendValue = kvp::CurrentBlendValue();
    kvp::CurrentBrightness(&settings.brightR, &settings.brightG, &settings.brightB);
    std::uint32_t key = 0;
    settings.keySet = kvp::ColorKeyInForce(&key);
    settings.key = key;
    kvp::DefaultFontSettings(&settings.fontSize, &settings.fontThickness);
    return settings;
}

// The colour key is cleared first so that a key unset at saving stays unset. The saved key is
// split into red, green and blue from bits 16, 8 and 0.
void RestoreDrawSettings(const DrawSettings& settings) {
    SetBlendMode(settings.blendMode, settings.blendValue);
    SetDrawBrightness(settings.brightR, settings.brightG, settings.brightB);
    kvp::ResetColorKey();
    const int key = int(settings.key);
    if (settings.keySet) SetTransparentColor((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);
    SetDefaultFontSize(settings.fontSize);
    SetDefaultFontThickness(settings.fontThickness);
}

int Start() {
    Enable();
    return InitPlatform();
}

void SetScript(std::vector<InputFrame> frames) {
    gTest.script = std::move(frames);
    gTest.cursor = 0;
    gTest.wheel = 0;
    gTest.closed = false;
    kvp::EnterFrame();
}

void AddFrames(const std::vector<InputFrame>& frames) {
    // If the script was already spent, the cursor sits on the first new frame, so that frame has
    // to be entered here; TestFrameEnd will not do it.
    const bool wasEmpty = gTest.cursor >= gTest.script.size();
    gTest.script.insert(gTest.script.end(), frames.begin(), frames.end());
    if (wasEmpty) kvp::EnterFrame();
}

void Hold(const InputFrame& input, int n) {
    AddFrames(std::vector<InputFrame>(std::size_t(std::max(n, 0)), input));
}

void Click(int x, int y, int buttons) {
    InputFrame down;
    down.x = x;
    down.y = y;
    down.buttons = buttons;
    InputFrame up = down;
    up.buttons = 0;
    AddFrames({down, up});
}

// Frames are counted as a difference, so the count holds however the routine stops. Exceptions
// other than these two pass through.
RunResult Run(const std::function<void()>& routine) {
    RunResult result;
    const int before = gTest.presented;
    try {
        routine();
        result.returned = true;
    } catch (const ScriptEnded&) {
        result.scriptEnded = true;
    } catch (const GameEnded& ended) {
        result.gameEnded = true;
        result.exitCode = ended.code;
    }
    result.framesPresented = gTest.presented - before;
    return result;
}

void SetFrameHook(std::function<void()> hook) { gTest.frameHook = std::move(hook); }

void SeedRandom(unsigned int seed) { ::SeedRandom(seed); }

void QueueRandom(const std::vector<int>& values) {
    gTest.queuedRandom.insert(gTest.queuedRandom.end(), values.begin(), values.end());
}

const std::vector<int>& RandomArgs() { return gTest.randomArgs; }
void ClearRandomLog() { gTest.randomArgs.clear(); }

// The carried remainder is dropped, so the next frame adds exactly 16 ms. AdvanceTimeMillis leaves
// the remainder alone.
void SetTimeMillis(int ms) {
    gTest.clock = ms;
    gTest.clockRemainder = 0;
}
void AdvanceTimeMillis(int ms) { gTest.clock += ms; }

int FramesPresented() { return gTest.presented; }
const std::vector<Frame>& Frames() { return gTest.frames; }
const Frame& Current() { return gTest.current; }
void ClearFrames() { gTest.frames.clear(); }
void SetFrameHistory(int frames) { gTest.history = std::max(frames, 0); }

const std::vector<SoundEvent>& Sounds() { return gTest.sounds; }
void ClearSounds() { gTest.sounds.clear(); }

void ForgetLoaded() {
    kvp::ResetImages();
    kvp::ForgetSounds();
    kvp::EndText();
    kvp::StartText();
}

int TextsRasterised() { return kvp::TextsRasterised(); }

void ForgetRasterisedTexts() { kvp::ForgetRasterisedTexts(); }

int EndPlatformCalls() { return gTest.endCalls; }

std::vector<std::string> Texts(const Frame& frame) {
    std::vector<std::string> texts;
    for (const DrawRecord& draw : frame.draws)
        if (draw.kind == DrawRecord::TEXT) texts.push_back(draw.text);
    return texts;
}

const DrawRecord* FindText(const Frame& frame, const std::string& utf8) {
    for (const DrawRecord& draw : frame.draws)
        if (draw.kind == DrawRecord::TEXT && draw.text == utf8) return &draw;
    return nullptr;
}

void SetPlainBlits(bool plain) { kvp::UsePlainBlits(plain); }

const unsigned int* Pixels() { return kvp::FrontBuffer(); }

// Coordinates off the screen read as 0. The buffer is row-major with a stride of kScreenWidth.
unsigned int PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kvp::kScreenWidth || y >= kvp::kScreenHeight) return 0;
    return kvp::FrontBuffer()[y * kvp::kScreenWidth + x];
}

bool SavePng(const std::string& path) {
    // Only read: the surface is freed before anything draws again.
    auto* pixels = const_cast<std::uint32_t*>(kvp::FrontBuffer());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kvp::kScreenWidth, kvp::kScreenHeight, 32,
                                                              kvp::kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

std::string ToSjis(const std::string& utf8) { return kvp::Utf8ToSjis(utf8); }
std::string ToUtf8(const std::string& sjis) { return kvp::SjisToUtf8(sjis); }

}  // namespace testmode
