// Hands out the floating labels of a battle, ages them, and keeps some spent ones for reuse. LogicBattle's events
// put them into the scene and take them out.
#pragma once

#include "engine/core/RefPtr.h"
#include "landbattle/HurtLabel.h"

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <vector>

class BattleEntity;

class HurtLabelMgr {
public:
    static HurtLabelMgr* getInstance();

    void addHurtLabel(const BattleEntity* entity, HurtLabelType type, const std::string& text);
    void doUpdate(float dt);
    void clear();

    std::span<const engine::RefPtr<HurtLabel>> getActiveLabels() const { return m_active; }
    std::size_t getPooledCount() const { return m_pool.size(); }

private:
    std::vector<engine::RefPtr<HurtLabel>> m_active;
    std::deque<engine::RefPtr<HurtLabel>> m_pool;
};
