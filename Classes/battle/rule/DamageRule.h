// What one blow does, as pure functions. The server calls the same ones and must get the same numbers, so the
// precision of every step is part of the protocol.
#pragma once

#include <cstdint>
#include <span>

struct CDatasetArena_reduceData;
struct CDatasetArena_skillData;
struct CDatasetLevel_hitData;
struct CDatasetSkillData;

namespace DamageRule {

// The figures of a skill that the arena replaces.
struct SkillFigures {
    int mpCost = 0;
    int cooldownMs = 0;
    int damagePercent = 0;
    int flatDamage = 0;
};

struct Attacker {
    int attack = 0;
    float attackBonus = 0;
    int critical = 0;
    float hitLevel = 0;
};

struct Defender {
    std::uint64_t objectId = 0;
    int defence = 0;
    int dodge = 0;
    float dodgeLevel = 0;
    float damageFactor = 1;
};

enum class Outcome { Miss, Hit, Critical };

struct Blow {
    Outcome outcome = Outcome::Miss;
    int damage = 0;
};

// `arenaRow` is null outside the arena, and for a skill that has none.
SkillFigures figuresOf(const CDatasetSkillData& row, const CDatasetArena_skillData* arenaRow);

// A rating measured against the row of its owner's level. 0 without a row.
float hitLevel(const CDatasetLevel_hitData* level, int hit);
float dodgeLevel(const CDatasetLevel_hitData* level, int dodge);

int getDmg(const SkillFigures& skill, int base);
// With its random bonus, and before critical hits and factors.
int countAttk(const SkillFigures& skill, int attack, int defence, std::uint32_t seed);

// The share of its damage that a hero loses in the arena against a stronger opponent.
float arenaDeduction(std::span<const CDatasetArena_reduceData> rows, unsigned heroPower, unsigned opponentPower,
                     int opponentLevel);

Blow rollBlow(const SkillFigures& skill, const Attacker& attacker, const Defender& defender, std::uint32_t castSerial,
              float deduction = 0);

} // namespace DamageRule
