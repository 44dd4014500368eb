// The four treasury screens of the domestic menu: taxes, industry subsidies, equipment upgrades
// and mercenaries. They share one frame loop; what sets them apart lives in the tables below.
#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

enum TreasuryScreen {
    SCREEN_TAX,
    SCREEN_INDUSTRY,
    SCREEN_EQUIPMENT,
    SCREEN_MERCENARY,
    SCREEN_COUNT
};

const int kRowHeight = 44;
const int kFirstRow = 3;   // the commands stand where the domestic menu's own rows 3 to 5 are

// Funds a save slot still accepts; a tax never fills the treasury beyond them.
const long long kFundsLimit = NATIONAL_VALUE_LIMIT;

struct ScreenLayout {
    int rowCount;
    int labelX;
    int pointTop;     // the pointer names a row strictly between these heights
    int pointBottom;
    int pressHeld;    // 1: a press stays pending while held, so dragging onto a row acts
    int doneSound;
    const char* labels[3];
};
const ScreenLayout kScreens[SCREEN_COUNT] = {
    {3, 134, 146, 278, 0, SOUND_COINS, {"軽い", "普通", "重い"}},
    {3, 134, 146, 278, 0, SOUND_PURCHASE, {"小額", "普通", "多額"}},
    // The pointer is taken over all eight rows of the panel, but only the two items act.
    {2, 104, 58, 410, 0, SOUND_PURCHASE, {"武器強化", "防具強化", ""}},
    {2, 104, 146, 234, 1, SOUND_PURCHASE, {"戦士雇用", "忍者雇用", ""}},
};

// Taxes (amount = people taken) and subsidies (amount = industry gained; price base + amount
// for every point of industry already there).
struct RateRow {
    const char* lines[3];
    int amount;
    int base;
};
const RateRow kRateRows[2][3] = {
    {
        {{"軽い税", "普通の半分の税", "民衆が少し悪化します"}, 100, 0},
        {{"普通税", "普通の税", "民衆が悪化します"}, 200, 0},
        {{"重い税", "普通の倍の税", "民衆が激しく悪化します"}, 400, 0},
    },
    {
        {{"小額助成", "普通の半分援助", "産業が少し発展します"}, 50, 50000},
        {{"普通助成", "普通の援助", "産業が発展します"}, 100, 100000},
        {{"多額助成", "普通の倍援助", "産業が著しく発展します"}, 200, 200000},
    },
};

// One upgrade of the weapon or the armour, by the item's present level.
struct EquipmentStep {
    const char* item[2];   // weapon, armour
    const char* effect;
    int industryNeeded;
    int scalesNeeded;
    int price;             // 0: the top level, nothing to buy
};
const int kTopLevel = 4;
const EquipmentStep kEquipmentSteps[kTopLevel + 1] = {
    {{"鋼鉄の剣→銘工の剣", "鋼鉄の鎧→銘工の鎧"}, "武器を改造します", 250, 0, 10000},
    {{"銘工の剣→銀霊の剣", "銘工の鎧→霊銀の鎧"}, "武器を改造します", 500, 0, 10000},
    {{"銀霊の剣→諸王の刀", "霊銀の鎧→諸王の鎧"}, "武器を改造します", 750, 0, 10000},
    {{"諸王の刀→竜鱗の剣", "諸王の鎧→竜鱗の鎧"}, "武器を改造します", 1000, 1, 20000},
    {{"竜鱗の剣", "竜鱗の鎧"}, "強化出来ません", 0, 0, 0},
};

struct MercenaryRow {
    const char* lines[2];
    int* counts;           // [SIDE_PLAYER] is the player's
};
const MercenaryRow kMercenaryRows[2] = {
    {{"戦士雇用", "戦士を十部隊雇います"}, gWarriorMercenaries},
    {{"忍者雇用", "忍者を十部隊雇います"}, gNinjaMercenaries},
};
const int kMercenaryPrice = 50000;
const int kMercenaryCount = 5;

TreasuryScreen gTreasuryScreen;
int gTreasuryRow;   // the pointed row, 0 when none

// The pointed command: its help lines and what carrying it out would change.
const char* gCommandLines[3];
int gCommandAllowed;
int gCommandFunds;
int gCommandPeople;
int gCommandIndustry;
int* gCommandItem;        // a level or a count set to gCommandItemValue, or null
int gCommandItemValue;
int gCommandScales;       // dragon scales used up

void WeighTax(const RateRow& row) {
    // Only a damaged slot holds negative people or industry: such people pay nothing, and
    // such industry adds nothing to the yield.
    const long long people = gPeople > 0 ? gPeople : 0;
    const long long industry = gIndustry > 0 ? gIndustry : 0;
    const long long yield = 1000 + (people < 1000 ? people : 1000) +
                            (2 * industry < 2000 ? 2 * industry : 2000);
    long long income;
    long long taken;
    if (people < row.amount) {
        income = people * yield / 4;
        taken = people;
    } else {
        income = yield * row.amount / 4;
        taken = row.amount;
    }
    const long long room = kFundsLimit - gFunds;
    if (income > room) income = room > 0 ? room : 0;
    gCommandFunds = static_cast<int>(income);
    gCommandPeople = static_cast<int>(-taken);
    gCommandAllowed = income != 0;
    gFundsPreview = gCommandFunds;
    gPeoplePreview = gCommandPeople;
}

void WeighSubsidy(const RateRow& row) {
    // Negative industry (a damaged slot) must not make a subsidy cheaper than its base.
    const long long industry = gIndustry > 0 ? gIndustry : 0;
    const long long price = row.base + static_cast<long long>(row.amount) * industry;
    if (gFunds < price || gIndustry >= 1000) return;
    gCommandAllowed = 1;
    gCommandFunds = static_cast<int>(-price);
    gCommandIndustry = row.amount;
    gFundsPreview = gCommandFunds;
    gIndustryPreview = gCommandIndustry;
}

void WeighEquipment(int item) {
    int level = gEquipment[item];
    if (level < 0) level = 0;
    if (level > kTopLevel) level = kTopLevel;
    const EquipmentStep& step = kEquipmentSteps[level];
    gCommandLines[0] = step.item[item];
    gCommandLines[1] = step.effect;
    if (step.price == 0) return;
    if (gIndustry < step.industryNeeded) {
        gCommandLines[2] = "産業が足りません";
        return;
    }
    if (step.scalesNeeded > 0) {
        if (gEquipment[2] < step.scalesNeeded) {
            gCommandLines[2] = "竜鱗がありません";
            return;
        }
        gCommandLines[2] = "竜鱗が１つ必要です";
    }
    gFundsPreview = -step.price;
    if (gFunds < step.price) return;
    gCommandAllowed = 1;
    gCommandFunds = -step.price;
    gCommandItem = &gEquipment[item];
    gCommandItemValue = level + 1;
    gCommandScales = step.scalesNeeded;
}

void WeighMercenaries(const MercenaryRow& row) {
    gCommandLines[0] = row.lines[0];
    if (row.counts[SIDE_PLAYER] != 0) {
        gCommandLines[1] = "雇用済み";
        return;
    }
    gCommandLines[1] = row.lines[1];
    gFundsPreview = -kMercenaryPrice;
    if (gFunds < kMercenaryPrice) return;
    gCommandAllowed = 1;
    gCommandFunds = -kMercenaryPrice;
    gCommandItem = &row.counts[SIDE_PLAYER];
    gCommandItemValue = kMercenaryCount;
}

// Fills the pointed command's cells (its lines are cleared already) and writes its previews
// for the next panel.
void WeighCommand() {
    const int index = gTreasuryRow - kFirstRow;
    gCommandAllowed = 0;
    gCommandFunds = gCommandPeople = gCommandIndustry = 0;
    gCommandItem = nullptr;
    gCommandItemValue = 0;
    gCommandScales = 0;
    switch (gTreasuryScreen) {
        case SCREEN_TAX:
        case SCREEN_INDUSTRY: {
            const RateRow& row = kRateRows[gTreasuryScreen][index];
            for (int i = 0; i < 3; i++) gCommandLines[i] = row.lines[i];
            if (gTreasuryScreen == SCREEN_TAX)
                WeighTax(row);
            else
                WeighSubsidy(row);
            break;
        }
        case SCREEN_EQUIPMENT: WeighEquipment(index); break;
        case SCREEN_MERCENARY: WeighMercenaries(kMercenaryRows[index]); break;
        default: break;
    }
}

void CarryOutCommand() {
    if (!gCommandAllowed) {
        PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
        return;
    }
    gFunds += gCommandFunds;
    gPeople += gCommandPeople;
    gIndustry += gCommandIndustry;
    if (gCommandItem) *gCommandItem = gCommandItemValue;
    gEquipment[2] -= gCommandScales;
    PlaySoundHandle(gSound[kScreens[gTreasuryScreen].doneSound], 1, 1);
}

// Every text is drawn twice: its shadow one pixel right and down, then the text.
void DrawTreasuryTexts() {
    const ScreenLayout& screen = kScreens[gTreasuryScreen];
    for (int i = 0; i < screen.rowCount; i++) {
        const int y = kRowHeight * (kFirstRow + i) + 20;
        DrawMenuText(screen.labelX, y, screen.labels[i]);
    }
    for (int i = 0; i < 3; i++) {
        if (gCommandLines[i][0] == '\0') continue;
        DrawText(315, 65 + 30 * i, gCommandLines[i], gColorBlack);
        DrawText(314, 64 + 30 * i, gCommandLines[i], gTextColor);
    }
}

void LeaveTreasuryScreen() {
    // What the screen previewed no longer applies in the menu it returns to.
    gFundsPreview = 0;
    gIndustryPreview = 0;
    gPeoplePreview = 0;
}

void RunTreasuryScreen() {
    const ScreenLayout& screen = kScreens[gTreasuryScreen];
    gMouseLatch = 1;
    for (;;) {
        GetMousePosition(&gMouseX, &gMouseY);
        if (RightPressActs()) {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            // The same press must not also close the menu beneath.
            gMouseLatch = 1;
            LeaveTreasuryScreen();
            return;
        }
        if (screen.pressHeld)
            ReadHeldLeftButton();
        else
            LatchPress(gLeftButtonState, GetMouseButtons() & MOUSE_LEFT);   // acts only as it starts

        gTreasuryRow = 0;
        if (gMouseX > 60 && gMouseX < 280 && gMouseY > screen.pointTop &&
            gMouseY < screen.pointBottom)
            gTreasuryRow = (gMouseY - 14) / kRowHeight;
        const bool onCommand =
            gTreasuryRow >= kFirstRow && gTreasuryRow < kFirstRow + screen.rowCount;

        DrawImage(0, 0, gMapImage, 1);
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(60, 54, 280, 410, gColorBlue, 1);
        if (gTreasuryRow != 0)
            DrawBox(70, kRowHeight * gTreasuryRow + 19, 270, kRowHeight * gTreasuryRow + 53,
                    gColorBlue, 1);
        DrawStatusPanel();

        gCommandLines[0] = gCommandLines[1] = gCommandLines[2] = "";
        if (onCommand) WeighCommand();
        DrawTreasuryTexts();

        if (onCommand && gLeftButtonState == 1) {
            CarryOutCommand();
            gLeftButtonState = 2;
            LeaveTreasuryScreen();
            return;
        }
        FlipScreen();
    }
}

}  // namespace

void RunTaxCollection() {
    gTreasuryScreen = SCREEN_TAX;
    RunTreasuryScreen();
}

void RunIndustrySubsidy() {
    gTreasuryScreen = SCREEN_INDUSTRY;
    RunTreasuryScreen();
}

void RunEquipmentUpgrade() {
    gTreasuryScreen = SCREEN_EQUIPMENT;
    RunTreasuryScreen();
}

void RunMercenaryHire() {
    gTreasuryScreen = SCREEN_MERCENARY;
    RunTreasuryScreen();
}
