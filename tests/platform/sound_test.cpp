// Sounds and music: handles, the test log, and failures that must stay silent.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/kvtest.h"

namespace {

using testmode::SoundEvent;

/// A short mono 16-bit PCM WAV of our own.
void WriteWav(const char* path, int samples) {
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fputs("RIFF", f);
    u32(36 + std::uint32_t(samples) * 2);
    std::fputs("WAVEfmt ", f);
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    std::fputs("data", f);
    u32(std::uint32_t(samples) * 2);
    for (int i = 0; i < samples; i++) u16(std::uint16_t((i % 50) * 400));
    std::fclose(f);
}

class Sound : public kvtest::TestMode {
protected:
    kvtest::ScopedTempDir dir_;
};

TEST_F(Sound, PlaysVolumesAndMusicAreLoggedInOrder) {
    WriteWav("click.wav", 2000);
    const int click = LoadSoundFile("click.wav", 3, -1);
    ASSERT_GE(click, 0);
    SetSoundVolume(25, click);
    for (int i = 0; i < 5; i++) PlaySoundHandle(click, 1, 1);  // more plays than voices: no harm
    PlayMusicFile(testmode::ToSjis("File/music/曲.mp3").c_str(), 3);
    StopMusic();
    const auto& log = testmode::Sounds();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].kind, SoundEvent::VOLUME);
    EXPECT_EQ(log[0].value, 25);
    EXPECT_EQ(log[1].kind, SoundEvent::PLAY);
    EXPECT_EQ(log[1].handle, click);
    EXPECT_EQ(log[1].path, "click.wav");
    EXPECT_EQ(log[6].kind, SoundEvent::MUSIC);
    EXPECT_EQ(log[6].path, "File/music/曲.mp3");  // a missing track is logged and stays silent
    EXPECT_EQ(log[7].kind, SoundEvent::STOP_MUSIC);
}

TEST_F(Sound, MissingOrBrokenFilesGiveMinusOneAndPlayNothing) {
    EXPECT_EQ(LoadSoundFile("File/sound/none.wav", 3, -1), -1);
    FILE* f = std::fopen("broken.wav", "wb");
    std::fputs("RIFF....WAVEnothing useful", f);
    std::fclose(f);
    EXPECT_EQ(LoadSoundFile("broken.wav", 3, -1), -1);
    PlaySoundHandle(-1, 1, 1);
    PlaySoundHandle(100000, 1, 1);
    SetSoundVolume(10, -1);
    EXPECT_TRUE(testmode::Sounds().empty());
}

TEST_F(Sound, FramesOfSoundsFollowThePresents) {
    WriteWav("hit.wav", 100);
    const int hit = LoadSoundFile("hit.wav", 3, -1);
    testmode::SetScript(std::vector<testmode::InputFrame>(3));
    testmode::Run([hit] {
        FlipScreen();
        PlaySoundHandle(hit, 1, 1);
        FlipScreen();
        FlipScreen();
    });
    ASSERT_EQ(testmode::Sounds().size(), 1u);
    EXPECT_EQ(testmode::Sounds()[0].frame, 1);
}

// A deferred sound sounds on its first play, or after the idle time decoded it, from the file
// as it was at load.
TEST_F(Sound, ASoundDecodedLaterSoundsOnItsFirstPlay) {
    // Test mode opens SDL's dummy audio driver; a test that closed it leaves it to be opened again.
    if (!kvp::StartSound(true)) GTEST_SKIP() << "no audio driver, not even the dummy";
    WriteWav("a.wav", 40000);  // long enough to be still playing when it is looked at
    WriteWav("b.wav", 40000);
    const int first = LoadSoundFile("a.wav", 2, -1);
    const int idle = LoadSoundFile("b.wav", 2, -1);
    ASSERT_GE(first, 0);
    ASSERT_GE(idle, 0);
    std::filesystem::remove("a.wav");
    std::filesystem::remove("b.wav");
    Mix_HaltChannel(-1);
    PlaySoundHandle(first, 1, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
    kvp::FinishDeferredLoads();
    PlaySoundHandle(idle, 1, 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
}

// On a machine without a sound card the sound library used to fill the terminal with its own
// error lines before the game's one-line notice. Forcing its driver makes the test the same
// with or without a card: with one there is nothing to report either. The device is opened in a
// process of its own, as the game opens it at start, and the sound the other tests share stays
// as it is.
TEST(SoundDevice, OpeningWithoutACardLeavesTheTerminalQuiet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto openQuietly = [] {
        kvtest::ScopedTempDir dir;
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        std::fflush(stderr);
        const int saved = dup(2);
        FILE* log = std::fopen("stderr.txt", "w");
        if (!log) return 2;
        dup2(fileno(log), 2);
        kvp::StartSound(true);
        kvp::EndSound();
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::fclose(log);
        std::ifstream in("stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("ALSA lib") == std::string::npos) return 0;
        std::fputs(text.str().c_str(), stderr);
        return 1;
    };
    EXPECT_EXIT(std::exit(openQuietly()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
