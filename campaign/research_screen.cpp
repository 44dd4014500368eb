// The research screen: the 50 research entries as a grid of tactic names; a click buys the
// entry under the pointer with funds, and the information operations open one level at a time.
#include "campaign/campaign.h"
#include "campaign/catalogue.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

const int kColumnWidth = 128;
const int kRowHeight = 30;
const int kGridRows = 10;
const int kGridColumns = 5;
// The cheapest entry: below it nothing could be bought, so every name is greyed.
const int kLowestPrice = 50000;
// The information operations L1 to L4; researching one opens the next level.
const int kFirstChainEntry = 45;
const int kLastChainEntry = 48;
// Three digits of 10000s cannot show more; a larger treasury shows their top, as the status
// panel does.
const long long kLargestShownFunds = 9999999;
const int kFundsY = 360;

// gSide := the entry under the pointer, or -1 when it is off the grid.
void FindHoveredEntry() {
    gSide = -1;
    if (gMouseY <= 30 || gMouseY >= 330) return;
    if (gMouseX < 0 || gMouseX >= kColumnWidth * kGridColumns) return;
    gSide = (gMouseX / kColumnWidth) * kGridRows + (gMouseY - 30) / kRowHeight;
}

void DrawResearchGrid() {
    const int grey = MakeColor(125, 125, 125);
    for (gI = 0; gI < kGridColumns; gI++) {
        for (gJ = 0; gJ < kGridRows; gJ++) {
            const int entry = gI * kGridRows + gJ;
            gValue = entry;
            LookUpResearchColor();
            LookUpResearchEntry();
            if (gResearchAvailable[entry] == 0) {
                // What has not been seen yet stays a secret.
                gShownId = 0;
                gTextColor = grey;
            } else if (gResearchDone[entry] != 0) {
                gTextColor = gColorWhite;
            } else if (gFunds < kLowestPrice) {
                gTextColor = grey;
            }
            gTempA = kColumnWidth * gI + 5;
            gTempB = kRowHeight * gJ + 30;
            DrawTacticName();
            gTextColor = gColorWhite;
        }
    }
}

// The hovered entry's description, and its price in gFundsPreview (0 when there is none).
void DescribeHoveredEntry() {
    gFundsPreview = 0;
    if (gSide < 0) return;
    gValue = gSide;
    LookUpResearchEntry();
    if (gResearchAvailable[gSide] != 0) DrawTacticDescription();
}

void TryPurchase() {
    if (gSide < 0 || gLeftButtonState != 1) return;
    const long long left = static_cast<long long>(gFunds) + gFundsPreview;
    if (left >= 0 && gResearchDone[gSide] == 0 && gResearchAvailable[gSide] != 0) {
        PlaySoundHandle(gSound[SOUND_PURCHASE], 1, 1);
        gFunds = static_cast<int>(left);
        gResearchDone[gSide] = 1;
    } else {
        PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
    }
    gLeftButtonState = 2;
}

// Each level of the information operations, once researched, opens the next; this also
// catches levels learned in battle or given by Extra mode.
void OpenResearchChain() {
    for (gI = kFirstChainEntry; gI <= kLastChainEntry; gI++)
        if (gResearchDone[gI] == 1) gResearchAvailable[gI + 1] = 1;
}

void DrawResearchFunds() {
    gTextColor = gColorWhite;
    DrawMenuText(320, kFundsY, "資金");
    DrawFundsDigits(gFunds, 397, kFundsY, kLargestShownFunds);
    if (gSide < 0) return;

    // What the funds would be after buying the hovered entry, whether or not it can be bought.
    // Its lone zero has its shadow two pixels off, unlike the panels'.
    DrawMenuText(465, kFundsY, "→");
    gTextColor = gColorPink;
    DrawFundsPreviewDigits(static_cast<long long>(gFunds) + gFundsPreview, 507, kFundsY,
                           kLargestShownFunds, 2);
    gTextColor = gColorWhite;
}

}  // namespace

void RunTacticResearch() {
    // The click and the right press that opened the screen must not act in it.
    gLeftButtonState = 2;
    gMouseLatch = 1;
    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        if (RightPressActs()) {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            gMouseLatch = 1;
            // The price shown here is no change the domestic menu's panel should preview.
            gFundsPreview = 0;
            return;
        }
        // A press that has not bought anything yet stays pending while held, so it acts on the
        // first entry the pointer reaches.
        ReadHeldLeftButton();

        DrawImage(0, 0, gMapImage, 1);
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(2, 2, 638, 348, gColorBlue, 1);
        DrawBox(2, 352, 638, 478, gColorBlue, 1);
        FindHoveredEntry();
        if (gSide >= 0) {
            const int u = gSide / kGridRows;
            const int v = gSide % kGridRows;
            DrawBox(kColumnWidth * u + 5, kRowHeight * v + 25, kColumnWidth * u + 123,
                    kRowHeight * v + 55, gColorBlue, 1);
        }
        SetBlendMode(BLEND_OPAQUE, 255);

        DrawResearchGrid();
        DescribeHoveredEntry();
        TryPurchase();
        OpenResearchChain();
        DrawResearchFunds();

        FlipScreen();
        CheckQuit();
    }
}
