/*
 * Keeps for each role a map from other roles' ids to a relation, and uses it to build the lists
 * sent on entering the game and to choose who hears of a login or logout. The map belongs to the
 * role that set the relation, so the order of arguments to relation decides whose view is asked.
 * Requests change it through relate, and keep passes it to the archive.
 */
#include "devserver/features/Friends.h"

#include "devserver/core/Server.h"
#include "devserver/features/Townsfolk.h"

namespace devserver {
namespace {
constexpr int kResultNoSuchRole = 1;

struct Relations {
    std::map<RoleId, E_ROLE_RELATION> byRole;
};

const FeatureRegistration<Friends> registration(Phase::Social);
} // namespace

Friends::Friends(Server& server) : Feature(server) {
    handle(&Friends::onSearch);
    handle(&Friends::onRelate);
    handle(&Friends::onSign);
}

// Searches without inserting, so asking about a stranger leaves no entry behind and gives
// kRelationNone.
E_ROLE_RELATION Friends::relation(const Role& role, const Role& other) {
    const auto& relations = role.state<Relations>().byRole;
    const auto found = relations.find(other.id());
    return found == relations.end() ? kRelationNone : found->second;
}

// Overwrites the earlier relation, so befriending a blacklisted role takes it off the blacklist.
// Clearing a relation stores kRelationNone and does not erase the entry.
void Friends::relate(Role& role, const Role& other, E_ROLE_RELATION relation) {
    role.change<Relations>().byRole[other.id()] = relation;
}

bool Friends::isOnline(const Role& role) const {
    return role.isPlaying() || server().feature<Townsfolk>().includes(role);
}

void Friends::onEnterGame(Role& role) {
    std::vector<FriendInfo> friends;
    std::vector<BlacklistInfo> blacklist;
    // Ids whose role can no longer be found are skipped, as are entries set back to none.
    for (const auto& [roleId, relation] : role.state<Relations>().byRole) {
        const Role* other = server().accounts().findRole(roleId);
        if (other && relation == kRelationFriend) {
            friends.push_back({other->nameCard(), isOnline(*other)});
        } else if (other && relation == kRelationBlacklisted) {
            blacklist.push_back({.card = other->nameCard()});
        }
    }
    if (!friends.empty()) {
        role.sendPages(MSG_FRIEND_INFO{}, friends);
    }
    if (!blacklist.empty()) {
        role.sendPages(MSG_BLACKLIST_INFO{}, blacklist);
    }
    announce(role, OnlineState::Online);
}

void Friends::announce(const Role& role, OnlineState state) {
    // The receiver's own list decides. If A lists B but B does not list A, A hears of B's login
    // and B hears nothing of A's.
    server().broadcast(MSG_ROLE_LOGINOUT_STATE{.roleId = role.id(), .state = state},
                       [&](const Role& other) { return relation(other, role) == kRelationFriend; });
}

void Friends::onSearch(Role& role, const MSG_SEARCH_ROLE& request) {
    const Role* found = server().accounts().findRole(request.name.view());
    role.send(found ? MSG_SEARCH_ROLE_R{.card = found->nameCard(), .online = isOnline(*found)}
                    : MSG_SEARCH_ROLE_R{.result = kResultNoSuchRole});
}

void Friends::onRelate(Role& role, const MSG_UPDATE_RELATION& request) {
    Role* other = server().accounts().findRole(request.info.roleId.get());
    const E_ROLE_RELATION wanted = request.info.relation;
    if (!other || other == &role || wanted > kRelationBlacklisted) {
        return role.send(MSG_UPDATE_RELATION_R{.result = kResultNoSuchRole, .info = request.info});
    }
    // This has to run before relate, which would make the old relation equal to the wanted one.
    // The other role is notified when the friendship is new and that role has not blacklisted the
    // sender.
    if (wanted == kRelationFriend && relation(role, *other) != wanted &&
        relation(*other, role) != kRelationBlacklisted) {
        other->send(MSG_BE_ADD_FRIEND{.card = role.nameCard()});
    }
    relate(role, *other, wanted);
    role.send(MSG_UPDATE_RELATION_R{.info = request.info});
}

void Friends::onSign(Role& role, const MSG_UPDATE_SAYING& request) {
    role.signature = request.signature.str();
    role.markChanged();
    role.send(MSG_UPDATE_SAYING_R{});
    server().broadcast(MSG_ROLE_SAYING{.roleId = role.id(), .signature = request.signature},
                       [&](const Role& other) { return &other != &role; });
}

void Friends::keep(Role& role, Archive& archive) {
    archive(role.change<Relations>().byRole);
}

} // namespace devserver
