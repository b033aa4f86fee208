// The one place that plays sound: by file or by id of the sound table, and only as the player's settings allow.
#pragma once

#include <map>
#include <string>

class SoundManager {
public:
    // Identifies one playing of an effect; 0 when nothing was played.
    using EffectHandle = unsigned;

    static SoundManager* instance();

    // The player's levels, 0 to 10. At 0 nothing is started.
    void setLevels(int music, int effects);

    void preloadBgMusic(const std::string& path);
    void playBgMusic(const std::string& path, bool loop);
    void stopBgMusic(bool releaseData);
    void pauseBgMusic();
    void resumeBgMusic();
    void rewindBgMusic();
    bool isBgMusicPlaying() const;
    // Music plays at half the volume that is set, and that half is what is read back.
    float getBgMusicVolume() const;
    void setBgMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    EffectHandle playEffect(const std::string& path, bool loop = false);
    void pauseEffect(EffectHandle handle);
    void resumeEffect(EffectHandle handle);
    void stopEffect(EffectHandle handle);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    void endSoundEngine();

    // An id without a row does nothing.
    void preloadBgMusicByID(int id);
    void playBgMusicByID(int id, bool loop);
    // A map without music stops what is playing.
    void playBgMusicByMapId(int mapId, bool loop);
    void preloadEffectByID(int id);
    void unloadEffectByID(int id);
    // Plays nothing until the row's replay interval has passed since the last time.
    EffectHandle playEffectByID(int id, bool loop = false);

    void update(float dt);

private:
    static constexpr int kFullLevel = 10;

    std::map<int, float> m_replayTimers;
    int m_musicLevel = kFullLevel;
    int m_effectLevel = kFullLevel;
};
