// The story scene engine: a walker comes up the screen, stands while the player clicks through
// the pages, and walks out again; some pages open a choice between two options.
#include "campaign/scene_engine.h"
#include "campaign/scenes.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

int gSceneId;

namespace {

const int WALK_IN_FRAMES = 90;   // also the first page frame
const int PAGE_FRAMES = 120;
const int SHUTTER_FRAMES = 60;
const int NO_ITEM = -1;

// The fixed element of each tableau: a figure from a unit sheet, or (kind NO_ITEM) the item
// cell, drawn translucent.
struct Tableau {
    int picture;
    int kind;
    int sheet;
    int cell;
    int x;
    int y;
};

const Tableau kTableaux[TABLEAU_COUNT] = {
    {0, UNIT_KING, 0, 1, 320, 140},
    {1, UNIT_DRAGON, 1, 1, 320, 180},
    {2, NO_ITEM, 0, 12, 320, 180},
    {3, UNIT_ABYSS_KING, 1, 1, 320, 140},
};

// The lower tail points up at the walker; the angle is π as a float, as the box was laid out.
const double TAIL_UP_ANGLE = 3.1415927410125732;

int LeftButtonDown() { return (GetMouseButtons() & MOUSE_LEFT) != 0; }

// Left click while no choice is open: skip the walk-in, turn the page, or cut the walk-out.
void HandleSceneClick() {
    if (gSide != 0) return;
    int down = LeftButtonDown();
    if (down && gMouseLatch == 0) {
        if (gFrame < WALK_IN_FRAMES)
            gFrame = WALK_IN_FRAMES;
        else if (gFrame <= gCounter - WALK_IN_FRAMES)
            gFrame = (gFrame - WALK_IN_FRAMES) / PAGE_FRAMES * PAGE_FRAMES + WALK_IN_FRAMES +
                     PAGE_FRAMES;
        else
            gFrame = gCounter;
    }
    gMouseLatch = down;
}

// The walker keeps the scene's own clock.
void SetWalkPhase() { gJ = WalkFrame(gFrame); }

void PlaceWalker() {
    if (gFrame < WALK_IN_FRAMES) {
        gTempA = 350 - gFrame;
        gTempB = 3 + gJ;
    } else if (gFrame <= gCounter - WALK_IN_FRAMES) {
        gTempA = 260;
        gTempB = 4;
    } else {
        gTempA = gFrame - gCounter + 350;
        gTempB = gJ;
    }
}

void ApplyChoice(const SceneChoice& choice) {
    strcpy_s(gChoiceText1, sizeof gChoiceText1, choice.option[0]);
    strcpy_s(gChoiceText2, sizeof gChoiceText2, choice.option[1]);
    RunChoiceBox();
    if (gValue != 1 && gValue != 2) return;
    int hide = choice.hideLine[gValue - 1];
    if (hide >= 0) gDialogueLine[hide][0] = 0;
    gFrame += choice.skip[gValue - 1];
}

// Pages are tested in ascending order, so the page a choice leads to is shown in the frame of
// the choice.
void ShowScenePages() {
    const SceneScript& script = gSceneScripts[gSceneId];
    for (int p = 0; p < script.pageCount; p++) {
        const ScenePage& page = script.pages[p];
        if (page.frame != gFrame) continue;
        if (page.option != 0 && page.option != gValue) continue;
        for (int line = 0; line < DIALOGUE_LINE_COUNT; line++)
            if (page.line[line] != nullptr)
                strcpy_s(gDialogueLine[line], sizeof gDialogueLine[line], page.line[line]);
        if (page.effect != nullptr) page.effect();
        if (page.choice != nullptr) ApplyChoice(*page.choice);
    }
}

int AtBreak() {
    const SceneScript& script = gSceneScripts[gSceneId];
    if (script.breakFrame == 0 || gFrame != script.breakFrame) return 0;
    return script.breakOption == 0 || gValue == script.breakOption;
}

}  // namespace

void ClearDialogueLines() {
    for (int line = 0; line < DIALOGUE_LINE_COUNT; line++) gDialogueLine[line][0] = 0;
}

void DrawSceneTableau() {
    const SceneScript& script = gSceneScripts[gSceneId];
    const Tableau& tableau = kTableaux[script.tableau];
    DrawImage(0, 0, gMapImage, 1);
    DrawImageRotated(320, 240, 2.0, 0.0, gSceneImage[tableau.picture], 1);
    if (tableau.kind == NO_ITEM) {
        SetBlendMode(BLEND_ALPHA, 210);
        if (gFrame <= script.fixedUntil)
            DrawImageRotated(tableau.x, tableau.y, 2.0, 0.0, gItemSprite[tableau.cell], 1);
        SetBlendMode(BLEND_OPAQUE, 255);
    } else if (gFrame <= script.fixedUntil) {
        DrawImageRotated(tableau.x, tableau.y, 2.0, 0.0,
                         gUnitSprite[tableau.kind][tableau.sheet][tableau.cell], 1);
    }
    DrawImageRotated(320, gTempA, 2.0, 0.0, gUnitSprite[script.walker][0][gTempB], 1);
}

void RunSceneShutter() {
    for (gFrame = 0; gFrame < SHUTTER_FRAMES; gFrame++) {
        CheckQuit();
        gTempA = 260;
        gTempB = 4;
        DrawSceneTableau();
        for (gI = 0; gI < 5; gI++) {
            DrawBox(0, 96 * gI, 20 * gFrame, 96 * gI + 48, gColorBlack, 1);
            DrawBox(640 - 20 * gFrame, 96 * gI + 48, 640, 96 * gI + 96, gColorBlack, 1);
        }
        FlipScreen();
    }
}

void PlayStoryScene() {
    const SceneScript& script = gSceneScripts[gSceneId];
    ClearDialogueLines();
    gCounter = script.length;
    gSide = 0;
    gMouseLatch = 1;   // the press that led here must be released first
    gFrame = script.startFrame;
    int last = script.walksOut ? gCounter : gCounter - WALK_IN_FRAMES;
    int broke = 0;
    while (gFrame < last) {
        if (gFrame < WALK_IN_FRAMES || gFrame >= gCounter - WALK_IN_FRAMES) gFrame++;
        CheckQuit();
        GetMousePosition(&gMouseX, &gMouseY);
        HandleSceneClick();
        SetWalkPhase();
        if (gFrame == gCounter - WALK_IN_FRAMES) ClearDialogueLines();
        PlaceWalker();
        DrawSceneTableau();
        ShowScenePages();
        if (AtBreak()) {
            broke = 1;
            break;
        }
        DrawDialogueBoxes();
        FlipScreen();
    }
    if (broke) RunSceneShutter();
    gSide = 0;
}

void RunChoiceBox() {
    gSide = 1;
    gValue = 0;
    SetBlendMode(BLEND_ALPHA, 120);
    DrawBox(160, 170, 480, 270, gColorBlue, 1);
    if (gMouseX > 160 && gMouseX < 480) {
        if (gMouseY > 170 && gMouseY < 220) {
            DrawBox(170, 175, 470, 215, gColorBlue, 1);
            gValue = 1;
        } else if (gMouseY >= 220 && gMouseY < 270) {
            DrawBox(170, 225, 470, 265, gColorBlue, 1);
            gValue = 2;
        }
    }
    SetBlendMode(BLEND_OPAQUE, 255);
    DrawMenuText(180, 180, gChoiceText1);
    DrawMenuText(180, 230, gChoiceText2);

    int down = LeftButtonDown();
    if (down && gValue != 0 && gMouseLatch == 0) {
        gFrame += PAGE_FRAMES;
        gSide = 0;
        gMouseLatch = 1;
        return;
    }
    gMouseLatch = down;
    gValue = 0;
}

void DrawDialogueBoxes() {
    // Only a box's first line decides whether the box is shown at all.
    if (gDialogueLine[0][0] != 0) {
        DrawBrownFrame(150, 280, 490, 360);
        DrawImageRotated(300, 280, 1.0, TAIL_UP_ANGLE, gBalloonTailImage, 1);
        for (int line = 0; line < 3; line++)
            if (gDialogueLine[line][0] != 0)
                DrawText(160, 285 + 25 * line, gDialogueLine[line], gColorBlack);
    }
    if (gDialogueLine[3][0] != 0) {
        DrawBrownFrame(150, 40, 490, 120);
        DrawImageRotated(300, 116, 1.0, 0.0, gBalloonTailImage, 1);
        for (int line = 3; line < 6; line++)
            if (gDialogueLine[line][0] != 0)
                DrawText(160, 45 + 25 * (line - 3), gDialogueLine[line], gColorBlack);
    }
}
