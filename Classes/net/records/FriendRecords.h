// Friends and blacklisted players.
#pragma once

#include "net/Wire.h"
#include "net/records/RoleRecords.h"

#include <cstdint>

// Describes relations to other players, either as a bare id with its kind in 9 bytes, or as a
// 160-byte name card with an online flag.
enum E_ROLE_RELATION : std::uint8_t { kRelationNone = 0, kRelationFriend = 1, kRelationBlacklisted = 2 };

struct RelationInfo {
    U64 roleId;
    Wire<E_ROLE_RELATION> relation;
};
static_assert(sizeof(RelationInfo) == 9);

struct FriendInfo {
    RoleNameCard card;
    U8 online;
};
static_assert(sizeof(FriendInfo) == 161);

struct BlacklistInfo {
    RoleNameCard card;
    U8 online;
};
static_assert(sizeof(BlacklistInfo) == 161);
