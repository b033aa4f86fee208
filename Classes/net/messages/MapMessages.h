// Modules 4, 8 and 11: loading a map, the objects in view, their moves, and travel between maps.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/MapRecords.h"

// Not used by the client.
struct MSG_CLIENT_INFORM_EYESHOT : Message<MSG_CLIENT_INFORM_EYESHOT, 4001> {
    Unused<4> unused;
};
static_assert(sizeof(MSG_CLIENT_INFORM_EYESHOT) == 12);

struct MSG_OBJECT_ENTER : ListMessage<MSG_OBJECT_ENTER, 4002> {
    I32 mapId;
    I16 count;
    Tail<ObjectEnter, 30> tail;
};
static_assert(hasLayout<MSG_OBJECT_ENTER>(14, 35, 30));

struct MSG_OBJECT_LEAVE : ListMessage<MSG_OBJECT_LEAVE, 4004> {
    I16 count;
    Tail<ObjectLeaveSSB, 30> tail;
};
static_assert(hasLayout<MSG_OBJECT_LEAVE>(10, 10, 30));

struct MSG_LOAD_MAP : Message<MSG_LOAD_MAP, 4006> {
    Position position; // where the hero starts
};
static_assert(sizeof(MSG_LOAD_MAP) == 16);

struct MSG_LOAD_MAP_FINISH : Message<MSG_LOAD_MAP_FINISH, 4007> {
    I32 mapId;
};
static_assert(sizeof(MSG_LOAD_MAP_FINISH) == 12);

struct MSG_OBJECT_FACE_TO : Message<MSG_OBJECT_FACE_TO, 4009> {
    Wire<WireFacing> facing;
};
static_assert(sizeof(MSG_OBJECT_FACE_TO) == 9);

// Frees a hero that is stuck.
struct MSG_BREAK_AWAY : Message<MSG_BREAK_AWAY, 4011> {};
static_assert(sizeof(MSG_BREAK_AWAY) == 8);

// Both ways; the client sends only its hero.
struct MSG_OBJECT_MOVE : ListMessage<MSG_OBJECT_MOVE, 8001> {
    I16 count;
    Tail<ObjectVelocityPostion, 30> tail;
};
static_assert(hasLayout<MSG_OBJECT_MOVE>(10, 20, 30));

struct MSG_REQUEST_TRANSMIT_TO : Message<MSG_REQUEST_TRANSMIT_TO, 11001> {
    I32 portalId;
    I32 destination; // a world-map choice or an area id, 0 for a plain portal
};
static_assert(sizeof(MSG_REQUEST_TRANSMIT_TO) == 16);

struct MSG_REQUEST_TRANSMIT_TO_R : Message<MSG_REQUEST_TRANSMIT_TO_R, 11002> {
    I32 result;
    Unused<8> unused;
};
static_assert(sizeof(MSG_REQUEST_TRANSMIT_TO_R) == 20);
