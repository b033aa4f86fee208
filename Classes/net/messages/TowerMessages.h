// Module 31: climbing the tower.
#pragma once

#include "net/Message.h"
#include "net/records/TextRecords.h"
#include "net/records/TowerRecords.h"

// Carries the state of the climb, the requests to enter a floor, go on or take awards, and the
// news of a player's passed floor. Requests other than MSG_ENTER_TOWER are bare headers, so they
// name no floor.
struct MSG_TOWER_INFO : Message<MSG_TOWER_INFO, 31002> {
    Unused<8> unused;
    TowerInfo info;
};
static_assert(sizeof(MSG_TOWER_INFO) == 25);

struct MSG_ENTER_TOWER : Message<MSG_ENTER_TOWER, 31003> {
    I16 floor;
};
static_assert(sizeof(MSG_ENTER_TOWER) == 10);

// Goes on to the next floor.
struct MSG_FOLLOW_CHALLENGE_TOWER : Message<MSG_FOLLOW_CHALLENGE_TOWER, 31007> {};
static_assert(sizeof(MSG_FOLLOW_CHALLENGE_TOWER) == 8);

struct MSG_TOWER_FLOOR_AWARD : Message<MSG_TOWER_FLOOR_AWARD, 31009> {};
static_assert(sizeof(MSG_TOWER_FLOOR_AWARD) == 8);

struct MSG_TOWER_FLOOR_AWARD_R : Message<MSG_TOWER_FLOOR_AWARD_R, 31010> {
    // Unsigned, while the other floor fields here are signed, so comparing them mixes the two
    // kinds of 16-bit number.
    U16 awardedFloor;
};
static_assert(sizeof(MSG_TOWER_FLOOR_AWARD_R) == 10);

struct MSG_BROADCAST_ROLE_TOWER_PASSED_INFO : Message<MSG_BROADCAST_ROLE_TOWER_PASSED_INFO, 31012> {
    RoleName playerName;
    I16 floor;
};
static_assert(sizeof(MSG_BROADCAST_ROLE_TOWER_PASSED_INFO) == 35);

struct MSG_TOWER_EXP_AWARD : Message<MSG_TOWER_EXP_AWARD, 31013> {};
static_assert(sizeof(MSG_TOWER_EXP_AWARD) == 8);
