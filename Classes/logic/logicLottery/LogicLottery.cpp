#include "logic/logicLottery/LogicLottery.h"

#include "logic/logicHero/LogicHeroData.h"
#include "net/Codes.h"
#include "net/messages/LotteryMessages.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

// The tips of the refusals follow each other as their results do.
constexpr int kFirstRefusalTip = 1851;

} // namespace

void LogicLottery::init() {
    registeFunc(&LogicLottery::onSendLotteryId);
    registeFunc(&LogicLottery::onStartLotteryR);
}

void LogicLottery::sendLotteryId() {
    sendMsg(MSG_GET_LOTTERY_ID{});
}

void LogicLottery::startLottery(std::uint8_t kind) {
    sendMsg(MSG_START_LOTTERY{.kind = kind});
}

LotteryData LogicLottery::dataOf(std::uint8_t kind) const {
    const auto found = m_lotteries.find(kind);
    return found != m_lotteries.end() ? found->second : LotteryData{};
}

void LogicLottery::onSendLotteryId(const MSG_GET_LOTTERY_ID_R& reply) {
    const auto kinds = MSG_GET_LOTTERY_ID_R::capacity();
    if (std::cmp_not_equal(reply.count.get(), kinds) || std::cmp_not_equal(reply.entries().size(), kinds)) {
        return;
    }
    m_lotteries.clear();
    for (const LotteryData& lottery : reply.entries()) {
        m_lotteries[lottery.kind] = lottery;
    }
    fireEvent(kSetsArrived);
}

void LogicLottery::onStartLotteryR(const MSG_START_LOTTERY_R& reply) {
    const int result = reply.result;
    if (result == kResultOk) {
        m_lotteries[reply.kind].timesUsed = reply.timesUsed;
        return fireEvent(kDrawn, INTArgs(reply.awardId));
    }
    if (result >= kDrawRefused && result <= kDrawsUsedUp) {
        toastTip(kFirstRefusalTip + result - kDrawRefused);
    }
    fireEvent(kDrawn, INTArgs(0));
}
