// The player's nine tactic slots in battle: their uses for the battle and their rows in the
// tactic menu.
#include "battle/battle.h"
#include "campaign/catalogue.h"
#include "data/battle_state.h"
#include "data/catalogue_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

const int UNLIMITED_USES = 10;

// The battle menu writes some names differently from the catalogue (the full-width "・" and
// "Ｌ", six dashes for the empty slot), so it keeps its own texts.
const char* const kRowText[TACTIC_COUNT + 1] = {
    "――――――", "全軍前進", "全軍後退", "全軍防御", "全軍突撃", "全軍退却",
    "前列前進", "後列前進", "速攻前進", "強撃前進", "後退攻撃", "上翼攻撃",
    "下翼攻撃", "前列突撃", "後列突撃", "上翼突撃", "下翼突撃", "前列防御",
    "全軍防御・強", "後退防御", "速攻後退", "前列交代", "※交代用１", "※交代用２",
    "速攻交代", "統率回復・弱", "※統率用", "陣形回復", "※陣形回復用", "前列死守",
    "統率回復・強", "陣形回復・速", "死んだフリ", "※死にフリ用", "雨ごい", "冬将軍",
    "分断作戦", "投石部隊", "※投石用", "指揮官突撃", "爆裂部隊", "火攻め",
    "おとり作戦", "偽りの退却", "情報操作Ｌ１", "情報操作Ｌ２", "情報操作Ｌ３", "情報操作Ｌ４",
    "情報操作Ｌ５", "穴掘り作戦", "防柵作戦", "水際作戦", "背火の計", "投石攻撃・西",
    "投石攻撃・東", "速攻退却", "全軍前進・強", "全軍休息", "戦場の風", "地割れ作戦",
    "ｽﾗｲﾑﾌｨｰﾊﾞｰ", "信じる者達", "生命回復", "ナラクの風", "大熱波", "大あまごい",
    "超高速デルタ", "大地震",
};

// The catalogue's lookups answer in gValue; the menu row and the set-up must not disturb the
// work cells of their callers, so the lookup is wrapped.
int CatalogueAnswer(void (*lookUp)(), int tactic) {
    int savedShown = gShownId;
    int savedValue = gValue;
    gShownId = tactic;
    lookUp();
    int answer = gValue;
    gShownId = savedShown;
    gValue = savedValue;
    return answer;
}

}  // namespace

void InitPlayerTacticUses() {
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        // The catalogue says 0 for "no limit"; in battle that is any count of 10 or more.
        int uses = CatalogueAnswer(LookUpTacticUses, gSideTactics[SIDE_PLAYER][slot]);
        gSideTacticUses[SIDE_PLAYER][slot] = uses == 0 ? UNLIMITED_USES : uses;
    }
}

void DrawTacticMenuRow() {
    if (gSide < 0 || gSide > 1 || gI < 0 || gI >= ORGANIZATION_SLOTS) return;
    int slot = gI;
    int tactic = gSideTactics[gSide][slot];
    int uses = gSideTacticUses[gSide][slot];
    int locked = 0;

    if (tactic >= 0 && tactic <= TACTIC_COUNT) strcpy_s(gMessage, sizeof gMessage, kRowText[tactic]);
    if (tactic == 0) locked = 1;
    if (gRowMode[gSide] == 1 && CatalogueAnswer(LookUpRowTactic, tactic) == 1) locked = 1;

    // Without its commander an army still obeys the five plain orders.
    int commander = gCommanderIndex[gSide];
    if (commander >= 0 && commander < MAX_TROOPS && gTroopHp[gSide][commander] <= 0 && tactic > 5)
        locked = 1;
    if (uses == 0 || gOrdersBlockedTimer[gSide] > 0) locked = 1;

    int y = 44 * slot + 20;
    DrawTextWithFont(181, y + 1, gMessage, gColorBlack, gMenuFont, 0, 0);
    if (uses < UNLIMITED_USES) DrawFormattedTextWithFont(431, y + 1, gColorBlack, gMenuFont, "%d", uses);
    int color = locked ? gColorGrey : gTextColor;
    DrawTextWithFont(180, y, gMessage, color, gMenuFont, 0, 0);
    if (uses < UNLIMITED_USES) DrawFormattedTextWithFont(430, y, color, gMenuFont, "%d", uses);

    gSideTacticLocked[gSide][slot] = locked;
}
