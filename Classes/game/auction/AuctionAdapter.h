// The rows of the auction window's list: a page of the market, or the hero's own slots.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "app/ui/widget/TimerView.h"
#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "net/records/AuctionRecords.h"
#include "net/records/ItemRecords.h"

#include <vector>

EquipSaveInfo equipOfLot(const AuctionInfo& lot);

class LotAdapter : public ListAdapter, protected Scope, private TimerView::OnTimerListener {
public:
    // As it is shown; null for a row without a lot.
    const AuctionInfo* lotAt(int position) const;

protected:
    void showLots(std::vector<AuctionInfo> lots);
    // Leaves a row without a lot blank.
    Views drawRow(GameContext* context, View* convertView, int position);

    std::vector<AuctionInfo> m_lots;

private:
    void onTimerEnd(TimerView* timer) override;
};

class AuctionAdapter : public LotAdapter {
public:
    AuctionAdapter();

    int getCount() override { return static_cast<int>(m_lots.size()); }
    View* getView(GameContext* context, View* convertView, int position) override;
    int getCurPage() const { return m_page; }
    void turnToPage(E_AUCTION_OBJECT category, int page);
    void askAuctionId(E_AUCTION_OBJECT category, E_AUCTION_SORT sort);

private:
    int m_page = 1;
};

class MyAuctionAdapter : public LotAdapter {
public:
    MyAuctionAdapter();

    int getCount() override;
    View* getView(GameContext* context, View* convertView, int position) override;
};
