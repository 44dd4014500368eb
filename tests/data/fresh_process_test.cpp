// The reset every test starts from: it must know every global the game shares, and put the game
// and the platform's test mode back as a fresh process has them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "tests/support/kvtest.h"

namespace {

namespace fs = std::filesystem;

// A global a header declares but the reset does not know would carry one test's state into the
// next: each one must be in the table.
TEST(FreshProcess, EveryGlobalAGameHeaderDeclaresIsReset) {
    std::set<std::string> known;
    for (const kvtest::GameGlobal& global : kvtest::GameGlobals()) known.insert(global.name);
    const std::regex declaration(R"(^\s*extern\s+(?!const\b)[\w:<>\s]*?\b(g[A-Z]\w*)\s*[\[;])");
    int declared = 0;
    for (const char* folder : {"data", "shell", "campaign", "battle", "tactics"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(kvtest::SourceDir()) / folder)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, declaration)) continue;
                declared++;
                EXPECT_TRUE(known.count(match[1])) << match[1] << " (" << entry.path().filename().string()
                                                   << ") is not in the reset's table";
            }
        }
    }
    EXPECT_EQ(declared, int(known.size())) << "the table names a global no header declares";
}

TEST(FreshProcess, ResetPutsBackTheGameAndTheTestMode) {
    const int freshDraw = GetRandom(1000000);  // the generator as the process started it
    ASSERT_EQ(testmode::Start(), 0);
    gTerritoryState[3] = TERRITORY_OWN;
    gMapImage = 7;
    std::snprintf(gMessage, sizeof gMessage, "left over");
    testmode::SetScript({kvtest::At(5, 5, MOUSE_LEFT), kvtest::At(6, 6)});
    testmode::QueueRandom({3});
    SetTransparentColor(1, 2, 3);
    DrawBox(0, 0, 10, 10, MakeColor(255, 0, 0), 1);
    testmode::SeedRandom(99);

    kvtest::ResetToFreshProcess();
    EXPECT_EQ(gTerritoryState[3], 0);
    EXPECT_EQ(gMapImage, -1);
    EXPECT_STREQ(gMessage, "");
    EXPECT_TRUE(testmode::Current().draws.empty());
    EXPECT_EQ(testmode::PixelAt(5, 5), 0u);
    EXPECT_FALSE(testmode::SaveDrawSettings().keySet);
    int x = -1, y = -1;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x + y, 0);
    // The generator starts again where a fresh process's does, whatever was queued or seeded.
    EXPECT_EQ(GetRandom(1000000), freshDraw);
}

}  // namespace
