// The screen kit: what every screen of the shell, the campaign and the battle draws and reads the
// same way. It calls only the platform and data/, so any folder may build on it and it on none.
#pragma once

/// The bevelled parchment frame of boxes and balloons.
void DrawBrownFrame(int left, int top, int right, int bottom);

/// The quit check of every frame: a closed window or Escape ends the program with exit code 1.
void CheckQuit();

/// The walk frame of a clock counted in frames: columns 1, 0, 1, 2, each held for 15 counts.
int WalkFrame(int clock);
/// gJ := the walk frame of gCounter, the clock of the map's and the menus' figures.
void ChooseWalkFrame();

/// A button latch that acts once per press: 1 in the first frame the button is held, 2 while it
/// stays held, 0 once it is up.
void LatchPress(int& latch, bool held);
/// The left button as the map and the menus opened from it read it: a press becomes 1 and
/// stays 1 while held until a screen spends it (2); a release gives 0.
void ReadHeldLeftButton();
/// The right press that leaves a screen: true while the right button is held and gMouseLatch is
/// open (0); a frame with the button up opens the latch. The screen closes the latch (1) where
/// the same press must not act again in the screen it returns to.
bool RightPressActs();

/// A menu-font text with its one-pixel black shadow, in gTextColor or in `color`.
void DrawMenuText(int x, int y, const char* text);
void DrawMenuText(int x, int y, const char* text, int color);

/// The calendar text of `turn` (1 or more) into `out`: month ((turn - 1) / 2) mod 12 + 1 with
/// "%d月前期" for an odd turn and "%d月後期" for an even one. Counted in 64 bits, so a damaged
/// turn from a slot still gives a month.
void FormatCalendar(char* out, int size, int turn);
