// The player's own hero: its money, stamina, bag sizes, VIP and arena standing, and the entity that stands for it in
// the world. Windows read the fields; a change is announced by LogicAttrib under the attribute's id.
#pragma once

#include "app/SchedulerManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "logic/Logic.h"
#include "net/Codes.h"

#include <cstdint>
#include <string>

class LandHero;
struct MSG_ROLE_ARENA_INFO;
struct MSG_ROLE_BASIC_INFO;

struct INTArgs : EventArgs {
    explicit INTArgs(int value) : value(value) {}

    int value;
};

struct EventHeroPos : EventArgs {
    explicit EventHeroPos(engine::Point position) : position(position) {}

    engine::Point position;
};

class LogicHeroData : public LogicNet<LogicHeroData> {
public:
    enum Event {
        // These six carry the size of the change as INTArgs, and come before the field has its new value.
        kGoldRose = 1,
        kGoldFell = 2,
        kDiamondsRose = 3,
        kDiamondsFell = 4,
        kGiftGoldRose = 5,
        kGiftGoldFell = 6,
        kHeroMoved = 100, // EventHeroPos
        kRoleInfoApplied = 101,
        kTempVipEnded = 102,
        kTempVipBegan = 103,
    };

    static constexpr int kStaminaCap = 150;

    // Null until the player first enters the game.
    static LandHero* hero() { return getSingleton()->m_heroEntity.get(); }

    void init() override;
    void reset() override;
    void destory() override;

    // What the entity holds; 0 or empty without one.
    int getLevel() const;
    EDT_CAREER getCareer() const;
    std::string getName() const;
    // The bought level, and the higher of that and a temporary one.
    int getVipLevel() const;
    int getActivateViplv() const;
    unsigned getFightNum() const;
    bool isDizzy() const;
    bool isGuestUser() const;
    // Milliseconds for each point of mana; 0 when it does not come back.
    float getMpRecoverInterval() const;

    // In seconds.
    int getVipTempleftTime() const;
    bool isVipTempEnd() const { return m_tempVipEnded; }

    void createHero(std::uint64_t id, int career);
    // A locked hero neither moves nor casts.
    void lockHero();
    void unlockHero();
    void reqSynSp();

    // For the entity. False for an attribute that is not kept here.
    bool processAttr(int id, std::int64_t value);
    void setCurPosition(engine::Point point);

    // Times are server seconds.
    std::uint64_t roleId = 0;
    int experience = 0; // within the level
    int stamina = 0;
    int staminaMax = 0;
    int staminaTime = 0; // of the last point regained
    std::uint64_t gold = 0;
    int diamonds = 0;
    int giftGold = 0;
    std::int16_t itemBagSize = 0;
    std::int16_t equipBagSize = 0;
    std::int16_t sundryBagSize = 0;
    std::int16_t auctionSlots = 0;
    int vipPackLevel = 0; // up to which the gift packs were taken
    int rechargeTotal = 0;
    std::int16_t firstRechargeGift = 0; // non-zero while it waits to be collected
    std::uint16_t appraiseFlags = 0;    // of AppraiseFlag
    std::int16_t signInDays = 0;
    int lastSignInTime = 0;
    int monthCardEnd = 0;
    int lastMonthCardGift = 0;
    std::int16_t tempVipLevel = 0;
    int tempVipEnd = 0;
    std::int16_t arenaLevel = 0;
    int arenaPoints = 0;
    int arenaChallengesLeft = 0;
    std::int16_t arenaBoughtChallenges = 0;
    int arenaRestoreTime = 0; // of the next challenge
    int arenaPlaceReward = 0; // waiting to be taken, or 0
    engine::Point position;

private:
    void initData();
    void regEvent();
    void processBaseRoleInfo(const MSG_ROLE_BASIC_INFO& message);
    void processRoleArenaInfo(const MSG_ROLE_ARENA_INFO& message);
    void updateHero(int titleId);
    void fireMoneyChangedEvent(EDT_ATTRIBUTE id, int newValue);
    void beginTempVip();
    void watchTempVip();
    void checkTempVip();
    void refreshVipBadge();
    void onSceneChange();
    void onTransmitOver();

    engine::RefPtr<LandHero> m_heroEntity;
    Timer m_tempVipWatch;
    bool m_tempVipEnded = true;
    bool m_tempVipSeen = false; // the watch has seen it running, so its end is announced
};
