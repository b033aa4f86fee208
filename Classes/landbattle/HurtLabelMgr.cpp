/*
 * Keeps shown labels in an active list, oldest first, which NameStack reads from the back so that
 * the newest gets its place first, and moves spent ones to a pool that addHurtLabel draws on
 * before it creates more.
 */
#include "landbattle/HurtLabelMgr.h"

#include "engine/core/Immortal.h"
#include "landbattle/NameStack.h"
#include "logic/logicBattle/LogicBattle.h"

#include <utility>

namespace {

constexpr std::size_t kPoolLimit = 40;

} // namespace

HurtLabelMgr* HurtLabelMgr::getInstance() {
    static const engine::Immortal<HurtLabelMgr> instance;
    return &*instance;
}

void HurtLabelMgr::addHurtLabel(const BattleEntity* entity, HurtLabelType type, const std::string& text) {
    engine::RefPtr<HurtLabel> label;
    if (m_pool.empty()) {
        label = HurtLabel::create(type, text);
    } else {
        label = std::move(m_pool.front());
        m_pool.pop_front();
        label->reset(type, text);
    }
    m_active.push_back(label);
    label->doAction(*entity);
    LogicBattle::getSingleton()->fireEvent(LogicBattle::kShowHurtLabel, EventEntity(label.get()));
    NameStack::placeNumbers();
}

void HurtLabelMgr::doUpdate(float dt) {
    for (auto& label : m_active) {
        if (label->age(dt))
            continue;
        LogicBattle::getSingleton()->fireEvent(LogicBattle::kHideHurtLabel, EventEntity(label.get()));
        if (m_pool.size() < kPoolLimit)
            m_pool.push_back(label);
        // This empties the list's slot, not the label itself. The null slots go after the loop, as
        // erasing inside it would invalidate the iteration.
        label.reset();
    }
    std::erase(m_active, nullptr);
}

void HurtLabelMgr::clear() {
    m_active.clear();
    m_pool.clear();
}
