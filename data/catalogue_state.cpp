/*
 * Defines the drawer's id and the formation names. The 22 entries let FormationId 0..21 index the
 * names directly.
 */
#include "data/catalogue_state.h"

int gShownId;

const char* const kFormationNames[22] = {
    "―――――",
    "縦列陣形",   "防壁の波陣", "攻撃の波陣",   "上翼突破の陣", "下翼突破の陣",
    "中央突破の陣", "三波状陣",   "疾風陣",       "背水の陣",     "強撃陣",
    "波状盾の陣",   "虎穴陣",     "阿修羅道",     "十字陣",       "方陣",
    "三点突破の陣", "横列陣形",   "魚鱗の陣",     "竜渦の陣",     "天の翼",
    "冥の翼",
};

const char* const kEnemyDragonWhirlName = "ぐるぐる陣";
