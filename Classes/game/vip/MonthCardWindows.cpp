#include "game/vip/MonthCardWindows.h"

#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "logic/logicPayment/LogicPayment.h"
#include "logic/logicVip/LogicVip.h"
#include "logic/logicVip/VipRules.h"
#include "scene/ModuleRegistry.h"
#include "util/TextFormat.h"

namespace {

constexpr int kPayLayout = 10000135;
constexpr int kRewardLayout = 10000136;
enum PayViewId { kClosePay = 1, kBuy = 2 };
enum RewardViewId { kDaysLeft = 1, kClaim = 2, kCloseReward = 3, kNote = 4 };

const ModuleRegistration<MonthCardPay> payRegistration(MODULE_MONTH_CARD_PAY);
const ModuleRegistration<MonthCardReward> rewardRegistration(MODULE_MONTH_CARD_REWARD);

} // namespace

MonthCardPay::MonthCardPay() : GameWindow(kPayLayout) {
    closeOnTap(kClosePay);
    onTap(kBuy, [this] {
        LogicPayment::getSingleton()->requestMonthCard();
        close();
    });
}

MonthCardReward::MonthCardReward() : GameWindow(kRewardLayout) {
    setNumber(kDaysLeft, LogicVip::getMonthCardDaysLeft());
    fillMonthCardNote(Views(root()), kNote);
    closeOnTap(kCloseReward);
    onTap(kClaim, [this] {
        LogicVip::getSingleton()->requestGainMonthCardGift();
        close();
    });
}

void fillMonthCardNote(Views views, int noteId) {
    if (const auto* gift = findRow<CDatasetParameterData>(vip::kMonthCardParameter)) {
        views.setText(noteId, formatText(views.getText(noteId), gift->amount));
    }
}
