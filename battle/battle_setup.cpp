// Before the first step: both armies cleared, built, marched in and formed up, the player's
// choice of organisation, the intro banner, the player's tactic slots and the drawing order.
#include "battle/army.h"
#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"

namespace {

// An army fits its 100 slots with the commander in the last one, and the starting column spreads
// the ordinary troops over N - 1 gaps, so every army keeps 2..99 ordinary troops. The elves'
// twenty can otherwise push a large army past its slots.
void KeepArmyInSlots(int side) {
    if (gCommanderIndex[side] > MAX_TROOPS - 1) gCommanderIndex[side] = MAX_TROOPS - 1;
    if (gCommanderIndex[side] < 2) gCommanderIndex[side] = 2;
}

// The y of slot i in the column an army marches in as: the commander on the centre line, the
// ordinary troops spread from the top of the field to the bottom. Empty slots keep theirs.
int ColumnY(int side, int i) {
    int n = gCommanderIndex[side];
    if (i == n) return 150000;
    if (i > n) return gTroopY[side][i];
    return i * 300000 / (n - 1);
}

void ClearTroops() {
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopHp[s][i] = 0;
            gTroopDeathTimer[s][i] = 999;
            gTroopY[s][i] = -1000000;
        }
    }
}

void PlaceStartingColumns() {
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i <= gCommanderIndex[s]; i++) {
            gTroopX[s][i] = s == SIDE_PLAYER ? 660000 : -20000;
            gTroopY[s][i] = ColumnY(s, i);
        }
    }
}

// Both columns walk onto the field while a black shutter opens from the middle.
void MarchIn() {
    for (gFrame = 0; gFrame < 120; gFrame++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            gTroopX[SIDE_PLAYER][i] -= 500;
            gTroopX[SIDE_ENEMY][i] += 500;
        }
        DrawBattleScene();
        DrawBox(3 * gFrame - 40, 0, 680 - 3 * gFrame, 480, gColorBlack, 1);
        PrepareBattleDrawing();
        FlipScreen();
    }
}

// Side gSide walks from its column at startX into its formation.
void FormUp(int startX) {
    int s = gSide;
    DeployArmyInFormation();
    for (int i = 0; i < MAX_TROOPS; i++) {
        gNewTroopX[i] = gTroopX[s][i];
        gNewTroopY[i] = gTroopY[s][i];
        gOldTroopX[i] = i <= gCommanderIndex[s] ? startX : gTroopX[s][i];
        gOldTroopY[i] = ColumnY(s, i);
    }
    AnimateFormationChange();
    DeployArmyInFormation();
}

void DrawBannerText(int x, int y, const char* format, int value) {
    DrawFormattedTextWithFont(x, y, gColorBlack, gMenuFont, format, value);
    DrawFormattedTextWithFont(x - 1, y - 1, gColorWhite, gMenuFont, format, value);
}

void DrawBannerName(int x, int y, const char* text) {
    DrawFormattedTextWithFont(x, y, gColorBlack, gMenuFont, "%s", text);
    DrawFormattedTextWithFont(x - 1, y - 1, gColorWhite, gMenuFont, "%s", text);
}

// Who fights whom, in which formation and with how many; a click ends it early. The click is
// not latched, so it still reaches the first battle step.
void ShowIntroBanner() {
    for (gFrame = 0; gFrame < 120; gFrame++) {
        DrawBattleScene();
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(120, 98, 520, 278, gColorBlue, 1);
        SetBlendMode(BLEND_OPAQUE, 255);
        if (GetMouseButtons() & MOUSE_LEFT) {
            if (gMouseLatch == 0) return;
        } else {
            gMouseLatch = 0;
        }
        for (int s = 0; s < 2; s++) {
            int y = 110 + 88 * s;
            DrawBannerName(162, y, gArmyName[s]);
            DrawBannerName(162, y + 44, gFormationName[s]);
            DrawBannerText(382, y + 44, "%d人", (gCommanderIndex[s] + 1) * 100);
        }
        PrepareBattleShouts();
        FlipScreen();
    }
}

// Troops higher on the field draw first. Formation 21 keeps its last four troops in their slots.
void SortBothArmies() {
    for (gSide = 0; gSide < 2; gSide++) {
        int kept = gSideFormation[gSide] == FORMATION_NETHER_WING ? 4 : 0;
        gCommanderIndex[gSide] -= kept;
        SortTroopsByY();
        gCommanderIndex[gSide] += kept;
    }
}

}  // namespace

void SetUpBattle() {
    ClearTroops();
    for (int s = 0; s < 2; s++) {
        gArmyMorale[s] = 10000;
        gArmyFatigue[s] = 0;
    }
    gActiveOrganization = 0;
    gSideFormation[SIDE_PLAYER] = gOrganizationFormation[0];

    gElvesJoin = 0;
    if (gEnemyCommanderId == COMMANDER_24 && gStoryFlags[STORY_ELF_CHIEF] == 1) {
        gElvesJoin = 1;
        gCommanderIndex[SIDE_PLAYER] += 20;
    }
    KeepArmyInSlots(SIDE_PLAYER);

    gSide = SIDE_ENEMY;
    SetUpEnemyCommander();
    KeepArmyInSlots(SIDE_ENEMY);

    gSide = SIDE_PLAYER;
    DeployArmyInFormation();
    gSide = SIDE_ENEMY;
    DeployArmyInFormation();

    PlaceStartingColumns();
    MarchIn();

    // The enemy calls out its formation (its name is still in gMessage) and forms up first.
    gSide = SIDE_ENEMY;
    ShowCommanderShout();
    gSide = SIDE_ENEMY;
    FormUp(40000);

    gSide = SIDE_PLAYER;
    gSideFormation[SIDE_PLAYER] = gOrganizationFormation[0];
    strcpy_s(gArmyName[SIDE_PLAYER], sizeof gArmyName[SIDE_PLAYER], gRulerName);
    FormUp(600000);
    RunFormationMenu();
    gSide = SIDE_PLAYER;
    DeployArmyInFormation();

    ShowIntroBanner();

    int organization = gActiveOrganization == 1 ? 1 : 0;
    for (int k = 0; k < ORGANIZATION_SLOTS; k++)
        gSideTactics[SIDE_PLAYER][k] = gOrganizationTactics[organization][k];
    InitPlayerTacticUses();

    SortBothArmies();

    if (gStoryFlags[STORY_EXTRA_MODE] == 1) ForfeitUsedTactics();
}
