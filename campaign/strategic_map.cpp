// The strategic map: the hub between battles, with a figure on every known territory.
#include <cstdlib>

#include "campaign/campaign.h"
#include "campaign/map.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

const int kBlinkFrames = 60;
const int kHoverReach = 20;   // a territory answers within 19 pixels of its centre either way
const int kGlowSheet = 2;

// A territory changed since the last look takes its new state as the colour of its blink; all
// that changed in one frame blink together.
void RunChangeBlink() {
    int changed = 0;
    for (gI = 0; gI < TERRITORY_COUNT; gI++) {
        if (gTerritoryState[gI] != gTerritoryLastSeen[gI]) {
            gTerritoryBlink[gI] = gTerritoryState[gI];
            gTerritoryLastSeen[gI] = gTerritoryState[gI];
            changed = 1;
        }
    }
    if (changed) {
        for (gFrame = 0; gFrame < kBlinkFrames; gFrame++) {
            DrawStrategicMap();
            FlipScreen();
        }
    }
    for (gI = 0; gI < TERRITORY_COUNT; gI++) gTerritoryBlink[gI] = 0;
}

// A menu opened from here may leave anything in gK; the scan goes on after it and stops at
// the first value that is no territory, so a stray index never reaches the tables.
void ScanHoveredTerritory() {
    for (gK = 0; gK >= 0 && gK < TERRITORY_COUNT; gK++) {
        if (std::abs(gMouseX - gTerritoryX[gK]) >= kHoverReach) continue;
        if (std::abs(gMouseY - gTerritoryY[gK]) >= kHoverReach) continue;
        if (gTerritoryState[gK] == TERRITORY_UNKNOWN) continue;
        DrawTerritoryPanel();
        if (gLeftButtonState == 1) {
            if (gK == 0)
                RunDomesticMenu();
            else
                RunDiplomacyMenu();
        }
    }
}

}  // namespace

void DrawStrategicMap() {
    gCounter++;
    DrawImage(0, 0, gMapImage, 1);
    ChooseWalkFrame();
    for (gI = 0; gI < TERRITORY_COUNT; gI++) {
        int state = gTerritoryState[gI];
        int kind = gTerritoryUnitType[gI];
        // Unknown land shows nothing, and neither does a state or kind no sheet exists for
        // (a damaged slot). Own and allied lands wear the player's colours, the others the
        // enemy's.
        if (state < TERRITORY_OWN || state > TERRITORY_HOSTILE) continue;
        if (kind < 0 || kind >= UNIT_KIND_COUNT) continue;
        int sheet = (state - 1) / 2;
        DrawImageRotated(gTerritoryX[gI], gTerritoryY[gI], 2.0, 0.0, gUnitSprite[kind][sheet][gJ],
                         1, 0);
        if (gTerritoryBlink[gI] != 0) {
            // Rises 10 a frame and falls back; the platform clamps the peak to 255.
            if (gFrame < 30)
                SetBlendMode(BLEND_ALPHA, gFrame * 10);
            else
                SetBlendMode(BLEND_ALPHA, 600 - gFrame * 10);
            if (gTerritoryBlink[gI] == TERRITORY_NEUTRAL || gTerritoryBlink[gI] == TERRITORY_HOSTILE)
                SetDrawBrightness(255, 0, 0);
            else
                SetDrawBrightness(0, 0, 255);
            DrawImageRotated(gTerritoryX[gI], gTerritoryY[gI], 2.0, 0.0,
                             gUnitSprite[kind][kGlowSheet][gJ], 1, 0);
            SetDrawBrightness(255, 255, 255);
            SetBlendMode(BLEND_OPAQUE, 0);
        }
    }
    CheckQuit();
}

void RunStrategicMap() {
    for (;;) {
        DrawStrategicMap();
        GetMousePosition(&gMouseX, &gMouseY);

        // The domestic menu sets the latch as it opens and as it closes, so one press of the
        // right button never opens it twice.
        if (RightPressActs()) RunDomesticMenu();
        // The map never spends a press itself: one begun over empty ground acts as soon as
        // the pointer reaches a territory.
        ReadHeldLeftButton();

        ApplyMapRules();
        RunChangeBlink();
        ScanHoveredTerritory();
        FlipScreen();
    }
}
