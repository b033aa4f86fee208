// Module 20: buying in the diamond shop and from NPCs.
#pragma once

#include "net/Codes.h"
#include "net/Message.h"
#include "net/records/ShopRecords.h"

enum BuyResult {
    kBuyLimitReported = 20001, // the answer to a count of 0, and no refusal
    kBuyNoSuchGoods = 20002,
    kBuyBagFull = 20003,
    kBuySoldOut = 20004,
    kBuyLacksMoney = 20005,
    kBuyLacksSundry = 20006,
    kBuyLacksContribution = 20007,
};

struct MSG_BUY_GOODS_IN_SHOP : Message<MSG_BUY_GOODS_IN_SHOP, 20001> {
    I32 shopId; // 0 for the diamond shop
    U32 goodsId;
    I16 count; // 0 only asks how many may still be bought
};
static_assert(sizeof(MSG_BUY_GOODS_IN_SHOP) == 18);

struct MSG_BUY_GOODS_IN_SHOP_R : Message<MSG_BUY_GOODS_IN_SHOP_R, 20002> {
    I32 result;
    U32 goodsId;
    I16 remaining; // purchases left of limited goods
};
static_assert(sizeof(MSG_BUY_GOODS_IN_SHOP_R) == 18);

struct MSG_REQUEST_GOODS_LIST : Message<MSG_REQUEST_GOODS_LIST, 20003> {
    Wire<E_DIAMOND_SHOP_TYPE> tab;
};
static_assert(sizeof(MSG_REQUEST_GOODS_LIST) == 9);

struct MSG_REQUEST_GOODS_LIST_R : ListMessage<MSG_REQUEST_GOODS_LIST_R, 20004> {
    U8 count;
    Tail<GoodsDataInDiamondShop, 255> tail;
};
static_assert(hasLayout<MSG_REQUEST_GOODS_LIST_R>(9, 10, 255));
