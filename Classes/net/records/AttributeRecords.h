// Attribute values, singly and as the block that a fighter carries.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"

#include <array>

struct AttrTypeValueSSB {
    Wire<EDT_ATTRIBUTE> type;
    I64 value;
};
static_assert(sizeof(AttrTypeValueSSB) == 9);

struct RoleFightAttribute {
    I32 hp;
    I32 maxHp;
    I32 mp;
    I32 maxMp;
    I32 critical;
    Unused<4> unused1;
    I32 attack;
    Unused<4> unused2;
    I32 defence;
    Unused<4> unused3;
    I32 hit;
    Unused<4> unused4;
    I32 dodge;
    Unused<4> unused5;
    I32 mpRecovery;
    Unused<4> unused6;
};
static_assert(sizeof(RoleFightAttribute) == 64);

// Each figure of the block with the attribute that carries it singly, and that a player's fighter keeps it under. What
// copies the block to or from single attributes goes through this table. A maximum comes before its current value, so
// that a current value applied in this order is never held to the old maximum.
struct FightAttributeField {
    I32 RoleFightAttribute::*member;
    EDT_ATTRIBUTE attribute;
};
inline constexpr std::array<FightAttributeField, 10> kFightAttributeFields{{
    {&RoleFightAttribute::maxHp, kAttrMaxHp},
    {&RoleFightAttribute::hp, kAttrHp},
    {&RoleFightAttribute::maxMp, kAttrMaxMp},
    {&RoleFightAttribute::mp, kAttrMp},
    {&RoleFightAttribute::critical, kAttrCritical},
    {&RoleFightAttribute::attack, kAttrAttack},
    {&RoleFightAttribute::defence, kAttrDefence},
    {&RoleFightAttribute::hit, kAttrHit},
    {&RoleFightAttribute::dodge, kAttrDodge},
    {&RoleFightAttribute::mpRecovery, kAttrMpRecovery},
}};

// The same block as a monster's or a dummy's attributes, in the same order.
inline constexpr std::array<FightAttributeField, 10> kOpponentAttributeFields{{
    {&RoleFightAttribute::maxHp, kAttrMaxHp},
    {&RoleFightAttribute::hp, kAttrHp},
    {&RoleFightAttribute::maxMp, kAttrMaxMp},
    {&RoleFightAttribute::mp, kAttrMp},
    {&RoleFightAttribute::critical, kAttrCritical},
    {&RoleFightAttribute::attack, static_cast<EDT_ATTRIBUTE>(kOpponentAttack)},
    {&RoleFightAttribute::defence, static_cast<EDT_ATTRIBUTE>(kOpponentDefence)},
    {&RoleFightAttribute::hit, static_cast<EDT_ATTRIBUTE>(kOpponentHit)},
    {&RoleFightAttribute::dodge, static_cast<EDT_ATTRIBUTE>(kOpponentDodge)},
    {&RoleFightAttribute::mpRecovery, static_cast<EDT_ATTRIBUTE>(kOpponentMpRecovery)},
}};

// Carried by no message.
struct RoleAttribute {
    std::array<I32, 10> values;
};
static_assert(sizeof(RoleAttribute) == 40);
