// Sound effects and music over SDL_mixer. Without an audio device every call still succeeds and
// simply makes no sound, so the game never depends on one.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

using SoundKey = std::tuple<std::string, long long, long long>;

struct Sound {
    Chunk chunk;       // null without an audio device
    std::string path;  // UTF-8, for the test log
    bool deferred = false;  // decoded on first play, or earlier while a frame waits
    SoundKey key;
    /// Held open from load until decoded: the sound is the file's as it was then.
    std::shared_ptr<std::FILE> file;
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
std::map<SoundKey, Chunk> gDecoded;
std::size_t gFirstDeferred = 0;  // no sound before this one waits to be decoded

std::uint32_t Little32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

/// True when the file's header promises a sound the mixer can decode: a WAV whose format and
/// data chunks read whole, or an MP3. Only such a sound is decoded later; anything else is
/// decoded at once, so a broken file still gives -1 at load.
bool LooksDecodable(std::FILE* file, long long fileSize) {
    unsigned char head[12] = {};
    bool good = false;
    if (std::fread(head, 1, sizeof head, file) == sizeof head) {
        if (!std::memcmp(head, "RIFF", 4) && !std::memcmp(head + 8, "WAVE", 4)) {
            bool format = false, data = false;
            long long at = 12;
            unsigned char chunk[24];
            while (!data && at + 8 <= fileSize && std::fseek(file, long(at), SEEK_SET) == 0 &&
                   std::fread(chunk, 1, 8, file) == 8) {
                const long long size = Little32(chunk + 4);
                if (!std::memcmp(chunk, "fmt ", 4)) {
                    if (size < 16 || std::fread(chunk + 8, 1, 16, file) != 16) break;
                    const unsigned tag = chunk[8] | chunk[9] << 8, channels = chunk[10] | chunk[11] << 8;
                    const unsigned bits = chunk[22] | chunk[23] << 8;
                    format = tag == 1 && channels >= 1 && channels <= 2 && Little32(chunk + 12) > 0 &&
                             (bits == 8 || bits == 16);
                } else if (!std::memcmp(chunk, "data", 4)) {
                    data = format && at + 8 + size <= fileSize;
                    break;
                }
                at += 8 + size + (size & 1);
            }
            good = format && data;
        } else {
            // An ID3 tag, or the sync of a first MPEG audio frame.
            good = !std::memcmp(head, "ID3", 3) || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
        }
    }
    return good;
}

/// Decodes a sound left for later. One that turns out broken stays silent, and is said now.
void Settle(Sound& sound) {
    sound.deferred = false;
    std::shared_ptr<std::FILE> file = std::move(sound.file);
    auto it = gDecoded.find(sound.key);
    if (it == gDecoded.end()) {
        Mix_Chunk* chunk = nullptr;
        if (std::fseek(file.get(), 0, SEEK_SET) == 0)
            if (SDL_RWops* from = SDL_RWFromFP(file.get(), SDL_FALSE)) chunk = Mix_LoadWAV_RW(from, 1);
        if (!chunk) {
            NoteLoadProblem(sound.path, LoadProblem::UNDECODABLE);
            ReportLoadProblems();
            return;
        }
        it = gDecoded.emplace(sound.key, Chunk(chunk, ChunkDeleter())).first;
    }
    sound.chunk = it->second;
}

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
    gFirstDeferred = 0;
    gChannelsInUse = 0;
}

bool DecodeOneDeferredSound() {
    for (; gFirstDeferred < gSounds.size(); gFirstDeferred++) {
        if (!gSounds[gFirstDeferred].deferred) continue;
        Settle(gSounds[gFirstDeferred++]);
        return true;
    }
    return false;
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
        sound.key = std::make_tuple(sound.path, (long long)info.st_size,
                                    (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec);
        auto it = gDecoded.find(sound.key);
        if (it != gDecoded.end()) {
            sound.chunk = it->second;
        } else if (std::shared_ptr<std::FILE> file(std::fopen(sound.path.c_str(), "rb"),
                                                   [](std::FILE* f) { if (f) std::fclose(f); });
                   file && LooksDecodable(file.get(), (long long)info.st_size)) {
            // Decoding and converting to the device's format can wait: the first screens play
            // few sounds, and the first frame comes sooner.
            sound.deferred = true;
            sound.file = std::move(file);
            gFirstDeferred = std::min(gFirstDeferred, gSounds.size());
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(sound.path.c_str());
            if (!chunk) {
                NoteLoadProblem(sound.path, LoadProblem::UNDECODABLE);
                return -1;
            }
            sound.chunk = gDecoded.emplace(sound.key, Chunk(chunk, ChunkDeleter())).first->second;
        }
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
    if (gAudio && sound.deferred) Settle(sound);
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
