// The goods of the diamond shop, what may still be bought of limited goods, and every purchase, from the mall or from
// an NPC.
#pragma once

#include "game/common/DialogCommon.h"
#include "logic/Logic.h"
#include "net/records/ShopRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

struct MSG_BUY_GOODS_IN_SHOP_R;
struct MSG_REQUEST_GOODS_LIST_R;

class LogicShop : public LogicNet<LogicShop>, public DialogCommon::Listener {
public:
    enum Event { kLimitChanged = 1, kGoodsListReady = 2 };
    // Any greater number is the id of an NPC.
    enum Shop { kGiftGoldShop = -1, kDiamondShop = 0 };

    using GoodsList = std::vector<GoodsDataInDiamondShop>;

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    // Ends in kGoodsListReady: at once, unless the tab has to be fetched.
    void reqDiamondGoods(E_DIAMOND_SHOP_TYPE tab);
    // Hot goods first. What is no tab gives the second.
    const GoodsList& getDiamondGoods(E_DIAMOND_SHOP_TYPE tab) const;
    const GoodsDataInDiamondShop* getGood(std::uint32_t goodsId) const;
    // Purchases left; 0 until the server has told.
    int getLimitNum(std::uint32_t goodsId) const;

    // Each tells the player why not.
    bool canDiamondBuy(std::uint32_t goodsId, std::int16_t count) const;
    bool canBindDiamondBuy(std::uint32_t goodsId, std::int16_t count) const;
    bool canNormalBuy(std::uint32_t goodsId, std::int16_t count);
    bool checkInStock(std::uint32_t goodsId, int limit) const;

    // A count of 0 only asks how many purchases are left.
    void reqBuyGood(int shop, std::uint32_t goodsId, std::int16_t count);

    // Of the dialog that offers a missing material.
    void onClickRight(DialogCommon* dialog) override;
    void onClickMiddle(DialogCommon* dialog) override;

private:
    static bool parseErrorCode(int result);
    bool canBuy(int shop, std::uint32_t goodsId, std::int16_t count);
    bool canPay(std::uint32_t goodsId, std::int16_t count, std::int64_t funds) const;
    bool checkSundries(int typeId, std::int64_t needed);
    void onBuyGoodR(const MSG_BUY_GOODS_IN_SHOP_R& reply);
    void onDiamondGoodsR(const MSG_REQUEST_GOODS_LIST_R& reply);

    std::map<std::uint32_t, int> m_limits; // purchases left, by goods id
    std::array<GoodsList, kShopTab5> m_tabGoods;
};
