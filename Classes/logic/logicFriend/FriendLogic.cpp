/*
 * Keeps the hero's friends, blacklist, recent contacts, friend requests and the players around,
 * and answers what is known of a role. Asking for a new relation only sends a message; the lists
 * change when the reply arrives, and an event then tells listeners. Friends, blacklist and
 * contacts hold one entry for a role id and go through the same helpers, which replace, remove and
 * sort. Details of a role are pieced together from whichever source has them, in the order set by
 * getRecentInfoByID.
 */
#include "logic/logicFriend/FriendLogic.h"

#include "engine/core/Log.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <utility>

namespace {
enum TextId { kBlacklistFullText = 40145, kFriendsFullText = 40146 };
enum TipId { kNotFoundTip = 952, kSearchRefusedTip = 954, kBefriendedTip = 957, kPardonedTip = 958 };
constexpr std::size_t kMaxFriends = 45;
constexpr std::size_t kMaxBlacklisted = 35;
constexpr std::size_t kMaxRecentContacts = 5;

// The pointer leads into the list itself, so adding, removing or sorting makes it stale. It is
// null when the role is not there. The list's entries need a card member, which is why beAdded, a
// list of bare cards, is searched by hand.
template <class List>
auto* findRole(List& list, std::uint64_t roleId) {
    const auto found = std::ranges::find_if(list, [=](const auto& entry) { return entry.card.roleId == roleId; });
    return found == list.end() ? nullptr : &*found;
}

template <class List>
bool removeRole(List& list, std::uint64_t roleId) {
    return std::erase_if(list, [=](const auto& entry) { return entry.card.roleId == roleId; }) > 0;
}

// Online roles come first, and within each group the higher level does. Online at level 10,
// offline at 60 and online at 30 end as 30, 10, 60. Equal entries keep their order.
template <class List>
void sortSocially(List& list) {
    std::ranges::stable_sort(list, std::greater{}, [](const auto& entry) {
        return std::pair<bool, int>(entry.online != 0, entry.card.level);
    });
}

// Removing first means that a repeated role replaces its old entry instead of standing twice. The
// entry passed in must not be one from the same list, as the removal would destroy it before it is
// copied.
template <class Entry>
void putRole(std::vector<Entry>& list, const Entry& entry) {
    removeRole(list, entry.card.roleId);
    list.push_back(entry);
    sortSocially(list);
}

template <class List>
void setOnline(List& list, std::uint64_t roleId, bool online) {
    if (auto* entry = findRole(list, roleId)) {
        entry->online = online;
        // The flag is part of the sort key, so the list is sorted again at once. The entry pointer
        // may name another role after this.
        sortSocially(list);
    }
}

// Does nothing for a role outside the team. Busy sets the state but leaves the online flag as it
// was: a member who was online stays so. The flag is settled before the event and checkChangeAi
// run.
void updateTeammate(std::uint64_t roleId, OnlineState state) {
    LogicTeam& team = *LogicTeam::getSingleton();
    LandPlayer* member = team.getTeamMemberPlayerByid(roleId);
    if (!member) {
        return;
    }
    member->setOnlineState(static_cast<int>(state));
    if (state != OnlineState::Busy) {
        member->setOnline(state == OnlineState::Online);
    }
    team.fireEvent(LogicTeam::kMemberOnlineChanged);
    team.checkChangeAi();
}
} // namespace

void FriendLogic::init() {
    registeFunc(&FriendLogic::onSearchBroadcast);
    registeFunc(&FriendLogic::onUpdateSocialBroadcast);
    registeFunc(&FriendLogic::onFriendListBroadcast);
    registeFunc(&FriendLogic::onBlackListBroadcast);
    registeFunc(&FriendLogic::onSignChangeBroadcast);
    registeFunc(&FriendLogic::onOnlineStateChangeBroadcast);
    registeFunc(&FriendLogic::onSignSetBroadcast);
    registeFunc(&FriendLogic::onBeAddFriedn);
    subscribe(LogicBattle::getSingleton(), LogicBattle::kPlayersChanged, {&FriendLogic::onPlayerUpdate, this});
    subscribe(LogicAttrib::getSingleton(), kAttrLevel, {&FriendLogic::onFriendAttribute, this});
}

void FriendLogic::reset() {
    friends.clear();
    blacklist.clear();
    recentContacts.clear();
    aroundIds.clear();
    beAdded.clear();
    m_searchResult = {};
    // Cleared so that a search begun for the previous role does not turn a later result into a
    // contact.
    m_searchRecord = false;
}

// Queries

bool FriendLogic::isFriends(std::uint64_t roleId) const {
    return findRole(friends, roleId) != nullptr;
}

bool FriendLogic::isBlackList(std::uint64_t roleId) const {
    return findRole(blacklist, roleId) != nullptr;
}

int FriendLogic::getOnlineFriendsCount() const {
    return static_cast<int>(std::ranges::count_if(friends, [](const FriendInfo& entry) { return entry.online != 0; }));
}

std::optional<RoleNameCard> FriendLogic::cardOfPlayerInView(std::uint64_t roleId) {
    const LandPlayer* player = LogicPlayerMgr::getSingleton()->getPlayer(roleId);
    if (!player) {
        return std::nullopt;
    }
    return RoleNameCard{.roleId = roleId,
                        .name = player->getName(),
                        .career = player->getCareer(),
                        .level = static_cast<std::int16_t>(player->getLevel()),
                        .signature = player->getSignature()};
}

// The first source that knows the role wins. Friends come first because their entry carries the
// real online state and the friend mark; a player in view comes before a stored contact, whose
// card may be older. Players in view and roles that sent a request are reported as online without
// a check.
std::optional<FriendLogic::RecentContacts> FriendLogic::getRecentInfoByID(std::uint64_t roleId) const {
    if (const FriendInfo* entry = findRole(friends, roleId)) {
        return RecentContacts{entry->card, entry->online != 0, true};
    }
    if (const auto card = cardOfPlayerInView(roleId)) {
        return RecentContacts{*card, true};
    }
    if (const RecentContacts* contact = findRole(recentContacts, roleId)) {
        return *contact;
    }
    // An empty search result has no role in it, so id 0 must not match it.
    if (roleId != 0 && m_searchResult.roleId == roleId) {
        return RecentContacts{m_searchResult, m_searchOnline};
    }
    for (const RoleNameCard& card : beAdded) {
        if (card.roleId == roleId) {
            return RecentContacts{card, true};
        }
    }
    return std::nullopt;
}

// A role of which nothing is known still has its id.
FriendLogic::RecentContacts FriendLogic::describe(std::uint64_t roleId) const {
    if (const auto known = getRecentInfoByID(roleId)) {
        return *known;
    }
    // Last resort after the lists and the view. Both the chat partner and a card with nothing but
    // an id are reported as online.
    const RoleNameCard partner = LogicChat::getSingleton()->getChatObjectNameCard();
    return {partner.roleId == roleId ? partner : RoleNameCard{.roleId = roleId}, true};
}

// Searching

void FriendLogic::requestSearchPlayer(std::string_view name, E_SEARCH_ROLE_OPERATE_TYPE purpose, bool record,
                                      bool online) {
    // Kept for the reply: the failure message needs the name, and the record flag decides what a
    // found role is used for. There is one set of these fields, so a new search replaces the
    // details of the one before.
    m_searchName = name;
    m_searchRecord = record;
    m_searchOnline = online;
    sendMsg(MSG_SEARCH_ROLE{.purpose = purpose, .name = name});
}

void FriendLogic::onSearchBroadcast(const MSG_SEARCH_ROLE_R& reply) {
    if (reply.result != kResultOk) {
        if (reply.result == kResultSearchRefused) {
            Toast::make(tipText(kSearchRefusedTip));
        } else if (!StringUtil::isBlank(m_searchName)) {
            // The search text is named in the message, so a blank one gives no toast, though the
            // failure event still fires.
            Toast::make(tipText(kNotFoundTip, m_searchName));
        }
        return fireEvent(kSearchFailed);
    }
    m_searchResult = reply.card;
    m_searchOnline = reply.online == 1;
    // Reads the flag and clears it in one step, so one request records at most one contact.
    // Without the flag the result is only announced as found.
    if (!std::exchange(m_searchRecord, false)) {
        return fireEvent(kPlayerFound);
    }
    setRecentContactInfo({reply.card, m_searchOnline, isFriends(reply.card.roleId)});
    fireEvent(kContactRecorded);
}

void FriendLogic::setRecentContactInfo(const RecentContacts& contact) {
    // Each line of a known partner is recorded again, which must not push out another contact.
    if (contact.card.roleId == 0 || findRole(recentContacts, contact.card.roleId)) {
        return;
    }
    if (recentContacts.size() >= kMaxRecentContacts) {
        recentContacts.erase(recentContacts.begin());
    }
    putRole(recentContacts, contact);
}

// Relations

void FriendLogic::requestUpdateSocial(std::uint64_t roleId, E_ROLE_RELATION relation) {
    // The limits are tested before sending: with 44 friends one more can be asked for, with 45 the
    // request stops here with a toast. Ending a relation has no such test.
    if (relation == kRelationBlacklisted && blacklist.size() >= kMaxBlacklisted) {
        return toastText(kBlacklistFullText);
    }
    if (relation == kRelationFriend && friends.size() >= kMaxFriends) {
        return toastText(kFriendsFullText);
    }
    sendMsg(MSG_UPDATE_RELATION{.info = {.roleId = roleId, .relation = relation}});
}

// The lists are changed before the event fires, so listeners already see the new relation. A
// refusal leaves them untouched.
void FriendLogic::onUpdateSocialBroadcast(const MSG_UPDATE_RELATION_R& reply) {
    if (reply.result != kResultOk) {
        return fireEvent(kRelationRefused, EventFriendsArgs(EventFriendsArgs::kRefused));
    }
    switch (reply.info.relation.get()) {
    case kRelationNone: endRelation(reply.info.roleId); break;
    case kRelationFriend: updateFriendsSocial(reply.info.roleId); break;
    case kRelationBlacklisted: updateBlacklistSocial(reply.info.roleId); break;
    }
    fireEvent(kRelationChanged, EventFriendsArgs(reply.info.relation.get()));
}

void FriendLogic::updateFriendsSocial(std::uint64_t roleId) {
    // A friend made from the chat partner's card alone is befriended in the private chat, whose add button goes then.
    // No toast.
    const bool fromChat =
        !getRecentInfoByID(roleId) && LogicChat::getSingleton()->getChatObjectNameCard().roleId == roleId;
    // A copy, so it stays valid while the lists below change. Leaving the blacklist here keeps a
    // role from being friend and blacklisted at once.
    const RecentContacts role = describe(roleId);
    removeRole(blacklist, roleId);
    putRole(friends, {role.card, role.online});
    if (!fromChat) {
        toastTip(kBefriendedTip, role.card.name.view());
    }
}

void FriendLogic::updateBlacklistSocial(std::uint64_t roleId) {
    // The name is looked up before the friend entry is removed, as that entry may be the only one
    // that holds it. Only the id and name are stored.
    putRole(blacklist, {.card = {.roleId = roleId, .name = describe(roleId).card.name}});
    removeRole(friends, roleId);
}

// One relation value covers both unfriending and pardoning, so both lists are tried. Only a role
// that was really on the blacklist brings a toast.
void FriendLogic::endRelation(std::uint64_t roleId) {
    removeRole(friends, roleId);
    if (removeRole(blacklist, roleId)) {
        toastTip(kPardonedTip);
    }
}

// A page is merged into the list and does not replace it, so several pages add up and a repeated
// role is updated. No event is fired here.
void FriendLogic::onFriendListBroadcast(const MSG_FRIEND_INFO& page) {
    for (const FriendInfo& entry : page.entries()) {
        putRole(friends, entry);
    }
}

void FriendLogic::onBlackListBroadcast(const MSG_BLACKLIST_INFO& page) {
    for (const BlacklistInfo& entry : page.entries()) {
        putRole(blacklist, entry);
    }
}

void FriendLogic::onBeAddFriedn(const MSG_BE_ADD_FRIEND& message) {
    if (message.card.name.view().empty()) {
        return engine::logWarning("dropped a friend request: it names nobody");
    }
    if (isFriends(message.card.roleId)) {
        return;
    }
    beAdded.push_back(message.card);
    // The sender is made visible if in view; otherwise the request is only listed.
    if (LandPlayer* player = LogicPlayerMgr::getSingleton()->getPlayer(message.card.roleId)) {
        player->setVisible(true);
    }
    fireEvent(kAddedByStranger);
}

// News of other roles

void FriendLogic::requestSignSet(std::string_view signature) {
    sendMsg(MSG_UPDATE_SAYING{.signature = signature});
}

void FriendLogic::onSignSetBroadcast(const MSG_UPDATE_SAYING_R& reply) {
    fireEvent(reply.result == kResultOk ? kSignatureAccepted : kSignatureRefused);
}

// The friend entry, the player in view and the recent contact each hold their own copy, so each is
// updated where it exists. Only a change to a contact fires the event.
void FriendLogic::onSignChangeBroadcast(const MSG_ROLE_SAYING& message) {
    if (FriendInfo* entry = findRole(friends, message.roleId)) {
        entry->card.signature = message.signature;
    }
    if (LandPlayer* player = LogicPlayerMgr::getSingleton()->getPlayer(message.roleId)) {
        player->setSignature(message.signature.str());
    }
    if (RecentContacts* contact = findRole(recentContacts, message.roleId)) {
        contact->card.signature = message.signature;
        fireEvent(kContactSignatureChanged);
    }
}

void FriendLogic::onOnlineStateChangeBroadcast(const MSG_ROLE_LOGINOUT_STATE& message) {
    const OnlineState state = message.state;
    // Relies on the order of OnlineState: values after Offline are ignored.
    if (state > OnlineState::Offline) {
        return;
    }
    updateTeammate(message.roleId, state);
    // Busy counts as online in both lists, unlike in updateTeammate, where it leaves the flag
    // alone.
    setOnline(friends, message.roleId, state != OnlineState::Offline);
    setOnline(recentContacts, message.roleId, state != OnlineState::Offline);
    fireEvent(kOnlineChanged);
}

void FriendLogic::rename(std::uint64_t roleId, std::string_view name) {
    // Generic because the three lists have different entry types. No sorting is needed, as the
    // order does not depend on names.
    const auto renameIn = [&](auto& list) {
        if (auto* entry = findRole(list, roleId)) {
            entry->card.name = name;
        }
    };
    renameIn(friends);
    renameIn(blacklist);
    renameIn(recentContacts);
}

void FriendLogic::onPlayerUpdate() {
    const LogicPlayerMgr& players = *LogicPlayerMgr::getSingleton();
    // Built anew on each change, so players who left drop out. The hero is among the players and
    // has to be skipped.
    aroundIds.clear();
    for (int i = 0; i < players.getPlayerAmount(); ++i) {
        if (const LandPlayer* player = players.getPlayerByIndex(i); player && !player->isHero()) {
            aroundIds.push_back(player->getObjectId());
        }
    }
    fireEvent(kAroundChanged);
}

void FriendLogic::onFriendAttribute(const RoleAttrChangeEventArgs& event) {
    if (FriendInfo* entry = findRole(friends, event.objectId)) {
        // The level is stored in place; the entry moves when the list is next sorted. Roles that
        // are not friends are passed over.
        entry->card.level = static_cast<std::int16_t>(event.value);
    }
}
