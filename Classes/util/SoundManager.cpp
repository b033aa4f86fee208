/*
 * Passes calls on to the engine's audio, adding the player's levels, the lookup of ids and a limit
 * on how soon an effect may repeat. Calls by id look up a row and end in the calls by path, so the
 * level checks there hold for both. The limit needs update() to run once per frame, since nothing
 * else counts the timers down.
 */
#include "util/SoundManager.h"

#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/audio/Audio.h"

namespace {

constexpr float kMusicShare = 0.5f;
constexpr int kLoops = 1;

engine::Audio& audio() {
    return engine::Audio::instance();
}

const CDatasetRes_soundData* soundRow(int id) {
    return findRow<CDatasetRes_soundData>(id);
}

} // namespace

SoundManager* SoundManager::instance() {
    static SoundManager manager;
    return &manager;
}

void SoundManager::setLevels(int music, int effects) {
    // The levels act only as on or off, and only when a sound starts: what is already playing goes
    // on, and no volume changes.
    m_musicLevel = music;
    m_effectLevel = effects;
}

void SoundManager::playBgMusic(const std::string& path, bool loop) {
    if (m_musicLevel != 0) {
        audio().playMusic(path, loop);
    }
}

SoundManager::EffectHandle SoundManager::playEffect(const std::string& path, bool loop) {
    return m_effectLevel != 0 ? audio().playEffect(path, loop) : engine::Audio::kNoEffect;
}

void SoundManager::preloadBgMusic(const std::string& path) {
    audio().preloadMusic(path);
}

void SoundManager::stopBgMusic(bool releaseData) {
    audio().stopMusic(releaseData);
}

void SoundManager::pauseBgMusic() {
    audio().pauseMusic();
}

void SoundManager::resumeBgMusic() {
    audio().resumeMusic();
}

void SoundManager::rewindBgMusic() {
    audio().rewindMusic();
}

bool SoundManager::isBgMusicPlaying() const {
    return audio().isMusicPlaying();
}

float SoundManager::getBgMusicVolume() const {
    return audio().getMusicVolume();
}

void SoundManager::setBgMusicVolume(float volume) {
    // Only the setter scales. Setting 0.8 passes 0.4 to the engine, and setting the 0.4 that is
    // read back would give 0.2.
    audio().setMusicVolume(volume * kMusicShare);
}

void SoundManager::preloadEffect(const std::string& path) {
    audio().preloadEffect(path);
}

void SoundManager::unloadEffect(const std::string& path) {
    audio().unloadEffect(path);
}

void SoundManager::pauseEffect(EffectHandle handle) {
    audio().pauseEffect(handle);
}

void SoundManager::resumeEffect(EffectHandle handle) {
    audio().resumeEffect(handle);
}

void SoundManager::stopEffect(EffectHandle handle) {
    audio().stopEffect(handle);
}

void SoundManager::pauseAllEffects() {
    audio().pauseAllEffects();
}

void SoundManager::resumeAllEffects() {
    audio().resumeAllEffects();
}

void SoundManager::stopAllEffects() {
    audio().stopAllEffects();
}

float SoundManager::getEffectsVolume() const {
    return audio().getEffectsVolume();
}

void SoundManager::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}

void SoundManager::endSoundEngine() {
    audio().end();
}

void SoundManager::preloadBgMusicByID(int id) {
    if (const auto* sound = soundRow(id)) {
        preloadBgMusic(sound->path());
    }
}

void SoundManager::preloadEffectByID(int id) {
    if (const auto* sound = soundRow(id)) {
        preloadEffect(sound->path());
    }
}

void SoundManager::unloadEffectByID(int id) {
    if (const auto* sound = soundRow(id)) {
        unloadEffect(sound->path());
    }
}

void SoundManager::playBgMusicByID(int id, bool loop) {
    if (const auto* sound = soundRow(id)) {
        // The row can add looping but not forbid it: the music loops when either the caller or the
        // row asks for it.
        playBgMusic(sound->path(), loop || sound->loop == kLoops);
    }
}

void SoundManager::playBgMusicByMapId(int mapId, bool loop) {
    const auto* screen = findRow<CDatasetCfg_scrnData>(mapId);
    // With music off or an unknown map, this leaves before the stop below, so music already
    // playing is left alone.
    if (m_musicLevel == 0 || !screen) {
        return;
    }
    const auto* scene = findRow<CDatasetRes_sceneData>(screen->sceneId);
    if (scene && scene->musicId != 0) {
        playBgMusicByID(scene->musicId, loop);
    } else {
        // Reached when the scene has no row as well as when its music id is 0.
        stopBgMusic(true);
    }
}

SoundManager::EffectHandle SoundManager::playEffectByID(int id, bool loop) {
    // The level is checked before the timers, so a muted effect does not start its replay
    // interval.
    const auto* sound = id != 0 && m_effectLevel != 0 ? soundRow(id) : nullptr;
    if (!sound) {
        return engine::Audio::kNoEffect;
    }
    // A new id gets a timer of 0, which lets it play; for a known id the running timer is kept and
    // `first` is false.
    const auto [timer, first] = m_replayTimers.try_emplace(id, 0.0f);
    if (timer->second > 0) {
        return engine::Audio::kNoEffect;
    }
    // Timers belong to the id and not to one playing, so stopping the effect does not shorten the
    // wait. With an interval of 0 the entry still stays until the next update, which is how a
    // second call in the same frame finds it.
    timer->second = sound->replaySeconds;
    // The row's loop flag counts only for a repeat within one frame.
    return playEffect(sound->path(), loop || (!first && sound->loop == kLoops));
}

void SoundManager::update(float dt) {
    for (auto& [id, secondsLeft] : m_replayTimers) {
        secondsLeft -= dt;
    }
    // An expired timer is erased and not kept at 0, so that the next playing counts as the first
    // again. An interval of 0.5 with frames of 0.2 ends in the third update.
    std::erase_if(m_replayTimers, [](const auto& timer) { return timer.second <= 0; });
}
