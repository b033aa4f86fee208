// The hero's recharge history, and the gifts that recharging earns. A claim has no reply: the server answers by
// changing the hero's attributes.
#pragma once

#include "logic/Logic.h"
#include "net/records/ShopRecords.h"

#include <vector>

struct MSG_RECHARGE_INFO_R;

class LogicVip : public LogicNet<LogicVip> {
public:
    enum Event {
        kPageOverfull = 0,
        kPastLastPage = 1,
        kPageArrived = 2,
        kFirstRechargeClosed = 4, // fired by that window
    };

    void init() override;
    void destory() override { m_records.clear(); }

    // Pages count from 1.
    void requestRechargeInfo(int page);
    void requestGetPacks();
    void requestRechargeGift();
    void requestGainMonthCardGift();

    // Of the last page received.
    const std::vector<RechargeInfo>& getRecords() const { return m_records; }

    // A day that has begun counts whole. 0 once the card has ended.
    static int getMonthCardDaysLeft();
    // The card runs, and its gift of the day has not been claimed.
    static bool isMonthCardGiftDue();

private:
    void onRechargeInfoBroadcast(const MSG_RECHARGE_INFO_R& reply);

    std::vector<RechargeInfo> m_records;
};
