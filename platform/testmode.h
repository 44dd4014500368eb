// Test mode: the same platform code with SDL's dummy drivers and no window. Input comes from a
// script, the clock is virtual, FlipScreen does not wait, and every frame's drawing is recorded.
// Only tests and benchmarks include this header.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testmode {

/// Input for one frame. The frame's input is what ProcessMessage/Get* report until the next
/// FlipScreen; each FlipScreen moves to the next entry.
struct InputFrame {
    int x = 0;
    int y = 0;
    int buttons = 0;   // bit 1 left, bit 2 right
    int wheel = 0;     // notches, positive up
    bool escape = false;
    bool close = false;  // the window's close button
};

/// One recorded draw call. Texts are UTF-8. Colours are the packed MakeColor value. Every call
/// is recorded, also one that draws nothing (handle -1, off-screen, empty box).
struct DrawRecord {
    enum Kind { IMAGE, IMAGE_ROTATED, BOX, LINE, CIRCLE, PIXEL, TEXT, CLEAR } kind;
    int x = 0, y = 0, x2 = 0, y2 = 0;  // box/line: corners; circle: centre, x2 radius;
                                       // image: position (rotated: centre); text: top-left
    int handle = -1;                   // image handle or font handle (-1 default font)
    int color = 0;
    int filled = 0;                    // box/circle: filled; image: the colour key honoured
    int mirrored = 0;                  // rotated image
    int width = 0, height = 0;         // image and text: the size drawn (unscaled for images)
    double scale = 1.0, angle = 0.0;
    int blendMode = 0, blendValue = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    std::string text;                  // UTF-8
};

struct Frame {
    std::vector<DrawRecord> draws;
};

struct SoundEvent {
    enum Kind { PLAY, MUSIC, STOP_MUSIC, VOLUME } kind;
    int handle = -1;           // PLAY / VOLUME
    std::string path;          // MUSIC (the game path, UTF-8) or the file of a PLAY handle
    int value = 0;             // VOLUME
    int frame = 0;             // presented-frame count when it happened
};

/// Thrown (and caught by Run) when the script has run out or the game ended.
struct ScriptEnded {};
struct GameEnded { int code; };

/// Switches the platform into test mode; call before InitPlatform. Resets all recorded state:
/// script, frames, sounds, random log and seed (0), clock (0), frame history (600), blend and
/// brightness, colour key, default font, back buffer (black). Loaded images, sounds and fonts
/// stay valid.
void Enable();
bool Enabled();
/// Starts the platform in test mode (Enable + InitPlatform with dummy drivers). Returns its result.
int Start();
/// Puts the platform back as a fresh process has it, before each test: what Enable resets, the
/// pointer and buttons, the generator as it was before any seed, and no load problems noted.
/// Test mode stays on once started, and what was loaded stays loaded (see LoadGeneration).
void ResetForNextTest();
/// The drawing settings a routine leaves in force and Enable puts back: blend, brightness, the
/// colour key and the default font. A fixture that loads once keeps them with what it loaded.
struct DrawSettings {
    int blendMode = 0, blendValue = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    bool keySet = false;
    unsigned int key = 0;
    int fontSize = 16, fontThickness = 6;
};
DrawSettings SaveDrawSettings();
void RestoreDrawSettings(const DrawSettings& settings);
/// Changes whenever loaded images, sounds or fonts are forgotten and their handles go stale, so a
/// fixture that keeps handles between tests knows when to load again.
int LoadGeneration();

/// Replaces the input script. Frames are consumed one per FlipScreen.
void SetScript(std::vector<InputFrame> frames);
/// Appends frames to the script.
void AddFrames(const std::vector<InputFrame>& frames);
/// Appends n frames holding the same input.
void Hold(const InputFrame& input, int n);
/// Convenience: a left click at (x, y): one frame down, one frame up.
void Click(int x, int y, int buttons = 1);

/// Outcome of Run: how the routine ended.
struct RunResult {
    bool returned = false;     // the routine returned normally
    bool scriptEnded = false;  // the script ran out (the harness unwound the loop)
    bool gameEnded = false;    // ExitGame was called
    int exitCode = 0;          // with gameEnded
    int framesPresented = 0;   // FlipScreen calls during this run
};
/// Runs a game routine until it returns, the script runs out or the game ends.
RunResult Run(const std::function<void()>& routine);

/// Called at the end of every presented frame, after its drawing is recorded and before the next
/// frame's input is taken, so it may look at Frames().back() and the game's state and append the
/// next input (AddFrames). For checks on every frame and for scripts that answer what the screen
/// shows. An empty function removes it; Enable removes it too.
void SetFrameHook(std::function<void()> hook);

/// Seeds GetRandom.
void SeedRandom(unsigned int seed);
/// Values GetRandom hands out before falling back to the generator (each clamped to 0..n).
void QueueRandom(const std::vector<int>& values);
/// Every argument GetRandom was called with since Enable/ClearRandomLog.
const std::vector<int>& RandomArgs();
void ClearRandomLog();

/// Virtual clock: GetTimeMillis returns this; FlipScreen adds 16 or 17 ms (1000/60 on average).
void SetTimeMillis(int ms);
void AdvanceTimeMillis(int ms);

/// Presented frames so far; the frame being drawn now is Frames().size()-1's successor.
int FramesPresented();
/// Recorded frames: one entry per FlipScreen, plus the frame in progress as Current().
const std::vector<Frame>& Frames();
const Frame& Current();
/// Drops recorded frames (keeps counting). Long runs call this to save memory.
void ClearFrames();
/// Keep at most this many recorded frames (oldest dropped); 0 = unlimited. Default 600.
void SetFrameHistory(int frames);

/// Sounds and music so far.
const std::vector<SoundEvent>& Sounds();
void ClearSounds();

/// Forgets every loaded image, sound and font (their handles become invalid) and the decoded
/// files behind them, so the next load reads and decodes from scratch (start-up benchmarks).
void ForgetLoaded();

/// How many strings the text drawing has rasterised so far (each is kept and drawn again from its
/// copy), and dropping those copies so the next draw of each rasterises it afresh.
int TextsRasterised();
void ForgetRasterisedTexts();

/// How often the game called EndPlatform (in test mode it keeps every resource loaded).
int EndPlatformCalls();

/// All texts drawn in a recorded frame (UTF-8), in draw order.
std::vector<std::string> Texts(const Frame& frame);
/// Finds the first text record equal to `utf8` in a frame; nullptr if none.
const DrawRecord* FindText(const Frame& frame, const std::string& utf8);

/// Draws pictures through the plain per-pixel route instead of the row copies (off at Enable);
/// both must give the same pixels.
void SetPlainBlits(bool plain);

/// The back buffer: 640×480 pixels, 0x00RRGGBB.
const unsigned int* Pixels();
unsigned int PixelAt(int x, int y);
/// Saves the back buffer as a PNG. True on success.
bool SavePng(const std::string& path);

/// Game path (Shift-JIS) from UTF-8 and back, for tests that compare game buffers.
std::string ToSjis(const std::string& utf8);
std::string ToUtf8(const std::string& sjis);

}  // namespace testmode
