// The end of a battle: the count of both armies, the result screen, the statistics, the lessons
// (battle/learning.cpp) and the Extra mode's price for the tactics taken into battle.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/field_objects.h"
#include "battle/result.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

const int POPUP_END_FRAME = 240;

/// The troop slots 0..N of a side, whatever a broken set-up left in N.
int LastSlot(int side) {
    int last = gCommanderIndex[side];
    if (last < 0) return -1;
    return last < MAX_TROOPS ? last : MAX_TROOPS - 1;
}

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

/// Text in the menu font over its shadow, the white copy at (x, y); the text colour stays white
/// after it.
void DrawShadowedMenuText(int x, int y, const char* text) {
    gTextColor = gColorWhite;
    DrawMenuText(x, y, text);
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

void AddToStatistic(int& statistic, int64_t amount) {
    int64_t sum = static_cast<int64_t>(statistic) + amount;
    statistic = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

bool IsWin() { return gBattleResult < RESULT_OWN_ANNIHILATED; }

void ClearFieldEffects() {
    for (int side = 0; side < 2; side++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopBalloon[side][i] = 0;
            gTroopStun[side][i] = 0;
        }
    }
    // Nothing on this field may burn, stand or wait on the next one.
    FreeFieldObjects();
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

// The outcome the tallies give, without keeping it: its result and its headline.
void FindOutcome(int& result, const char*& headline) {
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
    for (const OutcomeRow& row : rows) {
        if ((row.player == ANY || row.player == gTallyPlayer) &&
            (row.enemy == ANY || row.enemy == gTallyEnemy)) {
            result = row.result;
            headline = row.headline;
            return;
        }
    }
    headline = "生き残り対決";
    if (gTallyPlayer == gTallyEnemy)
        result = RESULT_DRAW;
    else
        result = gTallyPlayer > gTallyEnemy ? RESULT_MORE_SURVIVORS : RESULT_FEWER_SURVIVORS;
}

const char* VerdictFor(int result) {
    if (result < RESULT_OWN_ANNIHILATED) return kVerdictWin;
    return result < RESULT_DRAW ? kVerdictLoss : kVerdictDraw;
}

void DecideOutcome() {
    const char* headline = nullptr;
    FindOutcome(gBattleResult, headline);
    strcpy_s(gMessage, sizeof gMessage, headline);
    strcpy_s(gMessageTitle, sizeof gMessageTitle, VerdictFor(gBattleResult));
}

// One piece, chosen by gFrame, of the result screen's texts (the headline, the verdict, the
// survivors and the armies' names), written before the screen first shows them: the tallies are
// counted before the armies march out, so the outcome is known.
void PrepareResultTexts() {
    int result = 0;
    const char* headline = nullptr;
    FindOutcome(result, headline);
    const char* text = nullptr;
    char count[32];
    switch (gFrame) {
    case 0:
    case 1: text = headline; break;
    case 2:
    case 3: text = VerdictFor(result); break;
    case 4:
    case 5:
        std::snprintf(count, sizeof count, "%d人", gAliveCount[gFrame - 4] * 100);
        text = count;
        break;
    case 6:
    case 7: text = gArmyName[gFrame - 6]; break;
    default: return;
    }
    // The centred texts are measured in the default face and written in the menu's.
    if (gFrame % 2 == 0 && gFrame < 4) GetTextWidth(text, static_cast<int>(strlen(text)), 0);
    else GetTextWidthWithFont(text, static_cast<int>(strlen(text)), gMenuFont);
}

// ---- The closing picture ------------------------------------------------------------------

void MarchOut() {
    for (gFrame = 0; gFrame < 120; gFrame++) {
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < MAX_TROOPS; i++)
                if (gTroopHp[side][i] > 0) gTroopX[side][i] += side == SIDE_PLAYER ? -6000 : 6000;
        DrawBattleScene();
        PrepareResultTexts();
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
            DrawMenuText(122, 132, "なんと!!");
        } else {
            DrawMenuText(122, 108, gMessageTitle, gColorWhite);
            DrawMenuText(122, 152, gMessage, gColorWhite);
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
