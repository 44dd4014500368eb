// The end of a battle: the count of both armies, the result screen, the statistics, every
// lesson the battle teaches, and the Extra mode's price for the tactics taken into battle.
#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

const int PHASE_FRAMES = 120;
const int POPUP_END_FRAME = 240;

/// Extra mode: nothing is learned at all.
const int LEARNING_OFF = 100;

int gLearningState;

/// The troop slots 0..N of a side, whatever a broken set-up left in N.
int LastSlot(int side) {
    int last = gCommanderIndex[side];
    if (last < 0) return -1;
    return last < MAX_TROOPS ? last : MAX_TROOPS - 1;
}

/// Statistics only grow; a slot may hold any value up to the int limit, so they stop there.
void AddToStatistic(int& statistic, int64_t amount) {
    int64_t sum = static_cast<int64_t>(statistic) + amount;
    statistic = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

bool IsWin() { return gBattleResult < RESULT_OWN_ANNIHILATED; }
bool IsLoss() { return gBattleResult >= RESULT_OWN_ANNIHILATED && gBattleResult < RESULT_DRAW; }

/// Two walking escorts behind each commander, drawn right after every battle frame of the
/// closing picture.
void DrawEscorts() {
    for (int side = 0; side < 2; side++) {
        int commander = gCommanderIndex[side];
        if (commander < 0 || commander >= MAX_TROOPS) continue;
        int cx = gTroopX[side][commander] / 1000;
        int cy = gTroopY[side][commander] / 1000;
        int step = gTroopAnimCounter[side][commander] / 10 % 3;
        if (step < 0) step += 3;
        int cell = (side == SIDE_PLAYER ? 6 : 9) + step;
        int x = side == SIDE_PLAYER ? cx + 32 : cx - 32;
        int kinds[2] = {gUnitTypeFront[side], gUnitTypeBack[side]};
        int ys[2] = {cy + 93, cy + 117};
        for (int k = 0; k < 2; k++) {
            if (kinds[k] < 0 || kinds[k] >= UNIT_KIND_COUNT) continue;
            DrawImageRotated(x, ys[k], 2.0, 0, gUnitSprite[kinds[k]][side][cell], 1, 0);
        }
    }
}

/// The battlefield, the escorts and the translucent panel the result texts sit on.
void DrawResultBackdrop() {
    DrawBattleScene();
    DrawEscorts();
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(80, 98, 560, 190, gColorBlue, 1);
    SetBlendMode(BLEND_OPAQUE, 255);
}

/// A new press skips to the next 120-frame phase; the latch keeps a held button from skipping
/// more than one.
void HandleSkipClick() {
    if (GetMouseButtons() & MOUSE_LEFT) {
        if (gMouseLatch == 0) {
            gFrame = gFrame / PHASE_FRAMES * PHASE_FRAMES + PHASE_FRAMES;
            gMouseLatch = 1;
        }
    } else {
        gMouseLatch = 0;
    }
}

/// Text in the menu font over its shadow, the white copy at (x, y).
void DrawShadowedMenuText(int x, int y, const char* text) {
    gTextColor = gColorBlack;
    DrawTextWithFont(x + 1, y + 1, text, gTextColor, gMenuFont, 0, 0);
    gTextColor = gColorWhite;
    DrawTextWithFont(x, y, text, gTextColor, gMenuFont, 0, 0);
}

void DrawCentredMenuText(const char* text) {
    int width = GetTextWidth(text, static_cast<int>(strlen(text)), 0);
    DrawShadowedMenuText(319 - 2 * width / 3, 131, text);
}

// ---- Counting and the outcome -------------------------------------------------------------

int SideOutcome(int survivors, int left) {
    if (survivors > 0) return survivors;
    return left > 0 ? 0 : -1;
}

void CountArmies() {
    gAliveCount[SIDE_PLAYER] = gAliveCount[SIDE_ENEMY] = 0;
    gTempA = gTempB = 0;
    gTallyPlayer = gTallyEnemy = 0;
    for (int side = 0; side < 2; side++) {
        int& left = side == SIDE_PLAYER ? gTempA : gTempB;
        for (int i = 0; i <= LastSlot(side); i++) {
            if (gTroopHp[side][i] > 0 || gTroopBrokeThrough[side][i] != 0) gAliveCount[side]++;
            if (gTroopGone[side][i] != 0) left++;
        }
    }
    gTallyPlayer = SideOutcome(gAliveCount[SIDE_PLAYER], gTempA);
    gTallyEnemy = SideOutcome(gAliveCount[SIDE_ENEMY], gTempB);
}

}  // namespace

void ClearFieldEffects() {
    for (int side = 0; side < 2; side++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopBalloon[side][i] = 0;
            gTroopStun[side][i] = 0;
        }
    }
    // Nothing on this field may burn, stand or wait on the next one.
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        gFireLife[k] = 0;
        gFenceHp[k] = 0;
        gPitKind[k] = 0;
    }
    gWeather = WEATHER_NONE;
}

namespace {

struct OutcomeRow {
    int player;   // -2: any value
    int enemy;
    int result;
    const char* headline;
};

const char* const kVerdictWin = "勝利!!";
const char* const kVerdictLoss = "敗北‥";
const char* const kVerdictDraw = "引き分け‥";

void DecideOutcome() {
    const int ANY = -2;
    // Annihilation before retreat, and the player's loss before the enemy's.
    const OutcomeRow rows[] = {
        {-1, -1, RESULT_DRAW, "両軍全滅"},
        {-1, ANY, RESULT_OWN_ANNIHILATED, "自軍全滅"},
        {ANY, -1, RESULT_ENEMY_ANNIHILATED, "敵軍全滅"},
        {0, 0, RESULT_DRAW, "両軍退却"},
        {0, ANY, RESULT_OWN_RETREATED, "自軍退却"},
        {ANY, 0, RESULT_ENEMY_RETREATED, "敵軍退却"},
    };
    gBattleResult = 0;
    for (const OutcomeRow& row : rows) {
        if ((row.player == ANY || row.player == gTallyPlayer) &&
            (row.enemy == ANY || row.enemy == gTallyEnemy)) {
            gBattleResult = row.result;
            strcpy_s(gMessage, sizeof gMessage, row.headline);
            break;
        }
    }
    if (gBattleResult == 0) {
        strcpy_s(gMessage, sizeof gMessage, "生き残り対決");
        if (gTallyPlayer == gTallyEnemy)
            gBattleResult = RESULT_DRAW;
        else
            gBattleResult = gTallyPlayer > gTallyEnemy ? RESULT_MORE_SURVIVORS : RESULT_FEWER_SURVIVORS;
    }
    const char* verdict = IsWin() ? kVerdictWin : IsLoss() ? kVerdictLoss : kVerdictDraw;
    strcpy_s(gMessageTitle, sizeof gMessageTitle, verdict);
}

// ---- The closing picture ------------------------------------------------------------------

void MarchOut() {
    for (gFrame = 0; gFrame < 120; gFrame++) {
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < MAX_TROOPS; i++)
                if (gTroopHp[side][i] > 0) gTroopX[side][i] += side == SIDE_PLAYER ? -6000 : 6000;
        DrawBattleScene();
        FlipScreen();
    }
}

void WalkInCommanders() {
    const int startX[2] = {660000, -20000};
    for (int side = 0; side < 2; side++) {
        int commander = gCommanderIndex[side];
        if (commander < 0 || commander >= MAX_TROOPS) continue;
        gTroopX[side][commander] = startX[side];
        gTroopY[side][commander] = 150000;
        gTroopHp[side][commander] = 100;
        gTroopBrokeThrough[side][commander] = 0;
        gTroopDeathTimer[side][commander] = 0;
        gTroopFacing[side][commander] = 1 - side;
    }
    for (gFrame = 0; gFrame < 60; gFrame++) {
        for (int side = 0; side < 2; side++) {
            int commander = gCommanderIndex[side];
            if (commander < 0 || commander >= MAX_TROOPS) continue;
            gTroopX[side][commander] += side == SIDE_PLAYER ? -4000 : 4000;
        }
        DrawBattleScene();
        DrawEscorts();
        FlipScreen();
    }
}

bool SomeSideWithoutSurvivors() {
    return gAliveCount[SIDE_PLAYER] == 0 || gAliveCount[SIDE_ENEMY] == 0;
}

/// The jingle starts in the frame in which the verdict first shows.
void StartJingle() {
    int result = gBattleResult;
    if (gFrame == PHASE_FRAMES) {
        if (result == RESULT_ENEMY_ANNIHILATED || result == RESULT_ENEMY_RETREATED)
            PlaySoundHandle(gVictoryJingle, 1, 1);
        if (result == RESULT_OWN_ANNIHILATED || result == RESULT_OWN_RETREATED)
            PlaySoundHandle(gDefeatJingle, 1, 1);
    } else if (gFrame == 2 * PHASE_FRAMES) {
        if (result == RESULT_MORE_SURVIVORS) PlaySoundHandle(gVictoryJingle, 1, 1);
        if (result == RESULT_FEWER_SURVIVORS) PlaySoundHandle(gDefeatJingle, 1, 1);
    }
}

void ShowResultScreen() {
    // A button still held from the battle must be released before it can skip.
    gMouseLatch = 1;
    for (gFrame = 0; gFrame < 3 * PHASE_FRAMES; gFrame++) {
        DrawResultBackdrop();
        HandleSkipClick();
        if (gFrame >= 2 * PHASE_FRAMES && SomeSideWithoutSurvivors()) return;
        if (gFrame < PHASE_FRAMES) {
            DrawCentredMenuText(gMessage);
        } else if (gFrame < 2 * PHASE_FRAMES && !SomeSideWithoutSurvivors()) {
            for (int side = 0; side < 2; side++) {
                int y = side == SIDE_PLAYER ? 109 : 153;
                DrawShadowedMenuText(121, y, gArmyName[side]);
                // Every troop stands for a hundred soldiers.
                gTextColor = gColorBlack;
                DrawFormattedTextWithFont(422, y + 1, gTextColor, gMenuFont, "%d人", gAliveCount[side] * 100);
                gTextColor = gColorWhite;
                DrawFormattedTextWithFont(421, y, gTextColor, gMenuFont, "%d人", gAliveCount[side] * 100);
            }
        } else {
            DrawCentredMenuText(gMessageTitle);
        }
        StartJingle();
        FlipScreen();
    }
}

// ---- Statistics ----------------------------------------------------------------------------

void UpdateStatistics() {
    AddToStatistic(gBattles, 1);
    if (gBattleResult == RESULT_OWN_RETREATED) AddToStatistic(gRetreats, 1);
    if (IsWin()) {
        AddToStatistic(gWins, 1);
        int64_t playerTroops = LastSlot(SIDE_PLAYER) + 1;
        int64_t enemyTroops = LastSlot(SIDE_ENEMY) + 1;
        // An enemy troop that left the field is no survivor and also counts as left: twice.
        if (playerTroops > 0)
            AddToStatistic(gSurvivalScore, gAliveCount[SIDE_PLAYER] * 100LL / playerTroops);
        if (enemyTroops > 0)
            AddToStatistic(gKillScore,
                           (enemyTroops + gTempB - gAliveCount[SIDE_ENEMY]) * 100 / enemyTroops);
    } else if (IsLoss()) {
        AddToStatistic(gLosses, 1);
    }
}

// ---- Learning ------------------------------------------------------------------------------

const char* const kAttackArt = "攻撃の兵法";
const char* const kDefenceArt = "防御の兵法";
const char* const kCunningArt = "奇策の兵法";
const char* const kValourArt = "猛将の兵法";
const char* const kBulwarkArt = "鉄壁の兵法";
const char* const kWarGodArt = "軍神の兵法";

void Announce(const char* category, const char* text, int startFrame) {
    strcpy_s(gMessageTitle, sizeof gMessageTitle, category);
    strcpy_s(gMessage, sizeof gMessage, text);
    gFrame = startFrame;
    ShowLearnedPopup();
}

struct Milestone {
    int* score;
    int threshold;
    int entry;
    const char* category;
    const char* text;
};

const Milestone kRetreatMilestones[] = {
    {&gRetreats, 1, 37, kDefenceArt, "速攻退却を会得した"},
    {&gRetreats, 3, 39, kCunningArt, "偽りの撤退を会得した"},
};

const Milestone kScoreMilestones[] = {
    {&gKillScore, 200, 16, kValourArt, "爆裂部隊を会得した"},
    {&gKillScore, 400, 38, kCunningArt, "おとり作戦を会得した"},
    {&gKillScore, 600, 40, kCunningArt, "死んだふりを会得した"},
    {&gKillScore, 800, 15, kValourArt, "分断作戦を会得した"},
    {&gKillScore, 1000, 14, kValourArt, "指揮官突撃を会得した"},
    {&gKillScore, 1200, 17, kValourArt, "火攻めを会得した"},
    {&gSurvivalScore, 100, 29, kBulwarkArt, "速攻交代を会得した"},
    {&gSurvivalScore, 300, 31, kBulwarkArt, "統率回復・強を会得した"},
    {&gSurvivalScore, 500, 34, kBulwarkArt, "防柵作戦を会得した"},
    {&gSurvivalScore, 700, 21, kBulwarkArt, "前列死守を会得した"},
    {&gSurvivalScore, 900, 33, kBulwarkArt, "陣形回復・速を会得した"},
    {&gSurvivalScore, 1100, 43, kCunningArt, "穴掘り作戦を会得した"},
};

/// At most one milestone per battle: the first that fires closes the others.
template <size_t N>
void TeachMilestones(const Milestone (&milestones)[N]) {
    for (const Milestone& m : milestones) {
        if (gLearningState != 0 || gResearchDone[m.entry] != 0 || *m.score < m.threshold) continue;
        gLearningState = 1;
        gResearchDone[m.entry] = 1;
        Announce(m.category, m.text, 0);
    }
}

struct BossLesson {
    int commander;
    int entry;
    const char* text;
};

const BossLesson kBossLessons[] = {
    {24, 44, "地割れ作戦を会得した"},
    {25, 18, "背火の計を会得した"},
    {32, 41, "雨ごいを会得した"},
    {33, 8, "戦場の風を会得した"},
};

/// A beaten boss teaches its art on every win, learned before or not.
void TeachBossLessons() {
    if (gLearningState == LEARNING_OFF || !IsWin()) return;
    for (const BossLesson& lesson : kBossLessons) {
        if (gEnemyCommanderId != lesson.commander) continue;
        gResearchDone[lesson.entry] = 1;
        Announce(kWarGodArt, lesson.text, 0);
    }
}

struct RandomLesson {
    int entry;
    const char* category;
    const char* text;
};

const int RANDOM_SET_SIZE = 7;
struct RandomSet {
    int count;
    RandomLesson lessons[RANDOM_SET_SIZE];
};

// Indexed by gWins % 3.
const RandomSet kRandomSets[3] = {
    {6,
     {{10, kAttackArt, "前列突撃を会得した"},
      {11, kAttackArt, "後列突撃を会得した"},
      {12, kAttackArt, "上翼突撃を会得した"},
      {13, kAttackArt, "下翼突撃を会得した"},
      {30, kDefenceArt, "統率回復・弱を会得した"},
      {32, kDefenceArt, "陣形回復を会得した"}}},
    {6,
     {{1, kAttackArt, "前列前進を会得した"},
      {2, kAttackArt, "後列前進を会得した"},
      {5, kAttackArt, "上翼攻撃を会得した"},
      {6, kAttackArt, "下翼攻撃を会得した"},
      {20, kDefenceArt, "前列防御を会得した"},
      {28, kDefenceArt, "前列交代を会得した"}}},
    {7,
     {{3, kAttackArt, "速攻前進を会得した"},
      {4, kAttackArt, "強撃前進を会得した"},
      {7, kAttackArt, "全軍前進・強を会得した"},
      {22, kDefenceArt, "全軍防御・強を会得した"},
      {25, kDefenceArt, "速攻後退を会得した"},
      {26, kDefenceArt, "後退防御を会得した"},
      {27, kDefenceArt, "後退攻撃を会得した"}}},
};

int UnlearnedCount(const RandomSet& set) {
    int count = 0;
    for (int k = 0; k < set.count; k++)
        if (gResearchDone[set.lessons[k].entry] == 0) count++;
    return count;
}

void TeachRandomTactic() {
    if (gLearningState != 0) return;
    // An exhausted set hands over to the next one.
    for (int set : {1, 2, 0})
        if (gWins % 3 == set && UnlearnedCount(kRandomSets[set]) == 0) AddToStatistic(gWins, 1);
    const RandomSet& set = kRandomSets[gWins % 3];
    int unlearned = UnlearnedCount(set);
    if (unlearned == 0) return;
    int pick = GetRandom(unlearned - 1);
    for (int k = 0; k < set.count; k++) {
        const RandomLesson& lesson = set.lessons[k];
        if (gResearchDone[lesson.entry] != 0) continue;
        if (pick-- != 0) continue;
        gResearchDone[lesson.entry] = 1;
        Announce(lesson.category, lesson.text, PHASE_FRAMES);
        return;
    }
}

enum FormationTest { ENEMY_FORMATION, SURVIVAL_ABOVE, KILLS_ABOVE, COMMANDER_BEATEN };

struct FormationLesson {
    FormationTest test;
    int value;
    int formation;
    const char* category;
    const char* text;
    int startFrame;
};

const FormationLesson kFormationLessons[] = {
    {ENEMY_FORMATION, 4, 4, kAttackArt, "上翼突破の陣を会得した", 120},
    {ENEMY_FORMATION, 5, 5, kAttackArt, "下翼突破の陣を会得した", 120},
    {ENEMY_FORMATION, 6, 6, kAttackArt, "中央突破の陣を会得した", 120},
    {ENEMY_FORMATION, 7, 7, kDefenceArt, "三波状陣を会得した", 120},
    {ENEMY_FORMATION, 8, 8, kAttackArt, "疾風陣を会得した", 120},
    {ENEMY_FORMATION, 11, 11, kDefenceArt, "波状盾の陣を会得した", 120},
    {ENEMY_FORMATION, 13, 13, kValourArt, "阿修羅道を会得した", 0},
    {ENEMY_FORMATION, 14, 14, kDefenceArt, "十字陣を会得した", 120},
    {ENEMY_FORMATION, 15, 15, kDefenceArt, "方陣を会得した", 120},
    {ENEMY_FORMATION, 18, 18, kBulwarkArt, "魚鱗の陣を会得した", 120},
    {SURVIVAL_ABOVE, 500, 12, kBulwarkArt, "虎穴陣を会得した", 0},
    {SURVIVAL_ABOVE, 1000, 16, kBulwarkArt, "三点突破の陣を会得した", 0},
    {SURVIVAL_ABOVE, 2000, 20, kWarGodArt, "天の翼を会得した", 0},
    {KILLS_ABOVE, 500, 10, kValourArt, "強撃陣を会得した", 0},
    {KILLS_ABOVE, 1000, 9, kValourArt, "背水の陣を会得した", 0},
    {KILLS_ABOVE, 2000, 19, kWarGodArt, "竜渦の陣を会得した", 0},
    {COMMANDER_BEATEN, 37, 17, kCunningArt, "横列陣形を会得した", 0},
};

void TeachFormations() {
    if (gLearningState == LEARNING_OFF || !IsWin()) return;
    for (const FormationLesson& lesson : kFormationLessons) {
        bool holds = false;
        switch (lesson.test) {
            case ENEMY_FORMATION: holds = gSideFormation[SIDE_ENEMY] == lesson.value; break;
            case SURVIVAL_ABOVE: holds = gSurvivalScore > lesson.value; break;
            case KILLS_ABOVE: holds = gKillScore > lesson.value; break;
            case COMMANDER_BEATEN: holds = gEnemyCommanderId == lesson.value; break;
        }
        // The beaten commander teaches again on every win.
        if (lesson.test != COMMANDER_BEATEN && gFormationOwned[lesson.formation - 1] != 0) holds = false;
        if (!holds) continue;
        gFormationOwned[lesson.formation - 1] = 1;
        Announce(lesson.category, lesson.text, lesson.startFrame);
    }
}

void TeachLessons() {
    gLearningState = gStoryFlags[STORY_EXTRA_MODE] == 1 ? LEARNING_OFF : 0;
    TeachMilestones(kRetreatMilestones);
    TeachBossLessons();
    TeachMilestones(kScoreMilestones);
    TeachRandomTactic();
    TeachFormations();
}

// ---- Closing -------------------------------------------------------------------------------

void FadeOut() {
    for (gFrame = 0; gFrame < 64; gFrame++) {
        int b = 255 - 4 * gFrame;
        SetDrawBrightness(b, b, b);
        DrawBattleScene();
        // The battle drawing sets its own brightness.
        SetDrawBrightness(b, b, b);
        DrawEscorts();
        FlipScreen();
    }
    SetDrawBrightness(255, 255, 255);
}

void RestoreOmakeOrganization() {
    static const int kOmakeTactics[ORGANIZATION_SLOTS] = {37, 61, 62, 60, 64, 65, 66, 67, 63};
    gOrganizationFormation[1] = FORMATION_NETHER_WING;
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) gOrganizationTactics[1][slot] = kOmakeTactics[slot];
}

/// Tactics anyone may use any number of times: the Extra mode never takes them away.
bool IsKeptTactic(int tactic) {
    for (int kept : {1, 2, 3, 5, 6, 7, 17, 21})
        if (tactic == kept) return true;
    return false;
}

}  // namespace

void RunBattleResult() {
    StopMusic();
    CountArmies();
    ClearFieldEffects();
    MarchOut();
    WalkInCommanders();
    DecideOutcome();
    ShowResultScreen();
    UpdateStatistics();
    TeachLessons();
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++)
        if (gResearchDone[entry] == 1) gResearchAvailable[entry] = 1;
    FadeOut();
    gDragonBattle = 0;
    if (gStoryFlags[STORY_OMAKE_MODE] == 1) RestoreOmakeOrganization();
}

void ShowLearnedPopup() {
    while (gFrame < POPUP_END_FRAME) {
        HandleSkipClick();
        if (gFrame == PHASE_FRAMES) PlaySoundHandle(gSound[SOUND_PURCHASE], 1, 1);
        DrawResultBackdrop();
        if (gFrame < PHASE_FRAMES) {
            DrawTextWithFont(123, 133, "なんと!!", gColorBlack, gMenuFont, 0, 0);
            DrawTextWithFont(122, 132, "なんと!!", gTextColor, gMenuFont, 0, 0);
        } else {
            DrawFormattedTextWithFont(123, 109, gColorBlack, gMenuFont, "%s", gMessageTitle);
            DrawFormattedTextWithFont(122, 108, gColorWhite, gMenuFont, "%s", gMessageTitle);
            DrawTextWithFont(123, 153, gMessage, gColorBlack, gMenuFont, 0, 0);
            DrawTextWithFont(122, 152, gMessage, gColorWhite, gMenuFont, 0, 0);
        }
        FlipScreen();
        gFrame++;
    }
}

void ForfeitUsedTactics() {
    int p = gActiveOrganization == 1 ? 1 : 0;
    int q = (p + 1) % 2;
    int* used = gOrganizationTactics[p];
    int* other = gOrganizationTactics[q];

    int savedShown = gShownId;
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        if (IsKeptTactic(used[slot])) continue;
        gShownId = used[slot];
        FindResearchEntry();
        if (gValue >= 0) gResearchDone[gValue] = 0;
    }
    gShownId = savedShown;

    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++) {
        if (IsKeptTactic(used[slot])) continue;
        for (int k = 0; k < ORGANIZATION_SLOTS; k++)
            if (other[k] == used[slot]) other[k] = 0;
        used[slot] = 0;
    }

    int formation = gOrganizationFormation[p];
    if (formation >= 2 && formation <= 20) gFormationOwned[formation - 1] = 0;
    if (gOrganizationFormation[q] == formation) gOrganizationFormation[q] = 1;
    gOrganizationFormation[p] = 1;

    gValue = p;
    gSide = q;
}
