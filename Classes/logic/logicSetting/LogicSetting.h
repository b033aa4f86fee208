// The player's local settings. They are read once, stored whenever they change, and belong to no role.
#pragma once

#include "logic/Logic.h"

class LogicSetting : public LogicNet<LogicSetting> {
public:
    enum Event { kPlayerNameChanged = 0, kMonsterNameChanged = 1 };

    static constexpr int kMaxVolume = 10;
    static constexpr int kShowAllPlayers = -1;

    LogicSetting();

    void init() override;
    void destory() override;

    bool isDisplayPlayerName() const { return m_displayPlayerName; }
    void setDisplayPlayerName(bool display);
    bool isDisplayMonsterName() const { return m_displayMonsterName; }
    void setDisplayMonsterName(bool display);
    bool isLockRudderPos() const { return m_lockRudder; }
    void setLockRudderPos(bool lock);
    bool isScrollMsg() const { return m_scrollMessage; }
    void setScrollMsg(bool scroll);

    // Both are held to 0 to kMaxVolume.
    int getMusicVolumn() const { return m_musicVolume; }
    void setMusicVolumn(int volume);
    int getEffectVolumn() const { return m_effectVolume; }
    void setEffectVolumn(int volume);

    // How many strangers the town draws. A step goes along all, 0, 20, 50, 100, 150 and 200.
    int getShowPlayerNum() const { return m_showPlayer; }
    void setShowPlayerNum(bool up);

private:
    bool m_displayPlayerName;
    bool m_displayMonsterName;
    bool m_lockRudder;
    bool m_scrollMessage;
    int m_showPlayer;
    int m_musicVolume = -1; // unlike any setting, so that the stored ones are applied
    int m_effectVolume = -1;
};
