// The guild window's list of members, with chat, posts, titles, expelling, and the hero's way out of the guild.
#pragma once

#include "game/common/PlayerSearch.h"
#include "game/guild/GuildViews.h"
#include "game/guild/PaneBae_GameGuild.h"

struct EventMemberInfo;

class GamePaneMember : public PaneBae_GameGuild {
public:
    GamePaneMember();

private:
    using MemberAction = void (GamePaneMember::*)(const GuildMemberInfo&);

    const GuildMemberInfo* selectedMember() const;
    void select(int row);
    // Binds a button to an action that needs a selected member.
    void onTapWithMember(int id, MemberAction action);
    void decodeMemberInfo(Views row, int position) const;
    void updateMemberPanel() const;
    void onUpdateMemberList(const EventMemberInfo& event);
    void onMemberRemove(const EventMemberInfo& event);

    void chatWith(const GuildMemberInfo& member);
    void appoint(const GuildMemberInfo& member);
    void grantTitle(const GuildMemberInfo& member);
    void expel(const GuildMemberInfo& member);
    void askToLeave();
    // Takes an id because the question before it may stay open while the list changes.
    void handOver(std::uint64_t successorId);

    // Its callback uses the list and the selected row, but runs only when a page is turned, not
    // while this pane is being built.
    guild::MemberPages m_pages;
    // Counts within the page shown, not across the whole guild.
    int m_selectedRow = 0;
    PlayerSearch m_search;
};
