/*
 * Computes the outcome and damage of a blow from fighter ratings, skill figures and a seed.
 * `rollBlow` tests for a miss, builds the damage through `countAttk`, then applies the critical
 * factor, the deduction and the victim's damage factor in that order. Results are cut to int
 * between these steps, so merging or reordering them changes the numbers.
 */
#include "battle/rule/DamageRule.h"

#include "battle/rule/CSyncRandom.h"
#include "data/records/ArenaRecords.h"
#include "data/records/HeroRecords.h"
#include "data/records/SkillRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DamageRule {
namespace {

constexpr int kMaxIntegerSquared = 40000;
constexpr int kPivotBonus = 5;
constexpr float kMinHitPercent = 50;
constexpr float kCriticalExponent = 0.4f;
constexpr float kBaseCriticalChance = 0.05f;
constexpr float kCriticalFactor = 1.5f;
constexpr int kMaxLevelWithoutDeduction = 40;

// As ARM converts: towards zero, saturating, and 0 for what is not a number.
int truncate(double value) {
    using Limits = std::numeric_limits<int>;
    // Not-a-number has to be caught first: it would pass through the clamp, and converting it to
    // int is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// Keeps the low 32 bits, so 2147483648 becomes -2147483648.
int wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

int baseDamage(int attack, int defence) {
    const auto a = static_cast<float>(attack);
    const auto d = static_cast<float>(defence);
    // At 40000 the square is 1600000000, which still fits an int; larger attacks are squared in
    // floating point. Attack 100 against defence 50 gives 10000 / 200 = 50.
    if (attack > kMaxIntegerSquared) {
        const double divisor = static_cast<double>(a) + 2.0 * d;
        return divisor == 0 ? 0 : truncate(static_cast<double>(a * a) / divisor);
    }
    const float divisor = a + (d + d);
    return divisor == 0 ? 0 : truncate(static_cast<float>(wrap(std::int64_t{attack} * attack)) / divisor);
}

// With levels 1.25 and 0.5 the chance to hit is 75 percent, so rolls ending in 75 to 99 miss. The
// chance never drops below 50, and a defender whose `dodge` is 0 is never missed.
bool misses(const Attacker& attacker, const Defender& defender, int roll) {
    const float percent = (attacker.hitLevel - defender.dodgeLevel) * 100;
    return defender.dodge != 0 && roll % 100 >= truncate(std::max(percent, kMinHitPercent));
}

bool isCritical(int critical, int roll) {
    const double percent = std::pow(static_cast<double>(critical), static_cast<double>(kCriticalExponent));
    // A rating of 0 gives the threshold 50. The comparison is strict, so remainders 0 to 48
    // succeed, 49 in 1000.
    return roll % 1000 + 1 < truncate((percent / 100 + kBaseCriticalChance) * 1000);
}

float getPowDeduce(std::span<const CDatasetArena_reduceData> rows, float gap) {
    const int percent = truncate(gap * 100);
    // A row's id is the lower end of its range, and both ends count. The first match wins, and a
    // gap that no row covers costs nothing.
    const auto row = std::ranges::find_if(
        rows, [percent](const auto& range) { return range.id <= percent && percent <= range.maxGapPercent; });
    return row == rows.end() ? 0 : static_cast<float>(row->deductionPercent) / 100;
}

} // namespace

SkillFigures figuresOf(const CDatasetSkillData& row, const CDatasetArena_skillData* arenaRow) {
    const auto read = [](const auto& from) {
        return SkillFigures{from.mpCost, from.cooldownMs, from.damagePercent, from.flatDamage};
    };
    // The arena row replaces all four figures together; nothing is mixed from both rows.
    return arenaRow ? read(*arenaRow) : read(row);
}

float hitLevel(const CDatasetLevel_hitData* level, int hit) {
    // The added 1 makes equal hit and dodge ratios a difference of 1, that is 100 percent.
    return level && level->hitBase != 0 ? static_cast<float>(hit) / static_cast<float>(level->hitBase) + 1 : 0;
}

float dodgeLevel(const CDatasetLevel_hitData* level, int dodge) {
    return level && level->dodgeBase != 0 ? static_cast<float>(dodge) / static_cast<float>(level->dodgeBase) : 0;
}

int getDmg(const SkillFigures& skill, int base) {
    // The product wraps to 32 bits before the division. Base 50 at 150 percent with 20 flat gives
    // 75 + 20 = 95.
    const int scaled = truncate(static_cast<float>(wrap(std::int64_t{base} * skill.damagePercent)) / 100.0f);
    return wrap(std::int64_t{scaled} + skill.flatDamage);
}

int countAttk(const SkillFigures& skill, int attack, int defence, std::uint32_t seed) {
    const int damage = getDmg(skill, baseDamage(attack, defence));
    const int hundredth = truncate(damage * 0.01);
    // The bonus lies between 5 and a hundredth of the damage, ends included: 2 to 5 for 200, 5 to
    // 10 for 1000. Sorting the ends keeps the divisor below at 1 or more.
    const int low = std::min(hundredth, kPivotBonus);
    const int high = std::max(hundredth, kPivotBonus);
    return wrap(std::int64_t{damage} + low + CSyncRandom::roll(seed) % (high - low + 1));
}

float arenaDeduction(std::span<const CDatasetArena_reduceData> rows, unsigned heroPower, unsigned opponentPower,
                     int opponentLevel) {
    if (opponentLevel <= kMaxLevelWithoutDeduction || opponentPower == 0) {
        return 0;
    }
    const float ratio = static_cast<float>(heroPower) / static_cast<float>(opponentPower);
    // Power 750 against 1000 looks up a gap of 0.25; an equal or stronger hero loses nothing.
    return ratio < 1 ? getPowDeduce(rows, 1 - ratio) : 0;
}

Blow rollBlow(const SkillFigures& skill, const Attacker& attacker, const Defender& defender, std::uint32_t castSerial,
              float deduction) {
    // One entry of the table decides the hit, the bonus and the critical.
    const std::uint32_t seed = castSerial ^ CSyncRandom::seedOf(defender.objectId);
    const int roll = CSyncRandom::roll(seed);
    if (misses(attacker, defender, roll)) {
        return {};
    }

    const int attack = truncate(static_cast<float>(attacker.attack) + attacker.attackBonus);
    int damage = countAttk(skill, attack, defender.defence, seed);
    const bool critical = isCritical(attacker.critical, roll);
    if (critical) {
        damage = truncate(static_cast<float>(damage) * kCriticalFactor);
    }
    if (deduction > 0) {
        damage = truncate(static_cast<float>(damage) - static_cast<float>(damage) * deduction);
    }
    // The outcome does not depend on the amount: a damage factor of 0 still reports a hit.
    return {critical ? Outcome::Critical : Outcome::Hit, truncate(static_cast<float>(damage) * defender.damageFactor)};
}

} // namespace DamageRule
