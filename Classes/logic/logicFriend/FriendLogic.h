// The hero's relations: friends, blacklist, recent contacts, the players in view, and the search for a player by name.
#pragma once

#include "logic/Logic.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/RoleMessages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RoleAttrChangeEventArgs;

struct EventFriendsArgs : EventArgs {
    static constexpr int kRefused = -1;

    explicit EventFriendsArgs(int relation) : relation(relation) {}

    int relation; // an E_ROLE_RELATION, or kRefused
};

class FriendLogic : public LogicNet<FriendLogic> {
public:
    enum Event {
        kPlayerFound = 0, // by anyone's search: see PlayerSearch
        kSearchFailed = 1,
        kRelationChanged = 2, // EventFriendsArgs
        kRelationRefused = 3, // EventFriendsArgs
        kContactSignatureChanged = 4,
        kOnlineChanged = 5,
        kSignatureAccepted = 6,
        kSignatureRefused = 7,
        kAroundChanged = 8,
        kAddedByStranger = 9,
        kContactRecorded = 10,
    };

    struct RecentContacts {
        RoleNameCard card{};
        bool online = false;
        bool isFriend = false;
    };

    void init() override;
    void reset() override;

    void requestSignSet(std::string_view signature);
    // With `record`, the role that is found becomes a recent contact, and kContactRecorded replaces kPlayerFound.
    void requestSearchPlayer(std::string_view name, E_SEARCH_ROLE_OPERATE_TYPE purpose, bool record, bool online);
    void requestUpdateSocial(std::uint64_t roleId, E_ROLE_RELATION relation);

    bool isFriends(std::uint64_t roleId) const;
    bool isBlackList(std::uint64_t roleId) const;
    int getOnlineFriendsCount() const;
    int getAroundPlayerCount() const { return static_cast<int>(aroundIds.size()); }
    const RoleNameCard& getSearchResult() const { return m_searchResult; }
    bool isSearchOnline() const { return m_searchOnline; }
    // What any list, the view or the last search knows of the role.
    std::optional<RecentContacts> getRecentInfoByID(std::uint64_t roleId) const;
    static std::optional<RoleNameCard> cardOfPlayerInView(std::uint64_t roleId);

    void setRecentContactInfo(const RecentContacts& contact);
    void rename(std::uint64_t roleId, std::string_view name);

    // These three are in social order: online first, then from the highest level down.
    std::vector<FriendInfo> friends;
    std::vector<BlacklistInfo> blacklist;
    std::vector<RecentContacts> recentContacts;
    std::vector<std::uint64_t> aroundIds;
    std::vector<RoleNameCard> beAdded; // strangers who befriended the hero, until the town has asked about them

private:
    void onSearchBroadcast(const MSG_SEARCH_ROLE_R& reply);
    void onUpdateSocialBroadcast(const MSG_UPDATE_RELATION_R& reply);
    void onFriendListBroadcast(const MSG_FRIEND_INFO& page);
    void onBlackListBroadcast(const MSG_BLACKLIST_INFO& page);
    void onSignChangeBroadcast(const MSG_ROLE_SAYING& message);
    void onOnlineStateChangeBroadcast(const MSG_ROLE_LOGINOUT_STATE& message);
    void onSignSetBroadcast(const MSG_UPDATE_SAYING_R& reply);
    void onBeAddFriedn(const MSG_BE_ADD_FRIEND& message);
    void onPlayerUpdate();
    void onFriendAttribute(const RoleAttrChangeEventArgs& event);

    RecentContacts describe(std::uint64_t roleId) const;
    void updateFriendsSocial(std::uint64_t roleId);
    void updateBlacklistSocial(std::uint64_t roleId);
    void endRelation(std::uint64_t roleId);

    RoleNameCard m_searchResult{};
    std::string m_searchName;
    bool m_searchOnline = false;
    bool m_searchRecord = false;
};
