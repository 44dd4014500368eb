// The domestic menu: the player's own commands between battles, each with a short help text.
#include "campaign/campaign.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"
#include "shell/shell.h"

namespace {

const int kRowCount = 8;
const int kRowHeight = 44;

struct DomesticRow {
    const char* label;
    int x;
    int y;
    const char* help[2];
};
const DomesticRow kDomesticRows[kRowCount] = {
    {"陣形編成", 104, 64, {"陣形と戦術を編成します", ""}},
    {"戦術研究", 104, 108, {"新戦術を研究します", ""}},
    {"税金徴収", 104, 152, {"民衆から税金を徴収します", ""}},
    {"工業振興", 104, 196, {"工業を振興・援助し", "産業を発展させます"}},
    {"武器開発", 104, 240, {"皇帝が使用する装備を", "強化します"}},
    {"傭兵雇用", 104, 284, {"賃金を払って傭兵部隊を", "戦いに参加させます"}},
    {"セーブ", 114, 328, {"今の状態を記録します", ""}},
    {"ロード", 114, 372, {"記録を読込ます", ""}},
};

// Row 1..8 under the pointer, or 0 when the pointer is outside the command panel.
int gHoveredRow;

void FindHoveredRow() {
    gHoveredRow = 0;
    if (gMouseX <= 60 || gMouseX >= 280 || gMouseY <= 58 || gMouseY >= 410) return;
    gHoveredRow = (gMouseY - 14) / kRowHeight;
    // The panel's bounds give 1..8; anything else names no row.
    if (gHoveredRow < 1 || gHoveredRow > kRowCount) gHoveredRow = 0;
}

void OpenHoveredRow() {
    switch (gHoveredRow) {
        case 1: RunOrganizationScreen(); break;
        case 2: RunTacticResearch(); break;
        case 3: RunTaxCollection(); break;
        case 4: RunIndustrySubsidy(); break;
        case 5: RunEquipmentUpgrade(); break;
        case 6: RunMercenaryHire(); break;
        case 7: RunSaveScreen(); break;
        case 8: RunLoadScreen(); break;
        default: break;
    }
}

void DrawDomesticTexts() {
    for (const DomesticRow& row : kDomesticRows) DrawMenuText(row.x, row.y, row.label);
    if (gHoveredRow == 0) return;
    // The hovered command is explained in the status panel's upper box.
    const DomesticRow& row = kDomesticRows[gHoveredRow - 1];
    const char* const lines[3] = {row.label, row.help[0], row.help[1]};
    for (int i = 0; i < 3; i++) {
        if (lines[i][0] == '\0') continue;
        DrawText(315, 65 + 30 * i, lines[i], gColorBlack);
        DrawText(314, 64 + 30 * i, lines[i], gTextColor);
    }
}

}  // namespace

void RunDomesticMenu() {
    // The click that opened the menu must not act in it.
    gLeftButtonState = 2;
    gMouseLatch = 1;
    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        if (RightPressActs()) {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            gMouseLatch = 1;
            return;
        }
        // A press that has not acted yet stays pending while held, so it opens the first row
        // the pointer reaches.
        ReadHeldLeftButton();

        DrawImage(0, 0, gMapImage, 1);
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(60, 54, 280, 410, gColorBlue, 1);
        FindHoveredRow();
        if (gHoveredRow != 0)
            DrawBox(70, kRowHeight * gHoveredRow + 19, 270, kRowHeight * gHoveredRow + 53,
                    gColorBlue, 1);
        DrawStatusPanel();
        DrawDomesticTexts();

        if (gHoveredRow != 0 && gLeftButtonState == 1) {
            PlaySoundHandle(gSound[SOUND_CLICK], 1, 1);
            gLeftButtonState = 2;
            OpenHoveredRow();
        }
        FlipScreen();
    }
}
