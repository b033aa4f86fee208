/*
 * Creates accounts and roles and finds them again by id or name. Both live in deques that grow
 * only at the end, so the pointers held by the two maps, by each account's role list and by the
 * changed list stay valid. A new role goes through the private add, which enters it in all of
 * these, before features hear of it.
 */
#include "devserver/core/Accounts.h"

#include "devserver/core/Server.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <utility>

namespace devserver {
namespace {

// Each of the four draws is padded to eight hex digits, so the key has 32 characters whatever the
// numbers: a draw of 31 becomes 0000001f.
std::string newAccessKey() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

} // namespace

Account& Accounts::named(std::string_view name) {
    if (const auto found = m_accountsByName.find(std::string(name)); found != m_accountsByName.end())
        return *found->second;
    // From the world's ids, so that an account of a later world is not taken for this one by what a device remembers.
    return add(Account{.id = m_server.newId(), .name = std::string(name), .createTime = m_server.clock().seconds()});
}

Account* Accounts::authenticate(std::uint64_t accountId, std::string_view accessKey) {
    const auto found = std::ranges::find(m_accounts, accountId, &Account::id);
    return found != m_accounts.end() && found->accessKey == accessKey ? &*found : nullptr;
}

Role& Accounts::createRole(Account& account, std::string_view name, EDT_CAREER career) {
    Role& role = add(account, m_server.newId(), name, career);
    // Sent after add, so a feature that handles this can already find the role by id or by name.
    m_server.notify(&Feature::onRoleCreated, role);
    return role;
}

// Features hear onRoleCreated first and onVeteranCreated second, so the second handler can build
// on what the first set up.
Role& Accounts::createVeteran(Account& account, std::string_view name, EDT_CAREER career) {
    Role& role = createRole(account, name, career);
    m_server.notify(&Feature::onVeteranCreated, role);
    return role;
}

Account& Accounts::add(Account account) {
    account.accessKey = newAccessKey();
    // The map below keeps this address; a vector would move its elements as it grows and leave
    // such pointers dangling.
    Account& added = m_accounts.emplace_back(std::move(account));
    m_accountsByName.emplace(added.name, &added);
    return added;
}

Role& Accounts::add(Account& account, RoleId id, std::string_view name, EDT_CAREER career) {
    Role& role = m_roles.emplace_back(m_server, account, id, name, career);
    account.roles.push_back(&role);
    m_rolesById.emplace(id, &role);
    m_changed.push_back(&role);
    return role;
}

Role* Accounts::byId(RoleId id) {
    const auto found = m_rolesById.find(id);
    return found == m_rolesById.end() ? nullptr : found->second;
}

Role* Accounts::findRole(RoleId id) {
    Role* role = byId(id);
    return role && !role->isGone() ? role : nullptr;
}

Role* Accounts::findRole(std::string_view name) {
    // Walks the roles in order of making. Skipping gone ones keeps a deleted role from hiding a
    // later one of the same name.
    const auto found =
        std::ranges::find_if(m_roles, [name](const Role& role) { return role.name == name && !role.isGone(); });
    return found == m_roles.end() ? nullptr : &*found;
}

std::vector<Role*> Accounts::roles() {
    std::vector<Role*> existing;
    for (Role& role : m_roles) {
        if (!role.isGone())
            existing.push_back(&role);
    }
    return existing;
}

std::vector<Role*> Accounts::allRoles() {
    std::vector<Role*> all;
    all.reserve(m_roles.size());
    for (Role& role : m_roles)
        all.push_back(&role);
    return all;
}

} // namespace devserver
