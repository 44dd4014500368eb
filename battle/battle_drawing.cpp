// One battle frame, and the two cues that tactics and the set-up play over it: the army's glow
// and the commander's shout. Drawing also moves everything that animates (walk cycles, dying and
// breaking-through troops, popups, weather), so those run once per drawn frame, not per step.
//
// Animations nest here: a frame can make a fallen commander speak, which draws further frames.
// Every loop counts with locals, and gSide and gMessage are put back after the dying words, so
// whatever was drawing goes on as it was.
#include <climits>
#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"
#include "tactics/battle_calls.h"

namespace {

const int FIELD_TOP = 105;       // screen y of field y 0
const int GLOW_FRAMES = 50;
const int SHOUT_FRAMES = 50;
const int DYING_FRAMES = 100;    // death timer at which a fallen troop is gone
const int BREAKTHROUGH_FRAMES = 120;
const int BOUNCE_FRAMES = 80;
const int WEATHER_BRIGHTNESS = 155;

// The weather dims the field; this is "full" brightness while it lasts.
int FieldBrightness() { return gWeather > 0 ? WEATHER_BRIGHTNESS : 255; }

void RestoreFieldBrightness() {
    int b = FieldBrightness();
    SetDrawBrightness(b, b, b);
}

// A modulo that stays in 0..n-1 for a negative counter too.
int Wrap(int value, int n) {
    int r = value % n;
    return r < 0 ? r + n : r;
}

// A cell of a unit sheet, or -1 for a kind or cell that no sheet has (the slot's fields may have
// been written by anything, so they are checked before indexing).
int UnitCell(int kind, int variant, int cell) {
    if (kind < 0 || kind >= UNIT_KIND_COUNT || cell < 0 || cell >= UNIT_CELL_COUNT) return -1;
    return gUnitSprite[kind][variant][cell];
}

void DrawOnField(int x, int y, int handle) { DrawImageRotated(x, y, 2.0, 0.0, handle, 1); }

// A balloon id outside 1..10 has no cell and shows nothing.
void DrawBalloon(int side, int slot) {
    int b = gTroopBalloon[side][slot];
    if (b < 1 || b > 10) return;
    DrawOnField(gTroopX[side][slot] / 1000,
                gTroopY[side][slot] / 1000 + 86 - gTroopJump[side][slot] / 10,
                gEmotionSprite[b - 1]);
}

bool IsStanding(int side, int slot) {
    return gTroopDeathTimer[side][slot] == 0 && gTroopBrokeThrough[side][slot] == 0;
}

void DrawWeather() {
    for (int j = 0; j < 12; j++) {
        for (int i = 0; i < 33; i++) {
            int px = Wrap(20 * i + 10 * j - gWeatherDrift, 660);
            int py = Wrap(40 * j + 2 * gWeatherDrift, 480);
            if (gWeather == WEATHER_RAIN) DrawLine(px, py, px - 10, py + 20, gTextColor);
            else if (gWeather == WEATHER_SNOW) DrawCircle(px, py, 3, gTextColor, 1);
        }
    }
    if (gWeather == WEATHER_RAIN || gWeather == WEATHER_SNOW)
        gWeatherDrift = (gWeatherDrift + 2) % WEATHER_DRIFT_PERIOD;
}

// Morale grows outward from the middle of the screen, stamina shrinks toward it as fatigue grows.
// In 64 bits: the army totals are sums over a hundred troops.
void DrawBars() {
    long long enemyMorale = gArmyMorale[SIDE_ENEMY], enemyFatigue = gArmyFatigue[SIDE_ENEMY];
    long long playerMorale = gArmyMorale[SIDE_PLAYER], playerFatigue = gArmyFatigue[SIDE_PLAYER];
    DrawBox(static_cast<int>(314 - enemyMorale * 10 / 333), 434, 314, 444, gColorRed, 1);
    DrawBox(static_cast<int>(14 + enemyFatigue / 333), 454, 314, 464, gColorBlue, 1);
    DrawBox(326, 434, static_cast<int>(326 + playerMorale * 10 / 333), 444, gColorRed, 1);
    DrawBox(326, 454, static_cast<int>(626 - playerFatigue / 333), 464, gColorBlue, 1);
    DrawImage(10, 430, gSystemImage, 1);
    DrawImage(10, 450, gSystemImage, 1);
    DrawImage(322, 430, gSystemImage, 1);
    DrawImage(322, 450, gSystemImage, 1);
}

void DrawGlow(int side, int slot, int cell) {
    int order = gTroopOrderState[side][slot];
    SetBlendMode(BLEND_ALPHA, gTroopGlow[side][slot]);
    if (order < 10) SetDrawBrightness(255, 0, 0);
    else if (order < 100) SetDrawBrightness(0, 0, 255);
    else if (order > 100) SetDrawBrightness(255, 255, 255);
    DrawOnField(gTroopX[side][slot] / 1000, gTroopY[side][slot] / 1000 + FIELD_TOP,
                UnitCell(gTroopType[side][slot], 2, cell));
    RestoreFieldBrightness();
    SetBlendMode(BLEND_OPAQUE, 0);
}

void DrawStandingTroop(int side, int slot, int cell) {
    int x = gTroopX[side][slot] / 1000;
    int y = gTroopY[side][slot] / 1000;
    if (gTroopStun[side][slot] > 0) DrawOnField(x, y + 115, gPitImage);
    DrawOnField(x, y + FIELD_TOP - gTroopJump[side][slot] / 10,
                UnitCell(gTroopType[side][slot], side, cell));
    DrawBalloon(side, slot);
    if (gTroopGlow[side][slot] > 0 && gTroopOrderState[side][slot] > 0) DrawGlow(side, slot, cell);
}

// A fallen commander's two last lines; a witch drawls hers.
const char* const kDyingWords[2][2] = {{"グフッ‥", "‥無念なり！"}, {"ぐふぅ～", "むねんなりぃ"}};

// The fallen commander's last words, spoken from inside the frame being drawn.
void SpeakDyingWords(int side) {
    char savedMessage[MESSAGE_TEXT_SIZE];
    std::memcpy(savedMessage, gMessage, sizeof savedMessage);
    int savedSide = gSide;
    gSide = side;
    gTroopDeathTimer[side][gCommanderIndex[side]] += 2;
    bool drawl = gTroopType[side][gCommanderIndex[side]] == UNIT_WITCH;
    strcpy_s(gMessage, sizeof gMessage, kDyingWords[drawl][0]);
    ShowCommanderShout();
    strcpy_s(gMessage, sizeof gMessage, kDyingWords[drawl][1]);
    ShowCommanderShout();
    gSide = savedSide;
    std::memcpy(gMessage, savedMessage, sizeof savedMessage);
}

void DrawDyingTroop(int side, int slot, int cell) {
    int timer = gTroopDeathTimer[side][slot];
    if (timer == 1) PlaySoundHandle(gSound[SOUND_TROOP_DOWN], 1, 1);
    int x = gTroopX[side][slot] / 1000;
    int y = gTroopY[side][slot] / 1000;
    if (slot == gCommanderIndex[side]) {
        if (timer == 1 || timer == 2) SpeakDyingWords(side);
        DrawOnField(x, y + FIELD_TOP - gTroopJump[side][slot] / 10,
                    UnitCell(gTroopType[side][slot], side, cell));
        return;
    }
    // The others spin and fade, sliding back toward their own side.
    static const int kSpinCells[4] = {1, 7, 4, 10};
    SetBlendMode(BLEND_ALPHA, 60);
    DrawOnField(x + (1 - 2 * side) * timer, y + FIELD_TOP,
                UnitCell(gTroopType[side][slot], side, kSpinCells[(timer / 3) % 4]));
    SetBlendMode(BLEND_OPAQUE, 0);
}

// Four bounces of 20 frames, then a run off the field at a pixel per frame.
void DrawBreakingThrough(int side, int slot) {
    int frame = gTroopBrokeThrough[side][slot];
    if (frame == 1) PlaySoundHandle(gSound[SOUND_BREAKTHROUGH], 1, 1);
    gTroopBrokeThrough[side][slot] = frame + 1;
    int kind = gTroopType[side][slot];
    if (frame <= BOUNCE_FRAMES) {
        gTroopJump[side][slot] -= ((frame + 19) % 20) * 4 - 38;
        DrawOnField(gTroopX[side][slot] / 1000,
                    gTroopY[side][slot] / 1000 + FIELD_TOP - gTroopJump[side][slot] / 10,
                    UnitCell(kind, side, 2));
        return;
    }
    gTroopJump[side][slot] = 0;
    gTroopX[side][slot] += side == SIDE_PLAYER ? -1000 : 1000;
    DrawOnField(gTroopX[side][slot] / 1000, gTroopY[side][slot] / 1000 + FIELD_TOP,
                UnitCell(kind, side, 3 * side + 6 + Wrap(gTroopAnimCounter[side][slot] / 10, 3)));
}

void DrawTroop(int side, int slot) {
    // Counters stop short of overflowing: an empty slot's death timer rises on every frame.
    if (gTroopAnimCounter[side][slot] < INT_MAX) gTroopAnimCounter[side][slot]++;
    if ((gTroopHp[side][slot] <= 0 || gTroopDeathTimer[side][slot] > 0) &&
        gTroopDeathTimer[side][slot] < INT_MAX)
        gTroopDeathTimer[side][slot]++;
    static const int kWalkCycle[4] = {0, 1, 2, 1};
    int cell = 9 - 3 * gTroopFacing[side][slot] +
               kWalkCycle[Wrap(gTroopAnimCounter[side][slot] / 16, 4)];
    int timer = gTroopDeathTimer[side][slot];
    if (IsStanding(side, slot)) DrawStandingTroop(side, slot, cell);
    else if (timer >= 1 && timer < DYING_FRAMES) DrawDyingTroop(side, slot, cell);
    else if (timer == 0 && gTroopBrokeThrough[side][slot] >= 1 &&
             gTroopBrokeThrough[side][slot] < BREAKTHROUGH_FRAMES)
        DrawBreakingThrough(side, slot);
}

// Red for a player's troop, blue for the enemy's; a number of 10 or more shows as one cell.
void DrawPopups() {
    for (int k = 0; k < POPUP_COUNT; k++) {
        if (gPopupLife[k] <= 0) continue;
        bool player = gPopupValue[k] > 999;
        if (player) SetDrawBrightness(255, 0, 0);
        else SetDrawBrightness(0, 0, 255);
        int n = gPopupValue[k] % 1000;   // 0 or below has no digit cell
        if (n >= 1) DrawOnField(gPopupX[k], gPopupY[k] + FIELD_TOP, gDigitSprite[n < 10 ? n - 1 : 9]);
        if (gPopupLife[k] % 2 == 0) gPopupX[k] += player ? 1 : -1;
        gPopupLife[k]--;
    }
}

void DrawFieldObjects() {
    for (int i = 0; i < FIELD_OBJECT_COUNT; i++) {
        if (gFireLife[i] > 0)
            DrawOnField(gFireX[i] / 1000, gFireY[i] / 1000 + FIELD_TOP, gFireSprite[(gFireLife[i] / 10) % 4]);
        if (gFenceHp[i] > 0)
            DrawOnField(gFenceX[i] / 1000, gFenceY[i] / 1000 + FIELD_TOP, gFenceImage);
    }
}

}  // namespace

void DrawBattleScene() {
    ClearScreen();
    if (gWeather > 0) SetDrawBrightness(WEATHER_BRIGHTNESS, WEATHER_BRIGHTNESS, WEATHER_BRIGHTNESS);
    if (gBattlefield >= 0 && gBattlefield < 11) DrawImage(0, 0, gBattleBackground[gBattlefield], 1);
    if (gWeather > 0) DrawWeather();
    DrawBars();
    // The armies interleave slot by slot; each is sorted by y, so higher troops come first.
    for (int slot = 0; slot < MAX_TROOPS; slot++) {
        DrawTroop(SIDE_PLAYER, slot);
        DrawTroop(SIDE_ENEMY, slot);
    }
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < MAX_TROOPS; slot++)
            if (IsStanding(side, slot)) DrawBalloon(side, slot);
    DrawPopups();
    SetDrawBrightness(255, 255, 255);
    DrawFieldObjects();
    CheckQuit();
}

namespace {

const int FIRST_KIND_PIECE = 3;
const int FIRST_TEXT_PIECE = FIRST_KIND_PIECE + 2 * UNIT_KIND_COUNT;

void PrepareMenuText(const char* text) {
    GetTextWidthWithFont(text, static_cast<int>(strlen(text)), gMenuFont);
}

// The cells of one unit kind of one side, if any troop of the side is of that kind: dimmed for
// rain and snow, and its glow's copies in the glow's colours.
void PrepareKindPictures(int side, int kind) {
    bool shown = false;
    for (int slot = 0; slot < MAX_TROOPS; slot++) shown |= gTroopType[side][slot] == kind;
    if (!shown) return;
    const int dim = WEATHER_BRIGHTNESS;
    for (int cell = 0; cell < UNIT_CELL_COUNT; cell++) {
        PrepareImageDraw(UnitCell(kind, side, cell), 2, dim, dim, dim);
        PrepareImageDraw(UnitCell(kind, 2, cell), 2, dim, dim, dim);
        PrepareImageDraw(UnitCell(kind, 2, cell), 2, 255, 0, 0);
        PrepareImageDraw(UnitCell(kind, 2, cell), 2, 0, 0, 255);
    }
}

// The texts of the set-up and the menus: the armies' names and sizes on the banner, the
// formations of both organisations for the choice between them, then the tactic menu's rows of
// both organisations, the plain orders an army keeps without its commander, and the counts of
// uses.
void PrepareMenuPiece(int piece) {
    if (piece < 2) {
        PrepareMenuText(piece == 0 ? gArmyName[SIDE_ENEMY] : gRulerName);
        return;
    }
    piece -= 2;
    if (piece < 2) {
        char size[32];
        std::snprintf(size, sizeof size, "%d人", (gCommanderIndex[piece] + 1) * 100);
        PrepareMenuText(size);
        return;
    }
    piece -= 2;
    if (piece < 2) {
        int formation = gOrganizationFormation[piece];
        if (formation >= 1 && formation <= FORMATION_COUNT) PrepareMenuText(kFormationNames[formation]);
        return;
    }
    piece -= 2;
    const int slots = 2 * ORGANIZATION_SLOTS;
    if (piece < slots) {
        int tactic = gOrganizationTactics[piece / ORGANIZATION_SLOTS][piece % ORGANIZATION_SLOTS];
        if (tactic >= 0 && tactic <= TACTIC_COUNT) PrepareMenuText(kTacticMenuText[tactic]);
    } else if (piece < slots + 5) {
        PrepareMenuText(kTacticMenuText[piece - slots + 1]);
    } else if (piece < slots + 15) {
        const char count[2] = {static_cast<char>('0' + piece - slots - 5), 0};
        PrepareMenuText(count);
    }
}

}  // namespace

void PrepareBattleDrawing() {
    const int piece = gFrame;
    const int dim = WEATHER_BRIGHTNESS;
    if (piece == 0) {
        if (gBattlefield >= 0 && gBattlefield < 11)
            PrepareImageDraw(gBattleBackground[gBattlefield], 1, dim, dim, dim);
    } else if (piece == 1) {
        PrepareImageDraw(gSystemImage, 1, dim, dim, dim);
        PrepareImageDraw(gPitImage, 2, dim, dim, dim);
        for (int k = 0; k < 10; k++) {
            PrepareImageDraw(gEmotionSprite[k], 2, dim, dim, dim);
            PrepareImageDraw(gDigitSprite[k], 2, 255, 0, 0);
            PrepareImageDraw(gDigitSprite[k], 2, 0, 0, 255);
        }
    } else if (piece == 2) {
        // The enemy calls out its formation once it has marched in; its name is in gMessage.
        GetTextWidth(gMessage, static_cast<int>(strlen(gMessage)), 0);
    } else if (piece < FIRST_TEXT_PIECE) {
        PrepareKindPictures((piece - FIRST_KIND_PIECE) / UNIT_KIND_COUNT, (piece - FIRST_KIND_PIECE) % UNIT_KIND_COUNT);
    } else {
        PrepareMenuPiece(piece - FIRST_TEXT_PIECE);
    }
}

// The shouts of the battle, in the face the balloon writes them in: the names of the tactics of
// both organisations, the plain orders either commander may call, and both commanders' last words.
void PrepareBattleShouts() {
    const int slots = 2 * ORGANIZATION_SLOTS;
    // The banner's first frame writes its own texts; the pieces start at its second.
    int piece = gFrame - 1;
    const char* text = nullptr;
    if (piece < 0) return;
    if (piece < slots) {
        int organization = piece / ORGANIZATION_SLOTS;
        text = TacticShoutName(SIDE_PLAYER, gOrganizationTactics[organization][piece % ORGANIZATION_SLOTS]);
    } else if (piece < slots + 10) {
        piece -= slots;
        text = TacticShoutName(piece / 5, 1 + piece % 5);
    } else if (piece < slots + 14) {
        piece -= slots + 10;
        int side = piece / 2;
        int commander = gCommanderIndex[side];
        if (commander < 0 || commander >= MAX_TROOPS) return;
        text = kDyingWords[gTroopType[side][commander] == UNIT_WITCH][piece % 2];
    }
    if (text) GetTextWidth(text, static_cast<int>(strlen(text)), 0);
}

void PlayArmyGlowAnimation() {
    int side = gSide;
    if (side != SIDE_PLAYER && side != SIDE_ENEMY) return;
    for (int slot = 0; slot < MAX_TROOPS; slot++) {
        gTroopBalloon[1 - side][slot] = 0;
        gTroopBalloon[side][slot] = 0;
    }
    for (int frame = 0; frame < GLOW_FRAMES; frame++) {
        for (int slot = 0; slot < MAX_TROOPS; slot++) {
            gTroopGlow[side][slot] += frame < GLOW_FRAMES / 2 ? 10 : -10;
            gTroopJump[side][slot] = 0;
        }
        DrawBattleScene();
        FlipScreen();
    }
}

void ShowCommanderShout() {
    int side = gSide;
    if (side != SIDE_PLAYER && side != SIDE_ENEMY) return;
    int commander = gCommanderIndex[side];
    if (commander < 0 || commander >= MAX_TROOPS) return;
    if (gTroopDeathTimer[side][commander] > 100 || gTroopBrokeThrough[side][commander] > 0) return;
    int w = GetTextWidth(gMessage, static_cast<int>(strlen(gMessage)), 0);
    for (int frame = 0; frame < SHOUT_FRAMES; frame++) {
        DrawBattleScene();
        int ax = gTroopX[side][commander] / 1000 - 8 - 16 * side;
        int ay = gTroopY[side][commander] / 1000 + 70;
        if (ax < 600 - w) {
            DrawBrownFrame(ax, ay - 10, ax + w + 10, ay + 19);
            DrawImage(ax, ay, gBalloonTailImage, 1);
            DrawText(ax + 4, ay - 6, gMessage, MakeColor(0, 0, 0));
        } else {
            DrawBrownFrame(ax - w + 18, ay - 10, ax + 30, ay + 19);
            DrawImage(ax, ay, gBalloonTailImage, 1);
            DrawText(ax - w + 22, ay - 6, gMessage, MakeColor(0, 0, 0));
        }
        FlipScreen();
    }
}
