// Modules 3, 14, 23, 30 and 38: pausing a fight, and its monsters, traps, dummies and buffs.
#pragma once

#include "net/Message.h"
#include "net/records/AttributeRecords.h"
#include "net/records/MapRecords.h"
#include "net/records/RoleRecords.h"

#include <cstdint>

// Lays out the messages that pause a fight and keep its objects in step. Monsters and dummies each
// have three messages, to appear, to change attributes and to die, tied together by an 8-byte
// object id. A trap appears in a list and is then triggered by a request that has a reply. Buffs
// name their object by a 10-byte record instead.
enum class FightOperation : std::uint8_t { Pause = 1, Resume = 2 };

struct MSG_FIGHT_STATE_OPERATION : Message<MSG_FIGHT_STATE_OPERATION, 3001> {
    Wire<FightOperation> operation;
};
static_assert(sizeof(MSG_FIGHT_STATE_OPERATION) == 9);

struct MSG_MONSTER_GENERATED_IN_SCENE : ListMessage<MSG_MONSTER_GENERATED_IN_SCENE, 14002> {
    Unused<4> unused;
    I16 count;
    Tail<MonsterInfo, 30> tail;
};
static_assert(hasLayout<MSG_MONSTER_GENERATED_IN_SCENE>(14, 20, 30));

struct MSG_MONSTER_DIED : ListMessage<MSG_MONSTER_DIED, 14004> {
    // One flag covers the whole list, so monsters killed and monsters vanishing need separate
    // messages.
    U8 killed; // 0 when they vanish instead
    I16 count;
    Tail<U64, 30> tail; // object ids
};
static_assert(hasLayout<MSG_MONSTER_DIED>(11, 8, 30));

struct MSG_MONSTER_ATTR_CHANGED : ListMessage<MSG_MONSTER_ATTR_CHANGED, 14006> {
    // One object per message: the tail holds its changed attributes, not further monsters.
    U64 objectId;
    I16 count;
    Tail<AttrTypeValueSSB, 50> tail;
};
static_assert(hasLayout<MSG_MONSTER_ATTR_CHANGED>(18, 9, 50));

struct MSG_TRAP_GENERATED_IN_SCENE : ListMessage<MSG_TRAP_GENERATED_IN_SCENE, 23002> {
    Unused<4> unused;
    I16 count;
    Tail<TrapInfo, 30> tail;
};
static_assert(hasLayout<MSG_TRAP_GENERATED_IN_SCENE>(14, 16, 30));

struct MSG_TRAP_TRIGGER : Message<MSG_TRAP_TRIGGER, 23003> {
    U64 objectId;
};
static_assert(sizeof(MSG_TRAP_TRIGGER) == 16);

struct MSG_TRAP_TRIGGER_R : Message<MSG_TRAP_TRIGGER_R, 23004> {
    // Stands before the object id, which therefore starts at offset 9 here and at 8 in the
    // request.
    U8 disappears;
    U64 objectId;
};
static_assert(sizeof(MSG_TRAP_TRIGGER_R) == 17);

struct MSG_DUMMY_GENERATE_IN_SCENE : ListMessage<MSG_DUMMY_GENERATE_IN_SCENE, 30002> {
    Unused<4> unused;
    I16 count;
    Tail<DummyInfo, 15> tail;
};
// By far the largest message here: 14 + 15 * 248 = 3734 bytes when full.
static_assert(hasLayout<MSG_DUMMY_GENERATE_IN_SCENE>(14, 248, 15));

struct MSG_DUMMY_DIED : ListMessage<MSG_DUMMY_DIED, 30004> {
    I16 count;
    Tail<U64, 20> tail; // object ids
};
static_assert(hasLayout<MSG_DUMMY_DIED>(10, 8, 20));

struct MSG_DUMMY_ATTRIBUTE_CHANGE : ListMessage<MSG_DUMMY_ATTRIBUTE_CHANGE, 30006> {
    U64 objectId;
    I16 count;
    Tail<AttrTypeValueSSB, 20> tail;
};
static_assert(hasLayout<MSG_DUMMY_ATTRIBUTE_CHANGE>(18, 9, 20));

// Both ways: an object gains a buff.
struct MSG_BUFFER_BROADCAST : Message<MSG_BUFFER_BROADCAST, 38001> {
    FightObjectInfoSSB target;
    I32 buffId;
    I32 seed;
};
static_assert(sizeof(MSG_BUFFER_BROADCAST) == 26);

struct MSG_BUFFER_CD_PASSED : Message<MSG_BUFFER_CD_PASSED, 38005> {
    FightObjectInfoSSB owner;
    I32 buffId;
};
// No seed is sent, which makes it 4 bytes shorter than MSG_BUFFER_BROADCAST: 8 + 10 + 4 = 22.
static_assert(sizeof(MSG_BUFFER_CD_PASSED) == 22);
