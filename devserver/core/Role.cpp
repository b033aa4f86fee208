/*
 * Every attribute write ends in set(), which stores the values, tells the client and then the
 * features; add() and spend() only work out what to pass it. Messages go to an open connection, or
 * queue up while the role plays without one. Summaries and fight figures are computed from the
 * attributes at each call.
 */
#include "devserver/core/Role.h"

#include "devserver/core/Server.h"
#include "net/messages/RoleMessages.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace devserver {
namespace {

// The role list counts down from the same figure.
constexpr std::chrono::seconds kRestorePeriod = std::chrono::days(7);

std::int64_t maximumOf(EDT_ATTRIBUTE attribute) {
    return attribute == kAttrGold ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int32_t>::max();
}

} // namespace

Role::Role(Server& server, Account& account, RoleId id, std::string_view roleName, EDT_CAREER career)
    : name(roleName), m_server(server), m_account(account), m_id(id), m_career(career) {}

// The last moment to restore is one second before deleteTime + 604800.
bool Role::isGone() const {
    return deleteTime != 0 && m_server.clock().seconds() >= deleteTime + kRestorePeriod.count();
}

// A new role starts with m_changed set, so noteChanged() does not come here until that flag is
// cleared.
void Role::tellAccounts() {
    m_changed = true;
    m_server.accounts().noteChanged(*this);
}

std::int64_t Role::get(EDT_ATTRIBUTE attribute) const {
    const auto found = m_attributes.find(attribute);
    return found == m_attributes.end() ? 0 : found->second;
}

void Role::set(const std::vector<AttrTypeValueSSB>& values) {
    markChanged();
    std::vector<AttributeChange> changes;
    for (const AttrTypeValueSSB& entry : values) {
        // An attribute listed twice gives two changes: from 5, the entries 7 and 9 report 5 to 7,
        // then 7 to 9.
        if (const std::int64_t before = get(entry.type); before != entry.value)
            changes.push_back({entry.type, before, entry.value});
        m_attributes[entry.type] = entry.value;
    }
    sendPages(MSG_ROLE_ATTRIBUTE{.roleId = m_id}, values);
    // Hooks run last, so that each finds the whole batch stored.
    for (const AttributeChange& change : changes)
        m_server.notify(&Feature::onAttributeChanged, *this, change);
}

void Role::add(EDT_ATTRIBUTE attribute, std::int64_t amount) {
    // The amount is clamped, not the sum, which could overflow: 10 held and -25 added takes 10,
    // leaving 0. A negative holding counts as 0.
    const std::int64_t held = std::clamp<std::int64_t>(get(attribute), 0, maximumOf(attribute));
    set(attribute, held + std::clamp(amount, -held, maximumOf(attribute) - held));
}

bool Role::spend(EDT_ATTRIBUTE attribute, std::int64_t amount) {
    if (amount < 0 || get(attribute) < amount)
        return false;
    if (amount > 0)
        add(attribute, -amount);
    return true;
}

// A client that has closed but is still attached counts as lost, so the message is copied and
// waits for reenterGame().
void Role::send(const _SMNET& message) {
    if (m_client && m_client->isOpen())
        m_client->send(message);
    else if (m_playing)
        m_missedMessages.emplace_back(message.bytes().begin(), message.bytes().end());
}

void sendToEach(std::span<Role* const> roles, const _SMNET& message, const Role* except) {
    for (Role* role : roles) {
        if (role != except) {
            role->send(message);
        }
    }
}

RoleSummary Role::summary() const {
    return {.roleId = m_id, .name = name, .career = m_career, .level = level(), .deleteTime = deleteTime};
}

RoleNameCard Role::nameCard() const {
    return {.roleId = m_id,
            .name = name,
            .career = m_career,
            .level = level(),
            .signature = signature,
            .titleId = get(kAttrTitle)};
}

RoleFightAttribute Role::fightAttributes() const {
    RoleFightAttribute attributes{};
    for (const FightAttributeField& field : kFightAttributeFields)
        attributes.*field.member = static_cast<std::int32_t>(get(field.attribute));
    return attributes;
}

// The weights and their order are those of the figure that the client shows for its own hero.
int Role::fightPower() const {
    // Only the sum is truncated: maxHp 30 and attack 1 give 0.75 + 0.4, so 1.
    const RoleFightAttribute a = fightAttributes();
    return static_cast<int>(1.0 * a.maxMp + a.critical + 0.025 * a.maxHp + 0.4 * a.attack + 0.25 * a.defence +
                            0.5 * a.hit + 0.5 * a.dodge + 0.01 * a.mpRecovery);
}

} // namespace devserver
