#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

bool ActionManager::Slot::isLive() const {
    return action && action->m_ticket == ticket && action->isRunning();
}

// `action` is a copy of its own: it keeps the action alive while it starts, even if that stops it, and cannot be the
// caller's reference into a slot that `remove` clears.
void ActionManager::add(Node& target, ActionPtr action) { // NOLINT(performance-unnecessary-value-param)
    remove(target, action.get());
    m_slots.push_back({&target, action, ++action->m_ticket});
    m_slotsByTarget[&target].push_back(std::prev(m_slots.end()));
    action->startWithTarget(&target);
}

void ActionManager::remove(const Node& target, const Action* action) {
    const auto slots = m_slotsByTarget.find(&target);
    if (slots == m_slotsByTarget.end())
        return;
    const auto found = std::ranges::find_if(slots->second, [&](auto slot) { return slot->action == action; });
    if (found != slots->second.end())
        vacate(*found);
}

void ActionManager::removeAll(const Node& target) {
    for (auto slots = m_slotsByTarget.find(&target); slots != m_slotsByTarget.end();
         slots = m_slotsByTarget.find(&target))
        vacate(slots->second.back());
}

void ActionManager::removeAllActions() {
    while (!m_slotsByTarget.empty())
        vacate(m_slotsByTarget.begin()->second.back());
}

Action* ActionManager::findByTag(const Node& target, int tag) const {
    const auto slots = m_slotsByTarget.find(&target);
    if (slots == m_slotsByTarget.end())
        return nullptr;
    const auto found =
        std::ranges::find_if(slots->second, [&](auto slot) { return slot->isLive() && slot->action->getTag() == tag; });
    return found == slots->second.end() ? nullptr : (*found)->action.get();
}

int ActionManager::count(const Node& target) const {
    const auto slots = m_slotsByTarget.find(&target);
    if (slots == m_slotsByTarget.end())
        return 0;
    return static_cast<int>(std::ranges::count_if(slots->second, [](auto slot) { return slot->isLive(); }));
}

// The action dies with the result, when the books are in order: what it holds may call back in here.
ActionPtr ActionManager::vacate(Slots::iterator slot) {
    if (slot->isLive())
        slot->action->cancel();

    const auto siblings = m_slotsByTarget.find(slot->target);
    std::erase(siblings->second, slot);
    if (siblings->second.empty())
        m_slotsByTarget.erase(siblings);

    ActionPtr action = std::move(slot->action);
    if (m_stepDepth == 0)
        m_slots.erase(slot);
    return action;
}

void ActionManager::update(float dt) {
    const RefPtr<ActionManager> self(this);
    const float scaled = dt * m_rate;
    ++m_stepDepth;
    auto slot = m_slots.begin();
    for (std::size_t left = m_slots.size(); left > 0; --left)
        stepSlot(slot++, scaled);
    if (--m_stepDepth == 0)
        m_slots.remove_if([](const Slot& each) { return !each.action; });
}

// At no rate, beside the steps of the manager. The target's actions as they stand now: one that they start waits for
// the next step, as in update.
void ActionManager::advance(const Node& target, float dt) {
    const auto slots = m_slotsByTarget.find(&target);
    if (slots == m_slotsByTarget.end())
        return;
    const RefPtr<ActionManager> self(this);
    const std::vector<Slots::iterator> running = slots->second;
    ++m_stepDepth;
    for (const auto slot : running)
        stepSlot(slot, dt);
    if (--m_stepDepth == 0)
        m_slots.remove_if([](const Slot& each) { return !each.action; });
}

void ActionManager::stepSlot(Slots::iterator slot, float dt) {
    if (slot->isLive() && slot->target->isRunning() && !slot->target->areActionsPaused()) {
        const RefPtr<Node> target(slot->target);
        const ActionPtr action = slot->action;
        action->step(dt);
    }
    if (slot->action && !slot->isLive())
        vacate(slot);
}

} // namespace engine
