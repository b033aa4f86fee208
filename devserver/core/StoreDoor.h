// What only the world store may do with the roles, the accounts and the server: see what changed in a role since it
// was last written and forget it once it is, list a role's own fields, and lay a kept world over a built one. Role,
// Accounts and Server open these to this class alone, and it to the store's own classes, so that no feature can
// forget a change before it is written or give a role another id.
#pragma once

#include "devserver/core/Accounts.h"
#include "devserver/core/Feature.h"
#include "devserver/core/Role.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace devserver {

class Archive;
class Server;

class StoreDoor {
    friend class Store;
    friend class WorldLoad;
    friend class WorldWrite;
    friend class KeptParts;

    // A role's own fields, but its place, which is public.
    static void keepOwnFields(Role& role, Archive& archive);
    static bool isChanged(const Role& role) { return role.m_changed; }
    static bool areOwnFieldsChanged(const Role& role) { return role.m_ownFieldsChanged; }
    static bool isChanged(const Role& role, std::type_index state);
    static std::vector<std::type_index> changedStates(const Role& role);
    // Once the role is written: what it reaches from now on is a change again.
    static void forgetChanges(Role& role);

    // The accounts and roles in the order of their making, deleted roles too.
    static const std::deque<Account>& accounts(const Accounts& accounts) { return accounts.m_accounts; }
    static std::deque<Role>& roles(Accounts& accounts) { return accounts.m_roles; }
    // The roles changed since the store last took them, each once unless it was written and changed again since.
    static std::vector<Role*> takeChanged(Accounts& accounts);
    // An account that every start builds takes what it was kept with; one that the store brings back is added as it
    // was kept, without the hooks of a new one.
    static Account& restoreBuilt(Accounts& accounts, std::size_t index, const Account& kept);
    static Account& restoreAccount(Accounts& accounts, Account account);
    // A role that every start builds takes the id that it was kept under.
    static void restoreBuilt(Accounts& accounts, Role& role, RoleId id);
    static Role& restoreRole(Accounts& accounts, Account& account, RoleId id, std::string_view name, EDT_CAREER career);

    // Whether what a feature's keepWorld lists may have changed since the store last asked.
    static bool takeWorldChange(Feature& feature) { return std::exchange(feature.m_worldChanged, false); }
    // The pieces of a feature's world-wide state that changed since the store last asked, in order, each once.
    static std::vector<std::size_t> takeWorldPieceChanges(Feature& feature);
    // One that the file does not hold as the feature lists it, or may not.
    static void markWorldPiece(Feature& feature, std::size_t index) { feature.m_changedPieces.push_back(index); }

    // How many roles every start builds before the kept world is laid over them.
    static std::size_t builtRoles(const Server& server);
    // Ids up to this one were given out by a world that the store keeps, or refused.
    static void reserveIds(Server& server, std::uint64_t lastId);
};

} // namespace devserver
