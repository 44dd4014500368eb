// The game's window onto the machine: the kit operations the game calls, over SDL2.
// Game code includes only this header (and <cstdio>/<cstring> for the file and text calls);
// it never sees SDL. Every handle is an int, -1 on failure; every draw with -1 does nothing.
#pragma once

#include <cstddef>
#include <cstdio>

// ---- Start and end -------------------------------------------------------------------------

/// Window caption (Shift-JIS or ASCII), recorded until InitPlatform opens the window.
void SetWindowTitle(const char* title);
/// Icon resource id; Linux windows take no resource icon, so it is only recorded.
void SetWindowIconId(int id);
/// 1 = windowed. Only windowed play exists; recorded.
void ChangeWindowMode(int windowed);
/// Screen size, colour depth and refresh; the depth is recorded and changes nothing observable.
void SetScreenMode(int width, int height, int bits, int refreshRate);
void SetHardwareAcceleration(int on);
void SetLogFileOutput(int on);
/// Opens the window, audio and fonts. 0 on success, -1 when there is no display (or video fails).
int InitPlatform();
/// Releases every image, sound and font and closes the window. Safe to call twice.
void EndPlatform();
/// Ends the process with the given code. In test mode it unwinds to the harness instead.
[[noreturn]] void ExitGame(int code);
/// Notes a file the game reads only later (music, boards): when it is missing now, the start-up
/// report names it.
void ExpectFile(const char* path);
/// Says once, in a few lines on standard error, which files could not be loaded or decoded so
/// far and, when no face covers Japanese, which package provides one; then forgets them.
/// Returns the number of problems said (0: nothing was written).
int ReportLoadProblems();

// ---- Frame loop ----------------------------------------------------------------------------

/// Pumps window events. -1 once the window was closed, else 0.
int ProcessMessage();
/// Presents the back buffer (which keeps its contents) and paces to 60 frames a second.
void FlipScreen();
/// Clears the current draw target to black.
void ClearScreen();
/// -2 is the back buffer, the only target the game uses.
void SetDrawTarget(int target);

// ---- Drawing -------------------------------------------------------------------------------

/// Packs r, g, b (each clamped to 0..255) into an opaque colour value.
int MakeColor(int r, int g, int b);
/// Pixels of exactly this colour in images loaded afterwards are not drawn.
void SetTransparentColor(int r, int g, int b);
/// Loads a BMP, PNG or JPEG. Handle, or -1.
int LoadImageFile(const char* path);
/// Loads an image and cuts `total` cells of w×h, `across` per row, row by row, into handles[].
/// 0 on success; -1 (and every handle -1) when the file cannot be read or is too small.
int LoadImageGrid(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                  int* handles);
/// A plain opaque image of one colour, to stand in for a picture that could not be loaded.
/// Handle, or -1 for a size below 1.
int MakeFilledImage(int width, int height, int color);
/// Width and height of a loaded image; 0 on success, -1 for a bad handle.
int GetImageSize(int handle, int* width, int* height);
/// Draws an image with its top-left corner at (x, y); transparent = 1 honours the colour key.
void DrawImage(int x, int y, int handle, int transparent);
/// Draws an image centred on (x, y), scaled (nearest neighbour) and turned by angle radians.
void DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent,
                      int mirrored = 0);
/// Makes ready now what drawing the picture keyed and upright at `scale` (1 or 2) under the
/// brightness (r, g, b) reads, so that its first such draw costs what a later one does; a
/// screen calls it while it sets up. Draws nothing; an unknown handle or scale is ignored.
void PrepareImageDraw(int handle, int scale, int r, int g, int b);
/// A box from (left, top) to (right, bottom), right and bottom edges excluded.
void DrawBox(int left, int top, int right, int bottom, int color, int filled);
void DrawLine(int x1, int y1, int x2, int y2, int color);
void DrawCircle(int x, int y, int radius, int color, int filled = 1);
void DrawPixel(int x, int y, int color);

enum BlendMode { BLEND_OPAQUE = 0, BLEND_ALPHA = 1, BLEND_ADD = 2 };
/// Blend mode and its strength (clamped to 0..255) for every later draw.
void SetBlendMode(int mode, int value);
/// Scales the colour of every later draw (images, boxes, lines, text); 255 is unchanged.
void SetDrawBrightness(int r, int g, int b);

// ---- Text (Shift-JIS strings) ----------------------------------------------------------------

/// A font of a named face (Shift-JIS name), pixel size and thickness 0..9 (6 normal). Handle or -1.
int CreateFontToHandle(const char* face, int size, int thickness);
void SetDefaultFontSize(int size);
void SetDefaultFontThickness(int thickness);
/// Text in the default font with its top-left at (x, y).
void DrawText(int x, int y, const char* text, int color);
/// Text in a font; edgeColor and vertical are accepted for the kit's form and ignored (0 = none).
void DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor = 0,
                      int vertical = 0);
void DrawFormattedText(int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void DrawFormattedTextWithFont(int x, int y, int color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
/// Width in pixels of the first `length` bytes of text in the default font, exactly as drawn.
int GetTextWidth(const char* text, int length, int vertical = 0);
/// The same in a given font.
int GetTextWidthWithFont(const char* text, int length, int font);

// ---- Sound ---------------------------------------------------------------------------------

/// Loads a WAV or MP3 effect that can sound `voices` times at once. Handle or -1.
int LoadSoundFile(const char* path, int voices, int unused = -1);
/// Plays from the start in the background (the game always passes 1, 1). A play beyond the
/// handle's voices takes over the oldest voice.
void PlaySoundHandle(int handle, int playType = 1, int fromStart = 1);
/// Volume 0..255 of one sound handle.
void SetSoundVolume(int volume, int handle);
/// Replaces the music with this MP3, looped (playType 3).
void PlayMusicFile(const char* path, int playType);
void StopMusic();

// ---- Input, time, chance -------------------------------------------------------------------

/// Pointer in 640×480 screen coordinates, always clamped to 0..639 × 0..479.
void GetMousePosition(int* x, int* y);
enum MouseButton { MOUSE_LEFT = 1, MOUSE_RIGHT = 2 };
/// Button levels: bit 1 left, bit 2 right.
int GetMouseButtons();
/// Wheel notches since the last call, positive for wheel up.
int GetMouseWheelDelta();
enum KeyCode { KEY_ESCAPE = 1 };
/// 1 while the key is down.
int IsKeyDown(int key);
/// Milliseconds from an arbitrary start; wraps like a 32-bit counter (subtract, don't compare).
int GetTimeMillis(int unused = 0);
/// A whole number from 0 to n inclusive (0 when n <= 0), from a fixed, seedable generator.
int GetRandom(int n);
/// Reseeds GetRandom. The game seeds it from the clock in InitPlatform.
void SeedRandom(unsigned int seed);

// ---- Files and bounded strings ---------------------------------------------------------------

/// Opens a file by a game path (Shift-JIS). *file is null when it cannot be opened.
/// Returns 0 on success, an error number otherwise.
int fopen_s(FILE** file, const char* path, const char* mode);
/// Renames a file by game paths, replacing the target. 0 on success.
int RenameFile(const char* from, const char* to);
/// Creates a folder by a game path when missing. 0 on success or when it exists.
int MakeFolder(const char* path);
/// Bounded copy: at most size-1 bytes, always terminated, never ending on the first byte of a
/// two-byte Shift-JIS character. Returns 0, or 1 when the text was cut.
int strcpy_s(char* dest, std::size_t size, const char* src);
/// Bounded append with the same guarantees.
int strcat_s(char* dest, std::size_t size, const char* src);
/// True when c is the first byte of a two-byte Shift-JIS character.
bool IsSjisLeadByte(unsigned char c);
