#include "logic/logicVip/LogicVip.h"

#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicVip/VipRules.h"
#include "net/messages/RechargeMessages.h"
#include "net/messages/RoleMessages.h"
#include "util/TimeUtil.h"

#include <utility>

namespace {

int giftDayOf(std::int64_t seconds) {
    return TimeUtil::getServerDay(seconds - vip::kDayTurnSeconds);
}

} // namespace

void LogicVip::init() {
    registeFunc(&LogicVip::onRechargeInfoBroadcast);
}

void LogicVip::requestRechargeInfo(int page) {
    sendMsg(MSG_RECHARGE_INFO{.heroId = LogicHeroData::getSingleton()->roleId,
                              .accountId = LoginLogicAccount::getSingleton()->getAccountId(),
                              .page = page});
}

void LogicVip::requestGetPacks() {
    sendMsg(MSG_RECEIVE_VIP_GIFT{});
}

void LogicVip::requestRechargeGift() {
    sendMsg(MSG_RECEIVE_RECHARGE_GIFT{});
}

void LogicVip::requestGainMonthCardGift() {
    sendMsg(MSG_ROLE_RECEIVE_MONTH_CARD{});
}

int LogicVip::getMonthCardDaysLeft() {
    const std::int64_t secondsLeft = LogicHeroData::getSingleton()->monthCardEnd - TimeUtil::getServerSeconds();
    return secondsLeft < 0 ? 0 : static_cast<int>(secondsLeft / vip::kSecondsPerDay) + 1;
}

bool LogicVip::isMonthCardGiftDue() {
    return getMonthCardDaysLeft() > 0 &&
           giftDayOf(TimeUtil::getServerSeconds()) != giftDayOf(LogicHeroData::getSingleton()->lastMonthCardGift);
}

void LogicVip::onRechargeInfoBroadcast(const MSG_RECHARGE_INFO_R& reply) {
    m_records.assign(reply.entries().begin(), reply.entries().end());
    if (std::cmp_greater(reply.count.get(), MSG_RECHARGE_INFO_R::capacity())) {
        return fireEvent(kPageOverfull);
    }
    fireEvent(reply.count == 0 ? kPastLastPage : kPageArrived);
}
