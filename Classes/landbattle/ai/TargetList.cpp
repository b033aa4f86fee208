/*
 * Registers each list on construction and takes it out on destruction, so that one static call can
 * purge an entity from all of them. Whenever entries are removed, the target is chosen afresh,
 * which keeps it from pointing at an entity that has left.
 */
#include "landbattle/ai/TargetList.h"

#include "engine/core/Immortal.h"
#include "landbattle/entity/LandEntity.h"

#include <algorithm>

namespace {

std::vector<TargetList*>& allLists() {
    // Built on first use, so it is ready for whichever list is constructed first.
    static engine::Immortal<std::vector<TargetList*>> lists;
    return *lists;
}

} // namespace

TargetList::TargetList() {
    allLists().push_back(this);
}

TargetList::~TargetList() {
    std::erase(allLists(), this);
}

void TargetList::removeFromAllLists(const LandEntity* entity) {
    for (TargetList* list : allLists()) {
        list->remove(entity);
    }
}

unsigned TargetList::getPoints(const LandEntity* entity) const {
    const auto entry = std::ranges::find(m_entries, entity, &Entry::entity);
    return entry == m_entries.end() ? 0 : entry->points;
}

unsigned& TargetList::pointsOf(LandEntity* entity) {
    const auto entry = std::ranges::find(m_entries, entity, &Entry::entity);
    // The reference points into the vector, so use it before entries are added or removed.
    return entry == m_entries.end() ? m_entries.emplace_back(Entry{entity, 0}).points : entry->points;
}

void TargetList::computeTarget() {
    chooseTarget([](const LandEntity&) { return true; });
}

void TargetList::remove(const LandEntity* entity) {
    // Compares addresses only; the departing entity itself is not read.
    if (std::erase_if(m_entries, [entity](const Entry& entry) { return entry.entity == entity; }) > 0) {
        computeTarget();
    }
}

bool TargetList::removeDead() {
    // Must be read before the erasure, since computeTarget replaces the target.
    const bool targetDied = m_target && m_target->isDead();
    if (std::erase_if(m_entries, [](const Entry& entry) { return entry.entity->isDead(); }) > 0) {
        computeTarget();
    }
    return targetDied;
}
