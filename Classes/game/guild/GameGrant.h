// The board of the guild's posts or titles, on which an officer picks the slot that a member is to have.
#pragma once

#include "game/common/GameWindow.h"
#include "net/records/GuildRecords.h"

#include <cstdint>
#include <span>
#include <string>

class GameGrant : public GameWindow {
public:
    enum class EuseMode { None, Title, Post };

    static void show(EuseMode mode, const GuildMemberInfo& target);

    GameGrant();

private:
    void setMode(EuseMode mode);
    void prepareSlots() const;
    std::span<const GuildMemberInfo> slots() const;
    int cellCount() const;
    GuildMemberInfo slotAt(int cell) const;
    std::string nameOf(const GuildMemberInfo& slot) const;
    void fillCell(Views cell, int position) const;
    void askToGrant(int cell);
    void grant(const GuildMemberSaveInfo& slot) const;

    EuseMode m_mode = EuseMode::None;
    std::uint64_t m_targetId = 0;
    std::string m_targetName;
    int m_selectedCell = -1;
};
