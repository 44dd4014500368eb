// Start-up: every resource the game will ever use, the colours and the unit-kind table.
#include <cstdio>
#include <cstring>

#include "data/battle_link.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

// Attack, defence, speed, stamina, holding power, hit points as stored; attack and defence are
// lowered by 5 right after.
const int kUnitKindTable[UNIT_KIND_COUNT][6] = {
    {8, 10, 6, 30, 15, 100},   {9, 9, 10, 33, 9, 110},    {12, 9, 9, 33, 10, 120},
    {10, 10, 10, 30, 10, 100}, {12, 10, 10, 40, 15, 120}, {10, 11, 9, 30, 11, 100},
    {11, 10, 11, 30, 9, 100},  {8, 8, 9, 27, 9, 90},      {14, 10, 8, 99, 15, 999},
    {10, 12, 9, 30, 10, 100},  {12, 10, 11, 33, 12, 110}, {11, 12, 15, 30, 9, 110},
    {11, 12, 11, 33, 10, 100}, {12, 11, 11, 33, 10, 100}, {11, 11, 10, 30, 10, 110},
    {10, 8, 11, 40, 10, 150},  {12, 11, 10, 36, 12, 110}, {14, 13, 11, 40, 15, 130},
    {11, 10, 10, 36, 10, 110}, {15, 15, 12, 50, 13, 150}, {14, 14, 11, 40, 13, 130},
    {13, 13, 11, 40, 13, 140}, {13, 14, 15, 40, 13, 130}, {8, 8, 8, 24, 8, 80},
    {11, 11, 10, 30, 10, 110}, {13, 13, 12, 36, 11, 120}, {11, 11, 10, 33, 11, 110},
    {12, 12, 9, 40, 12, 120},
};

const char* const kSoundFiles[SOUND_COUNT] = {
    "File/sound/bosu20.wav",   "File/sound/bosu23.wav",  "File/sound/coin06.wav",
    "File/sound/coin07.wav",   "File/sound/cursor01.wav", "File/sound/cursor26.wav",
    "File/sound/eco00.wav",    "File/sound/cursor04.wav", "File/sound/fire02.wav",
    "File/sound/gun16.wav",    "File/sound/hit_p09.wav", "File/sound/power03.wav",
    "File/sound/power20.wav",  "File/sound/swing41.wav", "File/sound/pyoro65.wav",
    "File/sound/water02.wav",  "File/sound/push48.wav",
};

const char* const kMusicFiles[] = {"File/music/naisei.mp3", "File/music/kaisi.mp3", "File/music/sentou.mp3"};

const char kSheetLetter[UNIT_VARIANT_COUNT] = {'a', 'b', 's'};

// Our brush face runs wider than the one the title word was laid out for. The word keeps its
// place and face at the largest size whose shadow (5 pixels right of the word) still ends 10
// pixels inside the window.
const char kTitleWord[] = "Kelvandorine";
const int kTitleWidthLimit = 640 - 10 - 5 - 10;

int TitleWordWidth() { return GetTextWidthWithFont(kTitleWord, int(std::strlen(kTitleWord)), gTitleFont); }

void FitTitleFont() {
    int width = TitleWordWidth();
    if (width <= 0 || width <= kTitleWidthLimit) return;
    for (int size = 110 * kTitleWidthLimit / width; size > 10; size--) {
        gTitleFont = CreateFontToHandle("HGS行書体", size, 6);
        if (TitleWordWidth() <= kTitleWidthLimit) return;
    }
}

void LoadUnitSheets(int variant) {
    char path[64];
    for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
        std::snprintf(path, sizeof path, "File/unit/%02d%c.bmp", kind, kSheetLetter[variant]);
        // The dragon is taller than the rest: its own figure needs the larger cells.
        int width = 16;
        int height = 16;
        if (kind == UNIT_DRAGON) {
            width = 32;
            height = variant == 0 ? 72 : 56;
        }
        LoadImageGrid(path, 12, 3, 4, width, height, gUnitSprite[kind][variant]);
    }
}

// The map opens every screen and a battlefield every battle frame, each drawn over whatever the
// last frame left: without its picture a plain field stands in, or old frames would show through.
int PlainFieldIfMissing(int handle, int color) {
    return handle != -1 ? handle : MakeFilledImage(640, 480, color);
}

}  // namespace

void LoadGameResources() {
    SetDrawTarget(-2);
    SetTransparentColor(190, 179, 145);

    LoadImageGrid("File/system/suu.bmp", 10, 10, 1, 3, 5, gDigitSprite);
    LoadImageGrid("File/system/emo.bmp", 10, 5, 2, 14, 18, gEmotionSprite);
    for (int variant = 0; variant < UNIT_VARIANT_COUNT; variant++) LoadUnitSheets(variant);
    LoadImageGrid("File/system/item.bmp", 15, 5, 3, 24, 24, gItemSprite);
    LoadImageGrid("File/unit/fire.bmp", 4, 4, 1, 16, 11, gFireSprite);
    LoadImageGrid("File/system/narabi.bmp", 6, 3, 2, 18, 24, gArrangementSprite);

    gPitImage = LoadImageFile("File/unit/ana.png");
    gStoneImage = LoadImageFile("File/unit/iwa.png");
    gFenceImage = LoadImageFile("File/unit/saku.png");
    gSystemImage = LoadImageFile("File/system/sys.bmp");
    gBalloonTailImage = LoadImageFile("File/system/huki.png");
    char path[64];
    for (int i = 0; i < 4; i++) {
        std::snprintf(path, sizeof path, "File/system/bamen%d.bmp", i + 1);
        gSceneImage[i] = LoadImageFile(path);
    }
    for (int i = 0; i < 11; i++) {
        std::snprintf(path, sizeof path, "File/system/back_%d.jpg", i);
        gBattleBackground[i] = PlainFieldIfMissing(LoadImageFile(path), MakeColor(72, 96, 56));
    }
    gMapImage = PlainFieldIfMissing(LoadImageFile("File/system/map.bmp"), MakeColor(40, 64, 48));

    for (int i = 0; i < SOUND_COUNT; i++) gSound[i] = LoadSoundFile(kSoundFiles[i], 3, -1);
    gVictoryJingle = LoadSoundFile("File/music/syouri.mp3", 3, -1);
    gDefeatJingle = LoadSoundFile("File/music/haiboku.mp3", 3, -1);
    SetSoundVolume(25, gSound[SOUND_CLICK]);
    // Read only later, but a missing one is named with the rest at start-up.
    for (const char* music : kMusicFiles) ExpectFile(music);
    for (int board = 1; board <= 14; board++) {
        std::snprintf(path, sizeof path, "File/mojiban/moji_%02d.txt", board);
        ExpectFile(path);
    }

    gMenuFont = CreateFontToHandle("HGS行書体", 32, 3);
    gTitleFont = CreateFontToHandle("HGS行書体", 110, 6);
    FitTitleFont();
    SetDefaultFontSize(20);
    SetDefaultFontThickness(6);

    gTextColor = MakeColor(255, 255, 255);
    gColorWhite = gTextColor;
    gColorBlack = MakeColor(0, 0, 0);
    gColorGrey = MakeColor(122, 122, 122);
    gColorRed = MakeColor(255, 0, 0);
    gColorGreen = MakeColor(0, 255, 0);
    gColorBlue = MakeColor(0, 0, 255);
    gColorPink = MakeColor(255, 150, 150);
    gColorLightBlue = MakeColor(150, 150, 255);
    gColorLightGreen = MakeColor(150, 255, 150);

    for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
        gUnitAttack[kind] = kUnitKindTable[kind][0];
        gUnitDefence[kind] = kUnitKindTable[kind][1];
        gUnitSpeed[kind] = kUnitKindTable[kind][2];
        gUnitStamina[kind] = kUnitKindTable[kind][3];
        gUnitHolding[kind] = kUnitKindTable[kind][4];
        gUnitHp[kind] = kUnitKindTable[kind][5];
    }
    for (int kind = 0; kind < UNIT_KIND_COUNT; kind++) {
        gUnitAttack[kind] -= 5;
        gUnitDefence[kind] -= 5;
    }

    gUnitTypeFront[SIDE_PLAYER] = UNIT_SWORDSMAN;
    gUnitTypeBack[SIDE_PLAYER] = UNIT_SPEARMAN;
    gCommanderUnitType[SIDE_PLAYER] = UNIT_KING;
}
