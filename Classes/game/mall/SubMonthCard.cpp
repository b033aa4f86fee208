/*
 * Shows the state of the month card and passes its two actions on: buying to LogicPayment,
 * claiming the gift to LogicVip. Changes of the card's end or of the last gift arrive as attribute
 * events, and both lead to updateViewsState, which works everything out afresh from LogicVip.
 */
#include "game/mall/SubMonthCard.h"

#include "app/ui/base/View.h"
#include "game/vip/MonthCardWindows.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicPayment/LogicPayment.h"
#include "logic/logicVip/LogicVip.h"
#include "net/Codes.h"
#include "util/CommonTexts.h"

namespace {

enum ViewId {
    kPage = 3000,
    kActiveBlock = 3001,
    kVip = 3002,
    kClaim = 3003,
    kBuy = 3004,
    kDaysLeft = 3005,
    kPrice = 3006,
    kNote = 3007,
};
constexpr int kTooEarlyToRenewTip = 1763;
constexpr int kRenewalDays = 3;

// True with 3 days left, false with 4. No days left passes too, so the same test serves a first
// purchase.
bool canRenew() {
    return LogicVip::getMonthCardDaysLeft() <= kRenewalDays;
}

void buy() {
    if (!canRenew()) {
        return toastTip(kTooEarlyToRenewTip);
    }
    LogicPayment::getSingleton()->requestMonthCard();
}

} // namespace

SubMonthCard::SubMonthCard(Views mall) : Views(mall.child(kPage)) {
    onTap(kVip, [] { ModuleBase::open(MODULE_VIP); });
    onTap(kClaim, [this] { claim(); });
    onTap(kBuy, buy);
    showPrice();
    fillMonthCardNote(Views(root()), kNote);
    subscribe(LogicAttrib::getSingleton(), kAttrMonthCardEnd, [this] { onMonthCardState(); });
    subscribe(LogicAttrib::getSingleton(), kAttrLastMonthCardGift, [this] { onMonthCardGiftState(); });
    updateViewsState();
}

void SubMonthCard::onMonthCardState() const {
    updateViewsState();
}

void SubMonthCard::onMonthCardGiftState() const {
    updateViewsState();
}

void SubMonthCard::setVisible(bool visible) const {
    Views::setVisible(kPage, visible);
}

void SubMonthCard::showPrice() const {
    // With no card items yet, the price stays as it is; ModuleMall calls this again once the store
    // is ready.
    if (const auto& cards = LogicPayment::getSingleton()->getCardItems(); !cards.empty()) {
        setText(kPrice, cards.front().priceLabel());
    }
}

void SubMonthCard::updateViewsState() const {
    const int days = LogicVip::getMonthCardDaysLeft();
    Views::setVisible(kActiveBlock, days > 0);
    Views::setVisible(kClaim, days > 0);
    setNumber(kDaysLeft, days);
    // While the card runs, the claim button is visible but works only when a gift is due.
    if (View* button = get(kClaim)) {
        const bool due = LogicVip::isMonthCardGiftDue();
        button->setEnabled(due);
        button->setClickable(due);
    }
}

// The button is blocked before the request goes out, so a second tap cannot send another. The next
// attribute event sets it again through updateViewsState. A card close to its end also brings up
// the renewal window.
void SubMonthCard::claim() const {
    get(kClaim)->setClickable(false);
    LogicVip::getSingleton()->requestGainMonthCardGift();
    if (canRenew()) {
        ModuleBase::open(MODULE_MONTH_CARD_PAY);
    }
}
