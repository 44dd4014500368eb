// What a battle teaches: tactics for milestones of retreats and scores, the arts of beaten
// bosses, a random tactic from the set of the win count, and formations for beaten commanders.
// Each lesson is announced over the result screen as it is learned.
#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/result.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

/// Extra mode: nothing is learned at all.
const int LEARNING_OFF = 100;

// 0 until a milestone or the random tactic is learned: at most one of them per battle.
int gLearningState;

const char* const kAttackArt = "攻撃の兵法";
const char* const kDefenceArt = "防御の兵法";
const char* const kCunningArt = "奇策の兵法";
const char* const kValourArt = "猛将の兵法";
const char* const kBulwarkArt = "鉄壁の兵法";
const char* const kWarGodArt = "軍神の兵法";

// Copies the category into gMessageTitle and the text into gMessage, each bounded by its buffer's
// size, and sets gFrame before the popup is shown. Callers pass 0 or PHASE_FRAMES (120) as the
// start frame.
void Announce(const char* category, const char* text, int startFrame) {
    strcpy_s(gMessageTitle, sizeof gMessageTitle, category);
    strcpy_s(gMessage, sizeof gMessage, text);
    gFrame = startFrame;
    ShowLearnedPopup();
}

// A milestone is reached when the statistic that score points to is at least threshold (>=). entry
// indexes gResearchDone, where a nonzero value means the tactic is already known.
struct Milestone {
    int* score;
    int threshold;
    int entry;
    const char* category;
    const char* text;
};

// With gRetreats at 3 and neither entry known, only entry 37 is learned, because the first lesson
// closes the rest. Entry 39 has to wait for a later battle.
const Milestone kRetreatMilestones[] = {
    {&gRetreats, 1, 37, kDefenceArt, "速攻退却を会得した"},
    {&gRetreats, 3, 39, kCunningArt, "偽りの撤退を会得した"},
};

// Table order decides which due milestone wins. Suppose kill score is 1200, survival score is 1100
// and nothing is known: entry 16 is learned and every survival entry waits.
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
        // The loop still scans the rest of the table, but once gLearningState is nonzero every
        // later row is skipped. In extra mode it is 100 from the start, so nothing here is
        // learned.
        if (gLearningState != 0 || gResearchDone[m.entry] != 0 || *m.score < m.threshold) continue;
        gLearningState = 1;
        gResearchDone[m.entry] = 1;
        Announce(m.category, m.text, 0);
    }
}

// commander is compared with gEnemyCommanderId, and entry indexes gResearchDone.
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
    // Boss lessons ignore a milestone already learned this battle (gLearningState 1). They stop
    // only in extra mode or on a loss.
    if (gLearningState == LEARNING_OFF || !IsWin()) return;
    for (const BossLesson& lesson : kBossLessons) {
        if (gEnemyCommanderId != lesson.commander) continue;
        gResearchDone[lesson.entry] = 1;
        Announce(kWarGodArt, lesson.text, 0);
    }
}

// One candidate of a random set: the research entry it sets and the category and text announced.
struct RandomLesson {
    int entry;
    const char* category;
    const char* text;
};

const int RANDOM_SET_SIZE = 7;
// Only the first count lessons are read. Sets of six leave their seventh element unread.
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

// Counts the lessons among the first count whose research entry is still 0.
int UnlearnedCount(const RandomSet& set) {
    int count = 0;
    for (int k = 0; k < set.count; k++)
        if (gResearchDone[set.lessons[k].entry] == 0) count++;
    return count;
}

void TeachRandomTactic() {
    // Skipped when a milestone was learned this battle, and also in extra mode, since 100 is
    // nonzero.
    if (gLearningState != 0) return;
    // An exhausted set hands over to the next one.
    for (int set : {1, 2, 0})
        if (gWins % 3 == set && UnlearnedCount(kRandomSets[set]) == 0) AddToStatistic(gWins, 1);
    const RandomSet& set = kRandomSets[gWins % 3];
    int unlearned = UnlearnedCount(set);
    if (unlearned == 0) return;
    // pick counts down only over unlearned lessons. With unlearned lessons at k = 1 and k = 4 and
    // pick = 1, the loop skips k = 1 and teaches k = 4.
    int pick = GetRandom(unlearned - 1);
    for (int k = 0; k < set.count; k++) {
        const RandomLesson& lesson = set.lessons[k];
        if (gResearchDone[lesson.entry] != 0) continue;
        if (pick-- != 0) continue;
        gResearchDone[lesson.entry] = 1;
        // Starts at PHASE_FRAMES, whereas milestones and bosses start at frame 0.
        Announce(lesson.category, lesson.text, PHASE_FRAMES);
        return;
    }
}

enum FormationTest { ENEMY_FORMATION, SURVIVAL_ABOVE, KILLS_ABOVE, COMMANDER_BEATEN };

// value is read according to test: an enemy formation, a score bound or a commander id. formation
// is 1-based, so formation 4 marks gFormationOwned[3].
struct FormationLesson {
    FormationTest test;
    int value;
    int formation;
    const char* category;
    const char* text;
    int startFrame;
};

// No gLearningState gate applies here, so several formations can be learned in one battle. The
// score tests are strict: a survival score of exactly 500 does not teach formation 12.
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

}  // namespace

// The order matters. A retreat milestone blocks every score milestone, and either one blocks the
// random tactic, because all three share gLearningState. Boss lessons and formations depend only
// on extra mode and a win.
void TeachLessons() {
    // Reset on every call, so the limit of one milestone or random tactic applies per battle. A
    // story flag of 1 turns learning off.
    gLearningState = gStoryFlags[STORY_EXTRA_MODE] == 1 ? LEARNING_OFF : 0;
    TeachMilestones(kRetreatMilestones);
    TeachBossLessons();
    TeachMilestones(kScoreMilestones);
    TeachRandomTactic();
    TeachFormations();
}
