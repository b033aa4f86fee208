// The five kinds of lottery: which set of awards each has, how often it was drawn today, and the draw itself.
#pragma once

#include "logic/Logic.h"
#include "net/records/LotteryRecords.h"

#include <cstdint>
#include <map>

struct MSG_GET_LOTTERY_ID_R;
struct MSG_START_LOTTERY_R;

class LogicLottery : public LogicNet<LogicLottery> {
public:
    enum Event {
        kSetsArrived = 0,
        kDrawn = 1, // INTArgs: the award's id, or 0 for a draw that failed
    };

    void init() override;
    void reset() override { m_lotteries.clear(); }

    void sendLotteryId();
    void startLottery(std::uint8_t kind);

    // The award set, and the draws made today; 0 for a kind that is not known.
    int getLotteryId(std::uint8_t kind) const { return dataOf(kind).awardSetId; }
    int getLotteryTimes(std::uint8_t kind) const { return dataOf(kind).timesUsed; }

private:
    LotteryData dataOf(std::uint8_t kind) const;
    void onSendLotteryId(const MSG_GET_LOTTERY_ID_R& reply);
    void onStartLotteryR(const MSG_START_LOTTERY_R& reply);

    std::map<std::uint8_t, LotteryData> m_lotteries;
};
