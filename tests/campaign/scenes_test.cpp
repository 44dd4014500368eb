// The scenes themselves: their scripts, their paths through the choices and what they give.
#include <cstring>
#include <set>
#include <string>

#include "campaign/scene_engine.h"
#include "campaign/scenes.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

// Where the pointer rests to pick each option; 0 picks nothing.
const int kOptionY[3] = {0, 190, 240};

// Ties a test name and a scene routine to that scene's script in gSceneScripts.
struct SceneCase {
    const char* name;
    void (*play)();
    int id;
};

const SceneCase kScenes[SCENE_COUNT] = {
    {"Opening", PlayOpeningScene, SCENE_OPENING},
    {"DragonLair", PlayDragonLairScene, SCENE_DRAGON_LAIR},
    {"DragonAlliance", PlayDragonAllianceScene, SCENE_DRAGON_ALLIANCE},
    {"DragonPlea", PlayDragonPleaScene, SCENE_DRAGON_PLEA},
    {"DragonTriumph", PlayDragonTriumphScene, SCENE_DRAGON_TRIUMPH},
    {"IceSword", PlayIceSwordScene, SCENE_ICE_SWORD},
    {"DragonSlainDisbelief", PlayDragonSlainDisbeliefScene, SCENE_DRAGON_SLAIN_DISBELIEF},
    {"DragonSlainFate", PlayDragonSlainFateScene, SCENE_DRAGON_SLAIN_FATE},
    {"ElfChief", PlayElfChiefScene, SCENE_ELF_CHIEF},
    {"WarriorGuildTaken", PlayWarriorGuildTakenScene, SCENE_WARRIOR_GUILD_TAKEN},
    {"NinjaVillageTaken", PlayNinjaVillageTakenScene, SCENE_NINJA_VILLAGE_TAKEN},
    {"DragonScaleTreasure", PlayDragonScaleTreasureScene, SCENE_DRAGON_SCALE_TREASURE},
    {"PhoenixFeatherTreasure", PlayPhoenixFeatherTreasureScene, SCENE_PHOENIX_FEATHER_TREASURE},
    {"LifeDropTreasure", PlayLifeDropTreasureScene, SCENE_LIFE_DROP_TREASURE},
    {"DemonSpearTreasure", PlayDemonSpearTreasureScene, SCENE_DEMON_SPEAR_TREASURE},
    {"AbyssGate", PlayAbyssGateScene, SCENE_ABYSS_GATE},
    {"WitchRumour", PlayWitchRumourScene, SCENE_WITCH_RUMOUR},
    {"DragonRaid", PlayDragonRaidScene, SCENE_DRAGON_RAID},
    {"GoblinReturn", PlayGoblinReturnScene, SCENE_GOBLIN_RETURN},
    {"RevoltEnding", PlayRevoltEndingScene, SCENE_REVOLT_ENDING},
    {"InvasionEnding", PlayInvasionEndingScene, SCENE_INVASION_ENDING},
    {"SurrenderEnding", PlaySurrenderEndingScene, SCENE_SURRENDER_ENDING},
    {"WarGoesOnEnding", PlayWarGoesOnEndingScene, SCENE_WAR_GOES_ON_ENDING},
    {"GreatPowerEnding", PlayGreatPowerEndingScene, SCENE_GREAT_POWER_ENDING},
    {"LegendEnding", PlayLegendEndingScene, SCENE_LEGEND_ENDING},
    {"AbyssKingFinale", PlayAbyssKingFinaleScene, SCENE_ABYSS_KING_FINALE},
};

// Returns the choice of the first page that has one, or nullptr; these tests use only that one
// choice.
const SceneChoice* ChoiceOf(const SceneScript& script) {
    for (int p = 0; p < script.pageCount; p++)
        if (script.pages[p].choice) return script.pages[p].choice;
    return nullptr;
}

// Whole two-byte characters only, and within the 30 bytes a speech line may take.
void ExpectSpeechLine(const char* text) {
    // A lead byte takes the next byte with it, so a lead byte in the last place means a cut
    // character; thirty bytes hold fifteen two-byte characters.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t length = std::strlen(text);
    EXPECT_LE(length, 30u) << testmode::ToUtf8(text);
    for (std::size_t i = 0; i < length; i++)
        if (IsSjisLeadByte(bytes[i])) {
            ASSERT_LT(i + 1, length) << "cut character in " << testmode::ToUtf8(text);
            i++;
        }
}

TEST(SceneScripts, LengthsPagesAndLinesFit) {
    for (const SceneCase& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        const SceneScript& script = gSceneScripts[scene.id];
        std::set<int> frames;
        int previous = 0;
        for (int p = 0; p < script.pageCount; p++) {
            const ScenePage& page = script.pages[p];
            // Page frames never go back, and each one is 90 plus whole 120-frame steps: 90, 210,
            // 330 and so on.
            EXPECT_GE(page.frame, previous);
            EXPECT_EQ((page.frame - 90) % 120, 0);
            previous = page.frame;
            // A set, so pages that share a frame count once in the length check.
            frames.insert(page.frame);
            for (const char* line : page.line)
                if (line) ExpectSpeechLine(line);
        }
        if (script.breakFrame) {
            // A break lies on the same grid of frames, after the last page.
            EXPECT_EQ((script.breakFrame - 90) % 120, 0);
            EXPECT_LT(previous, script.breakFrame);
        }
        // One page per 120 frames between the walk-in and the walk-out, unless the scene always
        // breaks off before its end.
        if (script.breakFrame == 0 || script.breakOption != 0) {
            // 90 frames of walk-in, 90 of walk-out and 120 per page frame: two page frames give
            // 180 + 240 = 420.
            EXPECT_EQ(script.length, 180 + 120 * static_cast<int>(frames.size()));
        }
        if (const SceneChoice* choice = ChoiceOf(script)) {
            // Each option may take at most 60 bytes.
            for (const char* option : choice->option) EXPECT_LT(std::strlen(option), 61u);
        }
    }
}

// Clicks through a scene with the pointer on one option; every line of the path taken must have
// been on screen, and the scene must end the way its caller expects.
TEST_F(SceneTest, EveryScenePlaysThroughEachOfItsPaths) {
    for (const SceneCase& scene : kScenes) {
        const SceneScript& script = gSceneScripts[scene.id];
        const SceneChoice* choice = ChoiceOf(script);
        // Options 1 and 2 when the scene has a choice, otherwise only 0, whose pointer y of 0
        // rests on no option.
        for (int option = choice ? 1 : 0; option <= (choice ? 2 : 0); option++) {
            SCOPED_TRACE(testing::Message() << scene.name << " option " << option);
            gValue = 0;
            // 200 clicks take 400 frames at the option's y; the presses turn pages, and the one
            // made while the box is open picks the option.
            auto result = Play(scene.play, Script().Clicks(200, 300, kOptionY[option]));
            // The triumph ends the game instead of returning, so the fixture is set up again
            // before the next path.
            if (scene.id == SCENE_DRAGON_TRIUMPH) {
                EXPECT_TRUE(result.gameEnded);
                EXPECT_EQ(result.exitCode, 1);
                Restart();
                continue;
            }
            ASSERT_TRUE(result.returned);
            // Each path that returns leaves gSide at 0.
            EXPECT_EQ(gSide, 0);
            if (choice) {
                EXPECT_EQ(gValue, option);
            }

            std::set<std::string> shown;
            for (const auto& frame : testmode::Frames())
                for (const auto& text : testmode::Texts(frame)) shown.insert(text);
            for (int p = 0; p < script.pageCount; p++) {
                const ScenePage& page = script.pages[p];
                // Option-0 pages belong to every path; other pages belong only to the path of
                // their option.
                if (page.option != 0 && page.option != option) continue;
                for (const char* line : page.line) {
                    if (line && *line) {
                        EXPECT_TRUE(shown.count(testmode::ToUtf8(line))) << testmode::ToUtf8(line);
                    }
                }
                if (page.choice) {
                    for (const char* text : page.choice->option)
                        EXPECT_TRUE(shown.count(testmode::ToUtf8(text)));
                }
            }
        }
    }
}

// Presses on 1 and 3 page through and the hold on 5 starts the shutter. After its 60 frames the
// game ends: frames 0–64 are presented, and the last is still covered by ten bands.
TEST_F(SceneTest, TriumphEndsTheGameAfterTheShutter) {
    auto result = Play(PlayDragonTriumphScene, Script().Wait(1).Clicks(2).Hold(1).Wait(70));
    EXPECT_TRUE(result.gameEnded);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.framesPresented, 5 + 60);
    EXPECT_TRUE(HasText(FrameAt(4), "うわー"));
    EXPECT_EQ(BlackBoxes(FrameAt(64)).size(), 10u);
}

TEST_F(SceneTest, LairLeavingSkipsTheLastPagesWithoutShutter) {
    Script script;
    // Presses on 90 and 92 (the second at (0, 0), off the box), then on 94 at (300, 240), which
    // picks option 2. Frame 94 already drops the page line, and on 95 all lines are gone and the
    // king starts down at y 261.
    script.Wait(90).Click().Hold(1).Wait(1, 300, 240).Hold(1, 300, 240).Wait(100);
    auto result = Play(PlayDragonLairScene, script);
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(gValue, 2);
    // The choice frame, then 90 frames of walking out.
    EXPECT_EQ(result.framesPresented, 95 + 90);
    EXPECT_TRUE(HasText(FrameAt(93), "人間よ、早々に立ち去れ。"));
    EXPECT_TRUE(HasText(FrameAt(93), "立ち去る"));
    EXPECT_FALSE(HasText(FrameAt(94), "人間よ、早々に立ち去れ。"));
    EXPECT_TRUE(testmode::Texts(FrameAt(95)).empty());
    EXPECT_EQ(Walker(FrameAt(95), UNIT_KING).y, 261);
    // Leaving never draws the shutter.
    for (const auto& frame : testmode::Frames()) EXPECT_TRUE(BlackBoxes(frame).empty());
}

TEST_F(SceneTest, LairChallengeShowsTwoMorePagesThenTheShutter) {
    Script script;
    // Option 1 is picked on 94, the press on 96 shows the second of the two pages, and the hold on
    // 98 starts the 60-frame shutter.
    script.Wait(90).Click().Hold(1).Wait(1, 300, 190).Hold(1, 300, 190).Wait(1).Click().Hold(1).Wait(70);
    auto result = Play(PlayDragonLairScene, script);
    ASSERT_TRUE(result.returned);
    EXPECT_EQ(gValue, 1);
    EXPECT_TRUE(HasText(FrameAt(94), "身の程を知らぬ王よ。"));
    EXPECT_TRUE(HasText(FrameAt(96), "ならば叩き潰してくれよう！"));
    EXPECT_EQ(result.framesPresented, 98 + 60);
    EXPECT_EQ(BlackBoxes(FrameAt(98)).size(), 10u);
}

TEST_F(SceneTest, AllianceMadeOnItsPageAndOnlyForHelp) {
    Script script;
    // Option 2 is picked on 94, and the hold on 96 turns to the answer's page. The script runs out
    // while that page is still up, so the ally must already exist by then.
    script.Wait(90).Click().Hold(1).Wait(1, 300, 240).Hold(1, 300, 240).Wait(1).Hold(1).Wait(1);
    auto result = Play(PlayDragonAllianceScene, script);
    ASSERT_TRUE(result.scriptEnded);   // still on the page: the ally is made before the end
    EXPECT_TRUE(HasText(FrameAt(94), "深淵の竜将なる魔物めが"));
    EXPECT_TRUE(HasText(FrameAt(96), "よかろう。奴との戦では我を呼べ"));
    EXPECT_FALSE(HasText(FrameAt(96), "深淵の竜将なる魔物めが"));
    EXPECT_EQ(gTerritoryState[2], TERRITORY_ALLY);
    EXPECT_EQ(gStoryFlags[STORY_DRAGON_ALLIED], 1);

    gTerritoryState[2] = TERRITORY_HOSTILE;
    gStoryFlags[STORY_DRAGON_ALLIED] = 0;
    // Every press picks option 1, and the scene ends with no alliance made.
    ASSERT_TRUE(Play(PlayDragonAllianceScene, Script().Clicks(200, 300, 190)).returned);
    EXPECT_EQ(gValue, 1);
    EXPECT_EQ(gTerritoryState[2], TERRITORY_HOSTILE);
    EXPECT_EQ(gStoryFlags[STORY_DRAGON_ALLIED], 0);
}

TEST_F(SceneTest, GiftsOnlyForASceneSeenThrough) {
    struct Case {
        const char* name;
        void (*play)();
        int* counter;
        int snowResearchable;   // the sword also opens its tactic to research
    };
    const Case cases[] = {
        {"IceSword", PlayIceSwordScene, &gResearchDone[42], 1},
        {"DragonScaleTreasure", PlayDragonScaleTreasureScene, &gEquipment[2], 0},
        {"DragonSlainDisbelief", PlayDragonSlainDisbeliefScene, &gEquipment[2], 0},
        {"DragonSlainFate", PlayDragonSlainFateScene, &gEquipment[2], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The press on 90 turns the first page and the escape on 92 quits, so a scene cut short
        // gives nothing.
        auto quit = Play(c.play, Script().Wait(90).Click().Escape());
        ASSERT_TRUE(quit.gameEnded);
        EXPECT_EQ(*c.counter, 0);
        EXPECT_EQ(gResearchAvailable[42], 0);

        // Quitting ended the game, so the fixture is reset before the full run, and again after it
        // to undo the gift.
        Restart();
        ASSERT_TRUE(Play(c.play, Script().Clicks(100)).returned);
        EXPECT_EQ(*c.counter, 1);
        EXPECT_EQ(gResearchAvailable[42], c.snowResearchable);
        Restart();
    }
}

TEST_F(SceneTest, SwordFadesWhenTheLinesAreEmptied) {
    Play(PlayIceSwordScene, Script().Wait(90).Click());
    const int sword = gItemSprite[12];
    bool blended = false;
    for (const auto& draw : FrameAt(89).draws)
        if (draw.handle == sword) blended = draw.blendMode == BLEND_ALPHA && draw.blendValue == 210;
    EXPECT_TRUE(blended);
    EXPECT_FALSE(Draws(FrameAt(90), sword));
}

TEST_F(SceneTest, SlainDragonOpensStandingAndVanishesOnTheFourthPage) {
    // Presses on 1, 3 and 5. On frame 0 the king already stands at 260 with the first page; the
    // dragon (sheet 1, cell 1) is still drawn on 3 but gone on 5, along with the old line.
    Play(PlayDragonSlainFateScene, Script().Wait(1).Clicks(3));
    const int dragon = gUnitSprite[UNIT_DRAGON][1][1];
    Figure king = Walker(FrameAt(0), UNIT_KING);
    EXPECT_EQ(king.y, 260);
    EXPECT_TRUE(HasText(FrameAt(0), "敗れるもまた我が運命か…"));
    EXPECT_TRUE(Draws(FrameAt(3), dragon));
    EXPECT_TRUE(HasText(FrameAt(3), "止めだ"));
    EXPECT_FALSE(Draws(FrameAt(5), dragon));
    EXPECT_TRUE(HasText(FrameAt(5), "竜鱗か"));
    EXPECT_FALSE(HasText(FrameAt(5), "ぐおー"));
}

}  // namespace
}  // namespace scenetest
