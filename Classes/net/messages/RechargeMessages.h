// Module 25: the recharge history, and the gifts that recharging earns.
#pragma once

#include "net/Message.h"
#include "net/records/ShopRecords.h"

// The client asks for one page of its recharge history and gets up to seven entries back, while
// the two gift claims are bare headers whose id is the whole request.
struct MSG_RECHARGE_INFO : Message<MSG_RECHARGE_INFO, 25001> {
    U64 heroId;
    U64 accountId;
    I16 page; // from 1
};
static_assert(sizeof(MSG_RECHARGE_INFO) == 26);

// Does not repeat the page number, so the client has to remember which page it asked for.
struct MSG_RECHARGE_INFO_R : ListMessage<MSG_RECHARGE_INFO_R, 25002> {
    Unused<8> unused;
    I16 count;
    Tail<RechargeInfo, 7> tail;
};
static_assert(hasLayout<MSG_RECHARGE_INFO_R>(18, 13, 7));

struct MSG_RECEIVE_VIP_GIFT : Message<MSG_RECEIVE_VIP_GIFT, 25003> {};
static_assert(sizeof(MSG_RECEIVE_VIP_GIFT) == 8);

struct MSG_RECEIVE_RECHARGE_GIFT : Message<MSG_RECEIVE_RECHARGE_GIFT, 25005> {};
static_assert(sizeof(MSG_RECEIVE_RECHARGE_GIFT) == 8);
