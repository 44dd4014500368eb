// The diplomacy menu: war, peace and alliance with the territory in gK, over the map.
#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

// While this stays in gEnemyCommanderId no campaign has run; the campaign overwrites it.
const int kNoCampaign = 99;
// A goodwill preview of this value means a peace or an alliance was concluded: leave.
const int kConcluded = 999;
// The goodwill preview the territory panel shows as "同盟".
const int kAlliancePreview = 10000;

const char* const kActionLabels[3] = {"宣戦布告", "和平交渉", "同盟締結"};

// The treasury shows every int of funds: its millions digit turns over past 9999999 where the
// panels stop.
const long long kLargestTreasury = 2147483647;

// The funds, and after "→" what they would become with gFundsPreview.
void DrawTreasury() {
    DrawFundsDigits(gFunds, 277, 252, kLargestTreasury);
    if (gFundsPreview == 0) return;

    DrawMenuText(345, 252, "→");
    if (gFundsPreview < 0)
        gTextColor = gColorPink;
    else if (gFunds < 9999999)
        gTextColor = gColorLightBlue;
    DrawFundsPreviewDigits(static_cast<long long>(gFunds) + gFundsPreview, 387, 252,
                           kLargestTreasury, 1);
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

        if (RightPressActs()) {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            break;
        }
        LatchPress(gLeftButtonState, GetMouseButtons() & MOUSE_LEFT);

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
        for (int r = 0; r < 3; r++)
            DrawMenuText(255, 120 + 44 * r, kActionLabels[r], allowed[r] ? gTextColor : gColorGrey);
        DrawMenuText(200, 252, "資金");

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
