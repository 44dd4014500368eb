// The program's course: the platform's settings, the resources, the title, then the strategic
// map for good. It starts in the shell and hands over to the campaign, so it lives at the top.
#include <cstring>

#include "campaign/campaign.h"
#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/shell_state.h"
#include "platform/platform.h"
#include "shell/shell.h"

void StartCampaignFromTitle() {
    if (gTitleChoice == TITLE_EXTRA_MODE) gStoryFlags[STORY_EXTRA_MODE] = 1;
    if (gTitleChoice == TITLE_OMAKE_MODE) {
        gOrganizationFormation[1] = FORMATION_NETHER_WING;
        for (int slot = 0; slot < ORGANIZATION_SLOTS; slot++)
            gOrganizationTactics[1][slot] = kOmakeTactics[slot];
        gStoryFlags[STORY_OMAKE_MODE] = 1;
    }
    gTitleChoice = TITLE_NORMAL;

    // A slot saved after an ending starts a fresh campaign under a new ruler, who needs a name
    // the title would accept, or the game saved from here could never be continued.
    if (gTurn > 24) {
        InitNewGame();
        gPlayTimeMs = 0;
        do RunNameEntry();
        while (std::strlen(gRulerName) < 2);
    }
    if (gPlayTimeMs == 0 && gStoryFlags[STORY_EXTRA_MODE] == 1) gPlayTimeMs = 360000000;
    gPlayClockStart = GetTimeMillis(0);
}

int RunGame() {
    SetWindowTitle("Kelvandorine 1.01");
    SetWindowIconId(101);
    ChangeWindowMode(1);
    SetScreenMode(640, 480, 16, 60);
    SetHardwareAcceleration(0);
    SetLogFileOutput(0);
    if (InitPlatform() == -1) return -1;

    LoadGameResources();
    ReportLoadProblems();
    InitNewGame();
    RunTitleMenu();
    StartCampaignFromTitle();
    RunStrategicMap();
    return 0;
}
