#include "game/vip/MonthCardWindows.h"

#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "logic/logicPayment/LogicPayment.h"
#include "logic/logicVip/LogicVip.h"
#include "logic/logicVip/VipRules.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"
#include "util/TextFormat.h"

namespace {

constexpr int kPayLayout = 10000135;
constexpr int kRewardLayout = 10000136;
enum PayViewId { kClosePay = 1, kBuy = 2, kOffer = 3 };
enum RewardViewId { kDaysLeft = 1, kClaim = 2, kCloseReward = 3, kNote = 4 };

enum TextId {
    kNewCardText = 40280,
    kRenewalText,
    kBuyText,
    kRenewText,
    kCardEndedText,
    kGiftTakenText,
};

const ModuleRegistration<MonthCardPay> payRegistration(MODULE_MONTH_CARD_PAY);
const ModuleRegistration<MonthCardReward> rewardRegistration(MODULE_MONTH_CARD_REWARD);

} // namespace

// The offer and its button speak to the hero's own card, or to none, and the button names the store's price.
MonthCardPay::MonthCardPay() : GameWindow(kPayLayout) {
    closeOnTap(kClosePay);
    const int days = LogicVip::getMonthCardDaysLeft();
    setText(kOffer, days > 0 ? clientText(kRenewalText, days) : clientText(kNewCardText));
    const auto& cards = LogicPayment::getSingleton()->getCardItems();
    const std::string price = cards.empty() ? std::string() : cards.front().priceLabel();
    setText(kBuy, price.empty() ? getText(kBuy) : clientText(days > 0 ? kRenewText : kBuyText, price));
    setEnabled(kBuy, !cards.empty());
    onTap(kBuy, [this] {
        LogicPayment::getSingleton()->requestMonthCard();
        close();
    });
}

// The gift is called ready only while it is: an ended card, or one whose gift is taken today, says so instead. An
// ended card has no gift to claim, and its button offers the card again at the store's price.
MonthCardReward::MonthCardReward() : GameWindow(kRewardLayout) {
    const int days = LogicVip::getMonthCardDaysLeft();
    setNumber(kDaysLeft, days);
    if (LogicVip::isMonthCardGiftDue()) {
        fillMonthCardNote(Views(root()), kNote);
    } else {
        setText(kNote, clientText(days > 0 ? kGiftTakenText : kCardEndedText));
    }
    const auto& cards = LogicPayment::getSingleton()->getCardItems();
    const std::string price = cards.empty() ? std::string() : cards.front().priceLabel();
    const bool renew = days == 0 && !price.empty();
    if (renew) {
        setText(kClaim, clientText(kRenewText, price));
    }
    setEnabled(kClaim, renew || LogicVip::isMonthCardGiftDue());
    closeOnTap(kCloseReward);
    onTap(kClaim, [this, renew] {
        if (renew) {
            open(MODULE_MONTH_CARD_PAY);
        } else {
            LogicVip::getSingleton()->requestGainMonthCardGift();
        }
        close();
    });
}

void fillMonthCardNote(Views views, int noteId) {
    if (const auto* gift = findRow<CDatasetParameterData>(vip::kMonthCardParameter)) {
        views.setText(noteId, formatText(views.getText(noteId), gift->amount));
    }
}
