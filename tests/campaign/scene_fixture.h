// Shared set-up for the story scene tests: a test-mode platform in a scratch folder, small
// pictures of our own in place of the game's sprites, and helpers to script clicks and read
// back what a frame drew.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testmode.h"
#include "tests/support/kvtest.h"

namespace scenetest {

/// Builds an input script frame by frame.
class Script {
public:
    /// n frames with the button up, pointer at (x, y).
    Script& Wait(int n, int x = 0, int y = 0);
    /// n frames with the left button held at (x, y).
    Script& Hold(int n, int x = 0, int y = 0);
    /// One frame pressed, one released.
    Script& Click(int x = 0, int y = 0);
    /// n clicks in a row at (x, y).
    Script& Clicks(int n, int x = 0, int y = 0);
    /// One frame with Escape down.
    Script& Escape();
    /// Index the next frame will have.
    int Next() const { return static_cast<int>(frames_.size()); }
    const std::vector<testmode::InputFrame>& Frames() const { return frames_; }

private:
    std::vector<testmode::InputFrame> frames_;
};

struct Figure {
    int y = -1;
    int cell = -1;   // -1 when the figure is not drawn
};

class SceneTest : public kvtest::TestMode {
protected:
    void SetUp() override;

    /// A fresh slate after a run that ended the game.
    void Restart() { SetUp(); }
    /// Runs a scene routine with the script.
    testmode::RunResult Play(void (*scene)(), const Script& script);

    /// The walker of `kind` (a sheet) as drawn in a frame.
    static Figure Walker(const testmode::Frame& frame, int kind);
    /// True when the frame draws this image handle.
    static bool Draws(const testmode::Frame& frame, int handle);
    static bool HasText(const testmode::Frame& frame, const std::string& utf8);
    /// Filled boxes in black: only the shutter draws them.
    static std::vector<testmode::DrawRecord> BlackBoxes(const testmode::Frame& frame);
    /// The frame presented for input frame k of the last run.
    static const testmode::Frame& FrameAt(int k);

private:
    kvtest::ScopedTempDir dir_;
};

}  // namespace scenetest
