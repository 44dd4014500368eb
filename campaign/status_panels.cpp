// The status panel (date, national values, pending changes) and the territory panel (one
// territory's army, power and relation), shared by the map, the menus and the domestic screens.
#include <climits>
#include <cstdio>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

// National values are never shown as numbers but as a word of a scale: each step is an
// inclusive lower bound, tested from the top.
enum WordScale { SCALE_POWER, SCALE_INDUSTRY, SCALE_PEOPLE, SCALE_RELATION, SCALE_COUNT };
struct ScaleStep {
    int from;
    const char* word;
};
const ScaleStep kWordScales[SCALE_COUNT][7] = {
    {{1000, "最高"}, {750, "強大"}, {500, "中堅"}, {250, "弱小"}, {INT_MIN, "最低"}},
    {{1000, "最高"}, {750, "充実"}, {500, "普通"}, {250, "不足"}, {INT_MIN, "最低"}},
    {{1000, "最高"}, {800, "幸福"}, {600, "満足"}, {400, "普通"}, {200, "不満"}, {1, "不幸"},
     {INT_MIN, "最低"}},
    {{1000, "最高"}, {750, "友好"}, {500, "普通"}, {250, "険悪"}, {INT_MIN, "最低"}},
};

const int kTopValue = 1000;
// Funds are shown in 10000s with three digits; a larger treasury shows the top of that range.
const long long kLargestShownFunds = 9999999;
const int kAllianceGoodwill = 10000;   // the goodwill preview that stands for an alliance

// The grading cells: scale and value in, word out. The value is wide so that a value plus
// its preview cannot overflow.
int gWordScale;
long long gWordValue;
const char* gWord;

// The next panel text and where it goes.
const char* gPanelText;
int gPanelX;
int gPanelY;
char gPanelBuffer[16];
int gPreviewValue;
int gPreviewAtTop;

void GradeWord() {
    const ScaleStep* step = kWordScales[gWordScale];
    while (gWordValue < step->from) step++;
    gWord = step->word;
}

void DrawPanelText() { DrawMenuText(gPanelX, gPanelY, gPanelText); }

void DrawGradedWord() {
    GradeWord();
    gPanelText = gWord;
    DrawPanelText();
}

void DrawArrow() {
    gPanelText = "→";
    DrawPanelText();
}

// A pending change: the arrow at (gPanelX, gPanelY), then the colour of what follows it,
// light blue for a gain and pink for a loss; a gain on a value already at its top stays white.
void StartPreview() {
    DrawArrow();
    if (gPreviewValue < 0)
        gTextColor = gColorPink;
    else if (!gPreviewAtTop)
        gTextColor = gColorLightBlue;
}

// The national values the status panel grades, with the line each stands on.
struct StatusLine {
    const char* label;
    const int* value;
    int scale;
    int y;
};
const StatusLine kStatusLines[] = {
    {"国力", &gNationalPower, SCALE_POWER, 240},
    {"産業", &gIndustry, SCALE_INDUSTRY, 284},
    {"民衆", &gPeople, SCALE_PEOPLE, 328},
};

// The national values whose previews are shown as a word of their scale.
struct WordPreview {
    int* preview;
    const int* value;
    int scale;
    int y;
    int top;
};
const WordPreview kWordPreviews[] = {
    {&gIndustryPreview, &gIndustry, SCALE_INDUSTRY, 284, kTopValue},
    {&gPeoplePreview, &gPeople, SCALE_PEOPLE, 328, INT_MAX},   // the people only ever lose
};

void DrawStatusPreviews() {
    for (const WordPreview& row : kWordPreviews) {
        if (*row.preview == 0) continue;
        gPanelX = 465;
        gPanelY = row.y;
        gPreviewValue = *row.preview;
        gPreviewAtTop = *row.value >= row.top;
        StartPreview();
        gWordScale = row.scale;
        gWordValue = (long long)*row.value + *row.preview;
        gPanelX = 505;
        DrawGradedWord();
        gTextColor = gColorWhite;
    }
    if (gFundsPreview != 0) {
        gPanelX = 465;
        gPanelY = 372;
        gPreviewValue = gFundsPreview;
        gPreviewAtTop = gFunds >= kLargestShownFunds;
        StartPreview();
        DrawFundsPreviewDigits((long long)gFunds + gFundsPreview, 507, 372, kLargestShownFunds, 1);
        gTextColor = gColorWhite;
    }
}

}  // namespace

void DrawFundsDigits(long long funds, int x, int y, long long largest) {
    if (funds > largest) funds = largest;
    const long long places[3] = {1000000, 100000, 10000};
    char digit[16];
    for (int d = 0; d < 3; d++) {
        // The ten-thousands digit stands always.
        if (d < 2 && funds < places[d]) continue;
        std::snprintf(digit, sizeof digit, "%d", static_cast<int>(funds / places[d] % 10));
        DrawMenuText(x + 20 * d, y, digit);
    }
}

void DrawFundsPreviewDigits(long long funds, int x, int y, long long largest, int zeroShadowDx) {
    if (funds >= 0) {
        DrawFundsDigits(funds, x, y, largest);
        return;
    }
    // More than the treasury holds: a lone zero over a red shadow warns of it.
    DrawTextWithFont(x + 40 + zeroShadowDx, y + 1, "0", gColorRed, gMenuFont);
    DrawTextWithFont(x + 40, y, "0", gTextColor, gMenuFont);
}

void DrawStatusPanel() {
    // The caller has set the translucent blending its own panels use.
    DrawBox(300, 54, 580, 160, gColorBlue, 1);
    DrawBox(300, 180, 580, 410, gColorBlue, 1);
    SetBlendMode(BLEND_OPAQUE, 255);

    gPanelX = 320;
    gPanelY = 196;
    if (gTurn == 0) {
        gPanelText = "おまけ";
    } else {
        FormatCalendar(gPanelBuffer, sizeof gPanelBuffer, gTurn);
        gPanelText = gPanelBuffer;
    }
    DrawPanelText();

    for (const StatusLine& line : kStatusLines) {
        gPanelText = line.label;
        gPanelX = 320;
        gPanelY = line.y;
        DrawPanelText();
        gWordScale = line.scale;
        gWordValue = *line.value;
        gPanelX = 395;
        DrawGradedWord();
    }
    gPanelText = "資金";
    gPanelX = 320;
    gPanelY = 372;
    DrawPanelText();
    DrawFundsDigits(gFunds, 397, 372, kLargestShownFunds);

    DrawStatusPreviews();
    // A screen that wants its preview shown writes it anew every frame.
    gIndustryPreview = 0;
    gPeoplePreview = 0;
    gFundsPreview = 0;
    CheckQuit();
}

void DrawTerritoryPanel() {
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(180, 330, 460, 460, gColorBlue, 1);
    SetBlendMode(BLEND_OPAQUE, 255);
    ChooseWalkFrame();

    // gK arrives from the hover scan or a menu; anything but a territory shows an empty panel.
    if (gK >= 0 && gK < TERRITORY_COUNT) {
        int state = gTerritoryState[gK];
        int kind = gTerritoryUnitType[gK];
        // A state or kind no sheet exists for (a damaged slot) shows no army.
        if (state >= TERRITORY_OWN && state <= TERRITORY_HOSTILE && kind >= 0 &&
            kind < UNIT_KIND_COUNT)
            DrawImageRotated(212, 354, 2.0, 0.0, gUnitSprite[kind][(state - 1) / 2][gJ], 1, 0);

        gPanelText = gTerritoryName[gK];
        gPanelX = 240;
        gPanelY = 340;
        DrawPanelText();

        gPanelText = "国力";
        gPanelX = 200;
        gPanelY = 380;
        DrawPanelText();
        // The home territory's power always follows the nation's.
        if (gK == 0) gTerritoryPower[0] = gNationalPower;
        gWordScale = SCALE_POWER;
        gWordValue = gTerritoryPower[gK];
        gPanelX = 275;
        DrawGradedWord();

        gPanelText = "関係";
        gPanelX = 200;
        gPanelY = 420;
        DrawPanelText();
        gPanelX = 275;
        gWordScale = SCALE_RELATION;
        gWordValue = gTerritoryGoodwill[gK];
        if (state == TERRITORY_OWN) {
            gPanelText = gK == 0 ? "本国" : "領国";
            DrawPanelText();
        } else if (state == TERRITORY_ALLY) {
            gPanelText = "同盟";
            DrawPanelText();
        } else {
            DrawGradedWord();
        }

        if (gGoodwillPreview != 0) {
            gPanelX = 345;
            gPreviewValue = gGoodwillPreview;
            gPreviewAtTop =
                gGoodwillPreview != kAllianceGoodwill && gTerritoryGoodwill[gK] >= kTopValue;
            StartPreview();
            gPanelX = 385;
            if (gGoodwillPreview == kAllianceGoodwill) {
                gPanelText = "同盟";
                DrawPanelText();
            } else {
                gWordValue = (long long)gTerritoryGoodwill[gK] + gGoodwillPreview;
                DrawGradedWord();
            }
            gTextColor = gColorWhite;
        }
    }
    gGoodwillPreview = 0;
    CheckQuit();
}
