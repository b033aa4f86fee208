/*
 * Passes sign-in and card requests to the server and keeps the last reward state it sent. The
 * replies update m_info and m_lastCard before they fire their events, so a listener can read the
 * new values.
 */
#include "logic/logicReward/LogicOnlineReward.h"

#include "logic/logicHero/LogicHeroData.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/RoleMessages.h"
#include "util/SoundManager.h"
#include "util/TimeUtil.h"

namespace {

constexpr int kTurnCardSound = 71;

} // namespace

// Compares day numbers and not hours passed, so a sign-in just before the day changes no longer
// counts a minute later.
bool LogicOnlineReward::hasSignedToday() {
    return TimeUtil::getServerDay(LogicHeroData::getSingleton()->lastSignInTime) ==
           TimeUtil::getServerDay(TimeUtil::getServerSeconds());
}

void LogicOnlineReward::init() {
    registeFunc(&LogicOnlineReward::rewardInfoR);
    registeFunc(&LogicOnlineReward::turnCardsR);
    registeFunc(&LogicOnlineReward::getSignRewardR);
}

void LogicOnlineReward::reset() {
    m_info = {};
    m_lastCard = 0;
    m_openOnce = false;
}

void LogicOnlineReward::askGetSignReward() {
    sendMsg(MSG_GET_SIGN_REWARD());
}

void LogicOnlineReward::getSignRewardR(const MSG_GET_SIGN_REWARD_R& reply) {
    if (reply.result == kResultOk) {
        fireEvent(kSignRewardGranted);
    }
}

void LogicOnlineReward::rewardInfoR(const MSG_REWARD_INFO& message) {
    m_info = message.info;
}

void LogicOnlineReward::askTurnCards() {
    sendMsg(MSG_TURN_CARDS());
    SoundManager::instance()->playEffectByID(kTurnCardSound);
}

void LogicOnlineReward::turnCardsR(const MSG_TURN_CARDS_R& reply) {
    m_lastCard = reply.cardValue;
    // Counted down here for each reply; the next rewardInfoR overwrites the whole record.
    --m_info.cardsLeft;
    fireEvent(kCardTurned);
}

void LogicOnlineReward::askReceiveReward(std::int16_t index) {
    // Stored before the event, so that listeners to kRewardAsked find the choice in getInfo.
    m_info.chosenIndex = index;
    sendMsg(MSG_RECEIVE_REWARD{.index = index});
    fireEvent(kRewardAsked);
}
