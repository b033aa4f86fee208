/*
 * Opens the sound device, decodes files from memory, keeps the sounds by path and gives each
 * effect a channel. A path that cannot be decoded keeps a null entry, so it is not read again
 * until it is unloaded. A voice keeps its id after its effect has ended; a search by id must
 * therefore also ask whether the channel is still playing.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kLeaveOpen = 0;

void ignoreAlsaComplaint(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                         const char* /*format*/, ...) {}

// Without a sound card ALSA writes its complaints straight to the error stream, eight lines ahead of the one reason
// that open() logs. Its handler is set in the library that SDL loads after, which is kept loaded for that.
void silenceAlsa() {
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler);
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa)
        return;
    if (auto* setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(ignoreAlsaComplaint);
}

} // namespace

template <class Sound>
Sound* Mixer::Source::decode(const std::string& path, Sound* (*load)(SDL_RWops*, int)) {
    bytes = FileSystem::instance().read(path).value_or("");
    if (bytes.empty()) {
        logWarning("the sound {} is missing", path);
        return nullptr;
    }
    // The stream reads from bytes without copying them, so they must stay in place and unchanged
    // while it is in use.
    stream.reset(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    Sound* sound = load(stream.get(), kLeaveOpen);
    if (!sound)
        logWarning("cannot play {}: {}", path, Mix_GetError());
    return sound;
}

std::unique_ptr<Mixer> Mixer::open() {
    silenceAlsa();
    // Remembered so that the subsystem is only shut down if it was started. The error is logged
    // before that, as shutting down may change it.
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started || Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
        logInfo("playing without sound: {}", SDL_GetError());
        if (started)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannelCount);
    return std::unique_ptr<Mixer>(new Mixer);
}

// Sounds are freed while the device is still open; left to the members' own destructors, that
// would happen after this body has closed it.
Mixer::~Mixer() {
    unloadAllMusic();
    m_effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* Mixer::loadMusic(const std::string& path) {
    const auto [entry, isNew] = m_tracks.try_emplace(path);
    Track& track = entry->second;
    // The source stays with the track because music is read while it plays. Members are destroyed
    // in reverse order, so the music goes before its stream and the stream before its bytes.
    if (isNew)
        track.music.reset(track.source.decode(path, Mix_LoadMUS_RW));
    return track.music.get();
}

Mix_Chunk* Mixer::loadEffect(const std::string& path) {
    const auto [entry, isNew] = m_effects.try_emplace(path);
    // An effect is decoded in full here, so its source can be a temporary.
    if (isNew)
        entry->second.reset(Source().decode(path, Mix_LoadWAV_RW));
    return entry->second.get();
}

// Freeing a sound also stops it.
void Mixer::unloadAllMusic() {
    m_tracks.clear();
}

void Mixer::unloadEffect(const std::string& path) {
    m_effects.erase(path);
}

void Mixer::playEffect(const std::string& path, bool loop, unsigned id) {
    if (Mix_Chunk* chunk = loadEffect(path)) {
        const int channel = pickChannel();
        m_voices[channel] = {id, loop};
        Mix_PlayChannel(channel, chunk, loopCount(loop));
    }
}

int Mixer::pickChannel() const {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!Mix_Playing(channel))
            return channel;
    }
    // False sorts before true and then the lower id wins: among a looping 5 and the plain 7 and 9,
    // 7 is replaced. If all of them loop, the oldest loop goes.
    const auto worthKeeping = [](const Voice& voice) { return std::pair(voice.loops, voice.id); };
    return static_cast<int>(std::ranges::min_element(m_voices, {}, worthKeeping) - m_voices.begin());
}

std::optional<int> Mixer::findChannel(unsigned id) const {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (m_voices[channel].id == id && Mix_Playing(channel))
            return channel;
    }
    return std::nullopt;
}

} // namespace engine
