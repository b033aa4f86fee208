/*
 * Holds the player's options in memory and writes each change through to the engine's settings
 * store. The constructor reads them back, and destory flushes the store. Setters for switches and
 * volumes do nothing when the value stays the same, so a window may call them freely; volume
 * changes also go to SoundManager.
 */
#include "logic/logicSetting/LogicSetting.h"

#include "engine/io/Settings.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicMap/LogicMap.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kPlayerNameKey = "display_player_name";
constexpr std::string_view kMonsterNameKey = "display_monster_name";
constexpr std::string_view kLockRudderKey = "lock_rudder";
constexpr std::string_view kScrollMessageKey = "scroll_message";
constexpr std::string_view kMusicVolumeKey = "music_volumn";
constexpr std::string_view kEffectVolumeKey = "effect_volumn";
constexpr std::string_view kShowPlayerKey = "show_player";

constexpr int kDefaultVolume = 5;
constexpr int kFewPlayers = 20;
constexpr int kPlayerStep = 50;
constexpr int kMostPlayers = 200;

engine::Settings& stored() {
    return engine::Settings::instance();
}

// True when the value is a new one.
bool change(bool& setting, std::string_view key, bool value) {
    if (setting == value) {
        return false;
    }
    setting = value;
    stored().setBool(key, value);
    return true;
}

float engineVolume(int volume) {
    // The cast comes before the division: in whole numbers every volume below kMaxVolume would
    // become 0.
    return static_cast<float>(volume) / LogicSetting::kMaxVolume;
}

// One step up: from below 0 to 0, then 20, 50, 100, 150, 200. From 200 it returns 250, which
// setShowPlayerNum cuts back to 200.
int morePlayers(int count) {
    if (count <= 0) {
        return count < 0 ? 0 : kFewPlayers;
    }
    return count <= kFewPlayers ? kPlayerStep : std::clamp(count, kPlayerStep, kMostPlayers) + kPlayerStep;
}

// One step down: 200, 150, 100, 50, 20, 0. From 0 or less it takes the smaller of the count and
// kShowAllPlayers, so further steps down stay where they are.
int fewerPlayers(int count) {
    if (count <= 0) {
        return std::min(count, LogicSetting::kShowAllPlayers);
    }
    if (count <= kPlayerStep) {
        return count <= kFewPlayers ? 0 : kFewPlayers;
    }
    return count - kPlayerStep;
}

} // namespace

LogicSetting::LogicSetting()
    : m_displayPlayerName(stored().getBool(kPlayerNameKey, true)),
      m_displayMonsterName(stored().getBool(kMonsterNameKey, true)),
      m_lockRudder(stored().getBool(kLockRudderKey, true)), m_scrollMessage(stored().getBool(kScrollMessageKey, true)),
      m_showPlayer(stored().getInt(kShowPlayerKey, kFewPlayers)) {
    // Goes through the setters, so that a stored value out of range is clamped and SoundManager
    // learns of it.
    setMusicVolumn(stored().getInt(kMusicVolumeKey, kDefaultVolume));
    setEffectVolumn(stored().getInt(kEffectVolumeKey, kDefaultVolume));
}

void LogicSetting::init() {
    LogicBattle::getSingleton()->updateShowPlayerNum();
}

void LogicSetting::destory() {
    stored().flush();
}

void LogicSetting::setDisplayPlayerName(bool display) {
    if (change(m_displayPlayerName, kPlayerNameKey, display)) {
        fireEvent(kPlayerNameChanged);
    }
}

void LogicSetting::setDisplayMonsterName(bool display) {
    if (change(m_displayMonsterName, kMonsterNameKey, display)) {
        fireEvent(kMonsterNameChanged);
    }
}

void LogicSetting::setLockRudderPos(bool lock) {
    change(m_lockRudder, kLockRudderKey, lock);
}

void LogicSetting::setScrollMsg(bool scroll) {
    change(m_scrollMessage, kScrollMessageKey, scroll);
}

void LogicSetting::setMusicVolumn(int volume) {
    volume = std::clamp(volume, 0, kMaxVolume);
    if (volume == m_musicVolume) {
        return;
    }
    m_musicVolume = volume;
    SoundManager* sound = SoundManager::instance();
    sound->setLevels(m_musicVolume, m_effectVolume);
    // Without a map the screen table must stay unread: the resource update may yet replace it.
    const int screenId = LogicMap::getSingleton()->getScreenId();
    if (volume == 0) {
        sound->stopBgMusic(true);
    } else if (screenId != 0 && !sound->isBgMusicPlaying()) {
        // Volume 0 has stopped the music, so raising it again must start the piece of the present
        // screen.
        sound->playBgMusicByMapId(screenId, true);
    }
    sound->setBgMusicVolume(engineVolume(volume));
    stored().setInt(kMusicVolumeKey, volume);
}

void LogicSetting::setEffectVolumn(int volume) {
    volume = std::clamp(volume, 0, kMaxVolume);
    if (volume == m_effectVolume) {
        return;
    }
    m_effectVolume = volume;
    SoundManager* sound = SoundManager::instance();
    sound->setLevels(m_musicVolume, m_effectVolume);
    if (volume == 0) {
        // Cuts off effects that are still sounding. While the volume is 0, LogicRes does not
        // preload any for the next scene either.
        sound->stopAllEffects();
    }
    sound->setEffectsVolume(engineVolume(volume));
    stored().setInt(kEffectVolumeKey, volume);
}

void LogicSetting::setShowPlayerNum(bool up) {
    m_showPlayer = std::min(up ? morePlayers(m_showPlayer) : fewerPlayers(m_showPlayer), kMostPlayers);
    LogicBattle::getSingleton()->updateShowPlayerNum();
    stored().setInt(kShowPlayerKey, m_showPlayer);
}
