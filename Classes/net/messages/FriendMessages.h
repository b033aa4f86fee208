// Module 6: the friend list and the blacklist.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/FriendRecords.h"
#include "net/records/RoleRecords.h"

struct MSG_UPDATE_RELATION : Message<MSG_UPDATE_RELATION, 6003> {
    RelationInfo info;
};
static_assert(sizeof(MSG_UPDATE_RELATION) == 17);

struct MSG_UPDATE_RELATION_R : Message<MSG_UPDATE_RELATION_R, 6004> {
    I32 result;
    RelationInfo info;
    Unused<1> unused;
};
static_assert(sizeof(MSG_UPDATE_RELATION_R) == 22);

// Each page appends.
struct MSG_FRIEND_INFO : ListMessage<MSG_FRIEND_INFO, 6012> {
    I16 count;
    Tail<FriendInfo, 5> tail;
};
static_assert(hasLayout<MSG_FRIEND_INFO>(10, 161, 5));

// Each page appends.
struct MSG_BLACKLIST_INFO : ListMessage<MSG_BLACKLIST_INFO, 6016> {
    I16 count;
    Tail<BlacklistInfo, 5> tail;
};
static_assert(hasLayout<MSG_BLACKLIST_INFO>(10, 161, 5));

// This player has added the hero as a friend.
struct MSG_BE_ADD_FRIEND : Message<MSG_BE_ADD_FRIEND, 6020> {
    RoleNameCard card;
};
static_assert(sizeof(MSG_BE_ADD_FRIEND) == 168);
