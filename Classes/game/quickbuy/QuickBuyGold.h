// The window that sells gold for diamonds or vouchers, at a price that rises with each purchase of the day, and lists
// the purchases made while it is open.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "net/messages/RoleMessages.h"

#include <deque>
#include <optional>

struct QuickBuyGoldRecord {
    QuickBuyCurrency mode{};
    int price = 0;
    int gold = 0;
};

class QuickBuyGoldAdapter : public ListAdapter {
public:
    void addRecord(QuickBuyCurrency mode, int price, int gold);

    int getCount() override { return static_cast<int>(m_records.size()); }
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    std::deque<QuickBuyGoldRecord> m_records; // The newest first.
};

class QuickBuyGold : public GameWindow {
public:
    enum ViewId {
        kClose = 1,
        kDiamondPrice = 2,
        kGoldForDiamonds = 3,
        kGiftGoldPrice = 4,
        kGoldForGiftGold = 5,
        kBuyWithDiamonds = 6,
        kBuyWithGiftGold = 7,
        kHistoryPane = 8,
        kHistory = 9,
        kHowPricesRise = 10, // in place of the history until the first purchase
    };

    QuickBuyGold();

private:
    void showOffers();
    void clickDiamondBuy();
    void clickGiftGoldBuy();
    void buy(QuickBuyCurrency currency, bool affordable, int refusalTip);
    void eventQuickBuyGoldR();
    void eventQuickBuyGoldCountR();

    ModuleResInfo m_currencyBar{root()};
    engine::RefPtr<QuickBuyGoldAdapter> m_history = engine::makeRef<QuickBuyGoldAdapter>();
    std::optional<QuickBuyCurrency> m_goldBuyMode; // of the last request
    int m_nextDiamondPrice = 0;
    int m_nextGiftGoldPrice = 0;
    int m_goldPerPurchase = 0;
};
