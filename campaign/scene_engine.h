// The engine every story scene runs on, and the table of scene scripts it plays.
#pragma once

#include "data/scene_state.h"

enum SceneTableau { TABLEAU_AUDIENCE, TABLEAU_LAIR, TABLEAU_SWORD, TABLEAU_ABYSS, TABLEAU_COUNT };

enum SceneId {
    SCENE_OPENING,
    SCENE_DRAGON_LAIR,
    SCENE_DRAGON_ALLIANCE,
    SCENE_DRAGON_PLEA,
    SCENE_DRAGON_TRIUMPH,
    SCENE_ICE_SWORD,
    SCENE_DRAGON_SLAIN_DISBELIEF,
    SCENE_DRAGON_SLAIN_FATE,
    SCENE_ELF_CHIEF,
    SCENE_WARRIOR_GUILD_TAKEN,
    SCENE_NINJA_VILLAGE_TAKEN,
    SCENE_DRAGON_SCALE_TREASURE,
    SCENE_PHOENIX_FEATHER_TREASURE,
    SCENE_LIFE_DROP_TREASURE,
    SCENE_DEMON_SPEAR_TREASURE,
    SCENE_ABYSS_GATE,
    SCENE_WITCH_RUMOUR,
    SCENE_DRAGON_RAID,
    SCENE_GOBLIN_RETURN,
    SCENE_REVOLT_ENDING,
    SCENE_INVASION_ENDING,
    SCENE_SURRENDER_ENDING,
    SCENE_WAR_GOES_ON_ENDING,
    SCENE_GREAT_POWER_ENDING,
    SCENE_LEGEND_ENDING,
    SCENE_ABYSS_KING_FINALE,
    SCENE_COUNT
};

/// What a choice does in the frame it is made, per option.
struct SceneChoice {
    const char* option[2];
    int hideLine[2];   // a line emptied at once, -1 none
    int skip[2];       // frames added to the scene frame at once
};

/// The lines written while the scene frame stands on `frame`: nullptr keeps a line, "" empties it.
struct ScenePage {
    int frame;
    int option;                        // 0 always; 1 or 2 only after that option was chosen
    const char* line[DIALOGUE_LINE_COUNT];
    const SceneChoice* choice = nullptr;   // a choice page opens the choice box
    void (*effect)() = nullptr;            // applied in every frame the page is shown
};

struct SceneScript {
    int length;          // N = 180 + 120 per page
    int startFrame;      // 0 walks in; 90 starts with the walker standing
    int walksOut;        // 0: the scene ends on the frame its lines are emptied
    int tableau;
    int walker;          // UnitKind, drawn from its a sheet
    int fixedUntil;      // the fixed figure or item is drawn while the frame is at most this
    int breakFrame;      // 0 none; otherwise the loop leaves here for the shutter
    int breakOption;     // 0 always; 1 only after option 1
    const ScenePage* pages;
    int pageCount;
};

extern const SceneScript gSceneScripts[SCENE_COUNT];
/// The scene that PlayStoryScene plays.
extern int gSceneId;

/// Plays scene gSceneId from its first frame to its end or through its shutter.
void PlayStoryScene();
void ClearDialogueLines();
/// Backdrop, scene picture, the fixed element for the frame in gFrame, and the walker at
/// y gTempA with sprite cell gTempB.
void DrawSceneTableau();
/// The closing black wipe, 60 frames.
void RunSceneShutter();
