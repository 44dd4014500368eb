// The diplomacy menu: war, peace and alliance with the territory in gK, over the map.
#include <climits>

#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// While this stays in gEnemyCommanderId no campaign has run; the campaign overwrites it.
const int kNoCampaign = 99;
// A goodwill preview of this value means a peace or an alliance was concluded: leave.
const int kConcluded = 999;
// The goodwill preview the territory panel shows as "同盟".
const int kAlliancePreview = 10000;

const char* const kActionLabels[3] = {"宣戦布告", "和平交渉", "同盟締結"};

// Up to three digits of gTempA in units of 10000, the ten-thousands digit at x gTempB + 40,
// drawn in gTextColor over a black shadow; no leading zeros, but the ten-thousands digit always.
void DrawTreasuryDigits() {
    const int funds = gTempA;
    const int digits[3] = {(funds / 1000000) % 10, (funds / 100000) % 10, (funds / 10000) % 10};
    const int minimum[3] = {1000000, 100000, INT_MIN};
    for (int d = 0; d < 3; d++) {
        if (funds < minimum[d]) continue;
        const int x = gTempB + 20 * d;
        DrawFormattedTextWithFont(x + 1, 253, gColorBlack, gMenuFont, "%d", digits[d]);
        DrawFormattedTextWithFont(x, 252, gTextColor, gMenuFont, "%d", digits[d]);
    }
}

// The funds, and after "→" what they would become with gFundsPreview.
void DrawTreasury() {
    gTempA = gFunds;
    gTempB = 277;
    DrawTreasuryDigits();
    if (gFundsPreview == 0) return;

    DrawTextWithFont(346, 253, "→", gColorBlack, gMenuFont);
    DrawTextWithFont(345, 252, "→", gTextColor, gMenuFont);
    if (gFundsPreview < 0)
        gTextColor = gColorPink;
    else if (gFunds < 9999999)
        gTextColor = gColorLightBlue;
    const long long result = static_cast<long long>(gFunds) + gFundsPreview;
    if (result < 0) {
        DrawTextWithFont(428, 253, "0", gColorRed, gMenuFont);
        DrawTextWithFont(427, 252, "0", gTextColor, gMenuFont);
    } else {
        gTempA = result > 2147483647LL ? 2147483647 : static_cast<int>(result);
        gTempB = 387;
        DrawTreasuryDigits();
    }
    gTextColor = MakeColor(255, 255, 255);
}

}  // namespace

void RunDiplomacyMenu() {
    // The click that opened the menu must not act in it.
    gLeftButtonState = 2;
    gMouseLatch = 1;

    for (;;) {
        const int k = gK;
        DrawStrategicMap();
        GetMousePosition(&gMouseX, &gMouseY);

        const int buttons = GetMouseButtons();
        if (buttons & MOUSE_RIGHT) {
            if (gMouseLatch == 0) {
                PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
                break;
            }
        } else {
            gMouseLatch = 0;
        }
        if (buttons & MOUSE_LEFT)
            gLeftButtonState = gLeftButtonState == 0 ? 1 : 2;
        else
            gLeftButtonState = 0;

        const bool overRows = gMouseX > 180 && gMouseX < 460 && gMouseY > 110 && gMouseY < 244;
        const int row = (gMouseY - 112) / 44;
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(180, 110, 460, 300, gColorBlue, 1);
        if (overRows) DrawBox(210, 116 + 44 * row, 430, 156 + 44 * row, gColorBlue, 1);
        SetBlendMode(BLEND_OPAQUE, 255);

        DrawTerritoryPanel();

        // Values of a territory come from save slots: weigh them in 64 bits.
        const int state = gTerritoryState[k];
        const long long goodwill = gTerritoryGoodwill[k];
        const long long power = gTerritoryPower[k];
        const bool warAllowed = state == TERRITORY_NEUTRAL || state == TERRITORY_HOSTILE;
        const bool peaceAllowed = state == TERRITORY_NEUTRAL && goodwill < 1000;
        const bool allianceAllowed =
            state == TERRITORY_NEUTRAL && gNationalPower - power + goodwill > 750;
        const bool allowed[3] = {warAllowed, peaceAllowed, allianceAllowed};
        for (int r = 0; r < 3; r++) {
            DrawTextWithFont(256, 121 + 44 * r, kActionLabels[r], gColorBlack, gMenuFont);
            DrawTextWithFont(255, 120 + 44 * r, kActionLabels[r],
                             allowed[r] ? gTextColor : gColorGrey, gMenuFont);
        }
        DrawTextWithFont(201, 253, "資金", gColorBlack, gMenuFont);
        DrawTextWithFont(200, 252, "資金", gTextColor, gMenuFont);

        gEnemyCommanderId = kNoCampaign;

        const bool click = gLeftButtonState == 1;
        if (overRows && row == 0) {
            if (state < TERRITORY_NEUTRAL) {
                if (click) PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            } else {
                gGoodwillPreview = -500;
                if (click) {
                    gTerritoryGoodwill[k] = gTerritoryGoodwill[k] > 500 ? gTerritoryGoodwill[k] - 500 : 0;
                    PlaySoundHandle(gSound[SOUND_CONFIRM], 1, 1);
                    RunCampaign();
                }
            }
        } else if (overRows && row == 1) {
            long long cost = power + 1500 - goodwill - gNationalPower;
            if (cost < 200) cost = 200;
            cost *= 50;
            if (peaceAllowed) {
                gGoodwillPreview = 250;
                gFundsPreview = cost > 2147483647LL ? -2147483647 : -static_cast<int>(cost);
            }
            if (click) {
                if (!peaceAllowed || cost > gFunds) {
                    PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
                } else {
                    gFunds -= static_cast<int>(cost);
                    gTerritoryGoodwill[k] = goodwill + 250 < 1000 ? static_cast<int>(goodwill) + 250 : 1000;
                    PlaySoundHandle(gSound[SOUND_CONFIRM], 1, 1);
                    gGoodwillPreview = kConcluded;
                }
            }
        } else if (overRows && row == 2) {
            if (allianceAllowed) {
                gGoodwillPreview = kAlliancePreview;
                if (click) {
                    PlaySoundHandle(gSound[SOUND_CONFIRM], 1, 1);
                    gTerritoryState[k] = TERRITORY_ALLY;
                    // A stronger ally lifts the nation more; grades are steps of 250.
                    if (gTerritoryPower[k] / 250 > gNationalPower / 250) gNationalPower += 60;
                    gNationalPower += gTerritoryPower[k] / 250 == gNationalPower / 250 ? 40 : 20;
                    if (gNationalPower > 1000) gNationalPower = 1000;
                    gGoodwillPreview = kConcluded;
                }
            } else if (click) {
                PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            }
        }

        if (gEnemyCommanderId != kNoCampaign || gGoodwillPreview == kConcluded) break;

        DrawTreasury();
        gFundsPreview = 0;
        FlipScreen();
    }

    gLeftButtonState = 2;
    gMouseLatch = 1;
    gGoodwillPreview = 0;
}
