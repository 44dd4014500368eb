// The organising screen: the two line-ups that can be taken into battle, each one formation and
// nine tactic slots, and the two pickers that change one value of them.
#include "campaign/campaign.h"
#include "campaign/catalogue.h"
#include "campaign/organization.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

const int NO_ROW = 31;             // selection code: the pointer is over no row
const int COLUMN_WIDTH = 213;      // an organisation's panel, and a column of the formation grid
const int TACTIC_COLUMN_WIDTH = 128;
const int ROW_HEIGHT = 30;
const int NO_ENTRY = -1;           // the pickers' hovered entry when none is under the pointer

// Set by the frame's input when the right button asks to leave.
int gLeaveRequested;
// Names that cannot be chosen yet, in the pickers.
int gLockedGrey;

// Pointer, right button and left button as all three screens read them. A right press acts
// only once the latch has opened, so the press that opened or closed a screen is not seen
// again.
void ReadOrganizingInput() {
    GetMousePosition(&gMouseX, &gMouseY);
    gLeaveRequested = 0;
    if (RightPressActs()) gLeaveRequested = 1;
    ReadHeldLeftButton();
}

// gValue with "%d" at (gTempA, gTempB) over its black shadow.
void DrawShadowedNumber() {
    DrawFormattedText(gTempA + 1, gTempB + 1, gColorBlack, "%d", gValue);
    DrawFormattedText(gTempA, gTempB, gTextColor, "%d", gValue);
}

// gTextColor := grey when tactic gShownId works on front and back rows and organisation gK
// stands in a single line, which has none. A warning only: the tactic can still be chosen.
void GreyRowTacticInSingleLine() {
    int tactic = gShownId;
    LookUpRowTactic();
    int rowTactic = gValue;
    gShownId = gOrganizationFormation[gK];
    LookUpSingleLineFormation();
    if (rowTactic == 1 && gValue == 1) gTextColor = gColorGrey;
    gShownId = tactic;
}

// gTextColor := the colour of the class of tactic gShownId as it stands in organisation gK.
// Tactics the grid cannot teach count with the others (light green); an empty slot is white.
void ChooseSlotColor() {
    int tactic = gShownId;
    gTextColor = gColorWhite;
    if (tactic != 0) {
        FindResearchEntry();
        if (gValue < 0)
            gTextColor = gColorLightGreen;
        else
            LookUpResearchColor();
    }
    GreyRowTacticInSingleLine();
}

// Tactic slots of organisation gK, with their uses per battle beside the limited ones.
void DrawOrganizationSlots() {
    int left = 30 + COLUMN_WIDTH * gK;
    gShownId = gOrganizationFormation[gK];
    gTempA = left;
    gTempB = 40;
    DrawFormationName();
    for (gJ = 0; gJ < ORGANIZATION_SLOTS; gJ++) {
        gShownId = gOrganizationTactics[gK][gJ];
        ChooseSlotColor();
        gTempA = left;
        gTempB = 80 + ROW_HEIGHT * gJ;
        DrawTacticName();
        if (gValue != 0) {
            gTempA = 175 + COLUMN_WIDTH * gK;
            DrawShadowedNumber();
        }
        gTextColor = gColorWhite;
    }
}

// The selection code of the row under the pointer, into gActiveOrganization, with its
// highlight under the panels' blending.
void FindOrganizationRow() {
    gActiveOrganization = NO_ROW;
    int organization;
    if (gMouseX > 0 && gMouseX < COLUMN_WIDTH)
        organization = 0;
    else if (gMouseX >= COLUMN_WIDTH && gMouseX < 2 * COLUMN_WIDTH)
        organization = 1;
    else
        return;
    int left = 5 + COLUMN_WIDTH * organization;
    int right = 206 + COLUMN_WIDTH * organization;
    if (gMouseY > 35 && gMouseY < 65) {
        gActiveOrganization = 10 * organization;
        DrawBox(left, 35, right, 65, gColorBlue, 1);
    } else if (gMouseY > 80 && gMouseY < 350) {
        int slot = (gMouseY - 80) / ROW_HEIGHT;
        gActiveOrganization = 10 * organization + slot + 1;
        DrawBox(left, 75 + ROW_HEIGHT * slot, right, 105 + ROW_HEIGHT * slot, gColorBlue, 1);
    }
}

// The description of the hovered row: its formation, or the tactic in its slot.
void DrawHoveredDescription() {
    if (gActiveOrganization == NO_ROW) return;
    int organization = gActiveOrganization / 10;
    int row = gActiveOrganization % 10;
    if (row == 0) {
        gShownId = gOrganizationFormation[organization];
        DrawFormationDescription();
    } else {
        gShownId = gOrganizationTactics[organization][row - 1];
        DrawTacticDescription();
    }
}

void OpenChosenPicker() {
    if (gActiveOrganization == NO_ROW) return;
    if (gActiveOrganization % 10 != 0 && gMouseY > 80 && gMouseY < 350) {
        PlaySoundHandle(gSound[SOUND_CLICK], 1, 1);
        RunTacticPicker();
    } else if (gMouseY > 35 && gMouseY < 65) {
        PlaySoundHandle(gSound[SOUND_CLICK], 1, 1);
        RunFormationPicker();
    }
}

// The picker's organisation into gK and edited slot (0..8, or -1 for the formation row) into
// gJ from the selection code; 0 in gValue when the code names no row, so there is nothing to edit.
void ReadEditedRow() {
    gValue = 0;
    if (gActiveOrganization < 0 || gActiveOrganization >= 20) return;
    gK = gActiveOrganization / 10;
    gJ = gActiveOrganization % 10 - 1;
    gValue = 1;
}

// The pickers' grids: ten rows to a column. The formation picker keeps the right of the screen
// for its diagram.
enum PickerKind { PICK_FORMATION, PICK_TACTIC };
struct PickerGrid {
    int columnWidth;
    int entryWidth;   // of the highlight
    int entries;
    int panelRight;
};
const PickerGrid kPickerGrids[2] = {
    {COLUMN_WIDTH, 201, OWNABLE_FORMATION_COUNT, 424},
    {TACTIC_COLUMN_WIDTH, 118, RESEARCH_ENTRY_COUNT, 638},
};
int gPickerKind;

// The grid entry under the pointer into gSide; none outside the rows or past the last entry
// (the formation picker's diagram panel).
void FindHoveredEntry() {
    gSide = NO_ENTRY;
    if (gMouseY <= 30 || gMouseY >= 330) return;
    const PickerGrid& grid = kPickerGrids[gPickerKind];
    int entry = gMouseX / grid.columnWidth * 10 + (gMouseY - 30) / ROW_HEIGHT;
    if (entry >= 0 && entry < grid.entries) gSide = entry;
}

// The hovered entry darkened under the panels' blending.
void HighlightHoveredEntry() {
    if (gSide == NO_ENTRY) return;
    const PickerGrid& grid = kPickerGrids[gPickerKind];
    int left = 5 + grid.columnWidth * (gSide / 10);
    int top = 25 + ROW_HEIGHT * (gSide % 10);
    DrawBox(left, top, left + grid.entryWidth, top + ROW_HEIGHT, gColorBlue, 1);
}

void DrawFormationGrid() {
    for (gI = 0; gI < OWNABLE_FORMATION_COUNT; gI++) {
        // Formations not owned yet keep their place in the grid without their name.
        gShownId = 0;
        gTextColor = gLockedGrey;
        if (gFormationOwned[gI] == 1) {
            gShownId = gI + 1;
            gTextColor = gColorWhite;
        }
        gTempA = 30 + COLUMN_WIDTH * (gI / 10);
        gTempB = 30 + ROW_HEIGHT * (gI % 10);
        DrawFormationName();
        gTextColor = gColorWhite;
    }
}

// The tactic of research entry gValue into gShownId. The lookup also writes the entry's price
// as a funds preview, which nothing here shows: the preview is put back so that the status
// panel of the menu underneath does not show it.
void LookUpEntryTactic() {
    int preview = gFundsPreview;
    LookUpResearchEntry();
    gFundsPreview = preview;
}

// 1 in gValue when tactic gShownId stands in a slot of organisation gK.
void FindTacticInOrganization() {
    gValue = 0;
    for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
        if (gOrganizationTactics[gK][slot] == gShownId) gValue = 1;
}

void DrawTacticGrid() {
    for (gI = 0; gI < RESEARCH_ENTRY_COUNT; gI++) {
        gValue = gI;
        LookUpResearchColor();
        LookUpEntryTactic();
        FindTacticInOrganization();
        if (gValue == 1) gTextColor = gColorWhite;
        if (gResearchDone[gI] != 1) {
            gShownId = 0;
            gTextColor = gLockedGrey;
        } else {
            GreyRowTacticInSingleLine();
        }
        gTempA = 5 + TACTIC_COLUMN_WIDTH * (gI / 10);
        gTempB = 30 + ROW_HEIGHT * (gI % 10);
        DrawTacticName();
        gTextColor = gColorWhite;
    }
}

// Every screen here lies on the map, its panels translucent blue; the caller switches the
// blending off once the panels and the highlight are drawn.
void DrawBackdrop() {
    DrawImage(0, 0, gMapImage, 1);
    SetBlendMode(BLEND_ALPHA, 120);
}

void DrawDescriptionPanel() { DrawBox(2, 352, 638, 478, gColorBlue, 1); }

// On a picker's entry: the press that opened it must not act, and the row it edits is read from
// the selection code (0 in gValue when there is none).
void StartPicker() {
    gMouseLatch = 1;
    gLockedGrey = MakeColor(125, 125, 125);
    ReadEditedRow();
}

// A picker's panels with the hovered entry (gSide) darkened; drawing is opaque after it.
void DrawPickerPanels() {
    DrawBackdrop();
    int right = kPickerGrids[gPickerKind].panelRight;
    DrawBox(2, 2, right, 348, gColorBlue, 1);
    if (gPickerKind == PICK_FORMATION) DrawBox(428, 2, 638, 348, gColorBlue, 1);
    DrawDescriptionPanel();
    FindHoveredEntry();
    HighlightHoveredEntry();
    SetBlendMode(BLEND_OPAQUE, 255);
}

// A picker frame's input and panels. A right press leaves (gLeaveRequested) silently, before
// anything is drawn, and closes the latch so the screen underneath does not see it.
void StartPickerFrame() {
    ReadOrganizingInput();
    if (gLeaveRequested) {
        gMouseLatch = 1;
        return;
    }
    DrawPickerPanels();
}

}  // namespace

void RunOrganizationScreen() {
    gMouseLatch = 1;
    for (;;) {
        ReadOrganizingInput();
        if (gLeaveRequested) {
            PlaySoundHandle(gSound[SOUND_CANCEL], 1, 1);
            gMouseLatch = 1;
            return;
        }

        DrawBackdrop();
        DrawBox(2, 2, 211, 348, gColorBlue, 1);
        DrawBox(215, 2, 424, 348, gColorBlue, 1);
        DrawBox(428, 2, 638, 348, gColorBlue, 1);
        DrawDescriptionPanel();
        FindOrganizationRow();
        SetBlendMode(BLEND_OPAQUE, 255);

        DrawText(11, 6, "第一編成", gColorBlack);
        DrawText(10, 5, "第一編成", gTextColor);
        DrawText(224, 6, "第二編成", gColorBlack);
        DrawText(223, 5, "第二編成", gTextColor);
        for (gK = 0; gK < 2; gK++) DrawOrganizationSlots();
        DrawHoveredDescription();
        if (gMouseY < 360 && gMouseX < 2 * COLUMN_WIDTH) {
            gShownId = gOrganizationFormation[gMouseX < COLUMN_WIDTH ? 0 : 1];
            DrawFormationDiagram();
        }

        // A press is spent in the frame that sees it, even between rows, so holding the
        // button never opens a picker later.
        if (gLeftButtonState == 1) {
            gLeftButtonState = 2;
            OpenChosenPicker();
        }
        FlipScreen();
        CheckQuit();
    }
}

void RunFormationPicker() {
    gPickerKind = PICK_FORMATION;
    StartPicker();
    if (gValue == 0) return;
    int organization = gK;
    for (;;) {
        StartPickerFrame();
        if (gLeaveRequested) return;
        int hovered = gSide;

        DrawFormationGrid();
        int chosen = hovered != NO_ENTRY && gFormationOwned[hovered] == 1;
        if (chosen) {
            gShownId = hovered + 1;
            DrawFormationDescription();
            DrawFormationDiagram();
        }

        if (gLeftButtonState == 1) {
            gLeftButtonState = 2;
            if (chosen) {
                gOrganizationFormation[organization] = hovered + 1;
                gMouseLatch = 1;
                return;
            }
        }
        FlipScreen();
        CheckQuit();
    }
}

void RunTacticPicker() {
    gPickerKind = PICK_TACTIC;
    StartPicker();
    if (gValue == 0 || gJ < 0) return;
    int organization = gK;
    int slot = gJ;
    for (;;) {
        StartPickerFrame();
        if (gLeaveRequested) return;
        int hovered = gSide;

        gK = organization;
        DrawTacticGrid();
        int chosen = hovered != NO_ENTRY && gResearchDone[hovered] == 1;
        if (chosen) {
            gValue = hovered;
            LookUpEntryTactic();
            DrawTacticDescription();
        }

        if (gLeftButtonState == 1) {
            gLeftButtonState = 2;
            if (chosen) {
                // A tactic stands in one slot of an organisation at most: it leaves the slot it
                // held before.
                int tactic = gShownId;
                for (gI = 0; gI < ORGANIZATION_SLOTS; gI++)
                    if (gOrganizationTactics[organization][gI] == tactic)
                        gOrganizationTactics[organization][gI] = 0;
                gOrganizationTactics[organization][slot] = tactic;
                gMouseLatch = 1;
                return;
            }
        }
        FlipScreen();
        CheckQuit();
    }
}
