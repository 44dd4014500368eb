// The catalogue's drawers: names, descriptions and the small formation diagrams of the organising
// and research screens. What they show is the catalogue's data (data/catalogue.h).
#include "campaign/catalogue.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/scene_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

// The description drawers write one more bar than the name drawers for the empty entry.
const char* const kEmptyTitle = "――――――";

}  // namespace

namespace {
/// gMessage at (gTempA, gTempB) in the default font, over its shadow.
void DrawShadowedMessage() {
    DrawText(gTempA + 1, gTempB + 1, gMessage, gColorBlack);
    DrawText(gTempA, gTempB, gMessage, gTextColor);
}

/// The description panel: title, then the two lines, always in the lower left.
void DrawDescriptionTexts() {
    DrawMenuText(10, 360, gMessage);
    DrawText(11, 401, gChoiceText1, gColorBlack);
    DrawText(10, 400, gChoiceText1, gTextColor);
    DrawText(11, 436, gChoiceText2, gColorBlack);
    DrawText(10, 435, gChoiceText2, gTextColor);
}
}  // namespace

// An id out of range copies nothing: the drawer shows what the buffers already hold.

void DrawFormationName() {
    if (gShownId >= 0 && gShownId <= LAST_FORMATION_ID)
        strcpy_s(gMessage, sizeof gMessage, kFormationNames[gShownId]);
    DrawShadowedMessage();
}

void DrawTacticName() {
    LookUpTacticUses();
    if (gShownId >= 0 && gShownId <= LAST_TACTIC_ID)
        strcpy_s(gMessage, sizeof gMessage, kTacticCatalogue[gShownId].name);
    DrawShadowedMessage();
}

void DrawFormationDescription() {
    int id = gShownId;
    if (id >= 0 && id <= LAST_FORMATION_ID) {
        strcpy_s(gMessage, sizeof gMessage, id == 0 ? kEmptyTitle : kFormationNames[id]);
        strcpy_s(gChoiceText1, sizeof gChoiceText1, kFormationCatalogue[id].line1);
        strcpy_s(gChoiceText2, sizeof gChoiceText2, kFormationCatalogue[id].line2);
    }
    DrawDescriptionTexts();
}

void DrawTacticDescription() {
    int id = gShownId;
    if (id >= 0 && id <= LAST_TACTIC_ID) {
        const char* title = kTacticCatalogue[id].name;
        if (id == 0) title = kEmptyTitle;
        if (id == 32) title = "死んだふり";
        strcpy_s(gMessage, sizeof gMessage, title);
        strcpy_s(gChoiceText1, sizeof gChoiceText1, kTacticCatalogue[id].line1);
        strcpy_s(gChoiceText2, sizeof gChoiceText2, kTacticCatalogue[id].line2);
    }
    DrawDescriptionTexts();
}

namespace {

// A stroke of the diagram: count cells from (x, y), each the last moved by (dx, dy); dx itself
// changes by ddx from cell to cell, which bends the stroke into an arc. One cell of the stroke
// (markAt, counted from 1) may use markCell instead (-1: left out). A paired stroke is drawn
// cell by cell in turn with the stroke after it, so the two cover each other evenly.
struct DiagramStroke {
    int formation;
    int count;
    int x, y, dx, dy, ddx;
    int cell;
    int markAt, markCell;
    int paired;
};

// Arrangement cells: 0 commander, 1 front row, 2 back row; 3..5 the same for strokes that run
// down to the left.
const DiagramStroke kDiagram[] = {
    // formation, count, x, y, dx, dy, ddx, cell, markAt, markCell, paired
    {1, 17, 530, 50, 0, 16, 0, 1, 9, 0, 0},

    {2, 9, 460, 50, 6, 16, 0, 1, 0, 0, 0},
    {2, 8, 508, 194, -6, 16, 0, 4, 0, 0, 0},
    {2, 9, 560, 50, 6, 16, 0, 2, 4, 0, 0},
    {2, 8, 608, 194, -6, 16, 0, 5, 0, 0, 0},

    {3, 9, 508, 50, -6, 16, 0, 4, 0, 0, 0},
    {3, 8, 460, 194, 6, 16, 0, 1, 0, 0, 0},
    {3, 9, 608, 50, -6, 16, 0, 5, 0, 0, 0},
    {3, 8, 560, 194, 6, 16, 0, 2, 5, 0, 0},

    {4, 9, 460, 50, 6, 16, 0, 1, 0, 0, 0},
    {4, 8, 508, 194, -6, 16, 0, 4, 6, 3, 0},
    {4, 4, 516, 66, 6, 16, 0, 2, 0, 0, 0},
    {4, 4, 551, 66, 6, 16, 0, 2, 0, 0, 0},
    {4, 4, 586, 66, 6, 16, 0, 2, 0, 0, 0},

    {5, 9, 460, 50, 6, 16, 0, 1, 3, 0, 0},
    {5, 8, 508, 194, -6, 16, 0, 4, 0, 0, 0},
    {5, 4, 540, 242, -6, 16, 0, 5, 0, 0, 0},
    {5, 4, 575, 242, -6, 16, 0, 5, 0, 0, 0},
    {5, 4, 610, 242, -6, 16, 0, 5, 0, 0, 0},

    {6, 9, 560, 50, 6, 16, 0, 2, 0, 0, 0},
    {6, 8, 608, 194, -6, 16, 0, 5, 6, 3, 0},
    {6, 4, 532, 130, -24, 16, 0, 4, 0, 0, 0},
    {6, 4, 460, 194, 24, 16, 0, 1, 0, 0, 0},

    {7, 17, 480, 50, 0, 16, 0, 1, 0, 0, 0},
    {7, 17, 530, 50, 0, 16, 0, 2, 0, 0, 0},
    {7, 17, 580, 50, 0, 16, 0, 2, 2, 0, 0},

    {8, 9, 600, 50, -16, 16, 0, 4, 3, 3, 0},
    {8, 8, 472, 194, 16, 16, 0, 1, 0, 0, 0},

    {9, 17, 590, 50, 0, 16, 0, 1, 7, 0, 0},
    {9, 3, 480, 74, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 114, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 154, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 222, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 262, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 302, 30, -10, 0, 4, 0, 0, 0},

    {10, 17, 530, 50, 0, 16, 0, 1, 0, 0, 0},
    {10, 1, 580, 178, 0, 0, 0, 0, 0, 0, 0},

    {11, 9, 460, 50, 6, 16, 0, 1, 0, 0, 0},
    {11, 8, 508, 194, -6, 16, 0, 4, 0, 0, 0},
    {11, 8, 516, 66, 6, 16, 0, 2, 0, 0, 0},
    {11, 7, 558, 194, -6, 16, 0, 5, 0, 0, 0},
    {11, 1, 606, 162, 0, 0, 0, 5, 0, 0, 0},
    {11, 1, 600, 178, 0, 0, 0, 5, 0, 0, 0},
    {11, 1, 612, 186, 0, 0, 0, 3, 0, 0, 0},
    {11, 1, 600, 194, 0, 0, 0, 2, 0, 0, 0},
    {11, 1, 606, 210, 0, 0, 0, 2, 0, 0, 0},

    {12, 9, 472, 50, 16, 16, 0, 1, 0, 0, 0},
    {12, 8, 600, 194, -16, 16, 0, 4, 6, 3, 0},

    {13, 6, 480, 50, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 480, 226, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 530, 50, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 530, 226, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 580, 50, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 580, 226, 0, 16, 0, 1, 0, 0, 0},
    {13, 1, 580, 178, 0, 0, 0, 0, 0, 0, 0},

    // The two diagonals cross at the commander, who stands alone at the crossing.
    {14, 17, 460, 50, 8, 16, 0, 1, 9, 0, 1},
    {14, 17, 588, 50, -8, 16, 0, 4, 9, -1, 0},

    {15, 9, 545, 50, 6, 16, 0, 2, 0, 0, 1},
    {15, 9, 518, 50, -6, 16, 0, 4, 0, 0, 0},
    {15, 8, 593, 194, -6, 16, 0, 5, 0, 0, 1},
    {15, 8, 470, 194, 6, 16, 0, 1, 0, 0, 0},
    {15, 1, 535, 178, 0, 0, 0, 0, 0, 0, 0},

    {16, 17, 480, 50, 0, 16, 0, 1, 0, 0, 0},
    {16, 3, 600, 82, 0, 96, 0, 2, 2, 0, 0},
    {16, 3, 580, 82, 0, 96, 0, 2, 0, 0, 0},
    {16, 3, 560, 82, 0, 96, 0, 2, 0, 0, 0},
    {16, 3, 540, 82, 0, 96, 0, 2, 0, 0, 0},
    {16, 3, 520, 82, 0, 96, 0, 2, 0, 0, 0},

    {17, 9, 610, 178, -20, 0, 0, 1, 5, 0, 0},

    {18, 9, 600, 50, -16, 16, 0, 4, 0, 0, 0},
    {18, 6, 592, 98, -16, 16, 0, 5, 0, 0, 0},
    {18, 3, 584, 146, -16, 16, 0, 5, 0, 0, 0},
    {18, 1, 610, 178, 0, 0, 0, 0, 0, 0, 0},
    {18, 2, 552, 194, 16, 16, 0, 2, 0, 0, 0},
    {18, 5, 512, 194, 16, 16, 0, 2, 0, 0, 0},
    {18, 8, 472, 194, 16, 16, 0, 1, 0, 0, 0},

    {19, 13, 530, 50, 24, 16, -4, 1, 0, 0, 0},
    {19, 13, 510, 118, -20, 16, 4, 1, 0, 0, 0},
    {19, 1, 534, 134, 0, 0, 0, 1, 0, 0, 0},
    {19, 1, 558, 150, 0, 0, 0, 1, 0, 0, 0},
    {19, 1, 530, 180, 0, 0, 0, 0, 0, 0, 0},
    {19, 1, 500, 210, 0, 0, 0, 1, 0, 0, 0},
    {19, 1, 520, 226, 0, 0, 0, 1, 0, 0, 0},

    {20, 4, 486, 50, -8, 16, 0, 4, 0, 0, 0},
    {20, 4, 460, 114, 8, 16, 0, 1, 0, 0, 0},
    {20, 4, 486, 194, -8, 16, 0, 4, 0, 0, 0},
    {20, 4, 460, 258, 8, 16, 0, 1, 0, 0, 0},
    {20, 1, 523, 178, 0, 0, 0, 0, 0, 0, 0},
    {20, 9, 608, 50, -6, 16, 0, 5, 0, 0, 0},
    {20, 8, 560, 194, 6, 16, 0, 2, 0, 0, 0},
};

const int DIAGRAM_STROKES = sizeof kDiagram / sizeof kDiagram[0];

/// Cell gJ of stroke gI.
void DrawDiagramCell() {
    const DiagramStroke& stroke = kDiagram[gI];
    int k = gJ;
    int cell = k + 1 == stroke.markAt ? stroke.markCell : stroke.cell;
    if (cell < 0) return;
    int x = stroke.x + k * stroke.dx + stroke.ddx * k * (k - 1) / 2;
    int y = stroke.y + k * stroke.dy;
    DrawImageRotated(x, y, 2.0, 0.0, gArrangementSprite[cell], 1, 0);
}

}  // namespace

void DrawFormationDiagram() {
    for (gI = 0; gI < DIAGRAM_STROKES; gI++) {
        if (kDiagram[gI].formation != gShownId) continue;
        for (gJ = 0; gJ < kDiagram[gI].count; gJ++) {
            DrawDiagramCell();
            if (!kDiagram[gI].paired) continue;
            gI++;
            DrawDiagramCell();
            gI--;
        }
        if (kDiagram[gI].paired) gI++;
    }
}
