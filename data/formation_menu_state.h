// The organisation menu's state beyond the mouse latch.
#pragma once

// 1 while a formation change runs under the open menu, which each of its frames then draws too.
extern int gMenuDuringAnim;
