/*
 * Draws a framed panel: a dark filled box, a lighter fill inset four pixels, two outlines inset
 * two and three, and one corner pixel.
 */
#include "platform/platform.h"
#include "shell/shell.h"

void DrawBrownFrame(int left, int top, int right, int bottom) {
    DrawBox(left, top, right, bottom, MakeColor(42, 42, 42), 1);
    DrawBox(left, top, right - 4, bottom - 4, MakeColor(225, 205, 172), 1);
    DrawBox(left, top, right - 2, bottom - 2, MakeColor(82, 45, 20), 0);
    DrawBox(left, top, right - 3, bottom - 3, MakeColor(175, 135, 92), 0);
    DrawPixel(right - 4, bottom - 3, MakeColor(135, 95, 60));
}
