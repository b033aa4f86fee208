/*
 * Checks the damage figures, from the shared random table through the plain damage of a blow to
 * its outcome, bonuses and the arena deduction. Since a roll depends on its seed alone, the
 * expected numbers are exact, and a test picks the seed that gives the roll it needs.
 */
#include "battle/rule/DamageRule.h"

#include "battle/rule/CSyncRandom.h"
#include "data/records/ArenaRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace DamageRule;

namespace {

constexpr SkillFigures kPlain{.damagePercent = 100};

// The first seed whose roll leaves that remainder.
std::uint32_t seedWith(int modulus, int remainder) {
    // The index of an entry serves as its seed. If no roll fits, the expectation fails and the
    // size of the table is returned.
    const auto& table = CSyncRandom::s_randomVal;
    const auto entry = std::ranges::find_if(table, [=](int roll) { return roll % modulus == remainder; });
    EXPECT_NE(entry, table.end());
    return static_cast<std::uint32_t>(entry - table.begin());
}

TEST(SyncRandom, KeepsTheValuesThatPeersRelyOn) {
    const auto& table = CSyncRandom::s_randomVal;
    EXPECT_TRUE(
        std::ranges::equal(std::span(table).first(8), std::array{16290, 11205, 17591, 10237, 24902, 973, 2563, 25389}));
    // A seed far beyond the table must still find an entry.
    EXPECT_EQ(CSyncRandom::roll(0xffffffff), 6757);
    EXPECT_EQ(std::ranges::min(table), 2);
    EXPECT_EQ(std::ranges::max(table), 32737);
    EXPECT_EQ(std::set(table.begin(), table.end()).size(), 1011u);
}

// The base is attack * attack / (attack + 2 * defence), then percent, then the flat part. On top
// comes a roll between 5 and a hundredth of the damage, whichever is lower first: 257 gives 2 to
// 5, hence % 4, and 40000 gives 5 to 400, hence % 396. In the last case 65536 * 65536 is 0 in 32
// bits, so just the roll remains.
TEST(DamageRule, CountsABlow) {
    const struct {
        const char* what;
        SkillFigures skill;
        int attack, defence;
        std::uint32_t seed;
        int damage;
    } cases[] = {
        {"1 + 16290 % 5", kPlain, 100, 0, 0, 101},
        {"1 + 25389 % 5", kPlain, 100, 0, 7, 105},
        {"defence counts twice", kPlain, 100, 50, 0, 50},
        {"percent, then flat", {.damagePercent = 250, .flatDamage = 7}, 100, 0, 0, 257 + 2 + 16290 % 4},
        {"always 5 from 500 to 599", kPlain, 550, 0, 3, 555},
        {"the last integer square", kPlain, 40000, 0, 0, 40000 + 5 + 16290 % 396},
        {"a square that would overflow", kPlain, 50000, 25000, 0, 25000 + 5 + 16290 % 246},
        {"nothing against nothing", kPlain, 0, 0, 1, 11205 % 6},
        {"the product wraps", {.damagePercent = 65536}, 65536, 0, 1, 11205 % 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countAttk(c.skill, c.attack, c.defence, c.seed), c.damage) << c.what;
    }
}

// Against a dodger the advantage is the chance to hit, held between 0.5 and 1: with 0.75, a roll
// of 74 hits and 75 misses. With a dodge of 0 even 99 hits.
TEST(DamageRule, MissesOnlyADodgerAndAtMostHalfTheTime) {
    const auto outcome = [](int dodge, float advantage, int roll) {
        return rollBlow(kPlain, {.attack = 100, .hitLevel = advantage}, {.dodge = dodge}, seedWith(100, roll)).outcome;
    };
    EXPECT_NE(outcome(0, 0, 99), Outcome::Miss);
    EXPECT_NE(outcome(1, -5, 49), Outcome::Miss);
    EXPECT_EQ(outcome(1, -5, 50), Outcome::Miss);
    EXPECT_NE(outcome(1, 0.75f, 74), Outcome::Miss);
    EXPECT_EQ(outcome(1, 0.75f, 75), Outcome::Miss);
    EXPECT_NE(outcome(1, 1, 99), Outcome::Miss);
}

TEST(DamageRule, CriticalChanceGrowsFromFivePercent) {
    for (std::uint32_t seed = 0; seed < CSyncRandom::kSize; ++seed) {
        const int roll = CSyncRandom::roll(seed) % 1000;
        // An attack of 550 makes 555 with any seed, so just the outcome varies here. A critical
        // blow does half as much again, 832.5 cut to 832.
        const Blow blow = rollBlow(kPlain, {.attack = 550}, {}, seed);
        EXPECT_EQ(blow.outcome, roll <= 48 ? Outcome::Critical : Outcome::Hit);
        EXPECT_EQ(blow.damage, roll <= 48 ? 832 : 555);
        // 1024 to the power of 0.4 is 16 percent more.
        EXPECT_EQ(rollBlow(kPlain, {.attack = 550, .critical = 1024}, {}, seed).outcome == Outcome::Critical,
                  roll <= 208);
    }
}

// Seed 2 and the lower half of the target's id, 5, make seed 7. The bonus of 20.9 counts as 20, so
// the attack is 100; the factor then halves 84 to 42.
TEST(DamageRule, SeedsWithTheTargetAndAppliesBonusDeductionAndFactor) {
    const Defender target{.objectId = 0xabcd'0000'0005, .damageFactor = 0.5f};
    // Seed 7 gives 105; a fifth off is 84.
    EXPECT_EQ(rollBlow(kPlain, {.attack = 80, .attackBonus = 20.9f}, target, 2, 0.2f).damage, 42);
}

TEST(DamageRule, DeductsInTheArenaAgainstAStrongerOpponentAboveLevelForty) {
    // The rows cover a gap of 10 to 29 percent and of 30 to 60 percent. 500 against 1000 is a gap
    // of 50, 750 one of 25, and 950 one of 5, which no row covers. An opponent of 0 gives 0 as
    // well.
    const CDatasetArena_reduceData rows[] = {{{10}, 29, 10}, {{30}, 60, 25}};
    EXPECT_FLOAT_EQ(arenaDeduction(rows, 500, 1000, 41), 0.25f);
    EXPECT_FLOAT_EQ(arenaDeduction(rows, 750, 1000, 41), 0.1f);
    EXPECT_EQ(arenaDeduction(rows, 950, 1000, 41), 0);
    EXPECT_EQ(arenaDeduction(rows, 500, 1000, 40), 0);
    EXPECT_EQ(arenaDeduction(rows, 1000, 500, 41), 0);
    EXPECT_EQ(arenaDeduction(rows, 500, 0, 41), 0);
}

} // namespace
