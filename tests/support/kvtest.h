// Shared test fixtures: test mode started once per process, a fresh slate for every test, and
// private working directories for tests that read or write the game's files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/testmode.h"

namespace kvtest {

/// One frame of input: the pointer at (x, y) with the given buttons held.
testmode::InputFrame At(int x, int y, int buttons = 0);

/// Starts test mode (once per process) and resets its recording, script, sounds, random log,
/// clock, draw state and back buffer before each test. Loaded images and sounds stay valid.
class TestMode : public ::testing::Test {
protected:
    void SetUp() override;
};

/// TestMode with the game's images, sounds, fonts and colours loaded once from the built File/
/// tree (they outlive the test-mode resets), a new game, and the latches, previews and text
/// colour at rest. Skips when the tree is missing: a derived SetUp returns when IsSkipped().
class GameTest : public TestMode {
protected:
    void SetUp() override;
};

/// The built game's folder (KV_GAME_DIR) when its File/ tree exists; empty otherwise.
std::string GameDir();

/// A fresh temporary working directory for its lifetime; the previous one is restored after.
/// With assets, File/ holds links to the built game's read-only folders (unit, system, sound,
/// music, mojiban) and an empty File/save of its own, so a test can play and save without
/// touching the build.
class ScopedTempDir {
public:
    explicit ScopedTempDir(bool withAssets = false);
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::string& path() const { return path_; }
    /// True when the asset folders were found and linked.
    bool hasAssets() const { return hasAssets_; }

private:
    std::string path_;
    std::string previous_;
    bool hasAssets_ = false;
};

}  // namespace kvtest

/// Skips the current test when the built asset tree is missing.
#define KV_REQUIRE_ASSETS(dir)                                         \
    do {                                                               \
        if (!(dir).hasAssets()) GTEST_SKIP() << "no built File/ tree"; \
    } while (0)
