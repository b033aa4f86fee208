#include "battle/BattleUpdater.h"

#include "battle/BattleObject.h"
#include "engine/core/Immortal.h"

#include <algorithm>
#include <utility>

BattleUpdater* BattleUpdater::getInstance() {
    static const engine::Immortal<BattleUpdater> instance;
    return &*instance;
}

void BattleUpdater::addObject(BattleObject* object) {
    removeDead();
    m_items.push_back({object});
}

void BattleUpdater::removeObject(const BattleObject* object) {
    // From the back, where the short-lived effects are. A dead item may hold the same, reused address.
    const auto item = std::find_if(m_items.rbegin(), m_items.rend(),
                                   [object](const Item& each) { return each.alive && each.object == object; });
    if (item != m_items.rend()) {
        item->alive = false;
        m_removePending = true;
    }
}

std::size_t BattleUpdater::getObjectCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(m_items, &Item::alive));
}

void BattleUpdater::doUpdate(float dt) {
    removeDead();
    m_walking = true;
    // By index: the list grows while it is walked.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].alive)
            m_items[i].object->doUpdate(dt * m_timeScale);
    }
    m_walking = false;
}

void BattleUpdater::removeDead() {
    if (!m_walking && std::exchange(m_removePending, false))
        std::erase_if(m_items, [](const Item& item) { return !item.alive; });
}
