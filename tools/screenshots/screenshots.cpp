// kvshots: plays the game in test mode from the title to a battle and saves three frames as PNG
// files for the README: the title, the map with the home menu open, and a battle with the tactic
// menu open. It answers what each frame shows, so it reaches the same screens when their
// drawing changes.
//   kvshots GAME-DIR OUT-DIR
// GAME-DIR holds the built File/ tree; it is read, never written: the game runs in a temporary
// folder that links to its pictures, sounds and boards.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "campaign/campaign.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "platform/testmode.h"

namespace fs = std::filesystem;

namespace {

using testmode::DrawRecord;
using testmode::Frame;
using testmode::InputFrame;

// Where the pointer waits: away from every territory and every menu row.
constexpr int kRestX = 620;
constexpr int kRestY = 470;
// The war is declared on this neighbour of the home territory.
constexpr int kWarTerritory = 16;
// The battle step at which the tactic menu is opened: the armies have marched in but still stand
// apart, one on each side of the menu.
constexpr int kBattleStepForShot = 60;
// Frames a screen is left to settle (walking figures, the hover box) before its picture.
constexpr int kSettleFrames = 40;
// A run that needs more frames than this is stuck.
constexpr int kFrameBudget = 20000;

bool HasBox(const Frame& frame, int x, int y, int x2, int y2) {
    return std::any_of(frame.draws.begin(), frame.draws.end(), [&](const DrawRecord& d) {
        return d.kind == DrawRecord::BOX && d.x == x && d.y == y && d.x2 == x2 && d.y2 == y2;
    });
}

bool HasSceneImage(const Frame& frame) {
    return std::any_of(frame.draws.begin(), frame.draws.end(), [](const DrawRecord& d) {
        return d.kind == DrawRecord::IMAGE_ROTATED &&
               std::find(std::begin(gSceneImage), std::end(gSceneImage), d.handle) != std::end(gSceneImage);
    });
}

// The map alone at full brightness: no menu, panel, fade or blink over it.
bool IsMapAtRest(const Frame& frame) {
    if (frame.draws.empty()) return false;
    const DrawRecord& first = frame.draws.front();
    if (first.kind != DrawRecord::IMAGE || first.handle != gMapImage) return false;
    return std::all_of(frame.draws.begin(), frame.draws.end(), [&](const DrawRecord& d) {
        return d.kind != DrawRecord::BOX && d.kind != DrawRecord::TEXT && d.brightR == 255 &&
               d.brightG == 255 && d.brightB == 255 && d.blendMode == first.blendMode;
    });
}

InputFrame At(int x, int y, int buttons = 0) {
    InputFrame input;
    input.x = x;
    input.y = y;
    input.buttons = buttons;
    return input;
}

// The steps of the run, in order; each ends when its screen is reached or its picture is saved.
enum class Step { kTitle, kToMap, kHomeMenu, kBackToMap, kToWar, kBattle, kTacticMenu, kDone };

const char* StepName(Step step) {
    static const char* const kNames[] = {"title",   "map",    "home menu",   "map after the home menu",
                                         "war",     "battle", "tactic menu", "done"};
    return kNames[static_cast<int>(step)];
}

class Shooter {
public:
    explicit Shooter(std::string outDir) : outDir_(std::move(outDir)) {}

    // Called after every presented frame: save a picture when one is due, then give the next
    // frame's input. The run ends when nothing more is given.
    void Answer() {
        if (step_ == Step::kDone || testmode::FramesPresented() > kFrameBudget) return;
        const Frame& frame = testmode::Frames().back();
        testmode::AddFrames({Decide(frame)});
    }

    bool done() const { return step_ == Step::kDone && failed_.empty(); }
    std::string problem() const {
        if (!failed_.empty()) return failed_;
        return std::string("stuck before the ") + StepName(step_) + " after " +
               std::to_string(testmode::FramesPresented()) + " frames";
    }

private:
    // A press and a release alternate, so every press is a new one for the screens' latches.
    InputFrame Click(int x, int y, int buttons = 1) {
        pressed_ = !pressed_;
        return At(x, y, pressed_ ? buttons : 0);
    }

    InputFrame Release(int x, int y) {
        pressed_ = false;
        return At(x, y);
    }

    // Counts the frames a screen has shown; true once it has settled.
    bool Settled() { return ++settle_ >= kSettleFrames; }

    void Shoot(const char* name, Step next) {
        const std::string path = outDir_ + "/" + name;
        if (!testmode::SavePng(path)) failed_ = "cannot write " + path;
        std::printf("%s\n", path.c_str());
        Advance(next);
    }

    void Advance(Step next) {
        step_ = failed_.empty() ? next : Step::kDone;
        settle_ = 0;
    }

    InputFrame Decide(const Frame& frame) {
        switch (step_) {
        case Step::kTitle:
            // The pointer rests on "New Game" while the title settles, then chooses it.
            if (!testmode::FindText(frame, "New Game") || !Settled()) return Release(300, 270);
            Shoot("title.png", Step::kToMap);
            return Click(300, 270);
        case Step::kToMap:
            // The name entry offers the default name: confirm it. Scenes move on with a click.
            if (testmode::FindText(frame, "決定")) return Click(200, 440);
            if (HasSceneImage(frame)) return Click(kRestX, kRestY);
            if (IsMapAtRest(frame) && Settled()) {
                Advance(Step::kHomeMenu);
                return Click(kRestX, kRestY, 2);
            }
            return Release(kRestX, kRestY);
        case Step::kHomeMenu:
            // The pointer on the first command, whose help the status panel shows.
            if (!testmode::FindText(frame, "セーブ")) return Release(kRestX, kRestY);
            if (!Settled()) return Release(170, 80);
            Shoot("home-menu.png", Step::kBackToMap);
            return Click(170, 80, 2);
        case Step::kBackToMap:
            if (IsMapAtRest(frame) && Settled()) Advance(Step::kToWar);
            return Release(kRestX, kRestY);
        case Step::kToWar:
            if (testmode::FindText(frame, "宣戦布告")) {
                // The war row: declaring war starts the campaign.
                if (settle_ < 3) {
                    settle_++;
                    return Release(320, 130);
                }
                Advance(Step::kBattle);
                return Click(320, 130);
            }
            if (IsMapAtRest(frame))
                return Click(gTerritoryX[kWarTerritory], gTerritoryY[kWarTerritory]);
            return Release(kRestX, kRestY);
        case Step::kBattle:
            // The choice of organisation: a right click takes the first one.
            if (HasBox(frame, 160, 98, 480, 190)) return Click(kRestX, kRestY, 2);
            if (gBattleStep >= kBattleStepForShot && gAliveCount[SIDE_PLAYER] > 0 &&
                gAliveCount[SIDE_ENEMY] > 0) {
                Advance(Step::kTacticMenu);
                return Click(kRestX, kRestY, 2);
            }
            return Release(kRestX, kRestY);
        case Step::kTacticMenu:
            // The pointer on the row of the all-out charge, which the menu highlights.
            if (!HasBox(frame, 160, 10, 480, 410)) return Release(kRestX, kRestY);
            if (settle_++ < 2) return Release(320, 44 * 3 + 36);
            Shoot("battle-tactic-menu.png", Step::kDone);
            return Release(320, 44 * 3 + 36);
        case Step::kDone:
            break;
        }
        return Release(kRestX, kRestY);
    }

    std::string outDir_;
    Step step_ = Step::kTitle;
    int settle_ = 0;
    bool pressed_ = false;
    std::string failed_;
};

// A private working folder whose File/ links to the built game's folders (all but its saves) and
// which holds a copy of the default-name file, so the run reads the real assets and writes nothing
// of the game's.
bool MakeWorkFolder(const fs::path& gameDir, std::string& work) {
    std::error_code error;
    work = (fs::temp_directory_path(error) / "kvshots-XXXXXX").string();
    if (!mkdtemp(work.data())) return false;
    fs::create_directories(fs::path(work) / "File" / "save", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(gameDir / "File", error)) {
        if (entry.path().filename() == "save") continue;
        fs::create_directory_symlink(entry.path(), fs::path(work) / "File" / entry.path().filename(), error);
        if (error) return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(gameDir, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".txt")
            fs::copy_file(entry.path(), fs::path(work) / entry.path().filename(), error);
    }
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME-DIR OUT-DIR\n", argv[0]);
        return 2;
    }
    std::error_code error;
    const fs::path gameDir = fs::absolute(argv[1], error);
    const fs::path outDir = fs::absolute(argv[2], error);
    if (!fs::is_directory(gameDir / "File", error)) {
        std::fprintf(stderr, "kvshots: %s has no File/ folder: build the game first\n", argv[1]);
        return 1;
    }
    fs::create_directories(outDir, error);
    std::string work;
    if (!MakeWorkFolder(gameDir, work)) {
        std::fprintf(stderr, "kvshots: cannot prepare a working folder\n");
        if (!work.empty()) fs::remove_all(work, error);
        return 1;
    }
    const fs::path previous = fs::current_path(error);
    fs::current_path(work, error);

    int code = 0;
    if (testmode::Start() != 0) {
        std::fprintf(stderr, "kvshots: the platform did not start in test mode\n");
        code = 1;
    } else {
        // The same pictures every time: the random generator and the clock start the same way.
        testmode::SeedRandom(1);
        testmode::SetFrameHistory(2);
        Shooter shooter(outDir.string());
        testmode::SetFrameHook([&shooter] { shooter.Answer(); });
        testmode::SetScript({At(kRestX, kRestY)});
        testmode::Run([] { RunGame(); });
        testmode::SetFrameHook({});
        if (!shooter.done()) {
            std::fprintf(stderr, "kvshots: %s\n", shooter.problem().c_str());
            code = 1;
        }
    }
    fs::current_path(previous, error);
    fs::remove_all(work, error);
    return code;
}
