// What must hold on every frame of any play: the ranges of the campaign's state and of the
// battle's counts and pools. Whole-game runs check them from the test mode's frame hook.
#pragma once

#include <string>

namespace kvtest {

/// The first broken invariant of the game's state as a readable line; empty when all hold.
std::string BrokenInvariant();

/// Checks the invariants at the end of every presented frame while it lives and keeps the first
/// breach with its frame number. It takes the test mode's frame hook, unless the hook is someone
/// else's (a replay player's), who then calls Check on every frame itself.
class InvariantWatch {
public:
    explicit InvariantWatch(bool takeFrameHook = true);
    ~InvariantWatch();
    InvariantWatch(const InvariantWatch&) = delete;
    InvariantWatch& operator=(const InvariantWatch&) = delete;

    void Check();
    /// "frame N: what broke", or empty while every frame held.
    const std::string& firstBreach() const { return breach_; }
    int framesChecked() const { return frames_; }

private:
    bool ownsHook_;
    std::string breach_;
    int frames_ = 0;
};

}  // namespace kvtest
