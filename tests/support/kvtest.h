// Shared test fixtures: test mode started once per process, a fresh slate for every test, and
// private working directories for tests that read or write the game's files.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/testmode.h"

namespace kvtest {

/// One global of the game's: where it lives, its size and its name.
struct GameGlobal {
    void* address;
    std::size_t size;
    const char* name;
};
/// Every global the game's headers declare extern: the state the game's routines share.
const std::vector<GameGlobal>& GameGlobals();

/// Notes the game's globals and the working folder as the test program finds them at start, before
/// any test has run: the state every test starts from. The test programs' main calls it once.
void CaptureFreshProcess();
/// Puts back the state a fresh process starts with: every game global, the battle seam (real
/// battles), the platform's test mode (testmode::ResetForNextTest) and the working folder. The
/// test programs' main runs it before every test, so a test never sees what another left, run
/// whole, shuffled or alone.
void ResetToFreshProcess();

/// What a fixture loads once for all its tests: the first time (and again whenever the platform
/// has forgotten what it loaded) Restore runs the loading routine and notes the game globals it
/// changed and the drawing settings it left; afterwards it puts both back as the routine left
/// them, so each test finds what a fresh process that loaded would have.
class LoadedOnce {
public:
    void Restore(const std::function<void()>& load);

private:
    int generation_ = -1;
    std::vector<std::pair<std::size_t, std::vector<unsigned char>>> changed_;  // GameGlobals index
    testmode::DrawSettings settings_;
};

/// One frame of input: the pointer at (x, y) with the given buttons held.
testmode::InputFrame At(int x, int y, int buttons = 0);

/// Starts test mode (once per process) and resets its recording, script, sounds, random log,
/// clock, draw state and back buffer before each test. Loaded images and sounds stay valid.
class TestMode : public ::testing::Test {
protected:
    void SetUp() override;
};

/// TestMode with the game's images, sounds, fonts and colours from the built File/ tree (loaded
/// once, then restored for each test by LoadedOnce), a new game, and the latches, previews and
/// text colour at rest. Skips when the tree is missing: a derived SetUp returns when IsSkipped().
class GameTest : public TestMode {
protected:
    void SetUp() override;
};

/// The built game's folder when its File/ tree exists, else empty: KV_GAME_DIR from the
/// environment, or the build's own when it is not set.
std::string GameDir();
/// The source tree: KV_SOURCE_DIR from the environment, or the one this program was built from.
std::string SourceDir();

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
