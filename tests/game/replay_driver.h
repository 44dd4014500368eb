// A player for whole-game replays: it looks at each finished frame and answers with the next
// frame's input, so a plan ("declare war on 16, save in slot 2") reaches its situation however
// the battles on the way turn out. Battles are left to run in the fast mode to their end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/testmode.h"
#include "tests/support/invariants.h"

namespace replay {

/// What a recorded frame shows, as far as the player needs to know.
enum class Screen {
    kTitle,
    kNameEntry,
    kMap,            // the strategic map at rest: no menu, panel, fade, blink or curtain
    kDiplomacy,
    kDomestic,
    kSaveSlots,
    kLoadSlots,
    kScene,
    kChoice,         // a scene's choice between two options
    kFormationMenu,  // the choice of organisation before a battle
    kTacticMenu,     // the tactic menu over a battle
    kOther,          // battles, results, fades, blinks: nothing to do but wait
};
Screen Classify(const testmode::Frame& frame);
const char* ScreenName(Screen screen);

/// One step of a plan, taken from the map at rest (war, save, load). Choices are answered in
/// order whenever a scene asks.
struct Action {
    enum Kind { kWar, kSave, kLoad } kind;
    int value;   // territory, or slot 0..2
};

struct Plan {
    bool continueSavedGame = false;   // from the title: Continue slot 0, else New Game
    std::vector<Action> actions;
    std::vector<int> choices;         // option 1 or 2 for each choice box in turn; then 1
    int frameBudget = 60000;          // a replay that needs more is stuck
};

/// Plays a plan through the test mode's frame hook. Construct, Run, then read the outcome.
/// With KV_REPLAY_TRACE set it prints each change of screen, for a replay that got stuck.
class Player {
public:
    explicit Player(Plan plan);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// RunGame from the title until the plan is done and the map has come to rest (or the game
    /// ends, or the frame budget runs out).
    testmode::RunResult Run();

    bool finished() const { return finished_; }
    /// Why the player gave up (the budget ran out), with the screen and the step it was on.
    const std::string& stuck() const { return stuck_; }
    /// The first frame on which the game's invariants broke, or empty.
    const std::string& breach() const { return invariants_.firstBreach(); }
    /// Called on the frame after each save, when the slot is on the disk.
    std::function<void()> onSaved;

private:
    void Answer();
    testmode::InputFrame Decide(Screen screen);
    testmode::InputFrame Click(int x, int y, int buttons = 1);
    const Action* NextAction() const;

    Plan plan_;
    std::size_t nextAction_ = 0;
    std::size_t nextChoice_ = 0;
    int nameClicks_ = 0;
    int chargedInBattle_ = -1;   // gBattles when this battle's charge was called
    bool tacticChosen_ = false;
    int restingFrames_ = 0;
    Screen lastScreen_ = Screen::kOther;
    bool finished_ = false;
    bool justSaved_ = false;
    std::string stuck_;
    kvtest::InvariantWatch invariants_{false};
    testmode::InputFrame last_{};
};

}  // namespace replay
