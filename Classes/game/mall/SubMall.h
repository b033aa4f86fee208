// The mall's goods page: four tabs of the diamond shop, and the lottery, on which it starts.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "net/records/ShopRecords.h"

#include <memory>

class MallAdapter;
class SubBuy;
class SubLottery;

class SubMall : private Views, private Scope {
public:
    // By the ids of their tabs.
    enum Page { kHotPage = 2001, kMaterialPage = 2002, kGemPage = 2003, kGiftGoldPage = 2005, kLotteryPage = 2011 };

    // The lottery for a type that has no page.
    static Page pageOf(E_DIAMOND_SHOP_TYPE type);

    explicit SubMall(Views mall);
    ~SubMall();

    void setVisible(bool visible) const;
    void showPageDirect(Page page);
    void doUpate(float dt) const;

private:
    void clickTabBtn(Page page);
    void eventGoodsListR() const;
    void turnPageBy(int step) const;
    void updatePageText() const;
    void showGoods(int position);

    Views m_mall;
    engine::RefPtr<MallAdapter> m_goodsAdapter;
    std::unique_ptr<SubBuy> m_buyPage;
    std::unique_ptr<SubLottery> m_lotteryPage;
};
