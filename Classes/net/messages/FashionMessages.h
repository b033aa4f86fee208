// Module 36: buying and wearing fashions.
#pragma once

#include "net/Message.h"
#include "net/records/FashionRecords.h"

// Lays out the messages that list the hero's fashions, buy or renew one, and put it on or off. A
// fashion owned is named by its uid, and the typeId says which kind to buy.
struct MSG_ROLE_ALL_DRESS_INFO : ListMessage<MSG_ROLE_ALL_DRESS_INFO, 36002> {
    I16 count;
    Tail<DressSaveInfo, 3> tail;
};
static_assert(hasLayout<MSG_ROLE_ALL_DRESS_INFO>(10, 25, 3));

struct MSG_PURCHASE_OR_RENEW_DRESS : Message<MSG_PURCHASE_OR_RENEW_DRESS, 36003> {
    U64 uid; // 0 for a fashion not owned yet
    I32 typeId;
};
static_assert(sizeof(MSG_PURCHASE_OR_RENEW_DRESS) == 20);

struct MSG_PURCHASE_OR_RENEW_DRESS_R : Message<MSG_PURCHASE_OR_RENEW_DRESS_R, 36004> {
    // The same 25-byte record as in the full list, and no result code beside it.
    DressSaveInfo dress;
};
static_assert(sizeof(MSG_PURCHASE_OR_RENEW_DRESS_R) == 33);

struct MSG_PUT_ON_DRESS : Message<MSG_PUT_ON_DRESS, 36005> {
    U64 uid;
};
static_assert(sizeof(MSG_PUT_ON_DRESS) == 16);

struct MSG_PUT_ON_DRESS_R : Message<MSG_PUT_ON_DRESS_R, 36006> {
    U64 uid; // an unknown one means that none is worn
};
static_assert(sizeof(MSG_PUT_ON_DRESS_R) == 16);

// Carries no uid, so the server has to know which fashion is being worn.
struct MSG_PUT_OFF_DRESS : Message<MSG_PUT_OFF_DRESS, 36007> {};
static_assert(sizeof(MSG_PUT_OFF_DRESS) == 8);

struct MSG_DRESS_TIME_EXPIRED : Message<MSG_DRESS_TIME_EXPIRED, 36008> {
    U64 uid;
    Unused<4> unused;
};
static_assert(sizeof(MSG_DRESS_TIME_EXPIRED) == 20);

struct MSG_ROLE_DRESS_USED : ListMessage<MSG_ROLE_DRESS_USED, 36014> {
    Unused<8> unused;
    I16 count;
    Tail<DressHistoryInfo, 4> tail;
};
static_assert(hasLayout<MSG_ROLE_DRESS_USED>(18, 8, 4));
