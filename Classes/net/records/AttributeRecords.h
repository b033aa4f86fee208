// Attribute values, singly and as the block that a fighter carries.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"

#include <array>
#include <utility>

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

// The attributes of the block that a monster or a dummy carries under ids of its own.
inline constexpr std::array<std::pair<EDT_ATTRIBUTE, OpponentAttribute>, 5> kOpponentAttributeIds{{
    {kAttrAttack, kOpponentAttack},
    {kAttrDefence, kOpponentDefence},
    {kAttrHit, kOpponentHit},
    {kAttrDodge, kOpponentDodge},
    {kAttrMpRecovery, kOpponentMpRecovery},
}};

// A monster's or a dummy's id for an attribute of the block.
constexpr int opponentIdOf(EDT_ATTRIBUTE attribute) {
    for (const auto& [own, opponent] : kOpponentAttributeIds) {
        if (own == attribute) {
            return opponent;
        }
    }
    return attribute;
}

// Carried by no message.
struct RoleAttribute {
    std::array<I32, 10> values;
};
static_assert(sizeof(RoleAttribute) == 40);
