#include "replay_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace replay {
namespace {

using testmode::DrawRecord;
using testmode::Frame;
using testmode::InputFrame;

// Where the pointer waits: away from every territory and every menu row.
const int kRestX = 620;
const int kRestY = 470;
// The map is at rest once it has looked the same way this many frames running.
const int kRestingFrames = 3;

bool HasBox(const Frame& frame, int x, int y, int x2, int y2) {
    return std::any_of(frame.draws.begin(), frame.draws.end(), [&](const DrawRecord& d) {
        return d.kind == DrawRecord::BOX && d.x == x && d.y == y && d.x2 == x2 && d.y2 == y2;
    });
}

bool HasTextAt(const Frame& frame, int x, int y) {
    return std::any_of(frame.draws.begin(), frame.draws.end(), [&](const DrawRecord& d) {
        return d.kind == DrawRecord::TEXT && d.x == x && d.y == y;
    });
}

bool HasSceneImage(const Frame& frame) {
    return std::any_of(frame.draws.begin(), frame.draws.end(), [](const DrawRecord& d) {
        return d.kind == DrawRecord::IMAGE_ROTATED &&
               std::find(std::begin(gSceneImage), std::end(gSceneImage), d.handle) != std::end(gSceneImage);
    });
}

// The map alone, drawn plainly: a fade dims it, a blink blends, a curtain or a menu adds boxes,
// the territory panel adds texts.
bool IsMapAtRest(const Frame& frame) {
    if (frame.draws.empty()) return false;
    const DrawRecord& first = frame.draws.front();
    if (first.kind != DrawRecord::IMAGE || first.handle != gMapImage) return false;
    return std::all_of(frame.draws.begin(), frame.draws.end(), [&](const DrawRecord& d) {
        return d.kind != DrawRecord::BOX && d.kind != DrawRecord::TEXT && d.brightR == 255 &&
               d.brightG == 255 && d.brightB == 255 && d.blendMode == first.blendMode;
    });
}

// The battle step at which the player calls its charge, and the charge's row in the menu.
const int kChargeStep = 150;
const int kChargeRowY = 44 * 3 + 36;

// The name is the offered default and two characters of the first board, then confirmed.
const int kNameClicks[][2] = {{72, 120}, {96, 120}, {200, 440}};

// The centre of a slot's panel on the save and load screens.
int SlotPanelY(int slot) { return 114 + 120 * slot; }

}  // namespace

// Panels are told by their box and their first text, so a battle's own drawing is not taken for a
// menu.
Screen Classify(const Frame& frame) {
    if (HasSceneImage(frame)) return HasBox(frame, 160, 170, 480, 270) ? Screen::kChoice : Screen::kScene;
    if (HasBox(frame, 160, 98, 480, 190) && HasTextAt(frame, 180, 108)) return Screen::kFormationMenu;
    if (HasBox(frame, 160, 10, 480, 410)) return Screen::kTacticMenu;
    if (testmode::FindText(frame, "SAVE1")) return Screen::kSaveSlots;
    if (testmode::FindText(frame, "LOAD1")) return Screen::kLoadSlots;
    if (testmode::FindText(frame, "セーブ")) return Screen::kDomestic;
    if (testmode::FindText(frame, "宣戦布告")) return Screen::kDiplomacy;
    if (testmode::FindText(frame, "New Game")) return Screen::kTitle;
    if (HasTextAt(frame, 492, 110)) return Screen::kNameEntry;   // the first board's label
    if (IsMapAtRest(frame)) return Screen::kMap;
    return Screen::kOther;
}

const char* ScreenName(Screen screen) {
    static const char* const kNames[] = {"title",  "name entry", "map",    "diplomacy",
                                         "domestic menu", "save screen", "load screen", "scene",
                                         "choice", "formation menu", "tactic menu", "other"};
    return kNames[static_cast<int>(screen)];
}

Player::Player(Plan plan) : plan_(std::move(plan)) {
    if (plan_.continueSavedGame) plan_.actions.insert(plan_.actions.begin(), Action{Action::kLoad, 0});
    testmode::SetFrameHook([this] { Answer(); });
}

Player::~Player() { testmode::SetFrameHook({}); }

testmode::RunResult Player::Run() {
    last_ = kvtest::At(kRestX, kRestY);
    testmode::SetScript({last_});
    return testmode::Run([] { RunGame(); });
}

const Action* Player::NextAction() const {
    return nextAction_ < plan_.actions.size() ? &plan_.actions[nextAction_] : nullptr;
}

// Every frame ends here: check the invariants, then append exactly one frame of input. The
// script ends (and with it the run) when nothing is appended.
void Player::Answer() {
    invariants_.Check();
    if (justSaved_) {
        justSaved_ = false;
        if (onSaved) onSaved();
    }
    const Screen screen = Classify(testmode::Frames().back());
    if (screen != lastScreen_ && std::getenv("KV_REPLAY_TRACE"))
        std::printf("frame %d: %s\n", testmode::FramesPresented(), ScreenName(screen));
    lastScreen_ = screen;
    if (testmode::FramesPresented() > plan_.frameBudget) {
        stuck_ = std::string("out of frames on the ") + ScreenName(screen) + " before step " +
                 std::to_string(nextAction_) + " of " + std::to_string(plan_.actions.size());
        return;
    }
    if (screen == Screen::kMap && !NextAction()) {
        if (++restingFrames_ >= kRestingFrames) {
            finished_ = true;
            return;
        }
    } else {
        restingFrames_ = 0;
    }
    last_ = Decide(screen);
    testmode::AddFrames({last_});
}

// Presses and releases alternate, so every press is a new one for the screen's latches.
InputFrame Player::Click(int x, int y, int buttons) {
    return kvtest::At(x, y, last_.buttons != 0 ? 0 : buttons);
}

InputFrame Player::Decide(Screen screen) {
    const Action* action = NextAction();
    const Action::Kind kind = action ? action->kind : Action::kWar;
    InputFrame input;
    switch (screen) {
    case Screen::kTitle:
        return action && kind == Action::kLoad ? Click(300, 320) : Click(300, 270);
    case Screen::kNameEntry:
        if (nameClicks_ >= 3) return kvtest::At(kRestX, kRestY);
        input = Click(kNameClicks[nameClicks_][0], kNameClicks[nameClicks_][1]);
        if (input.buttons) nameClicks_++;
        return input;
    case Screen::kMap:
        if (!action) return kvtest::At(kRestX, kRestY);
        if (kind == Action::kWar) {
            const int t = action->value;
            return kvtest::At(gTerritoryX[t], gTerritoryY[t], 1);
        }
        return Click(kRestX, kRestY, 2);   // the domestic menu
    case Screen::kDiplomacy:
        if (!action || kind != Action::kWar) return Click(kRestX, kRestY, 2);
        input = Click(320, 130);   // the war row
        if (input.buttons) nextAction_++;
        return input;
    case Screen::kDomestic:
        if (action && kind == Action::kSave) return Click(150, 330);
        if (action && kind == Action::kLoad) return Click(150, 374);
        return Click(kRestX, kRestY, 2);
    case Screen::kSaveSlots:
    case Screen::kLoadSlots:
        if (action && kind == (screen == Screen::kSaveSlots ? Action::kSave : Action::kLoad)) {
            input = Click(320, SlotPanelY(action->value));
            if (input.buttons) {
                nextAction_++;
                justSaved_ = kind == Action::kSave;
            }
            return input;
        }
        return Click(kRestX, kRestY, 2);
    case Screen::kScene:
        return Click(kRestX, kRestY);
    case Screen::kChoice: {
        const int option = nextChoice_ < plan_.choices.size() ? plan_.choices[nextChoice_] : 1;
        input = Click(320, option == 1 ? 195 : 245);
        if (input.buttons) nextChoice_++;
        return input;
    }
    case Screen::kFormationMenu:
        // The wheel notch waits until the battle reads it: the battle runs fast.
        input = Click(kRestX, kRestY, 2);
        input.wheel = input.buttons ? 1 : 0;
        return input;
    case Screen::kTacticMenu:
        // Row 3 of a new game's organisations holds the all-out charge; once it is chosen (or
        // refused), the menu is closed.
        if (!tacticChosen_) {
            input = Click(320, kChargeRowY);
            if (input.buttons) tacticChosen_ = true;
            return input;
        }
        return Click(kRestX, kRestY, 2);
    case Screen::kOther:
        // Against an enemy that fights back the player calls one all-out charge per battle, so
        // the wars still go as far as their plans.
        if (gAliveCount[SIDE_PLAYER] > 0 && gAliveCount[SIDE_ENEMY] > 0 && gBattleStep >= kChargeStep &&
            chargedInBattle_ != gBattles) {
            input = Click(320, kChargeRowY, 2);
            if (input.buttons) {
                chargedInBattle_ = gBattles;
                tacticChosen_ = false;
            }
            return input;
        }
        break;
    }
    return kvtest::At(kRestX, kRestY);
}

}  // namespace replay
