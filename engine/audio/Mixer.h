// The open sound device, with the sounds that have been loaded for it. Audio is its only user.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Mixer {
public:
    // Null when there is no device.
    static std::unique_ptr<Mixer> open();

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    // Both give null for a file that cannot be played, which is reported once.
    Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    void unloadAllMusic();
    void unloadEffect(const std::string& path);

    // When every channel is busy, the oldest effect that does not loop makes way.
    void playEffect(const std::string& path, bool loop, unsigned id);
    // The channel on which the effect is playing or paused.
    std::optional<int> findChannel(unsigned id) const;

private:
    static constexpr int kChannelCount = 32;

    struct Free {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
    };

    // A file in memory, so that its format is told by its bytes and not by its name. The stream is ours to close:
    // the library would leak it for some broken files.
    struct Source {
        std::string bytes;
        std::unique_ptr<SDL_RWops, Free> stream;

        template <class Sound>
        Sound* decode(const std::string& path, Sound* (*load)(SDL_RWops*, int));
    };

    struct Track {
        Source source; // Decoded bit by bit while it plays.
        std::unique_ptr<Mix_Music, Free> music;
    };

    struct Voice {
        unsigned id = 0;
        bool loops = false;
    };

    Mixer() = default;
    int pickChannel() const;

    std::map<std::string, Track> m_tracks;
    std::map<std::string, std::unique_ptr<Mix_Chunk, Free>> m_effects;
    std::array<Voice, kChannelCount> m_voices;
};

// The mixer's way of saying whether a sound repeats.
constexpr int loopCount(bool loop) {
    return loop ? -1 : 0;
}

} // namespace engine
