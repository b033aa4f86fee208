// Module 29: challenging other players' heroes in the arena. The two reward requests have no reply.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/ArenaRecords.h"

// Lays out the arena traffic: the hero's own standing, the fight records, the choice and course of
// a challenge, the ranking and the number of challenges left. A challenge takes an opponent id to
// the server in 29009 and gets that opponent's fighting data back in 29010, with messages for
// readiness, stopping and the result after it. Opponent list and ranking share one 50-byte record,
// and stored and new fight records share one of 99 bytes, so a change to either record affects two
// messages.
struct MSG_ROLE_ARENA_INFO : Message<MSG_ROLE_ARENA_INFO, 29002> {
    ArenaSaveInfo info;
};
static_assert(sizeof(MSG_ROLE_ARENA_INFO) == 28);

struct MSG_ARENA_RECORD : ListMessage<MSG_ARENA_RECORD, 29004> {
    Unused<8> unused;
    I16 count;
    Tail<ArenaRecord, 10> tail;
};
// A full list ends at 18 + 10 * 99 = 1008 bytes.
static_assert(hasLayout<MSG_ARENA_RECORD>(18, 99, 10));

struct MSG_NEW_ARENA_RECORD : Message<MSG_NEW_ARENA_RECORD, 29006> {
    ArenaRecord record;
    Unused<8> unused;
};
// One record of 99 bytes between the header and 8 unused bytes: 8 + 99 + 8 = 115. Here the unused
// bytes come last, whereas in MSG_ARENA_RECORD they come first.
static_assert(sizeof(MSG_NEW_ARENA_RECORD) == 115);

struct MSG_GET_ARENA_CHALLENGE_LIST : Message<MSG_GET_ARENA_CHALLENGE_LIST, 29007> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_GET_ARENA_CHALLENGE_LIST) == 16);

struct MSG_GET_ARENA_CHALLENGE_LIST_R : ListMessage<MSG_GET_ARENA_CHALLENGE_LIST_R, 29008> {
    Unused<8> unused;
    I16 count;
    // Since the hero takes one of the nine places, at most eight opponents fit.
    Tail<RoleArenaInfo, 9> tail; // the hero among them
};
static_assert(hasLayout<MSG_GET_ARENA_CHALLENGE_LIST_R>(18, 50, 9));

struct MSG_START_ARENA_CHALLENGE : Message<MSG_START_ARENA_CHALLENGE, 29009> {
    // Puts the opponent's id at offset 20, after 8 header and 12 unused bytes.
    Unused<12> unused;
    U64 opponentId;
};
static_assert(sizeof(MSG_START_ARENA_CHALLENGE) == 28);

struct MSG_START_ARENA_CHALLENGE_R : Message<MSG_START_ARENA_CHALLENGE_R, 29010> {
    Unused<8> unused;
    I32 result;
    ArenaBeChallengerInfo opponent;
};
// The opponent takes up 258 - 20 = 238 bytes, after header, unused bytes and result.
static_assert(sizeof(MSG_START_ARENA_CHALLENGE_R) == 258);

struct MSG_ARENA_CHALLENGE_READY : Message<MSG_ARENA_CHALLENGE_READY, 29011> {};
static_assert(sizeof(MSG_ARENA_CHALLENGE_READY) == 8);

struct MSG_STOP_ARENA_CHALLENGE : Message<MSG_STOP_ARENA_CHALLENGE, 29013> {};
static_assert(sizeof(MSG_STOP_ARENA_CHALLENGE) == 8);

struct MSG_ARENA_CHALLENGE_RESULT : Message<MSG_ARENA_CHALLENGE_RESULT, 29016> {
    U8 won;
    U32 rewardAmount;
    U32 rewardItemId; // a sundry type id
    I16 rewardItemCount;
};
static_assert(sizeof(MSG_ARENA_CHALLENGE_RESULT) == 19);

struct MSG_GET_ARENA_RANK : Message<MSG_GET_ARENA_RANK, 29017> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_GET_ARENA_RANK) == 16);

struct MSG_GET_ARENA_RANK_R : ListMessage<MSG_GET_ARENA_RANK_R, 29018> {
    Unused<8> unused;
    I16 count;
    Tail<RoleArenaInfo, 20> tail;
};
static_assert(hasLayout<MSG_GET_ARENA_RANK_R>(18, 50, 20));

// Buys more challenges.
struct MSG_ADD_ARENA_CHALLENGE_TIME : Message<MSG_ADD_ARENA_CHALLENGE_TIME, 29019> {};
static_assert(sizeof(MSG_ADD_ARENA_CHALLENGE_TIME) == 8);

struct MSG_ADD_ARENA_CHALLENGE_TIME_R : Message<MSG_ADD_ARENA_CHALLENGE_TIME_R, 29020> {
    I32 result;
    I16 challengesBought;
};
static_assert(sizeof(MSG_ADD_ARENA_CHALLENGE_TIME_R) == 14);

struct MSG_EXIT_ARENA : Message<MSG_EXIT_ARENA, 29035> {};
static_assert(sizeof(MSG_EXIT_ARENA) == 8);

struct MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME : Message<MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME, 29039> {};
static_assert(sizeof(MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME) == 8);

struct MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R : Message<MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R, 29040> {
    U16 challengesLeft;
    Unused<2> unused1;
    I16 challengesBought;
    Unused<2> unused2;
    // An absolute time, so the wait is this value less the current server time: 5000 at server
    // time 4400 leaves 600 seconds.
    I32 restoreTime; // when the next challenge comes back, in server seconds
};
static_assert(sizeof(MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R) == 20);

struct MSG_QUERY_ARENA_REWARD : Message<MSG_QUERY_ARENA_REWARD, 29043> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_QUERY_ARENA_REWARD) == 16);

struct MSG_ARENA_RECEIVE_REWARD : Message<MSG_ARENA_RECEIVE_REWARD, 29045> {
    Unused<12> unused;
};
static_assert(sizeof(MSG_ARENA_RECEIVE_REWARD) == 20);
