/*
 * Plays music and effects through one mixer, which is opened by the first preload or play. Calls
 * that only steer a sound do nothing while there is no mixer, so pausing or setting a volume does
 * not open the device. The volumes are kept here and handed to the mixer when it opens. Effects
 * are known by their ids, which are translated into channels anew on each call, since a channel is
 * reused by later effects.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Immortal.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

constexpr int kAllChannels = -1;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

std::optional<int> channelOf(const Mixer* mixer, Audio::EffectId id) {
    return mixer ? mixer->findChannel(id) : std::nullopt;
}

} // namespace

Audio& Audio::instance() {
    static Immortal<Audio> audio;
    return *audio;
}

Audio::Audio() = default;
Audio::~Audio() = default;

Mixer* Audio::mixer() {
    // The flag is set whether or not the device opens, so a failure is not tried again with each
    // sound until end() clears it. The setters come after m_mixer is assigned, as they reach only
    // an open mixer.
    if (!std::exchange(m_deviceTried, true)) {
        m_mixer = Mixer::open();
        setMusicVolume(m_musicVolume);
        setEffectsVolume(m_effectsVolume);
    }
    return m_mixer.get();
}

// The volumes and the effect counter survive, so effects played later do not start again from the
// first id.
void Audio::end() {
    m_mixer.reset();
    m_deviceTried = false;
}

Subscription Audio::observePlays(std::function<void(Kind, const std::string&)> observer) {
    return m_played.connect(std::move(observer));
}

// Music

void Audio::preloadMusic(const std::string& path) {
    if (mixer())
        m_mixer->loadMusic(path);
}

void Audio::playMusic(const std::string& path, bool loop) {
    m_played.emit(Kind::Music, path);
    // Without releaseData the previous track is halted but stays loaded, ready to be played again.
    stopMusic();
    if (Mix_Music* music = mixer() ? m_mixer->loadMusic(path) : nullptr)
        Mix_PlayMusic(music, loopCount(loop));
}

void Audio::stopMusic(bool releaseData) {
    if (!m_mixer)
        return;
    Mix_HaltMusic();
    if (releaseData)
        m_mixer->unloadAllMusic();
}

void Audio::pauseMusic() {
    if (m_mixer)
        Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (m_mixer)
        Mix_ResumeMusic();
}

void Audio::rewindMusic() {
    if (m_mixer)
        Mix_RewindMusic();
}

bool Audio::isMusicPlaying() const {
    // Mix_PlayingMusic() is also true for paused music, hence the second question.
    return m_mixer && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void Audio::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_mixer)
        Mix_VolumeMusic(toMixerVolume(m_musicVolume));
}

// Effects

void Audio::preloadEffect(const std::string& path) {
    if (mixer())
        m_mixer->loadEffect(path);
}

void Audio::unloadEffect(const std::string& path) {
    if (m_mixer)
        m_mixer->unloadEffect(path);
}

Audio::EffectId Audio::playEffect(const std::string& path, bool loop) {
    m_played.emit(Kind::Effect, path);
    // Counting up before use makes the first id 1, as kNoEffect is 0.
    const EffectId id = ++m_lastEffect;
    if (mixer())
        m_mixer->playEffect(path, loop, id);
    return id;
}

void Audio::pauseEffect(EffectId id) {
    if (const auto channel = channelOf(m_mixer.get(), id))
        Mix_Pause(*channel);
}

void Audio::resumeEffect(EffectId id) {
    if (const auto channel = channelOf(m_mixer.get(), id))
        Mix_Resume(*channel);
}

void Audio::stopEffect(EffectId id) {
    if (const auto channel = channelOf(m_mixer.get(), id))
        Mix_HaltChannel(*channel);
}

void Audio::pauseAllEffects() {
    if (m_mixer)
        Mix_Pause(kAllChannels);
}

void Audio::resumeAllEffects() {
    if (m_mixer)
        Mix_Resume(kAllChannels);
}

void Audio::stopAllEffects() {
    if (m_mixer)
        Mix_HaltChannel(kAllChannels);
}

bool Audio::isEffectPlaying(EffectId id) const {
    const auto channel = channelOf(m_mixer.get(), id);
    return channel && !Mix_Paused(*channel);
}

void Audio::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_mixer)
        Mix_Volume(kAllChannels, toMixerVolume(m_effectsVolume));
}

} // namespace engine
