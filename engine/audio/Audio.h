// One music track and any number of sound effects. A missing file or sound device means silence, not failure.
#pragma once

#include "engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// Paths are looked up in the search paths; volumes go from 0 to 1. Frame thread only.
class Audio {
public:
    using EffectId = unsigned;
    static constexpr EffectId kNoEffect = 0;

    enum class Kind { Music, Effect };

    static Audio& instance();

    Audio();
    ~Audio();

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    // False while it is paused.
    bool isMusicPlaying() const;
    float getMusicVolume() const { return m_musicVolume; }
    void setMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Never kNoEffect, even when nothing can be heard. The id of an effect that is over is ignored.
    EffectId playEffect(const std::string& path, bool loop = false);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void stopEffect(EffectId id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    bool isEffectPlaying(EffectId id) const;
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // Stops everything and closes the device, which the next sound opens again.
    void end();

    // Tells of every sound that is asked for, heard or not.
    Subscription observePlays(std::function<void(Kind, const std::string& path)> observer);

private:
    // Opens the device at the first call; null when there is none.
    Mixer* mixer();

    std::unique_ptr<Mixer> m_mixer;
    bool m_deviceTried = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    EffectId m_lastEffect = kNoEffect;
    Signal<Kind, const std::string&> m_played;
};

} // namespace engine
