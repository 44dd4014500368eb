// Sound effects and music over SDL_mixer. Without an audio device every call still succeeds and
// simply makes no sound, so the game never depends on one.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::shared_ptr<Mix_Chunk>;

struct Sound {
    Chunk chunk;       // null without an audio device
    std::string path;  // UTF-8, for the test log
    int voices = 1;
    int volume = 255;
    std::vector<int> channels;  // mixer channels owned by this sound, given on first play
    std::vector<unsigned long long> started;
};

bool gAudio = false;
std::vector<Sound> gSounds;
int gChannelsInUse = 0;
unsigned long long gPlayCounter = 0;
Mix_Music* gMusic = nullptr;

// Decoded once per file: tests load the resources many times over, the game once.
std::map<std::tuple<std::string, long long, long long>, Chunk> gDecoded;

int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// SDL loads the ALSA library itself when it looks for a device, and that library prints every
/// failed probe (no card, no default device) to stderr. The game says in one line that it plays
/// without sound, so the library's own lines are silenced. Loading the same library first gives
/// SDL the very instance that carries the handler; it stays loaded for the process.
void SilenceAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(IgnoreAlsaError);
}

}  // namespace

bool StartSound(bool wantDevice) {
    if (gAudio || !wantDevice) return gAudio;
    SilenceAlsaErrors();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(0);
    gAudio = true;
    return true;
}

void ForgetSounds() {
    NoteLoadedForgotten();
    if (gAudio) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    if (gMusic) Mix_FreeMusic(gMusic);
    gMusic = nullptr;
    gSounds.clear();
    gDecoded.clear();
    gChannelsInUse = 0;
}

void EndSound() {
    ForgetSounds();
    if (gAudio) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gAudio = false;
}

}  // namespace kvp

using namespace kvp;

int LoadSoundFile(const char* path, int voices, int) {
    if (!path) return -1;
    Sound sound;
    sound.path = SjisToUtf8(path);
    sound.voices = std::max(voices, 1);
    struct stat info {};
    if (stat(sound.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        NoteLoadProblem(sound.path, LoadProblem::MISSING);
        return -1;
    }
    if (gAudio) {
        const auto key =
            std::make_tuple(sound.path, (long long)info.st_size,
                            (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec);
        auto it = gDecoded.find(key);
        if (it == gDecoded.end()) {
            Mix_Chunk* chunk = Mix_LoadWAV(sound.path.c_str());
            if (!chunk) {
                NoteLoadProblem(sound.path, LoadProblem::UNDECODABLE);
                return -1;
            }
            it = gDecoded.emplace(key, Chunk(chunk, ChunkDeleter())).first;
        }
        sound.chunk = it->second;
    }
    gSounds.push_back(std::move(sound));
    return int(gSounds.size()) - 1;
}

void PlaySoundHandle(int handle, int, int) {
    if (handle < 0 || handle >= int(gSounds.size())) return;
    Sound& sound = gSounds[std::size_t(handle)];
    testmode::SoundEvent event;
    event.kind = testmode::SoundEvent::PLAY;
    event.handle = handle;
    event.path = sound.path;
    LogSound(std::move(event));
    if (!gAudio || !sound.chunk) return;
    if (sound.channels.empty()) {
        for (int i = 0; i < sound.voices; i++) sound.channels.push_back(gChannelsInUse++);
        sound.started.assign(std::size_t(sound.voices), 0);
        Mix_AllocateChannels(gChannelsInUse);
    }
    // A free voice if there is one, else the one that started longest ago.
    std::size_t voice = 0;
    for (std::size_t i = 0; i < sound.channels.size(); i++) {
        if (!Mix_Playing(sound.channels[i])) {
            voice = i;
            break;
        }
        if (sound.started[i] < sound.started[voice]) voice = i;
    }
    const int channel = sound.channels[voice];
    Mix_Volume(channel, MixerVolume(sound.volume));
    if (Mix_PlayChannel(channel, sound.chunk.get(), 0) >= 0) sound.started[voice] = ++gPlayCounter;
}

void SetSoundVolume(int volume, int handle) {
    if (handle < 0 || handle >= int(gSounds.size())) return;
    Sound& sound = gSounds[std::size_t(handle)];
    sound.volume = std::clamp(volume, 0, 255);
    testmode::SoundEvent event;
    event.kind = testmode::SoundEvent::VOLUME;
    event.handle = handle;
    event.path = sound.path;
    event.value = volume;
    LogSound(std::move(event));
    if (gAudio)
        for (int channel : sound.channels) Mix_Volume(channel, MixerVolume(sound.volume));
}

void PlayMusicFile(const char* path, int) {
    testmode::SoundEvent event;
    event.kind = testmode::SoundEvent::MUSIC;
    event.path = path ? SjisToUtf8(path) : std::string();
    const std::string osPath = event.path;
    LogSound(std::move(event));
    if (!gAudio) return;
    Mix_HaltMusic();
    if (gMusic) Mix_FreeMusic(gMusic);
    gMusic = osPath.empty() ? nullptr : Mix_LoadMUS(osPath.c_str());
    if (gMusic) Mix_PlayMusic(gMusic, -1);
}

void StopMusic() {
    testmode::SoundEvent event;
    event.kind = testmode::SoundEvent::STOP_MUSIC;
    LogSound(std::move(event));
    if (gAudio) Mix_HaltMusic();
}
