// The goods of the diamond shop, and the history of the hero's recharges.
#pragma once

#include "net/Codes.h"
#include "net/Wire.h"

#include <cstdint>

// The shop's tabs. The goods of kShopTabGiftGold are paid with gift gold first.
enum E_DIAMOND_SHOP_TYPE : std::uint8_t {
    kShopTabNone = 0,
    kShopTab1 = 1,
    kShopTab2 = 2,
    kShopTab3 = 3,
    kShopTabGiftGold = 4,
    kShopTab5 = 5,
};

enum GoodsMark { kGoodsPlain = 0, kGoodsNew = 1, kGoodsHot = 2 };

struct GoodsDataInDiamondShop {
    U8 flags;    // see packFlags
    U8 discount; // percent
    U8 limit;    // purchases allowed, 0 for any number
    U8 goodsId;
    I16 price; // diamonds
    I32 propTypeId;

    static constexpr int packFlags(E_DIAMOND_SHOP_TYPE tab, E_PROPS_TYPE kind, int listMark) {
        return tab | kind << 3 | listMark << 5;
    }
    E_DIAMOND_SHOP_TYPE tab() const { return static_cast<E_DIAMOND_SHOP_TYPE>(flags & 0b111); }
    E_PROPS_TYPE propKind() const { return static_cast<E_PROPS_TYPE>(flags >> 3 & 0b11); }
    int listMark() const { return flags >> 5 & 0b11; }
    int unitPrice() const { return price * (100 - discount) / 100; }
    std::int64_t priceOf(int count) const { return std::int64_t{unitPrice()} * count; }
};
static_assert(sizeof(GoodsDataInDiamondShop) == 10);

struct RechargeInfo {
    I64 time; // seconds since 1970
    I32 amount;
    U8 kind; // 0 to 2, each shown with its own text
};
static_assert(sizeof(RechargeInfo) == 13);
