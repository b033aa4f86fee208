// The mall: diamonds and the month card for real money, goods and the lottery for diamonds. Its pages are all in its
// layout; each is bound when its tab is first shown, and then keeps its state.
#pragma once

#include "game/common/ModuleResInfo.h"
#include "game/mall/GameWorker.h"
#include "logic/logicProp/LogicProp.h"
#include "net/records/ShopRecords.h"

#include <memory>

class SubMall;
class SubMonthCard;
class SubRecharge;

class ModuleMall : public GameWorker {
public:
    // The tabs, by the ids of their buttons.
    enum XmlId { kRechargeTab = 2, kGoodsTab = 3, kMonthCardTab = 6 };

    // Opens the mall on the goods of that type.
    static void openGoods(E_DIAMOND_SHOP_TYPE type);

    ModuleMall();
    ~ModuleMall() override;

    void showTab(XmlId tab);
    // A type that has no page leads to the lottery.
    void showMallDirect(E_DIAMOND_SHOP_TYPE type);

    void update(float dt) override;
    void onOpen() override;
    void onPerparing() override;
    void onWorking() override;

private:
    void updateTabPage();
    void showStoreItems() const;
    void reportStoreFailure();

    XmlId m_currentTab = kRechargeTab;
    bool m_storeFailureReported = false; // since the last opening
    std::unique_ptr<SubRecharge> m_rechargePage;
    std::unique_ptr<SubMall> m_goodsPage;
    std::unique_ptr<SubMonthCard> m_monthCardPage;
    ModuleResInfo m_currencyBar{root(), MODULE_MALL};
    GainEffectScope m_gainEffect{this};
};
