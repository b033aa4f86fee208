// The daily sign-in, and the card-turning reward for time spent online, which no window of this client offers.
#pragma once

#include "logic/Logic.h"
#include "net/records/RewardRecords.h"

#include <cstdint>

struct MSG_GET_SIGN_REWARD_R;
struct MSG_REWARD_INFO;
struct MSG_TURN_CARDS_R;

class LogicOnlineReward : public LogicNet<LogicOnlineReward> {
public:
    enum Event {
        kRewardAsked = 2,
        kInfoWanted = 3,
        kCardTurned = 4,
        kSignRewardGranted = 6,
        kSignInClosed = 7, // fired by the sign-in window
    };

    // Whether the hero's last sign-in fell on the present server day.
    static bool hasSignedToday();

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    void askGetSignReward();

    void askRewardInfo() { fireEvent(kInfoWanted); }
    void askTurnCards();
    void askReceiveReward(std::int16_t index);
    static bool canOpenView() { return false; }
    bool isOpenOnce() const { return m_openOnce; }
    void setIsOpenOnce(bool opened) { m_openOnce = opened; }
    const RewardInfo& getInfo() const { return m_info; }
    std::int64_t getLastCard() const { return m_lastCard; }

private:
    void rewardInfoR(const MSG_REWARD_INFO& message);
    void turnCardsR(const MSG_TURN_CARDS_R& reply);
    void getSignRewardR(const MSG_GET_SIGN_REWARD_R& reply);

    RewardInfo m_info;
    std::int64_t m_lastCard = 0;
    bool m_openOnce = false;
};
