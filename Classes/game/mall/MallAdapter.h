// One page of the goods of one tab of the diamond shop, read live from LogicShop.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "net/records/ShopRecords.h"

#include <span>
#include <string_view>

class MallAdapter : public ListAdapter {
public:
    static constexpr int getEachPageNum() { return 6; }
    static std::string_view currencyIconOf(E_DIAMOND_SHOP_TYPE type);

    // Asks for the goods too.
    void setType(E_DIAMOND_SHOP_TYPE type);
    // Back to the first page.
    void rewind();
    // Pages count from 1. One without goods is not turned to.
    void turnToPage(int page);

    E_DIAMOND_SHOP_TYPE getType() const { return m_shopType; }
    int getCurPage() const { return m_pageNumber; }
    int getPageMax() const;
    // By position on the page; null where there are none.
    const GoodsDataInDiamondShop* goodsAt(int position) const;

    int getCount() override;
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    std::span<const GoodsDataInDiamondShop> allGoods() const;
    int firstIndex() const { return (m_pageNumber - 1) * getEachPageNum(); }

    E_DIAMOND_SHOP_TYPE m_shopType = kShopTabNone;
    int m_pageNumber = 1;
};
