// Every account and role of the world. Neither is ever destroyed, so features may keep references to them.
#pragma once

#include "devserver/core/Role.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devserver {

class Server;

// The account that starts with a role that has everything unlocked. Any other name starts without roles.
inline constexpr std::string_view kVeteranAccount = "veteran";

struct Account {
    std::uint64_t id = 0;
    std::string name;
    std::string accessKey; // random for each run; never log it
    std::int64_t createTime = 0;
    bool gameMaster = false;
    std::vector<Role*> roles; // deleted ones too
};

class Accounts {
public:
    explicit Accounts(Server& server) : m_server(server) {}

    // The account of that name, which is created when there is none.
    Account& named(std::string_view name);
    // Null unless the key is that account's.
    Account* authenticate(std::uint64_t accountId, std::string_view accessKey);

    // A level-1 role. The caller has checked the name.
    Role& createRole(Account& account, std::string_view name, EDT_CAREER career);
    Role& createVeteran(Account& account, std::string_view name, EDT_CAREER career);
    // The first role of kVeteranAccount.
    Role& veteran() { return *named(kVeteranAccount).roles.front(); }

    // Null for an unknown role, and for one whose deletion has become final.
    Role* findRole(RoleId id);
    // Deleted ones too.
    Role* byId(RoleId id);
    Role* findRole(std::string_view name);
    std::vector<Role*> roles();

    // In the order of their making, deleted ones too.
    std::size_t accountCount() const { return m_accounts.size(); }
    std::vector<Role*> allRoles();

private:
    friend class Role;
    friend class StoreDoor;

    // Once from a role's first change since the store last wrote it, until the store takes the list.
    void noteChanged(Role& role) { m_changed.push_back(&role); }

    Account& add(Account account);
    Role& add(Account& account, RoleId id, std::string_view name, EDT_CAREER career);

    Server& m_server;
    std::deque<Account> m_accounts;
    std::deque<Role> m_roles;
    // Names of accounts never change; ids of roles only as the store lays a kept world over a built one.
    std::unordered_map<std::string, Account*> m_accountsByName;
    std::unordered_map<RoleId, Role*> m_rolesById;
    std::vector<Role*> m_changed; // a role is here from its making
};

} // namespace devserver
