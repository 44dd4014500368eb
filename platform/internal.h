// What the platform's own files share: the framebuffer and its rasterizer, loaded images, the
// test-mode hooks and the Shift-JIS conversion. The game never includes this; the battle speed
// benchmark does, to time a bare present without the pacing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/testmode.h"

namespace kvp {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

/// A number no picture made before in this process had (never 0).
std::uint64_t NewImageSerial();

/// A decoded picture: 0x00RRGGBB pixels plus, when any pixel is not fully opaque, a coverage
/// plane (0 = the colour key or transparent PNG pixel, 255 = opaque). Its pixels never change
/// once it is drawn: what is kept of it (below, and the picture under the frame) relies on it.
struct BlitCopies;
struct Image {
    Image() = default;
    /// A picture is never copied: what is kept of it below belongs to it. It moves with all of
    /// it, and the picture it leaves is empty, with nothing kept and a serial of its own.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept : Image() { Swap(other); }
    Image& operator=(Image&& other) noexcept {
        Image taken(std::move(other));
        Swap(taken);
        return *this;
    }
    void Swap(Image& other) noexcept {
        std::swap(width, other.width);
        std::swap(height, other.height);
        std::swap(keptKeys, other.keptKeys);
        std::swap(kept, other.kept);
        std::swap(binary, other.binary);
        rgb.swap(other.rgb);
        alpha.swap(other.alpha);
        std::swap(serial, other.serial);
        copies.swap(other.copies);
    }

    int width = 0;
    int height = 0;
    /// What a draw looks up first, beside the picture's size so that a draw finds it in the
    /// line it reads anyway: the keys of the copies kept (below; ~0 for none, no key has every
    /// bit) and where their colours start, and whether every coverage value is 0 or 255 (1),
    /// not (0) or not yet known (-1).
    mutable std::uint32_t keptKeys[4] = {~0u, ~0u, ~0u, ~0u};
    mutable const std::uint32_t* kept[4] = {};
    mutable signed char binary = -1;
    std::vector<std::uint32_t> rgb;
    std::vector<std::uint8_t> alpha;  // empty: every pixel is opaque
    std::uint64_t serial = NewImageSerial();  // tells a picture from one made later at its address
    /// Widened, mirrored and brightened copies the rasterizer makes on first use, so a draw is
    /// a plain row copy; they live and die with the picture.
    mutable std::shared_ptr<BlitCopies> copies;
};

// ---- Framebuffer and rasterizer (raster.cpp) ----
/// The framebuffer to read or write: what it holds is taken as changed everywhere, so the next
/// frame lays its picture whole and the next copy is whole.
std::uint32_t* BackBuffer();
/// The framebuffer to read only, any owed clear settled.
const std::uint32_t* FrontBuffer();
/// The framebuffer, any owed clear settled, copied into `pixels` (640×480, laid out like it:
/// the window's own). When `pixelsKept` vouches that `pixels` still hold what the last copy put
/// there, and they were its destination, only what changed since is copied.
void CopyScreenTo(std::uint32_t* pixels, bool pixelsKept = false);
void ClearBackBuffer();
/// Blend mode, value and brightness back to their start values.
void ResetDrawState();
int CurrentBlendMode();
int CurrentBlendValue();
void CurrentBrightness(int* r, int* g, int* b);
void BlitImage(const Image& image, int x, int y, bool keyed);
void BlitTransformed(const Image& image, int cx, int cy, double scale, double angle, bool keyed,
                     bool mirrored);
/// Every picture through the plain per-pixel route, bypassing the copies (tests compare both).
void UsePlainBlits(bool plain);
/// The rows of eight pixels at a time where the processor has them (the default), or the plain
/// rows (tests compare both); true when the wide rows are in use after the call.
bool UseWideRows(bool wide);
/// Makes now the copy a keyed draw of the picture `factor` times wide (1 or 2), perhaps mirrored,
/// reads under the brightness in force, instead of on its first draws.
void PrepareCopies(const Image& image, int factor, bool mirrored);
/// The same under the brightness (r, g, b), leaving the draw state as it was.
void PrepareCopiesAtBrightness(const Image& image, int factor, int r, int g, int b);
/// Draws a coverage mask (text) in one colour with its top-left at (x, y).
void BlitCoverage(const std::uint8_t* coverage, int width, int height, int x, int y, int color);

// ---- Images (images.cpp) ----
/// The picture of a handle; one whose decoding was left for later is decoded now.
const Image* FindImage(int handle);
/// Decodes one picture left for later; false when none is left.
bool DecodeOneDeferredImage();
void ResetImages();  // forgets every handle (EndPlatform)
void ResetColorKey();
/// True when a colour key is in force, with its colour.
bool ColorKeyInForce(std::uint32_t* rgb);

// ---- Text (text.cpp) and sound (sound.cpp) lifecycles ----
void StartText();
void EndText();
void ResetTextDefaults();
void DefaultFontSettings(int* size, int* thickness);
/// Strings rasterised so far, and forgetting them all (tests of what is prepared ahead).
int TextsRasterised();
void ForgetRasterisedTexts();
/// Opens the sound device once; false when there is none (every sound call is then silent).
bool StartSound(bool wantDevice);
void EndSound();
/// Drops every sound handle and decoded sound, keeping the device.
void ForgetSounds();
/// Decodes one sound left for later; false when none is left.
bool DecodeOneDeferredSound();
/// Decodes everything still left for later (pictures and sounds), as a start-up without the
/// wait would have: for benchmarks and tests that time or compare what follows.
void FinishDeferredLoads();

// ---- What could not be loaded (load_report.cpp) ----
enum class LoadProblem { MISSING, UNDECODABLE, TOO_SMALL };
/// Notes a file (UTF-8 path) for the start-up report; a file noted twice is named once.
void NoteLoadProblem(const std::string& path, LoadProblem kind);
/// No face on this machine covers Japanese; texts fall back to this family ("" for none).
void NoteNoJapaneseFace(const std::string& fallbackFamily);
/// The report as ReportLoadProblems would write it.
std::string LoadProblemReport();
void ForgetLoadProblems();

// ---- Input (input.cpp) ----
void PumpEvents();
void ResetInputState();
/// Taps already seen by a read stop counting once the frame is presented.
void EndInputFrame();
/// Ticks of the real clock since the platform started; the virtual clock in test mode.
std::int64_t RealMillis();
void SeedFromClock();
/// The generator as a fresh process has it, before any seed.
void ResetRandom();

// ---- Window (video.cpp) ----
void PresentToWindow();
/// Something happened to the window: its pixels may have been made anew, so the next present
/// fills them whole.
void NoteWindowEvent();

// ---- Test mode (testmode.cpp) ----
bool InTestMode();
/// A record pre-filled with the draw state in force; appended by Record.
testmode::DrawRecord NewRecord(testmode::DrawRecord::Kind kind);
void Record(testmode::DrawRecord&& record);
void LogSound(testmode::SoundEvent&& event);
/// Ends a frame in test mode: stores its record, moves the script and the clock on, and unwinds
/// with ScriptEnded when the script has run out.
void TestFrameEnd();
const testmode::InputFrame& TestInput();
/// Takes the wheel notches of the current scripted frame (once).
int TakeTestWheel();
bool TestWindowClosed();
std::int64_t TestClock();
/// Next queued GetRandom value if any (logs the argument either way).
bool TakeQueuedRandom(int n, int* value);
void NoteEndPlatform();
/// Loaded images, sounds or fonts were forgotten: the handles handed out so far are stale.
void NoteLoadedForgotten();

// ---- Text encoding (encoding.cpp) ----
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace kvp
