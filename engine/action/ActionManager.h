// Holds the running actions of nodes and advances them when it is stepped.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Actions are added and removed through their node. During a step, an action may add or remove any action or
// node: the one being stepped and its target stay alive until it returns, and new ones wait for the next step.
class ActionManager : public Object {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;

    void update(float dt) override;

    // Multiplies the time of every step.
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

    void removeAllActions();

private:
    friend class Node;

    struct Slot {
        Node* target;
        ActionPtr action; // Null once it has been removed during a step.
        std::uint32_t ticket;

        bool isLive() const;
    };
    using Slots = std::list<Slot>;

    void add(Node& target, ActionPtr action);
    void remove(const Node& target, const Action* action);
    void removeAll(const Node& target);
    Action* findByTag(const Node& target, int tag) const;
    int count(const Node& target) const;
    void advance(const Node& target, float dt);

    void stepSlot(Slots::iterator slot, float dt);
    ActionPtr vacate(Slots::iterator slot);

    Slots m_slots; // In the order of starting.
    std::unordered_map<const Node*, std::vector<Slots::iterator>> m_slotsByTarget;
    float m_rate = 1;
    int m_stepDepth = 0;
};

} // namespace engine
