// The story told between battles: each scene is a script for the scene engine, and its routine
// plays it and applies what the scene gives once it has been seen to the end.
#include "campaign/scene_engine.h"
#include "campaign/scenes.h"
#include "data/campaign_state.h"
#include "platform/platform.h"

namespace {

// Page lines in box order: the walker's three (below), then the fixed figure's three (above).
// K keeps what a line holds; EMPTY clears it.
constexpr const char* K = nullptr;
constexpr const char* EMPTY = "";

// The array length is deduced from the table's type, so the PAGES macro below keeps each script's
// pageCount in step with its table.
template <int n>
constexpr int PageCount(const ScenePage (&)[n]) { return n; }

// Sets the dragon on the player's side; the page repeats it while it is shown.
void AllyWithDragon() {
    gTerritoryState[2] = TERRITORY_ALLY;
    // Both writes set fixed values, so repeating them in every frame the page is shown leaves the
    // same state as doing them once.
    gStoryFlags[STORY_DRAGON_ALLIED] = 1;
}

// Leaving the lair skips the dragon's last two pages: its line goes and the king walks out.
const SceneChoice kLairChoice = {{"戦いを挑む", "立ち去る"}, {-1, 3}, {0, 240}};
// Neither option hides a line or skips, so both go on to frame 450; the pages there that carry
// option 1 or 2 pick the branch, because gValue keeps the chosen option for the rest of the scene.
const SceneChoice kAllianceChoice = {{"戦いを挑む", "協力を頼む"}, {-1, -1}, {0, 0}};
// The plea's choice is its last page: fighting breaks into the shutter at once.
const SceneChoice kPleaChoice = {{"戦いを挑む", "立ち去る"}, {-1, 3}, {0, 0}};

// Length 420 is 180 + 2 × 120; clicking the second page moves the frame from 210 to 330 (420 −
// 90), where the lines are cleared and the walker leaves.
const ScenePage kOpeningPages[] = {
    {90, 0, {"王様、出陣の準備が整いました。", "ご命令をお待ちしております。", K, K, K, K}},
    {210, 0, {K, K, K, "うむ", K, K}},
};

// Choosing at 330 adds 120 in RunChoiceBox. Option 1 reaches 450, then 570, then the break at 690.
// Option 2 adds the choice's 240: 330 + 120 + 240 = 690 = 780 − 90, so the walk-out starts and the
// break, set for option 1 only, is passed.
const ScenePage kDragonLairPages[] = {
    {90, 0, {K, K, K, "ここは我の縄張りだ。", K, K}},
    {210, 0, {K, K, K, "人間よ、早々に立ち去れ。", K, K}},
    {330, 0, {K, K, K, K, K, K}, &kLairChoice},
    {450, 1, {K, K, K, "身の程を知らぬ王よ。", K, K}},
    {570, 1, {K, K, K, "ならば叩き潰してくれよう！", K, K}},
};

const ScenePage kDragonAlliancePages[] = {
    {90, 0, {K, K, K, "ここは我の縄張りだ。", K, K}},
    {210, 0, {K, K, K, "人間よ、早々に立ち去れ。", K, K}},
    {330, 0, {K, K, K, K, K, K}, &kAllianceChoice},
    {450, 1, {K, K, K, "身の程を知らぬ王よ。", K, K}},
    {450, 2, {K, K, K, "実は我も困っておるのだ。", "深淵の竜将なる魔物めが", "我が山を荒らし回っておる。"}},
    {570, 1, {K, K, K, "ならば叩き潰してくれよう！", K, K}},
    {570, 2, {K, K, K, "よかろう。奴との戦では我を呼べ", EMPTY, EMPTY}, nullptr, AllyWithDragon},
};

const ScenePage kDragonPleaPages[] = {
    {90, 0, {K, K, K, "久しいな、王よ。何用だ？", K, K}},
    {210, 0, {"町を襲うのはもうやめてくれ。", K, K, K, K, K}},
    {330, 0, {K, K, K, "人を喰らうは竜の宿命。", "やめることはできぬ。", K}},
    {450, 0, {EMPTY, K, K, "どうしても止めたいのなら、", "我を倒すしかあるまい。", K}},
    {570, 0, {K, K, K, K, K, K}, &kPleaChoice},
};

// Starting at 90 skips the walk-in; the break at 450 with option 0 fires as soon as the last page
// is clicked away, so the shutter runs before the 780 length is ever reached.
const ScenePage kDragonTriumphPages[] = {
    {90, 0, {K, K, K, "これで貴様も終わりだ。", K, K}},
    {210, 0, {K, K, K, "地獄で悔やむがよい。", K, K}},
    {330, 0, {"うわー", K, K, K, K, K}},
};

// The item is drawn only while the frame is at most 90: clicking the single page jumps to 210 =
// 300 − 90, so the sword vanishes as the walk-out begins.
const ScenePage kIceSwordPages[] = {
    {90, 0, {"念願の氷の剣をついに得たぞ！", K, K, K, K, K}},
};

const ScenePage kDragonSlainDisbeliefPages[] = {
    {90, 0, {K, K, K, "信じられぬ、人間ごときに…", K, K}},
    {210, 0, {"止めだ", K, K, K, K, K}},
    {330, 0, {K, K, K, "ぐおー", K, K}},
    {450, 0, {"竜鱗か", K, K, EMPTY, K, K}},
};

const ScenePage kDragonSlainFatePages[] = {
    {90, 0, {K, K, K, "敗れるもまた我が運命か…", K, K}},
    {210, 0, {"止めだ", K, K, K, K, K}},
    {330, 0, {K, K, K, "ぐおー", K, K}},
    {450, 0, {"竜鱗か", K, K, EMPTY, K, K}},
};

const ScenePage kElfChiefPages[] = {
    {90, 0, {"お初にお目にかかります。", "わたくしはエルフの族長です。", K, K, K, K}},
    {210, 0, {"近頃、魔神殿より邪悪な", "気配が感じられるのです。", "深淵の門が開きつつあります。", K, K, K}},
    {330, 0, {K, K, K, "それは一大事だな。", K, K}},
    {450, 0, {"ですが敵の力はまだ弱く、", "十分に抵抗できるでしょう。", EMPTY, K, K, K}},
    {570, 0, {K, K, K, "ならば今のうちに叩かねばな。", K, K}},
    {690, 0, {"魔神殿を攻める際には、", "我らエルフもお力添えします。", K, K, K, K}},
    {810, 0, {K, K, K, "うむ", K, K}},
};

const ScenePage kWarriorGuildPages[] = {
    {90, 0, {"王様、戦士ギルドの本部を", "確保いたしました。", K, K, K, K}},
};

const ScenePage kNinjaVillagePages[] = {
    {90, 0, {"王様、忍びの里を", "確保いたしました。", K, K, K, K}},
};

const ScenePage kDragonScaleTreasurePages[] = {
    {90, 0, {"双龍の峰で宝が見つかりました。", K, K, K, K, K}},
    {210, 0, {K, K, K, "竜鱗か", K, K}},
};

const ScenePage kPhoenixFeatherTreasurePages[] = {
    {90, 0, {"朱雀要塞で宝が見つかりました。", K, K, K, K, K}},
    {210, 0, {K, K, K, "鳳凰の羽か", K, K}},
};

const ScenePage kLifeDropTreasurePages[] = {
    {90, 0, {"海帝宮で宝が見つかりました。", K, K, K, K, K}},
    {210, 0, {K, K, K, "生命の雫か", K, K}},
};

const ScenePage kDemonSpearTreasurePages[] = {
    {90, 0, {"魔神殿で宝が見つかりました。", K, K, K, K, K}},
    {210, 0, {K, K, K, "魔槍か", K, K}},
};

const ScenePage kAbyssGatePages[] = {
    {90, 0, {"王様、深淵へと通じる門を", "発見いたしました。", K, K, K, K}},
};

const ScenePage kWitchRumourPages[] = {
    {90, 0, {"東の森に魔女が住んでいると", "噂されております。", K, K, K, K}},
};

const ScenePage kDragonRaidPages[] = {
    {90, 0, {"大変です！", "竜が町を襲っております！", K, K, K, K}},
};

const ScenePage kGoblinReturnPages[] = {
    {90, 0, {"小鬼の巣窟に再び", "ゴブリンが現れました！", K, K, K, K}},
};

// These endings do not walk out, so the loop's last frame is 420 − 90 = 330: the click on page 210
// jumps there, one frame is drawn with the lines cleared, and the scene ends.
const ScenePage kRevoltEndingPages[] = {
    {90, 0, {"民衆が城を取り囲んでいます！", "もはや逃げ場はありません。", K, K, K, K}},
    {210, 0, {K, K, K, "なんということだ…", K, K}},
};

const ScenePage kInvasionEndingPages[] = {
    {90, 0, {"敵軍が城を取り囲んでいます！", "もはや逃げ場はありません。", K, K, K, K}},
    {210, 0, {K, K, K, "なんということだ…", K, K}},
};

const ScenePage kSurrenderEndingPages[] = {
    {90, 0, {"我が国はもう戦えません。", "この上は大国の傘下に入り、", "国を保つべきと存じます。", K, K, K}},
    {210, 0, {K, K, K, "やむを得ぬ。そうしよう。", K, K}},
};

const ScenePage kWarGoesOnEndingPages[] = {
    {90, 0, {"戦乱の世はまだまだ続きます。", "これからも覇を競いましょう。", K, K, K, K}},
    {210, 0, {K, K, K, "うむ、次の戦いへ向かうぞ。", K, K}},
};

const ScenePage kGreatPowerEndingPages[] = {
    {90, 0, {"我が国は大国となりました。", "これも王様の手腕あっての", "ことでございます。", K, K, K}},
    {210, 0, {K, K, K, "次は大陸の統一を目指すぞ。", K, K}},
};

const ScenePage kLegendEndingPages[] = {
    {90, 0, {"王様のご活躍は、後の世まで", "永く語り継がれることでしょう。", K, K, K, K}},
    {210, 0, {"大広間で民が待っております。", "さあ、参りましょう。", K, K, K, K}},
    {330, 0, {K, K, K, "うむ、参ろう。", K, K}},
};

const ScenePage kAbyssKingFinalePages[] = {
    {90, 0, {"深淵の王よ、貴様の命運も", "ここで尽きるのだ！", K, K, K, K}},
    {210, 0, {K, K, K, "認めぬ…人間ごときに", "この我が敗れるなど！", K}},
    {330, 0, {"喰らえ", EMPTY, K, K, K, K}},
    {450, 0, {K, K, K, "うおー", EMPTY, K}},
};

// Larger than any length in the table (the longest is 1020), so the frame never passes it.
const int ALWAYS = 100000;   // a fixed element that stays for the whole scene

// A damaged slot can hold any count up to the limit; a find there is not counted.
void FindDragonScale() {
    // Called after both dragon-slain scenes and the dragon-scale treasure scene, so each of the
    // three adds at most one.
    if (gEquipment[2] < DRAGON_SCALE_LIMIT) gEquipment[2]++;
}

}  // namespace

// length, start, walks out, tableau, walker, fixed element until, break frame and option, pages
#define PAGES(table) table, PageCount(table)
// Lengths follow 180 plus 120 per distinct page frame; the alliance's seven pages share five
// frames, so 180 + 5 × 120 = 780.
const SceneScript gSceneScripts[SCENE_COUNT] = {
    {420, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kOpeningPages)},
    {780, 0, 1, TABLEAU_LAIR, UNIT_KING, ALWAYS, 690, 1, PAGES(kDragonLairPages)},
    {780, 0, 1, TABLEAU_LAIR, UNIT_KING, ALWAYS, 690, 1, PAGES(kDragonAlliancePages)},
    {780, 0, 1, TABLEAU_LAIR, UNIT_KING, ALWAYS, 690, 1, PAGES(kDragonPleaPages)},
    {780, 90, 1, TABLEAU_LAIR, UNIT_KING, ALWAYS, 450, 0, PAGES(kDragonTriumphPages)},
    {300, 0, 1, TABLEAU_SWORD, UNIT_KING, 90, 0, 0, PAGES(kIceSwordPages)},
    {660, 90, 1, TABLEAU_LAIR, UNIT_KING, 330, 0, 0, PAGES(kDragonSlainDisbeliefPages)},
    {660, 90, 1, TABLEAU_LAIR, UNIT_KING, 330, 0, 0, PAGES(kDragonSlainFatePages)},
    {1020, 0, 1, TABLEAU_AUDIENCE, UNIT_ELF_CHIEF, ALWAYS, 0, 0, PAGES(kElfChiefPages)},
    {300, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kWarriorGuildPages)},
    {300, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kNinjaVillagePages)},
    {420, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kDragonScaleTreasurePages)},
    {420, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kPhoenixFeatherTreasurePages)},
    {420, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kLifeDropTreasurePages)},
    {420, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kDemonSpearTreasurePages)},
    {300, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kAbyssGatePages)},
    {300, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kWitchRumourPages)},
    {300, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kDragonRaidPages)},
    {300, 0, 1, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kGoblinReturnPages)},
    {420, 0, 0, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kRevoltEndingPages)},
    {420, 0, 0, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kInvasionEndingPages)},
    {420, 0, 0, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kSurrenderEndingPages)},
    {420, 0, 0, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kWarGoesOnEndingPages)},
    {420, 0, 0, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kGreatPowerEndingPages)},
    {540, 0, 0, TABLEAU_AUDIENCE, UNIT_OFFICER, ALWAYS, 0, 0, PAGES(kLegendEndingPages)},
    {660, 0, 0, TABLEAU_ABYSS, UNIT_KING, ALWAYS, 0, 0, PAGES(kAbyssKingFinalePages)},
};
#undef PAGES

// PlayStoryScene reads gSceneId for the script, so every wrapper sets it before the call.
void PlayOpeningScene() {
    gSceneId = SCENE_OPENING;
    PlayStoryScene();
}
void PlayDragonLairScene() {
    gSceneId = SCENE_DRAGON_LAIR;
    PlayStoryScene();
}
void PlayDragonAllianceScene() {
    gSceneId = SCENE_DRAGON_ALLIANCE;
    PlayStoryScene();
}
void PlayDragonPleaScene() {
    gSceneId = SCENE_DRAGON_PLEA;
    PlayStoryScene();
}

// The break at 450 runs the shutter before control comes back here.
void PlayDragonTriumphScene() {
    gSceneId = SCENE_DRAGON_TRIUMPH;
    PlayStoryScene();
    // Defeat by the dragon ends the game: no save is offered.
    EndPlatform();
    ExitGame(1);
}

// What a scene gives is written only once it has been seen through: a quit in the middle
// gives nothing.
void PlayIceSwordScene() {
    gSceneId = SCENE_ICE_SWORD;
    PlayStoryScene();
    // With done set, TryPurchase refuses the entry and the grid draws it white. Setting available
    // as well makes its name visible even if it had not yet been seen.
    gResearchDone[42] = 1;
    gResearchAvailable[42] = 1;
}

void PlayDragonSlainDisbeliefScene() {
    gSceneId = SCENE_DRAGON_SLAIN_DISBELIEF;
    PlayStoryScene();
    // This runs only after PlayStoryScene returns; a quit inside the scene leaves the scale
    // unfound.
    FindDragonScale();
}

void PlayDragonSlainFateScene() {
    gSceneId = SCENE_DRAGON_SLAIN_FATE;
    PlayStoryScene();
    FindDragonScale();
}

void PlayDragonScaleTreasureScene() {
    gSceneId = SCENE_DRAGON_SCALE_TREASURE;
    PlayStoryScene();
    FindDragonScale();
}

void PlayElfChiefScene() {
    gSceneId = SCENE_ELF_CHIEF;
    PlayStoryScene();
}

void PlayWarriorGuildTakenScene() {
    gSceneId = SCENE_WARRIOR_GUILD_TAKEN;
    PlayStoryScene();
}

void PlayNinjaVillageTakenScene() {
    gSceneId = SCENE_NINJA_VILLAGE_TAKEN;
    PlayStoryScene();
}

void PlayPhoenixFeatherTreasureScene() {
    gSceneId = SCENE_PHOENIX_FEATHER_TREASURE;
    PlayStoryScene();
}

void PlayLifeDropTreasureScene() {
    gSceneId = SCENE_LIFE_DROP_TREASURE;
    PlayStoryScene();
}

void PlayDemonSpearTreasureScene() {
    gSceneId = SCENE_DEMON_SPEAR_TREASURE;
    PlayStoryScene();
}

void PlayAbyssGateScene() {
    gSceneId = SCENE_ABYSS_GATE;
    PlayStoryScene();
}

void PlayWitchRumourScene() {
    gSceneId = SCENE_WITCH_RUMOUR;
    PlayStoryScene();
}

void PlayDragonRaidScene() {
    gSceneId = SCENE_DRAGON_RAID;
    PlayStoryScene();
}

void PlayGoblinReturnScene() {
    gSceneId = SCENE_GOBLIN_RETURN;
    PlayStoryScene();
}

// The ending scenes return to their caller once their last frame is drawn, leaving gSide at 0.
void PlayRevoltEndingScene() {
    gSceneId = SCENE_REVOLT_ENDING;
    PlayStoryScene();
}

void PlayInvasionEndingScene() {
    gSceneId = SCENE_INVASION_ENDING;
    PlayStoryScene();
}

void PlaySurrenderEndingScene() {
    gSceneId = SCENE_SURRENDER_ENDING;
    PlayStoryScene();
}

void PlayWarGoesOnEndingScene() {
    gSceneId = SCENE_WAR_GOES_ON_ENDING;
    PlayStoryScene();
}

void PlayGreatPowerEndingScene() {
    gSceneId = SCENE_GREAT_POWER_ENDING;
    PlayStoryScene();
}

void PlayLegendEndingScene() {
    gSceneId = SCENE_LEGEND_ENDING;
    PlayStoryScene();
}

// Nothing is written after the finale plays; its caller decides what follows.
void PlayAbyssKingFinaleScene() {
    gSceneId = SCENE_ABYSS_KING_FINALE;
    PlayStoryScene();
}
