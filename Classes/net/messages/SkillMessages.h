// Module 9: learning and equipping skills, and their casts and hits in a fight.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/MapRecords.h"
#include "net/records/SkillRecords.h"

struct MSG_LEARN_SKILL : Message<MSG_LEARN_SKILL, 9001> {
    I32 group;
    I16 level;
};
static_assert(sizeof(MSG_LEARN_SKILL) == 14);

struct MSG_LEARN_SKILL_R : Message<MSG_LEARN_SKILL_R, 9002> {
    I32 result;
    I32 group;
    I16 level;
};
static_assert(sizeof(MSG_LEARN_SKILL_R) == 18);

struct MSG_LOAD_SKILL_INFO_R : ListMessage<MSG_LOAD_SKILL_INFO_R, 9006> {
    Unused<8> unused;
    I16 count;
    Tail<SkillInfoSSB, 20> tail;
};
static_assert(hasLayout<MSG_LOAD_SKILL_INFO_R>(18, 7, 20));

// Has no reply.
struct MSG_EQUIP_SKILL : Message<MSG_EQUIP_SKILL, 9007> {
    SkillInfoSSB skill; // kSkillSlotNone takes it off its button
};
static_assert(sizeof(MSG_EQUIP_SKILL) == 15);

// Both ways.
struct MSG_USE_SKILL : Message<MSG_USE_SKILL, 9009> {
    FightObjectInfoSSB caster;
    I32 skillId;
    U32 castSerial;
    Wire<WireFacing> facing;
};
static_assert(sizeof(MSG_USE_SKILL) == 27);

// Both ways.
struct MSG_HIT_BY_SKILL : ListMessage<MSG_HIT_BY_SKILL, 9011> {
    FightObjectInfoSSB attacker;
    I32 skillId;
    U32 castSerial;
    I32 collisionPass;
    I16 count;
    Tail<FightObjectInfoSSB, 20> tail; // the targets
};
static_assert(hasLayout<MSG_HIT_BY_SKILL>(32, 10, 20));
