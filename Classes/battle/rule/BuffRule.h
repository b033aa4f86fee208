// The arithmetic of data-driven buffs and their triggers, which the client and the server must do alike.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>

struct CDatasetBuff_effectData;
struct CDatasetBuff_triggerData;

// What the buffs of one fighter add up to.
struct BuffFactors {
    float damageFactor = 1; // on the blows it takes
    float speedFactor = 1;
    float attackBonus = 0;
};

namespace BuffRule {

// Seconds between two works of a buff without an interval.
inline constexpr float kMinCooldown = 0.1f;

// The shared values from which the seed of a chance is made.
struct Occasion {
    std::uint64_t ownerId = 0;
    std::optional<std::uint64_t> otherId; // the other party to a blow
    std::uint32_t castSerial = 0;
    int screenId = 0;
};

// The seed with which the trigger fires, or none when it does not.
std::optional<std::uint32_t> rollTrigger(const CDatasetBuff_triggerData& trigger, const Occasion& occasion);
// `sourceSeed` came with the buff.
bool rollBuff(const CDatasetBuff_effectData& buff, std::uint32_t sourceSeed, const Occasion& occasion);

// A value below 1 is a share of `base`.
float amountOf(const CDatasetBuff_effectData& buff, int stacks, int base);

bool affectsSide(const CDatasetBuff_effectData& buff, bool ownersSide);
// `offset` is from the owner, on the ground.
bool isInRange(const CDatasetBuff_effectData& buff, engine::Point offset);

} // namespace BuffRule
