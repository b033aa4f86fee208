// The auction house: the market by category, and the hero's own sales.
#pragma once

#include "game/auction/AuctionAdapter.h"
#include "game/auction/AuctionPanels.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <cstdint>
#include <optional>

class Auction : public GameWindow {
public:
    enum XmlId {
        kExactSearch = 1,
        kMarketTab,
        kSalesTab,
        kByQuality,
        kByLevel,
        kByTime,
        kByPrice,
        kList,
        kHint,
        kMarketSide,
        kSalesSide,
        kMarketBar,
        kRefresh,
        kPrevious,
        kPage,
        kNext,
        kSearchName,
        kSearch,
        kSalesBar,
        kSpare,
        kSell,
        kClose,
        kTree,
    };
    // The category tree: titles, and the items that follow each title's id.
    enum EXPAND_ID {
        kNoCategory = 100,
        kGoldTitle = 101,
        kWeaponsTitle = 201,
        kArmourTitle = 301,
        kAccessoriesTitle = 401,
        kGoodsTitle = 501,
    };

    Auction();
    void onClose() override;

private:
    void bindTree();
    Views addPanel(int layoutId);
    E_AUCTION_OBJECT category() const;
    bool checkCategory() const;
    // The items that stand for equipment, items or sundries, which the exact search can narrow.
    static bool isAvailableExpandID(int item);
    void showTab();
    void changeTabBtn(XmlId tab);
    void clickExpandTitle(int title, E_AUCTION_SORT sort);
    void revealItems(int title, int lastItem) const;
    void selectCategory(int item);
    void turnToPage(int page);
    void clickLeft();
    void clickRight();
    void updatePageView();
    void clickTitle(E_AUCTION_SORT sort);
    void clickSearch();
    void clickExactSearch();
    void clickRefresh();
    void clickSellProp();
    void clickRow(int row);
    // Opens the locked slots up to that row, when the hero can pay for them.
    void canOpenAuctionGrid(int row);
    void askAbout(int titleText, std::string message, std::function<void()> action);
    void eventAddProp(std::uint64_t uid);

    XmlId m_tab = kMarketTab;
    int m_item = kNoCategory; // the chosen item of the tree
    E_AUCTION_SORT m_sort = kAuctionSortTime;
    engine::RefPtr<AuctionAdapter> m_market = engine::makeRef<AuctionAdapter>();
    engine::RefPtr<MyAuctionAdapter> m_sales = engine::makeRef<MyAuctionAdapter>();
    std::optional<AuctionBuy> m_buyPanel;
    std::optional<AuctionProp> m_sellPanel;
    std::optional<ExactSearch> m_searchPanel;
    ModuleResInfo m_currencyBar{root()};
};
