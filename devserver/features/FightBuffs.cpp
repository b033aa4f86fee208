/*
 * Applies buffs to the fighters of one instance and passes the resulting health and mana changes
 * to the referee. Gaining a buff, a client's report, a blow and a death all lead to `work`, which
 * checks whether the buff may act, finds its targets, updates its stacks and cooldown and then
 * calls `affect`. Time passes only through `age`, which also removes what has run out.
 */
#include "devserver/features/FightBuffs.h"

#include "data/records/SkillRecords.h"
#include "devserver/features/Referee.h"
#include "util/Seconds.h"

#include <algorithm>

namespace devserver {
namespace {

// By which a client's report of a timed work may be early.
constexpr double kReportSlack = 0.15;

engine::Point groundOf(const Fighter& fighter) {
    const Position position = fighter.position();
    return {static_cast<float>(position.x), static_cast<float>(position.y)};
}

} // namespace

void FightBuffs::gain(Fighter& owner, const CDatasetBuff_effectData& row, std::uint32_t seed, int damage) {
    if (!owner.isAlive() || owner.kind == kObjectBreakable) {
        return;
    }
    HeldBuff& held = owner.buffs[row.type];
    // A missing row means that the entry was created just now. A higher level replaces the buff
    // with a single fresh stack, an equal one adds a stack up to the maximum and may work at once,
    // and a lower one changes nothing.
    if (!held.row || row.level > held.row->level) {
        held = {.row = &row, .seed = seed};
    } else if (row.level == held.row->level) {
        held.stacks = std::min(held.stacks + 1, held.row->maxStacks);
        held.cooldown = 0;
    } else {
        return;
    }
    // Renewed before the work, which sets it to 0 when the last stack is used up.
    held.secondsLeft = secondsOf(held.row->durationMs);
    work(owner, row.type, BuffMoment::Time, occasionOf(owner), damage);
}

void FightBuffs::workAgain(Fighter& owner, const CDatasetBuff_effectData& row) {
    const auto held = owner.buffs.find(row.type);
    // A work starts the cooldown again, so the same report from a second client finds it above the
    // slack and is dropped. An accepted early report has the rest cleared, since `work` refuses
    // any cooldown above 0.
    if (held != owner.buffs.end() && held->second.row == &row && row.moment == BuffMoment::Time &&
        held->second.cooldown <= kReportSlack) {
        held->second.cooldown = 0;
        work(owner, row.type, BuffMoment::Time, occasionOf(owner), 0);
    }
}

void FightBuffs::afterBlow(Fighter& attacker, Fighter& target, int damage, std::uint32_t serial) {
    // The target is the other party to both rolls.
    const BuffRule::Occasion blow{.otherId = target.id, .castSerial = serial};
    workAll(attacker, BuffMoment::Attack, blow, damage);
    workAll(target, BuffMoment::Hit, blow, damage);
}

void FightBuffs::afterDeath(Fighter& owner) {
    workAll(owner, BuffMoment::Death, occasionOf(owner), 0);
    owner.buffs.clear();
}

void FightBuffs::age(Fighter& owner, double seconds) {
    for (auto& [type, buff] : owner.buffs) {
        buff.secondsLeft -= seconds;
        buff.cooldown -= seconds;
    }
    std::erase_if(owner.buffs, [](const auto& entry) { return entry.second.secondsLeft <= 0; });
}

BuffRule::Occasion FightBuffs::occasionOf(const Fighter& owner) const {
    return {.ownerId = owner.id, .screenId = m_instance.screenId()};
}

// A work may kill its owner, which ends all its buffs, so each is looked up when its turn comes.
void FightBuffs::workAll(Fighter& owner, BuffMoment moment, const BuffRule::Occasion& occasion, int damage) {
    for (const auto& [type, buff] : std::map(owner.buffs)) {
        work(owner, type, moment, occasion, damage);
    }
}

void FightBuffs::work(Fighter& owner, int type, BuffMoment moment, const BuffRule::Occasion& occasion, int damage) {
    const auto entry = owner.buffs.find(type);
    if (entry == owner.buffs.end()) {
        return;
    }
    HeldBuff& held = entry->second;
    const CDatasetBuff_effectData& row = *held.row;
    if (row.moment != moment || held.cooldown > 0 || held.stacks <= 0 ||
        !BuffRule::rollBuff(row, held.seed, occasion)) {
        return;
    }
    // Found before the stacks are taken. A work that reaches nobody still costs stacks and
    // cooldown, but leaves workedStacks, on which Fighter::factors relies, as it was.
    const std::vector<Fighter*> targets = targetsOf(owner, row);
    if (!targets.empty()) {
        held.workedStacks = held.stacks;
    }
    held.cooldown = row.intervalMs > 0 ? secondsOf(row.intervalMs) : BuffRule::kMinCooldown;
    // With three stacks and one used per work, this work has the strength of three and leaves two.
    // A buff without stacks stays in the map until `age` removes it.
    held.stacks -= row.stacksPerWork;
    if (held.stacks <= 0) {
        held.secondsLeft = 0;
    }
    // A copy, because an effect may kill the owner and clear its buffs, and `held` would then
    // refer to nothing.
    const HeldBuff worked = held;
    for (Fighter* target : targets) {
        affect(owner, *target, worked, damage);
    }
}

std::vector<Fighter*> FightBuffs::targetsOf(Fighter& owner, const CDatasetBuff_effectData& row) const {
    // Range 0 means the owner alone, and only if the row affects its own side.
    if (row.range == 0) {
        return BuffRule::affectsSide(row, true) ? std::vector{&owner} : std::vector<Fighter*>();
    }
    std::vector<Fighter*> targets;
    for (auto& [id, fighter] : m_instance.state<Fight>().fighters) {
        if (fighter.isAlive() && fighter.kind != kObjectBreakable &&
            BuffRule::affectsSide(row, fighter.side == owner.side) &&
            BuffRule::isInRange(row, groundOf(fighter) - groundOf(owner))) {
            targets.push_back(&fighter);
        }
    }
    return targets;
}

void FightBuffs::affect(Fighter& owner, Fighter& target, const HeldBuff& buff, int damage) {
    const auto amountOf = [&buff](int base) {
        return static_cast<int>(BuffRule::amountOf(*buff.row, buff.workedStacks, base));
    };
    const RoleFightAttribute attributes = target.attributes();
    switch (buff.row->kind) {
    case BuffKind::Heal: return m_referee.restore(m_instance, target, amountOf(attributes.maxHp), 0);
    case BuffKind::RestoreMp: return m_referee.restore(m_instance, target, 0, amountOf(attributes.maxMp));
    // The only kind that helps the owner instead of the target, measured by the damage of the
    // blow. Healing and hits go by the target's maximum health.
    case BuffKind::AbsorbHp: return m_referee.restore(m_instance, owner, amountOf(damage), 0);
    case BuffKind::Hit: return m_referee.hurt(m_instance, target, amountOf(attributes.maxHp), &owner);
    // Attack and protection buffs need no action here: they take effect through the workedStacks
    // that `work` has stored.
    default: return;
    }
}

} // namespace devserver
