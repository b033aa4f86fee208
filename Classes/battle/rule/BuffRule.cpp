/*
 * Decides whether triggers and buffs fire, how strong a buff is and whom it reaches. For a chance,
 * ids from the record and the occasion are first mixed into a seed, by a rule that depends on the
 * trigger's type or the buff's moment. The shared random table then turns the seed into yes or no,
 * so equal inputs give equal answers.
 */
#include "battle/rule/BuffRule.h"

#include "battle/rule/CSyncRandom.h"
#include "data/records/SkillRecords.h"

namespace BuffRule {
namespace {

// The ground is seen at an angle, so a step in depth is longer than it looks.
constexpr float kDepthScale = 1.5f;

using Seed = std::optional<std::uint32_t>;

std::uint32_t placeSeed(const Row& row, const Occasion& occasion) {
    return CSyncRandom::seedOf(occasion.ownerId) ^ row.id ^ occasion.screenId;
}

Seed blowSeed(const Row& row, const Occasion& occasion, std::optional<std::uint64_t> objectId) {
    // Without the other party there is no seed, and the callers take that as a chance that fails.
    return objectId ? Seed(occasion.castSerial ^ row.id ^ CSyncRandom::seedOf(*objectId)) : std::nullopt;
}

Seed seedOf(const CDatasetBuff_triggerData& trigger, const Occasion& occasion) {
    switch (trigger.type) {
    case BuffTriggerType::EnterBattle: return placeSeed(trigger, occasion);
    case BuffTriggerType::Attack: return blowSeed(trigger, occasion, occasion.otherId);
    case BuffTriggerType::Skill: return occasion.castSerial ^ trigger.id;
    case BuffTriggerType::Hit: return blowSeed(trigger, occasion, occasion.ownerId);
    }
    // Unlike an empty seed, 0 is a real one and still rolls.
    return 0;
}

Seed seedOf(const CDatasetBuff_effectData& buff, std::uint32_t sourceSeed, const Occasion& occasion) {
    switch (buff.moment) {
    case BuffMoment::Time: return sourceSeed ^ buff.id;
    case BuffMoment::Attack:
    case BuffMoment::Hit: return blowSeed(buff, occasion, occasion.otherId);
    case BuffMoment::Death: return placeSeed(buff, occasion);
    }
    return 0;
}

} // namespace

std::optional<std::uint32_t> rollTrigger(const CDatasetBuff_triggerData& trigger, const Occasion& occasion) {
    const Seed seed = seedOf(trigger, occasion);
    return seed && CSyncRandom::happens(trigger.chancePercent, *seed) ? seed : std::nullopt;
}

bool rollBuff(const CDatasetBuff_effectData& buff, std::uint32_t sourceSeed, const Occasion& occasion) {
    const Seed seed = seedOf(buff, sourceSeed, occasion);
    return seed && CSyncRandom::happens(buff.chancePercent, *seed);
}

float amountOf(const CDatasetBuff_effectData& buff, int stacks, int base) {
    const float stacked = static_cast<float>(stacks) * buff.value;
    // From 1 up the value is an amount: 3 stacks of 20 give 60. Below 1 it is a share: 2 stacks of
    // 0.25 on a base of 400 give 200.
    return buff.value >= 1 ? stacked : stacked * static_cast<float>(base);
}

bool affectsSide(const CDatasetBuff_effectData& buff, bool ownersSide) {
    return buff.targets == BuffTargets::Everyone ||
           buff.targets == (ownersSide ? BuffTargets::OwnSide : BuffTargets::OtherSides);
}

bool isInRange(const CDatasetBuff_effectData& buff, engine::Point offset) {
    const auto range = static_cast<float>(buff.range);
    const float depth = offset.y * kDepthScale;
    // Squaring would hide a negative range, hence the separate test. With range 100, an offset of
    // 70 is inside along x but outside along y, where it counts as 105.
    return range >= 0 && offset.x * offset.x + depth * depth <= range * range;
}

} // namespace BuffRule
