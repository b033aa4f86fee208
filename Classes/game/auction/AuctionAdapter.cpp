/*
 * Draws the rows of the auction list. Both adapters share drawRow, which blanks a possibly reused
 * row, fills it by the lot's kind and starts its countdown. The market adapter shows the page that
 * LogicAuction last delivered, while the sales adapter has a fixed number of slots and marks the
 * locked ones. Rows are read from m_lots, which showLots replaces as a whole when an event
 * arrives.
 */
#include "game/auction/AuctionAdapter.h"

#include "app/ui/widget/LinearLayout.h"
#include "data/Tables.h"
#include "game/common/PropCell.h"
#include "logic/logicAuction/LogicAuction.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kRowLayout = 10000014;
// drawRow loops over every id from kIcon to kCount, so the ids must stay consecutive with these
// two at the ends.
enum RowViewId { kIcon = 1001, kGems, kIntensify, kQuality, kName, kLevel, kCurrency, kPrice, kStars, kTimer, kCount };
constexpr int kFirstGoldText = 50082;
constexpr int kExpiredText = 50154;
constexpr std::string_view kLockIcon = "qmgui/icon/icon_lock.png";
constexpr std::string_view kDiamondIcon = "qmgui/icon/01.png";

// Makes the icon visible itself, because drawRow hides it in a row without a lot and the lock is
// drawn in just such a row.
void drawPlainIcon(Views row, std::string_view path) {
    row.setVisible(kIcon, true);
    row.setImage(kIcon, path);
    PropUtil::colorToViewBg(row.get(kIcon), kGradeNone);
}

void drawGold(Views row, E_AUCTION_OBJECT category) {
    drawPlainIcon(row, bigMoneyIcon(kAttrGold));
    // The category is the offset into consecutive texts: category 1 takes text 50083.
    row.setText(kName, clientText(kFirstGoldText + category));
    row.setTextColor(kName, PropUtil::colorToColor3B(kGradeWhite));
    row.setNumber(kLevel, 0);
}

// Works for any record with a requiredLevel. A type without a table row leaves level and count
// blank.
template <class Record>
void drawStack(Views row, const AuctionInfo& lot) {
    if (const auto* record = findRow<Record>(lot.prop.typeId)) {
        row.setNumber(kLevel, record->requiredLevel);
        row.setNumber(kCount, lot.count);
    }
}

void drawEquip(GameContext* context, Views row, const AuctionInfo& lot) {
    const auto* record = findRow<CDatasetEquipData>(lot.prop.typeId);
    if (!record) {
        return;
    }
    row.setNumber(kLevel, record->requiredLevel);
    row.setText(kQuality, PropUtil::qualityToWord(record->quality));
    row.setTextColor(kQuality, PropUtil::qualityToColor3B(record->quality));
    row.setText(kIntensify, "+" + std::to_string(lot.prop.attribute.intensifyLevel()));
    row.setText(kStars, PropUtil::getRiseStarWord(lot.prop.attribute.starCode));
    PropUtil::showGemHole(context, row.get<LinearLayout>(kGems), equipOfLot(lot));
}

void drawGoods(GameContext* context, Views row, const AuctionInfo& lot) {
    row.setNumber(kPrice, lot.price);
    // Gold lots have no prop to look up, so they leave before the kind is worked out.
    if (lot.category.get() <= kAuctionGoldLast) {
        return drawGold(row, lot.category);
    }
    const E_PROPS_TYPE kind = propKindOf(lot.category);
    showPropIcon(row, kIcon, kind, lot.prop.typeId);
    showPropName(row, kName, kind, lot.prop.typeId);
    if (kind == kPropsEquip) {
        drawEquip(context, row, lot);
    } else if (kind == kPropsItem) {
        drawStack<CDatasetItemData>(row, lot);
    } else if (kind == kPropsSundry) {
        drawStack<CDatasetSundriesData>(row, lot);
    }
}

} // namespace

// Fills in the type and attributes alone, which is what the gem holes here and the equipment card
// in the buy panel are given.
EquipSaveInfo equipOfLot(const AuctionInfo& lot) {
    return {.typeId = lot.prop.typeId, .attribute = lot.prop.attribute};
}

// The pointer leads into m_lots and is valid until the next showLots; copy the lot to keep it
// longer.
const AuctionInfo* LotAdapter::lotAt(int position) const {
    return position >= 0 && position < std::ssize(m_lots) ? &m_lots[position] : nullptr;
}

void LotAdapter::showLots(std::vector<AuctionInfo> lots) {
    m_lots = std::move(lots);
    notifyDataChanged();
}

// The row may have shown another lot before, so every view is hidden or cleared first. Without
// that, a gold lot would keep the stars or gems of the equipment drawn there earlier.
Views LotAdapter::drawRow(GameContext* context, View* convertView, int position) {
    const Views row(reuseOrInflate(context, convertView, kRowLayout));
    const AuctionInfo* lot = lotAt(position);
    for (int id = kIcon; id <= kCount; ++id) {
        row.setVisible(id, lot != nullptr);
    }
    row.setImage(kIcon, "");
    PropUtil::colorToViewBg(row.get(kIcon), kGradeNone);
    for (const int id : {kIntensify, kQuality, kName, kLevel, kPrice, kStars, kCount}) {
        row.setText(id, "");
    }
    if (auto* gems = row.get<LinearLayout>(kGems)) {
        gems->removeAllChildren();
    }
    // Without a lot the timer is null as well, so one check skips the drawing and leaves the row
    // blank.
    if (auto* timer = lot ? row.get<TimerView>(kTimer) : nullptr) {
        drawGoods(context, row, *lot);
        // Computed in 64 bits so that the sum cannot overflow an int. A lot started 100 seconds
        // ago has kAuctionSeconds - 100 left; one past its end is held at 0.
        const std::int64_t left = std::int64_t{lot->startTime.get()} + kAuctionSeconds - TimeUtil::getServerSeconds();
        timer->setOnTimerListener(this);
        timer->setLastTime(static_cast<int>(std::max<std::int64_t>(left, 0)));
    }
    return row;
}

void LotAdapter::onTimerEnd(TimerView* timer) {
    timer->setText(clientText(kExpiredText), false);
}

AuctionAdapter::AuctionAdapter() {
    LogicAuction* logic = LogicAuction::getSingleton();
    // Set directly, without a notification, because no list can be using the adapter during its
    // construction.
    m_lots = logic->auctionInfos();
    subscribe(logic, LogicAuction::kPageArrived, [this, logic] { showLots(logic->auctionInfos()); });
}

View* AuctionAdapter::getView(GameContext* context, View* convertView, int position) {
    return drawRow(context, convertView, position).root();
}

// The page is stored before the answer comes, so getCurPage gives the page asked for, not the one
// on screen.
void AuctionAdapter::turnToPage(E_AUCTION_OBJECT category, int page) {
    m_page = std::max(page, 1);
    LogicAuction::getSingleton()->askAuctionInfo(category, m_page);
}

// m_page is left alone here; Auction turns to page 1 once the new ids arrive.
void AuctionAdapter::askAuctionId(E_AUCTION_OBJECT category, E_AUCTION_SORT sort) {
    notifyDataChanged();
    LogicAuction::getSingleton()->askAuctionId(category, sort);
}

MyAuctionAdapter::MyAuctionAdapter() {
    LogicAuction* logic = LogicAuction::getSingleton();
    subscribe(logic, LogicAuction::kMyAuctionsChanged, [this, logic] { showLots(logic->myAuctions()); });
    // A newly opened slot changes no sale, yet its row must lose the lock, so the list is redrawn.
    subscribe(LogicAttrib::getSingleton(), kAttrAuctionSlots, [this] { notifyDataChanged(); });
}

// Counts empty and locked slots too, so each of them gets a row.
int MyAuctionAdapter::getCount() {
    return kAuctionMaxSlots;
}

View* MyAuctionAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views row = drawRow(context, convertView, position);
    const AuctionInfo* sale = lotAt(position);
    // A row is locked when it has no sale and lies beyond the open slots: with 3 open, position 3
    // is the first. The selected state is set on each draw because a reused row may carry the old
    // one.
    const bool locked = !sale && position >= LogicHeroData::getSingleton()->auctionSlots;
    row.root()->setSelected(locked);
    if (locked) {
        drawPlainIcon(row, kLockIcon);
    }
    if (sale) {
        // drawRow has made all views visible, so those that don't fit the kind are hidden again:
        // equipment has no count, other goods no quality or intensify level.
        const bool equip = propKindOf(sale->category) == kPropsEquip;
        row.setVisible(kIntensify, equip);
        row.setVisible(kQuality, equip);
        row.setVisible(kCount, !equip);
        row.setImage(kCurrency, kDiamondIcon);
    }
    return row.root();
}
