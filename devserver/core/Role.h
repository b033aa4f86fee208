// A hero as the server keeps it: identity, looks, attributes and money, and whatever state the features add.
#pragma once

#include "engine/core/Subscription.h"
#include "net/Codes.h"
#include "net/records/RoleRecords.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

struct _SMNET;

namespace devserver {

struct Account;
class Archive;
class Client;
class Server;

using RoleId = std::uint64_t;

class Role {
public:
    Role(Server& server, Account& account, RoleId id, std::string_view roleName, EDT_CAREER career);
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    RoleId id() const { return m_id; }
    Account& account() const { return m_account; }
    EDT_CAREER career() const { return m_career; }
    int level() const { return static_cast<int>(get(kAttrLevel)); }

    // What several features show. The one that changes a field tells those who need to know.
    std::string name;
    std::string signature;
    Position position;
    RoleWeaponView weapon;
    int fashionId = 0;
    std::int64_t deleteTime = 0; // 0 unless it awaits deletion
    std::int64_t lastPlayTime = 0;

    // Whether it has awaited deletion for so long that it cannot be restored.
    bool isGone() const;

    std::int64_t get(EDT_ATTRIBUTE attribute) const;
    // Every change of an attribute or of money comes through here. It tells the client, also of a value that stays the
    // same, and then the features.
    void set(const std::vector<AttrTypeValueSSB>& values);
    void set(EDT_ATTRIBUTE attribute, std::int64_t value) { set({{attribute, value}}); }
    // Stops at 0 and at the most that the client can hold.
    void add(EDT_ATTRIBUTE attribute, std::int64_t amount);
    // False, with nothing taken, when the role has less or the amount is negative.
    bool spend(EDT_ATTRIBUTE attribute, std::int64_t amount);

    // A feature's own state for this role. Reading it changes nothing; one that was never changed reads as new.
    template <class State>
    const State& state() const {
        const auto slot = m_states.find(typeid(State));
        if (slot == m_states.end()) {
            static const State kNew{};
            return kNew;
        }
        return *static_cast<const State*>(slot->second.state.get());
    }
    // The same, to be changed: the store writes it after the step, once it has changed.
    template <class State>
    State& change() {
        StateSlot& slot = m_states[typeid(State)];
        slot.changed = true;
        noteChanged();
        if (!slot.state)
            slot.state = std::make_shared<State>();
        return *static_cast<State*>(slot.state.get());
    }

    // From entering the game to leaving it, which includes the wait for a lost connection to come back.
    bool isPlaying() const { return m_playing; }
    // Null while there is no connection.
    Client* client() const { return m_client; }
    // Playing, with its connection lost and not yet back: what is sent to it waits, and its figure is not shown.
    bool isAway() const { return m_playing && !m_client; }

    // Nothing unless playing. What a lost connection misses is sent when it comes back.
    void send(const _SMNET& message);

    // Sends all of `entries` in copies of `page`, and nothing when there are none.
    template <class ListMsg, class Range>
    void sendPages(const ListMsg& page, const Range& entries) {
        page.forEachPage(entries, [this](const ListMsg& filled) { send(filled); });
    }

    // What changes the public fields above calls this after, so that the store writes them. set() does it itself.
    void markChanged() {
        m_ownFieldsChanged = true;
        noteChanged();
    }

    RoleSummary summary() const;
    RoleNameCard nameCard() const;
    RoleFightAttribute fightAttributes() const;
    int fightPower() const;

private:
    friend class ServerDoor;
    friend class StoreDoor;

    // Tells the accounts, the first time after the store last wrote the role.
    void noteChanged() {
        if (!m_changed)
            tellAccounts();
    }
    void tellAccounts();

    Server& m_server;
    Account& m_account;
    RoleId m_id;
    EDT_CAREER m_career;
    std::map<EDT_ATTRIBUTE, std::int64_t> m_attributes;
    struct StateSlot {
        std::shared_ptr<void> state;
        bool changed = true;
    };
    std::map<std::type_index, StateSlot> m_states;
    // Since the store last wrote the role. A new role is all changed.
    bool m_changed = true; // any of it
    bool m_ownFieldsChanged = true;

    bool m_playing = false;
    Client* m_client = nullptr;
    std::vector<std::vector<std::byte>> m_missedMessages;
    engine::Subscription m_reconnectDeadline;
};

// To each of `roles` but `except`.
void sendToEach(std::span<Role* const> roles, const _SMNET& message, const Role* except = nullptr);

} // namespace devserver
