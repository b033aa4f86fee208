/*
 * Answers questions about the fighters on one map instance: who counts as an enemy, how many of
 * those still live, and how held buffs alter attack and damage. Nothing here changes a fighter.
 */
#include "devserver/features/Fight.h"

#include "data/records/MonsterRecords.h"
#include "data/records/SkillRecords.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr int kNeutralSide = 9;

} // namespace

bool Fighter::isFoe() const {
    // Asked first, because a goal may itself be a breakable object, which the scenery test below
    // would rule out.
    if (enemy && enemy->type == EnemyType::BreakableGoal) {
        return true;
    }
    const bool scenery = kind == kObjectBreakable || (enemy && enemy->type == EnemyType::Trap);
    return !scenery && side != kHeroSide && side != kNeutralSide;
}

BuffFactors Fighter::factors() const {
    BuffFactors total;
    for (const auto& [type, buff] : buffs) {
        // Goes by the stacks of the last work, not the present ones. Two worked stacks of
        // protection at 0.1 lower the damage factor by 0.2.
        const float attackChange = BuffRule::amountOf(*buff.row, buff.workedStacks, attributes().attack);
        switch (buff.row->kind) {
        case BuffKind::Protection: total.damageFactor -= static_cast<float>(buff.workedStacks) * buff.row->value; break;
        case BuffKind::IncreaseAttack: total.attackBonus += attackChange; break;
        case BuffKind::DecreaseAttack: total.attackBonus -= attackChange; break;
        default: break;
        }
    }
    return total;
}

Fighter* Fight::find(std::uint64_t id) {
    const auto entry = fighters.find(id);
    return entry == fighters.end() ? nullptr : &entry->second;
}

int Fight::livingFoes() const {
    return static_cast<int>(std::ranges::count_if(
        fighters, [](const auto& entry) { return entry.second.isFoe() && entry.second.isAlive(); }));
}

} // namespace devserver
