/*
 * Reads and clears the change marks that roles, accounts and features gather, and lays kept values
 * over objects that already stand. Taking a list of changes empties it at its source, so the
 * caller then holds the one record of them; a role's own marks stay until they are forgotten
 * separately.
 */
#include "devserver/core/StoreDoor.h"

#include "devserver/core/Archive.h"
#include "devserver/core/Server.h"

#include <algorithm>
#include <utility>

namespace devserver {

void StoreDoor::keepOwnFields(Role& role, Archive& archive) {
    archive(role.name, role.signature, role.weapon, role.fashionId, role.deleteTime, role.lastPlayTime,
            role.m_attributes);
}

// A state that the role has no slot for counts as unchanged.
bool StoreDoor::isChanged(const Role& role, std::type_index state) {
    const auto slot = role.m_states.find(state);
    return slot != role.m_states.end() && slot->second.changed;
}

std::vector<std::type_index> StoreDoor::changedStates(const Role& role) {
    std::vector<std::type_index> changed;
    for (const auto& [type, slot] : role.m_states) {
        if (slot.changed)
            changed.push_back(type);
    }
    return changed;
}

std::vector<std::size_t> StoreDoor::takeWorldPieceChanges(Feature& feature) {
    std::vector<std::size_t> changed = std::exchange(feature.m_changedPieces, {});
    // unique() drops equal neighbours alone, so the sort must come first: 4, 1, 4 becomes 1, 4.
    std::ranges::sort(changed);
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    return changed;
}

void StoreDoor::forgetChanges(Role& role) {
    role.m_changed = role.m_ownFieldsChanged = false;
    for (auto& [type, slot] : role.m_states)
        slot.changed = false;
}

std::vector<Role*> StoreDoor::takeChanged(Accounts& accounts) {
    return std::exchange(accounts.m_changed, {});
}

Account& StoreDoor::restoreBuilt(Accounts& accounts, std::size_t index, const Account& kept) {
    Account& built = accounts.m_accounts[index];
    built.id = kept.id;
    built.createTime = kept.createTime;
    built.gameMaster = kept.gameMaster;
    return built;
}

Account& StoreDoor::restoreAccount(Accounts& accounts, Account account) {
    return accounts.add(std::move(account));
}

// The old entry goes only while it still points to this role. Say A moves from id 1 to 2, then B
// from 2 to 1: entry 2 is A's by then, and erasing it for B would lose A.
void StoreDoor::restoreBuilt(Accounts& accounts, Role& role, RoleId id) {
    if (const auto found = accounts.m_rolesById.find(role.id());
        found != accounts.m_rolesById.end() && found->second == &role)
        accounts.m_rolesById.erase(found);
    role.m_id = id;
    accounts.m_rolesById.insert_or_assign(id, &role);
}

Role& StoreDoor::restoreRole(Accounts& accounts, Account& account, RoleId id, std::string_view name,
                             EDT_CAREER career) {
    return accounts.add(account, id, name, career);
}

std::size_t StoreDoor::builtRoles(const Server& server) {
    return server.m_builtRoles;
}

void StoreDoor::reserveIds(Server& server, std::uint64_t lastId) {
    // A kept id below the current one leaves the counter where it is.
    server.m_lastId = std::max(server.m_lastId, lastId);
}

} // namespace devserver
