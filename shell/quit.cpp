/*
 * Ends the program, exit code 1, when messages fail or Escape is down.
 */
#include "platform/platform.h"
#include "shell/shell.h"

void CheckQuit() {
    if (ProcessMessage() == -1 || IsKeyDown(KEY_ESCAPE) == 1) {
        EndPlatform();
        ExitGame(1);
    }
}
