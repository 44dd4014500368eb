// Temporary stand-ins until the strategic map and the domestic menu are built.
#include "campaign/campaign.h"
#include "data/resources.h"
#include "platform/platform.h"
#include "shell/shell.h"

void RunStrategicMap() {
    for (;;) {
        DrawImage(0, 0, gMapImage, 1);
        FlipScreen();
        CheckQuit();
    }
}
void DrawStrategicMap() { DrawImage(0, 0, gMapImage, 1); }
void RunDomesticMenu() {}
void DrawStatusPanel() {}
void DrawTerritoryPanel() {}
