// One running copy of a screen: the roles that are in it, and whatever the features put there. A town has one, which
// everybody shares; a battle gets a new one for each party.
#pragma once

#include "devserver/core/Role.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

struct CDatasetCfg_scrnData;

namespace devserver {

class MapInstance {
public:
    explicit MapInstance(const CDatasetCfg_scrnData& screen) : m_screen(screen) {}
    MapInstance(const MapInstance&) = delete;
    MapInstance& operator=(const MapInstance&) = delete;

    const CDatasetCfg_scrnData& screen() const { return m_screen; }
    int screenId() const;
    bool isTown() const;
    // The nearest point of the walk area.
    Position place(int x, int y) const;
    // Near the left edge of the walk area, half-way up.
    Position entrance() const;

    // Those whose clients show the map, in the order of their arrival.
    const std::vector<Role*>& roles() const { return m_roles; }
    // Those sent here whose clients are still loading the map.
    const std::vector<Role*>& arriving() const { return m_loading; }
    // Whether a role that was sent here has yet to arrive.
    bool isAwaited() const { return !m_loading.empty(); }

    // To roles(): a client that is still loading would never show what it is told.
    void broadcast(const _SMNET& message, const Role* except = nullptr) const;
    // Leaves out the roles whose line is down, for news that is stale by the time they are back.
    void broadcastToPresent(const _SMNET& message, const Role* except = nullptr) const;
    template <class ListMsg, class Range>
    void broadcastPages(const ListMsg& page, const Range& entries) const {
        page.forEachPage(entries, [this](const ListMsg& filled) { broadcast(filled); });
    }

    // A feature's own state for this instance, value-initialised on first use. Timers kept in it end with the instance.
    template <class State>
    State& state() const {
        std::shared_ptr<void>& slot = m_states[typeid(State)];
        if (!slot) {
            slot = std::make_shared<State>();
        }
        return *static_cast<State*>(slot.get());
    }

private:
    friend class Maps;

    const CDatasetCfg_scrnData& m_screen;
    std::vector<Role*> m_roles;
    std::vector<Role*> m_loading;
    mutable std::map<std::type_index, std::shared_ptr<void>> m_states;
};

} // namespace devserver
