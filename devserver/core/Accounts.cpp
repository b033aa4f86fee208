#include "devserver/core/Accounts.h"

#include "devserver/core/Server.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <utility>

namespace devserver {
namespace {

std::string newAccessKey() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

} // namespace

Account& Accounts::named(std::string_view name) {
    if (const auto found = std::ranges::find(m_accounts, name, &Account::name); found != m_accounts.end())
        return *found;
    // From the world's ids, so that an account of a later world is not taken for this one by what a device remembers.
    return m_accounts.emplace_back(Account{.id = m_server.newId(),
                                           .name = std::string(name),
                                           .accessKey = newAccessKey(),
                                           .createTime = m_server.clock().seconds()});
}

Account* Accounts::authenticate(std::uint64_t accountId, std::string_view accessKey) {
    const auto found = std::ranges::find(m_accounts, accountId, &Account::id);
    return found != m_accounts.end() && found->accessKey == accessKey ? &*found : nullptr;
}

Role& Accounts::createRole(Account& account, std::string_view name, EDT_CAREER career) {
    Role& role = m_roles.emplace_back(m_server, account, m_server.newId(), name, career);
    account.roles.push_back(&role);
    m_server.notify(&Feature::onRoleCreated, role);
    return role;
}

Role& Accounts::createVeteran(Account& account, std::string_view name, EDT_CAREER career) {
    Role& role = createRole(account, name, career);
    m_server.notify(&Feature::onVeteranCreated, role);
    return role;
}

Account& Accounts::restoreAccount(Account account) {
    account.accessKey = newAccessKey();
    return m_accounts.emplace_back(std::move(account));
}

Role& Accounts::restoreRole(Account& account, RoleId id, std::string_view name, EDT_CAREER career) {
    Role& role = m_roles.emplace_back(m_server, account, id, name, career);
    account.roles.push_back(&role);
    return role;
}

Role* Accounts::byId(RoleId id) {
    const auto found = std::ranges::find_if(m_roles, [id](const Role& role) { return role.id() == id; });
    return found == m_roles.end() ? nullptr : &*found;
}

template <class Predicate>
Role* Accounts::findRoleIf(Predicate matches) {
    const auto found = std::ranges::find_if(m_roles, [&](const Role& role) { return matches(role) && !role.isGone(); });
    return found == m_roles.end() ? nullptr : &*found;
}

Role* Accounts::findRole(RoleId id) {
    return findRoleIf([id](const Role& role) { return role.id() == id; });
}

Role* Accounts::findRole(std::string_view name) {
    return findRoleIf([name](const Role& role) { return role.name == name; });
}

std::vector<Role*> Accounts::roles() {
    std::vector<Role*> existing;
    for (Role& role : m_roles) {
        if (!role.isGone())
            existing.push_back(&role);
    }
    return existing;
}

} // namespace devserver
