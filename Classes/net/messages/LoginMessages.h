// Module 0: logging in to a login server and a game server, choosing a line, and keeping the connection alive. Here a
// result is a flag, and non-zero means success.
#pragma once

#include "net/Message.h"
#include "net/records/LoginRecords.h"

// Travels in the clear: never log it.
using AccessKey = Text<64>;

// The first message to a login server and to a game server alike.
struct MSG_USER_LOGIN : TextMessage<MSG_USER_LOGIN, 3> {
    U64 accountId;
    AccessKey accessKey;
    Text<24> deviceId;
    U16 textLength;
    Tail<char, 256> tail; // an advertising tag, which the client leaves empty
};
static_assert(hasLayout<MSG_USER_LOGIN>(106, 1, 256));

// A game server's answer.
struct MSG_USER_LOGIN_R : Message<MSG_USER_LOGIN_R, 4> {
    U8 accepted;
    I16 roleCount;
    I32 accountCreateTime; // seconds since 1970
};
static_assert(sizeof(MSG_USER_LOGIN_R) == 15);

struct MSG_USER_LOGOUT : Message<MSG_USER_LOGOUT, 5> {};
static_assert(sizeof(MSG_USER_LOGOUT) == 8);

// Another client has logged in to the account.
struct MSG_TAKE_OVER : Message<MSG_TAKE_OVER, 6> {};
static_assert(sizeof(MSG_TAKE_OVER) == 8);

// Not used by the client.
struct MSG_VERSION_INFO : TextMessage<MSG_VERSION_INFO, 11> {
    Unused<5> unused;
    I16 textLength;
    Tail<char, 120> tail;
};
static_assert(hasLayout<MSG_VERSION_INFO>(15, 1, 120));

struct MSG_GET_CONNECTION_GAMESERVER_INFO : Message<MSG_GET_CONNECTION_GAMESERVER_INFO, 15> {};
static_assert(sizeof(MSG_GET_CONNECTION_GAMESERVER_INFO) == 8);

// Also answers MSG_SELECT_CONNECTION_GAMESERVER.
struct MSG_GET_CONNECTION_GAMESERVER_INFO_R : Message<MSG_GET_CONNECTION_GAMESERVER_INFO_R, 16> {
    Text<64> address; // dotted, or a host name
    U16 port;
    Unused<2> unused1;
    I32 lineId;
    Unused<4> unused2;
};
static_assert(sizeof(MSG_GET_CONNECTION_GAMESERVER_INFO_R) == 84);

// Sent to the game server in place of MSG_USER_LOGIN after a lost connection.
struct MSG_REENTER_GAME : Message<MSG_REENTER_GAME, 17> {
    U64 accountId;
    U64 roleId;
    AccessKey accessKey;
};
static_assert(sizeof(MSG_REENTER_GAME) == 88);

struct MSG_REENTER_GAME_R : Message<MSG_REENTER_GAME_R, 18> {
    U8 accepted;
};
static_assert(sizeof(MSG_REENTER_GAME_R) == 9);

// The server echoes it.
struct MSG_PULSE : Message<MSG_PULSE, 19> {};
static_assert(sizeof(MSG_PULSE) == 8);

// The server echoes it with its own clock filled in. Both are milliseconds.
struct MSG_TIME_SYNC : Message<MSG_TIME_SYNC, 20> {
    U64 clientTime;
    U64 serverTime;
};
static_assert(sizeof(MSG_TIME_SYNC) == 24);

// A login server's answer to MSG_USER_LOGIN.
struct MSG_LOGIN_CHECK_RESULT : Message<MSG_LOGIN_CHECK_RESULT, 24> {
    U8 accepted;
};
static_assert(sizeof(MSG_LOGIN_CHECK_RESULT) == 9);

struct MSG_REGION_INFO : Message<MSG_REGION_INFO, 26> {
    Unused<8> unused;
    RegionInfo region;
};
static_assert(sizeof(MSG_REGION_INFO) == 88);

struct MSG_ACCOUNT_STATE_R : Message<MSG_ACCOUNT_STATE_R, 30> {
    Unused<16> unused1;
    I32 blockedUntil; // seconds since 1970
    Unused<4> unused2;
};
static_assert(sizeof(MSG_ACCOUNT_STATE_R) == 32);

struct MSG_SELECT_CONNECTION_GAMESERVER : Message<MSG_SELECT_CONNECTION_GAMESERVER, 31> {
    I64 lineId;
};
static_assert(sizeof(MSG_SELECT_CONNECTION_GAMESERVER) == 16);

struct MSG_GET_ALL_GAMESERVER_INFO : Message<MSG_GET_ALL_GAMESERVER_INFO, 35> {};
static_assert(sizeof(MSG_GET_ALL_GAMESERVER_INFO) == 8);

struct MSG_GET_ALL_GAMESERVER_INFO_R : ListMessage<MSG_GET_ALL_GAMESERVER_INFO_R, 36> {
    I16 count;
    Tail<GameServerSectionData, 10> tail;
};
static_assert(hasLayout<MSG_GET_ALL_GAMESERVER_INFO_R>(10, 22, 10));
