// The panels that lie over the auction window: buying a lot, selling a prop and the exact search.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/backpack/checkitem/PropCard.h"
#include "game/common/ModuleResInfo.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "net/records/AuctionRecords.h"

#include <cstdint>

struct EventArgs;
class ViewGroup;

struct PropCommon;

// Both panels that have an addTo do nothing before it.
class AuctionBuy : private Views, private Scope {
public:
    enum ViewId { kWornHolder = 2001, kLotHolder, kBuy, kClose };

    void addTo(ViewGroup* group);
    void show(const AuctionInfo& lot);
    void hide();

private:
    void init();
    void update();
    void eventBuySuccee();

    AuctionInfo m_lot{};
    engine::RefPtr<PropCard> m_wornCard;
    engine::RefPtr<PropCard> m_lotCard;
};

class AuctionProp : private Views, private Scope, private EditTextView::OnEditListener {
public:
    enum ViewId { kHolder = 1, kCount, kPrice, kReferencePrice, kDeposit, kChoose, kStart, kClose };

    explicit AuctionProp(Views panel);
    // The choice comes as GlobalEventSet::kPropChosen.
    static void openPicker();
    void show(const PropCommon& prop);
    void hide();

private:
    void resetView();
    void onEditModeEnd(EditTextView* box) override;
    void clickStartAuction();
    void eventAuctionR();
    void eventGetRefPrice(const EventArgs& args);

    E_PROPS_TYPE m_kind = kPropsNone;
    std::uint64_t m_uid = 0;
    engine::RefPtr<PropCard> m_card;
    ModuleResInfo m_currencyBar{root()};
};

class ExactSearch : private Views, private EditTextView::OnEditListener {
public:
    enum ViewId { kName = 1, kLevel, kFirstFilter, kLastFilter = 6, kReset, kSearch, kClose };

    ExactSearch(E_AUCTION_OBJECT category, E_AUCTION_SORT sort) : m_category(category), m_sort(sort) {}
    void addTo(ViewGroup* group);
    void show(E_AUCTION_OBJECT category, E_AUCTION_SORT sort);
    void hide();
    void reset();

private:
    void init();
    void onEditModeEnd(EditTextView* box) override;
    void search();

    E_AUCTION_OBJECT m_category = kAuctionOther;
    E_AUCTION_SORT m_sort = kAuctionSortTime;
};
