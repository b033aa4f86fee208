/*
 * Builds an animation on its first request and returns the stored one afterwards.
 */
#include "battle/BattleAnimCache.h"

#include "battle/BattleAnim.h"

#include <utility>

BattleAnim* BattleAnimCache::GetBattleAnim(int id) {
    if (const auto cached = m_anims.find(id); cached != m_anims.end())
        return cached->second.get();
    auto anim = BattleAnim::create(id);
    // An unknown id is not stored, so each request queries it again.
    return anim ? m_anims.emplace(id, std::move(anim)).first->second.get() : BattleAnim::getDefault();
}

void BattleAnimCache::removeUnuseAnim() {
    // A count of 1 is the map's own reference.
    std::erase_if(m_anims, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}
