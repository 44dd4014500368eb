// The built File/ tree through the platform: every picture, grid, sound, jingle and font of the
// start-up load decodes (MP3 jingles included), so no handle is left at -1.
#include <gtest/gtest.h>

#include <vector>

#include "data/resources.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

class Resources : public kvtest::TestMode {
protected:
    kvtest::ScopedTempDir dir_{true};
};

TEST_F(Resources, EveryStartUpResourceLoads) {
    KV_REQUIRE_ASSETS(dir_);
    LoadGameResources();
    std::vector<int> handles = {gPitImage,     gStoneImage,    gFenceImage, gSystemImage, gBalloonTailImage,
                                gMapImage,     gVictoryJingle, gDefeatJingle, gMenuFont,  gTitleFont};
    auto add = [&handles](const int* first, std::size_t n) { handles.insert(handles.end(), first, first + n); };
    add(gDigitSprite, std::size(gDigitSprite));
    add(gEmotionSprite, std::size(gEmotionSprite));
    add(&gUnitSprite[0][0][0], sizeof gUnitSprite / sizeof(int));
    add(gItemSprite, std::size(gItemSprite));
    add(gFireSprite, std::size(gFireSprite));
    add(gArrangementSprite, std::size(gArrangementSprite));
    add(gSceneImage, std::size(gSceneImage));
    add(gBattleBackground, std::size(gBattleBackground));
    add(gSound, std::size(gSound));
    for (std::size_t i = 0; i < handles.size(); i++) EXPECT_GE(handles[i], 0) << "resource " << i;
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(gMapImage, &w, &h), 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_GT(GetTextWidthWithFont("Kelvandorine", 12, gTitleFont), 0);
}

// The title word is drawn at (10, 70) with its shadow 5 pixels further right: at the largest
// size that ends 10 pixels inside the window, whatever the face's width.
TEST_F(Resources, TitleWordFitsTheWindowWithAMargin) {
    KV_REQUIRE_ASSETS(dir_);
    LoadGameResources();
    const int width = GetTextWidthWithFont("Kelvandorine", 12, gTitleFont);
    EXPECT_LE(15 + width, 630);
    EXPECT_GT(15 + width, 600);
}

}  // namespace
