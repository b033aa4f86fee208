// Module 1, before the game: listing, creating, deleting, renaming and entering roles.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/RoleRecords.h"
#include "net/records/TextRecords.h"

#include <array>

inline constexpr int kResultRoleNameTaken = 2003;

struct MSG_ROLE_LIST : Message<MSG_ROLE_LIST, 1001> {};
static_assert(sizeof(MSG_ROLE_LIST) == 8);

// Also answers MSG_EXIT_GAME.
struct MSG_ROLE_LIST_R : ListMessage<MSG_ROLE_LIST_R, 1002> {
    I16 count;
    Tail<RoleListInfo, 7> tail;
};
static_assert(hasLayout<MSG_ROLE_LIST_R>(10, 68, 7));

// Not used by the client.
struct MSG_ROLL_ROLE_NAME : Message<MSG_ROLL_ROLE_NAME, 1005> {
    std::array<RoleName, 5> candidates;
};
static_assert(sizeof(MSG_ROLL_ROLE_NAME) == 133);

struct MSG_ROLL_ROLE_NAME_R : Message<MSG_ROLL_ROLE_NAME_R, 1006> {
    std::array<U8, 5> valid; // a flag for each candidate
};
static_assert(sizeof(MSG_ROLL_ROLE_NAME_R) == 13);

struct MSG_CREATE_ROLE : Message<MSG_CREATE_ROLE, 1009> {
    RoleName name;
    Wire<EDT_CAREER> career;
};
static_assert(sizeof(MSG_CREATE_ROLE) == 34);

// Also answers MSG_SHORTCUT_CREATE_ROLE.
struct MSG_CREATE_ROLE_R : Message<MSG_CREATE_ROLE_R, 1010> {
    I32 result;
    U64 roleId;
    RoleName name;
    Wire<EDT_CAREER> career;
};
static_assert(sizeof(MSG_CREATE_ROLE_R) == 46);

struct MSG_ENTER_GAME : Message<MSG_ENTER_GAME, 1013> {
    U64 roleId;
};
static_assert(sizeof(MSG_ENTER_GAME) == 16);

struct MSG_USER_DELETE_ROLE : Message<MSG_USER_DELETE_ROLE, 1021> {
    U64 roleId;
};
static_assert(sizeof(MSG_USER_DELETE_ROLE) == 16);

struct MSG_USER_DELETE_ROLE_R : Message<MSG_USER_DELETE_ROLE_R, 1022> {
    I32 result;
    U64 roleId;
};
static_assert(sizeof(MSG_USER_DELETE_ROLE_R) == 20);

// Back to the role choice.
struct MSG_EXIT_GAME : Message<MSG_EXIT_GAME, 1037> {};
static_assert(sizeof(MSG_EXIT_GAME) == 8);

// From the server, despite its odd id.
struct MSG_ROLE_LOAD_FINISH : Message<MSG_ROLE_LOAD_FINISH, 1055> {
    Unused<8> unused;
};
static_assert(sizeof(MSG_ROLE_LOAD_FINISH) == 16);

struct MSG_REQUEST_ENTER_FIRST : Message<MSG_REQUEST_ENTER_FIRST, 1059> {
    U8 skipOpening; // 0 only for a level-1 role that starts the guide
};
static_assert(sizeof(MSG_REQUEST_ENTER_FIRST) == 9);

struct MSG_USER_RESTORE_ROLE : Message<MSG_USER_RESTORE_ROLE, 1063> {
    Unused<8> unused;
    U64 roleId;
};
static_assert(sizeof(MSG_USER_RESTORE_ROLE) == 24);

struct MSG_USER_RESTORE_ROLE_R : Message<MSG_USER_RESTORE_ROLE_R, 1064> {
    I32 result;
    U64 roleId;
};
static_assert(sizeof(MSG_USER_RESTORE_ROLE_R) == 20);

// Creates a role that the server names.
struct MSG_SHORTCUT_CREATE_ROLE : Message<MSG_SHORTCUT_CREATE_ROLE, 1101> {
    Wire<EDT_CAREER> career;
};
static_assert(sizeof(MSG_SHORTCUT_CREATE_ROLE) == 9);

struct MSG_ROLE_RENAME : Message<MSG_ROLE_RENAME, 1103> {
    Unused<8> unused;
    RoleName name;
};
static_assert(sizeof(MSG_ROLE_RENAME) == 41);

// Tells of any player's new name, not only the hero's.
struct MSG_ROLE_RENAME_R : Message<MSG_ROLE_RENAME_R, 1104> {
    U64 roleId;
    RoleName name;
    I32 result;
};
static_assert(sizeof(MSG_ROLE_RENAME_R) == 45);
