// The page over the mall that shows one of its goods as a card and sells it. It keeps a copy of the goods, so what is
// bought is what was shown, whatever happens to the shop's lists meanwhile.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/ModuleResInfo.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "net/records/ShopRecords.h"

#include <cstdint>
#include <string>

class PropCard;

class SubBuy : private Views, private Scope {
public:
    explicit SubBuy(GameContext* context);
    ~SubBuy();

    View* getView() const { return root(); }
    void show(const GoodsDataInDiamondShop& goods);
    void hide();

private:
    bool takesGiftGold() const { return m_goods.tab() == kShopTabGiftGold; }
    void setOverWindow(bool over) const;
    void showCard();
    void updatePriceView() const;
    std::string limitText() const;
    void eventGoodLimitChange() const;
    void clickBtnBuy() const;
    void confirmPurchase(std::int16_t count) const;

    GoodsDataInDiamondShop m_goods;
    engine::RefPtr<PropCard> m_card;
    ModuleResInfo m_currencyBar{root()};
};
