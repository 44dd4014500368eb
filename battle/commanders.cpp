// The 39 enemy commanders and what each brings to the field.
#include "battle/army.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// Any troops value equal to this leaves gCommanderIndex[SIDE_ENEMY] untouched, so it must differ
// from every real size. Real sizes in this table are slot indices from 9 to 99.
const int KEEP_TROOP_COUNT = -1;   // the army keeps the size of the enemy before it
// A budget holds eight rows. Commander 34 uses all eight, so it has no terminating id 0, and the
// loop stops at the array's end instead.
const int MAX_BUDGET_ENTRIES = 8;

// One row per enemy commander, copied field by field into the enemy side's globals by
// SetUpEnemyCommander.
struct CommanderTemplate {
    const char* name;
    int formation;
    int aiPattern;
    // This is the enemy commander's slot index, so the army holds troops + 1. For example, 39
    // gives 40 troops, which the intro banner shows as 4000.
    int troops;
    int commanderKind;
    int frontKind;
    int backKind;
    // Rows left out of an initialiser are zero-filled by aggregate initialisation, and that zero
    // supplies the terminating id.
    int budget[MAX_BUDGET_ENTRIES][2];   // tactic id, uses; ends at the first id 0
    // Deployment later cuts warriors and ninjas to a quarter of the army. For example, 7 against
    // an index of 59 stays 7, since 59 / 4 = 14.
    int warriors;
    int ninjas;
    // A non-zero value only ever sets gDragonBattle; 0 does not clear it.
    int dragonBattle;
};

// Row k is commander id k + 1, so inserting a row renumbers every later commander.
const CommanderTemplate kCommanders[COMMANDER_COUNT] = {
    {"小鬼王ゴブキング", 1, 1, 39, UNIT_LIZARDMAN, UNIT_GOBLIN, UNIT_GOBLIN, {}, 0, 0, 0},
    {"神将グレィト", 1, 1, 59, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{8, 4}, {19, 3}, {30, 1}, {57, 3}}, 7, 7, 0},
    {"鉄壁のブロクス", 2, 2, 39, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_MILITIA, {}, 0, 0, 0},
    {"双璧のスラック", 2, 2, 49, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SWORDSMAN, {{13, 1}, {24, 3}}, 0, 0, 0},
    {"攻撃のアラン", 3, 3, 39, UNIT_OFFICER, UNIT_SPEARMAN, UNIT_MILITIA, {{9, 3}}, 0, 0, 0},
    {"飛翔のガリン", 3, 3, 49, UNIT_OFFICER, UNIT_MILITIA, UNIT_MILITIA, {{9, 3}, {14, 1}, {36, 1}}, 10, 0, 0},
    {"突破のムニトラ", 4, 4, 59, UNIT_OFFICER, UNIT_MILITIA, UNIT_MILITIA, {{55, 4}}, 0, 0, 0},
    {"猛攻のストラトス", 4, 4, 47, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{11, 4}, {15, 1}, {20, 4}, {25, 3}, {55, 4}}, 5, 0, 0},
    {"集中のラゴル", 5, 5, 43, UNIT_OFFICER, UNIT_MILITIA, UNIT_SPEARMAN, {{12, 4}, {55, 4}}, 0, 0, 0},
    {"防衛のユリーザ", 5, 5, 45, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{10, 3}, {12, 4}, {16, 1}, {50, 1}, {55, 4}}, 0, 5, 0},
    {"深淵の魔炎軍", 6, 6, 44, UNIT_AXEMAN, UNIT_AXEMAN, UNIT_AXEMAN, {{19, 3}}, 0, 0, 0},
    {"智将ゴリアレフ", 6, 6, 53, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{14, 1}, {19, 3}, {31, 2}, {36, 1}}, 0, 5, 0},
    {"妖精長エリス", 7, 7, 44, UNIT_ELF_B, UNIT_ELF_A, UNIT_ELF_A, {{27, 3}}, 0, 0, 0},
    {"波動のツカオ", 7, 7, 49, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SWORDSMAN, {{14, 1}, {27, 3}, {31, 2}}, 0, 0, 0},
    {"疾風のセイザー", 8, 8, 44, UNIT_OFFICER, UNIT_SPEARMAN, UNIT_SPEARMAN, {{8, 4}, {20, 3}}, 0, 0, 0},
    {"忍頭サルライヤ", 8, 8, 44, UNIT_OFFICER, UNIT_MILITIA, UNIT_MILITIA, {{8, 4}, {9, 4}, {20, 3}, {25, 3}}, 0, 10, 0},
    {"破壊のモロモン", 9, 9, 54, UNIT_OFFICER, UNIT_SPEARMAN, UNIT_SPEARMAN, {{57, 4}}, 0, 0, 0},
    {"猛将スマーグ", 9, 9, 57, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{8, 4}, {19, 3}, {51, 1}, {57, 4}}, 5, 0, 0},
    {"殲滅のアラス", 10, 10, 49, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{8, 4}, {10, 3}}, 5, 0, 0},
    {"蹂躙のウェイブ", 10, 10, 54, UNIT_OFFICER, UNIT_SPEARMAN, UNIT_SPEARMAN, {{8, 4}, {9, 4}, {10, 3}, {27, 3}}, 0, 0, 0},
    {"町長ドラント", 11, 11, 44, UNIT_SMALL_FOLK, UNIT_MILITIA, UNIT_MILITIA, {}, 0, 0, 0},
    {"族長エルウィ", 11, 11, 44, UNIT_ELF_CHIEF, UNIT_ELF_A, UNIT_ELF_B, {{8, 4}, {39, 1}}, 0, 0, 0},
    {"氷の巨人タイダーン", 12, 12, 44, UNIT_ICE_GIANT, UNIT_ICE_GIANT, UNIT_ICE_GIANT, {{8, 4}}, 0, 0, 0},
    {"魔戦将イリゴス", 12, 12, 64, UNIT_TEMPLE_DEMON, UNIT_DWARF, UNIT_DWARF, {{8, 4}, {9, 4}, {19, 3}, {31, 2}, {59, 2}}, 0, 0, 0},
    {"魔炎将フェルネクス", 13, 13, 54, UNIT_FORTRESS_GUARD, UNIT_AXEMAN, UNIT_AXEMAN, {{8, 4}, {30, 1}, {39, 1}, {41, 2}, {57, 4}}, 0, 0, 0},
    {"冥教司祭アンナ", 14, 14, 79, UNIT_CULT_PRIEST, UNIT_LEVY, UNIT_LEVY, {{61, 2}}, 0, 0, 0},
    {"冥教法王テリウス", 14, 14, 99, UNIT_CULT_PRIEST, UNIT_LEVY, UNIT_LEVY, {{8, 4}, {44, 1}, {45, 1}, {57, 4}, {61, 2}}, 0, 0, 0},
    {"怪傑鬼将ドビン", 15, 15, 64, UNIT_LIZARDMAN, UNIT_GOBLIN, UNIT_GOBLIN, {{41, 1}}, 0, 0, 0},
    {"策将トーフ", 15, 15, 55, UNIT_OFFICER, UNIT_SWORDSMAN, UNIT_SPEARMAN, {{25, 3}, {43, 1}}, 0, 5, 0},
    // Fought only right after commander 35, so the kept size is its 39.
    {"鉄槌のネイムフ", 16, 16, KEEP_TROOP_COUNT, UNIT_OFFICER, UNIT_MILITIA, UNIT_SPEARMAN, {{8, 4}, {13, 1}, {24, 3}, {30, 1}}, 0, 0, 0},
    {"横向きのヨーコ", 17, 17, 54, UNIT_OFFICER, UNIT_MILITIA, UNIT_MILITIA, {}, 0, 0, 0},
    {"魔海将ヴェパール", 18, 18, 54, UNIT_SEA_GUARD, UNIT_HEAVY_KNIGHT, UNIT_HEAVY_KNIGHT, {{8, 3}, {9, 4}, {13, 1}, {34, 2}}, 0, 0, 0},
    {"魔龍将ヴォーリク", 8, 19, 54, UNIT_DRAGOON, UNIT_DWARF, UNIT_DWARF, {{8, 4}, {10, 3}, {25, 1}, {30, 1}, {58, 2}}, 0, 0, 0},
    {"深淵の魔王", 21, 20, 59, UNIT_ABYSS_KING, UNIT_FORTRESS_GUARD, UNIT_SEA_GUARD,
     {{9, 4}, {24, 2}, {30, 1}, {34, 1}, {39, 1}, {41, 1}, {58, 1}, {59, 1}}, 0, 0, 0},
    {"篭城のコメテオ", 1, 21, 39, UNIT_OFFICER, UNIT_MILITIA, UNIT_MILITIA, {{37, 9}, {50, 1}}, 0, 0, 0},
    {"粘液軍団ゼラルー", 1, 22, 39, UNIT_SLIME, UNIT_SLIME, UNIT_SLIME, {{62, 1}}, 0, 0, 0},
    {"うぃっちさん", 19, 22, 49, UNIT_WITCH, UNIT_SLIME, UNIT_SLIME, {{41, 2}, {59, 2}, {60, 1}, {62, 1}}, 0, 0, 0},
    {"龍皇ドルーラ", 1, 23, 9, UNIT_DRAGON, UNIT_SLIME, UNIT_SLIME,
     {{8, 4}, {10, 3}, {19, 3}, {20, 3}, {39, 1}, {41, 2}, {57, 4}}, 0, 0, 1},
    {"深淵の魔海兵", 18, 18, 44, UNIT_HEAVY_KNIGHT, UNIT_HEAVY_KNIGHT, UNIT_HEAVY_KNIGHT, {{8, 4}, {13, 1}}, 0, 0, 0},
};

}  // namespace

void SetUpEnemyCommander() {
    // Every commander keeps one all-out charge in reserve, whatever else it brings.
    for (int t = 0; t < AI_BUDGET_CELLS; t++) gAiTacticUses[t] = 0;
    // A budget row naming tactic 4 would replace this single use; none of the rows here name it.
    gAiTacticUses[4] = 1;
    gWarriorMercenaries[SIDE_ENEMY] = 0;
    gNinjaMercenaries[SIDE_ENEMY] = 0;

    // An unknown commander leaves the army of the battle before.
    int id = gEnemyCommanderId;
    // The reset above has already run. An unknown id therefore keeps the previous army's name,
    // formation and size, but with only the reserved charge and no hired troops.
    if (id < 1 || id > COMMANDER_COUNT) return;
    const CommanderTemplate& c = kCommanders[id - 1];
    strcpy_s(gArmyName[SIDE_ENEMY], sizeof gArmyName[SIDE_ENEMY], c.name);
    // Uses are assigned, not added, so a repeated id keeps its last count. Each id indexes
    // gAiTacticUses directly and must stay below AI_BUDGET_CELLS.
    for (const auto& entry : c.budget) {
        if (entry[0] == 0) break;
        gAiTacticUses[entry[0]] = entry[1];
    }
    gSideFormation[SIDE_ENEMY] = c.formation;
    gEnemyAiPattern = c.aiPattern;
    // Only positive counts are written; a zero relies on the reset at the top of the function.
    if (c.warriors > 0) gWarriorMercenaries[SIDE_ENEMY] = c.warriors;
    if (c.ninjas > 0) gNinjaMercenaries[SIDE_ENEMY] = c.ninjas;
    // Commander 30 keeps the previous index here. SetUpBattle then clamps it into 2..99 like any
    // other size.
    if (c.troops != KEEP_TROOP_COUNT) gCommanderIndex[SIDE_ENEMY] = c.troops;
    gCommanderUnitType[SIDE_ENEMY] = c.commanderKind;
    gUnitTypeFront[SIDE_ENEMY] = c.frontKind;
    gUnitTypeBack[SIDE_ENEMY] = c.backKind;
    // Nothing here clears the flag; RunBattleResult sets gDragonBattle back to 0 once the battle
    // ends.
    if (c.dragonBattle) gDragonBattle = 1;
}
