// Places, and the objects that stand and move in a map.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"

struct Position {
    I32 mapId;
    I16 x;
    I16 y;
};
static_assert(sizeof(Position) == 8);

struct FightObjectInfoSSB {
    Wire<MAP_OBJECT_TYPE_ENUM> kind;
    U64 objectId;
};
static_assert(sizeof(FightObjectInfoSSB) == 10);

// A mover runs at its own speed; the velocity is the share of it on each axis.
using SpeedShare = WireFloat<1>;

struct ObjectVelocityPostion {
    U64 objectId;
    SpeedShare velocityX;
    SpeedShare velocityY;
    I16 x;
    I16 y;
};
static_assert(sizeof(ObjectVelocityPostion) == 20);

struct ObjectEnter {
    Wire<MAP_OBJECT_TYPE_ENUM> kind;
    I32 typeId; // a player's career, or a drop's table row
    Unused<1> unused;
    ObjectVelocityPostion motion;
    U64 sourceId; // the monster that a drop fell from, or 0
};
static_assert(sizeof(ObjectEnter) == 35);

struct ObjectLeaveSSB {
    Wire<MAP_OBJECT_TYPE_ENUM> kind;
    U64 objectId;
};
static_assert(sizeof(ObjectLeaveSSB) == 10);

struct MonsterInfo {
    I32 entranceId; // how the monster makes its appearance
    I32 typeId;
    U64 objectId;
    I16 x;
    I16 y;
};
static_assert(sizeof(MonsterInfo) == 20);

struct TrapInfo {
    U16 typeId;
    Unused<2> unused1;
    U64 objectId;
    Unused<4> unused2;
};
static_assert(sizeof(TrapInfo) == 16);
