/*
 * Sets up the fixtures that kvtest.h declares. Every test starts test mode; GameTest also loads
 * the game's resources once through a LoadedOnce, which restores them for later tests, then starts
 * a new game with input and previews at rest. GameDir and SourceDir take their folders from the
 * environment or the build's defaults. ScopedTempDir gives a test its own working folder,
 * optionally links the built game's asset folders into it, and removes it at the end.
 */
#include "tests/support/kvtest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "campaign/campaign.h"
#include "data/resources.h"
#include "data/work.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace kvtest {

void TestMode::SetUp() { ASSERT_EQ(testmode::Start(), 0); }

void GameTest::SetUp() {
    TestMode::SetUp();
    // GTEST_SKIP returns from SetUp, so the load and the new game below never run without the
    // built tree.
    if (GameDir().empty()) GTEST_SKIP() << "no built File/ tree";
    static LoadedOnce resources;
    resources.Restore([] {
        // The load runs with a working folder whose File/ links to the built tree; the folder and
        // its links are removed as the lambda ends.
        ScopedTempDir game(true);
        LoadGameResources();
    });
    InitNewGame();
    gMouseLatch = 0;
    gLeftButtonState = 0;
    gFundsPreview = gIndustryPreview = gPeoplePreview = gGoodwillPreview = 0;
    gTextColor = gColorWhite;
}

std::string GameDir() {
    std::error_code error;
    const char* env = std::getenv("KV_GAME_DIR");
    const std::string dir = env ? env : KV_BUILT_GAME_DIR;
    if (fs::is_directory(fs::path(dir) / "File", error)) return fs::absolute(dir, error).string();
    return {};
}

std::string SourceDir() {
    const char* env = std::getenv("KV_SOURCE_DIR");
    return env ? env : KV_BUILT_SOURCE_DIR;
}

ScopedTempDir::ScopedTempDir(bool withAssets) {
    std::error_code error;
    previous_ = fs::current_path(error).string();
    std::string pattern = (fs::temp_directory_path(error) / "kvtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why the string's own buffer is passed and
    // then copied into path_.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
    // This overload throws on failure, unlike the error-code calls around it, so a folder that
    // cannot be entered ends the constructor.
    fs::current_path(path_);
    if (!withAssets) return;
    const std::string game = GameDir();
    if (game.empty()) return;
    fs::create_directories("File/save");
    for (const char* folder : {"unit", "system", "sound", "music", "mojiban"}) {
        const fs::path source = fs::path(game) / "File" / folder;
        if (fs::exists(source, error)) fs::create_directory_symlink(source, fs::path("File") / folder, error);
    }
    // The default-name file lives beside File/.
    const fs::path names = fs::path(game) / "名前初期.txt";
    if (fs::exists(names, error)) fs::copy_file(names, "名前初期.txt", error);
    hasAssets_ = true;
}

ScopedTempDir::~ScopedTempDir() {
    std::error_code error;
    fs::current_path(previous_, error);
    fs::remove_all(path_, error);
}

testmode::InputFrame At(int x, int y, int buttons) {
    testmode::InputFrame frame;
    frame.x = x;
    frame.y = y;
    frame.buttons = buttons;
    return frame;
}

}  // namespace kvtest
