/*
 * Keeps the hero's account values, such as money, bag sizes and arena standing, beside the entity
 * that stands for the hero in the world. Login fills everything at once through
 * processBaseRoleInfo, and later single changes come through processAttr, which finds the field in
 * a table. Level, name, career and VIP level are read from the entity, so their getters need a
 * fallback while there is none. A timer watches the temporary VIP, and map events lock, release
 * and place the hero.
 */
#include "logic/logicHero/LogicHeroData.h"

#include "app/RPGGame.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "landbattle/entity/LandHero.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/RoleMessages.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

constexpr int kGiftGoldTip = 134;
constexpr int kTempVipOverText = 40255;

// Stands in for gold and diamonds until processBaseRoleInfo brings the real amounts.
constexpr int kMoneyBeforeLogin = 1'000'000;
constexpr std::int16_t kFirstBagSize = 18;
constexpr std::int16_t kFirstAuctionSlots = 2;
constexpr float kTempVipCheckSeconds = 1;

// One instance for each field, all with the same signature, so that plain function pointers fit
// into the table below. The cast narrows the 64-bit value to the field's own type.
template <auto Field>
void store(LogicHeroData& data, std::int64_t value) {
    data.*Field = static_cast<std::remove_reference_t<decltype(data.*Field)>>(value);
}

struct AttributeField {
    EDT_ATTRIBUTE id;
    void (*store)(LogicHeroData&, std::int64_t);
};

// Links an attribute id to the field that keeps it. An attribute without a row makes processAttr
// return false, so a new field that the server updates singly needs a row here.
constexpr auto kAttributeFields = std::to_array<AttributeField>({
    {kAttrGold, store<&LogicHeroData::gold>},
    {kAttrDiamonds, store<&LogicHeroData::diamonds>},
    {kAttrGiftGold, store<&LogicHeroData::giftGold>},
    {kAttrStamina, store<&LogicHeroData::stamina>},
    {kAttrStaminaMax, store<&LogicHeroData::staminaMax>},
    {kAttrStaminaTime, store<&LogicHeroData::staminaTime>},
    {kAttrEquipBagSize, store<&LogicHeroData::equipBagSize>},
    {kAttrItemBagSize, store<&LogicHeroData::itemBagSize>},
    {kAttrSundryBagSize, store<&LogicHeroData::sundryBagSize>},
    {kAttrExperience, store<&LogicHeroData::experience>},
    {kAttrAuctionSlots, store<&LogicHeroData::auctionSlots>},
    {kAttrRechargeTotal, store<&LogicHeroData::rechargeTotal>},
    {kAttrVipPackLevel, store<&LogicHeroData::vipPackLevel>},
    {kAttrArenaLevel, store<&LogicHeroData::arenaLevel>},
    {kAttrArenaPoints, store<&LogicHeroData::arenaPoints>},
    {kAttrArenaChallengesLeft, store<&LogicHeroData::arenaChallengesLeft>},
    {kAttrArenaPlaceReward, store<&LogicHeroData::arenaPlaceReward>},
    {kAttrFirstRechargeGift, store<&LogicHeroData::firstRechargeGift>},
    {kAttrAppraiseFlags, store<&LogicHeroData::appraiseFlags>},
    {kAttrSignInDays, store<&LogicHeroData::signInDays>},
    {kAttrLastSignInTime, store<&LogicHeroData::lastSignInTime>},
    {kAttrMonthCardEnd, store<&LogicHeroData::monthCardEnd>},
    {kAttrLastMonthCardGift, store<&LogicHeroData::lastMonthCardGift>},
    {kAttrTempVipLevel, store<&LogicHeroData::tempVipLevel>},
    {kAttrTempVipEnd, store<&LogicHeroData::tempVipEnd>},
});

} // namespace

void LogicHeroData::init() {
    registeFunc(&LogicHeroData::processBaseRoleInfo);
    registeFunc(&LogicHeroData::processRoleArenaInfo);
    initData();
    regEvent();
}

// The temporary VIP state is not part of initData and is put back here. Forgetting that it was
// seen keeps the next role from being told of an end that was not its own, and the event
// subscriptions stay in place.
void LogicHeroData::reset() {
    initData();
    m_tempVipEnded = true;
    m_tempVipSeen = false;
    m_tempVipWatch.cancel();
}

void LogicHeroData::destory() {
    m_heroEntity.reset();
}

void LogicHeroData::initData() {
    roleId = 0;
    experience = 0;
    stamina = 0;
    staminaMax = kStaminaCap;
    gold = diamonds = kMoneyBeforeLogin;
    itemBagSize = equipBagSize = sundryBagSize = kFirstBagSize;
    auctionSlots = kFirstAuctionSlots;
    arenaLevel = 0;
    arenaPoints = 0;
    arenaChallengesLeft = 0;
    arenaPlaceReward = 0;
    position = {};
}

void LogicHeroData::regEvent() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, {&LogicHeroData::onSceneChange, this});
    subscribe(LogicMap::getSingleton(), LogicMap::kTransmitting, {&LogicHeroData::lockHero, this});
    subscribe(LogicMap::getSingleton(), LogicMap::kTransmitOver, {&LogicHeroData::onTransmitOver, this});
    subscribe(LogicFashion::getSingleton(), LogicFashion::kWornChanged, [this](const EventFashion& worn) {
        if (m_heroEntity) {
            // No fashion worn is passed on as id 0.
            m_heroEntity->setFashionID(worn.fashion ? worn.fashion->typeId : 0);
        }
    });
}

void LogicHeroData::createHero(std::uint64_t id, int career) {
    // Id 0 means no role, and the entity held so far is then kept.
    if (id != 0) {
        m_heroEntity = LandHero::create(id, career);
    }
}

void LogicHeroData::processBaseRoleInfo(const MSG_ROLE_BASIC_INFO& message) {
    const RoleBasicInfo& info = message.info;
    roleId = message.roleId;
    experience = info.experience;
    itemBagSize = info.itemBagSize;
    equipBagSize = info.equipBagSize;
    sundryBagSize = info.sundryBagSize;
    stamina = info.stamina;
    staminaMax = kStaminaCap;
    staminaTime = info.staminaTime;
    gold = info.gold;
    diamonds = info.diamonds;
    giftGold = info.giftGold;
    auctionSlots = info.auctionSlots;
    vipPackLevel = info.vipPackLevel;
    rechargeTotal = info.rechargeTotal;
    firstRechargeGift = info.firstRechargeGift;
    appraiseFlags = info.appraiseFlags;
    signInDays = info.signInDays;
    lastSignInTime = info.lastSignInTime;
    monthCardEnd = info.monthCardEnd;
    lastMonthCardGift = info.lastMonthCardGift;
    tempVipEnd = info.tempVipEnd;
    tempVipLevel = info.tempVipLevel;

    // Starts only the watch, without kTempVipBegan, since the VIP was not gained just now. The
    // first check finds out whether it is still running.
    if (tempVipLevel > 0) {
        watchTempVip();
    }
    RPGGame::getInstance()->resetSpTime(staminaTime);
    // Must come before the signature and VIP level are set, because it may replace the entity, and
    // values written to the old one would be lost.
    updateHero(info.titleId);
    if (m_heroEntity) {
        m_heroEntity->setSignature(info.signature.str());
        m_heroEntity->setAttrValue(kAttrVipLevel, info.vipLevel);
    }
    // Comes after all fields and the entity are filled, so listeners can read any of them.
    fireEvent(kRoleInfoApplied);
    LogicGuide::getSingleton()->checkSkipGuide();
    LogicModuleToggle::getSingleton()->configSlot();
}

void LogicHeroData::updateHero(int titleId) {
    const RoleListInfo* listed = LogicLogin::getSingleton()->getSummaryByRoleID(roleId);
    if (!listed || !m_heroEntity) {
        return;
    }
    // Another role was chosen than the one the entity was made for. The old entity is taken from
    // the player manager first, while its id can still be read, because createHero replaces the
    // reference.
    if (m_heroEntity->getObjectId() != roleId) {
        LogicPlayerMgr::getSingleton()->removePlayer(m_heroEntity->getObjectId());
        createHero(roleId, listed->summary.career);
    }
    m_heroEntity->setAttrValue(kAttrTitle, titleId);
    m_heroEntity->updateRoleInfo(*listed);
    position = LogicMap::getSingleton()->getStartPos();
    m_heroEntity->setPosition(position);
}

void LogicHeroData::processRoleArenaInfo(const MSG_ROLE_ARENA_INFO& message) {
    const ArenaSaveInfo& info = message.info;
    if (m_heroEntity) {
        m_heroEntity->setArenaRank(info.place);
    }
    arenaLevel = info.arenaLevel;
    arenaPoints = info.points;
    arenaChallengesLeft = info.challengesLeft;
    arenaRestoreTime = info.restoreTime;
    arenaPlaceReward = info.placeReward;
}

// The result tells the caller whether the attribute is one of those kept here.
bool LogicHeroData::processAttr(int id, std::int64_t value) {
    const auto field = std::ranges::find(kAttributeFields, id, &AttributeField::id);
    if (field == kAttributeFields.end()) {
        return false;
    }
    // Has to run before the store: it compares the new value with the field, which must still hold
    // the old one.
    fireMoneyChangedEvent(field->id, static_cast<int>(value));
    field->store(*this, value);
    // Both follow-ups read the field just written, so they come after the store.
    if (id == kAttrStaminaTime) {
        RPGGame::getInstance()->resetSpTime(staminaTime);
    } else if (id == kAttrTempVipEnd && tempVipEnd > 0) {
        beginTempVip();
    }
    return true;
}

void LogicHeroData::fireMoneyChangedEvent(EDT_ATTRIBUTE id, int newValue) {
    const auto announce = [&](int oldValue, Event rose, Event fell) {
        // Computed in 64 bits because the difference of two ints may not fit in one. Gold going
        // from 1000 to 700 gives -300 and fires kGoldFell with 300, while an unchanged amount
        // fires nothing.
        const std::int64_t change = std::int64_t{newValue} - oldValue;
        if (change != 0) {
            fireEvent(change > 0 ? rose : fell, INTArgs(static_cast<int>(std::abs(change))));
        }
        return change;
    };
    if (id == kAttrGold) {
        announce(static_cast<int>(gold), kGoldRose, kGoldFell);
    } else if (id == kAttrDiamonds) {
        announce(diamonds, kDiamondsRose, kDiamondsFell);
    } else if (id == kAttrGiftGold) {
        // Only a gain of gift gold is also shown as a tip, with the amount gained.
        if (const auto change = announce(giftGold, kGiftGoldRose, kGiftGoldFell); change > 0) {
            toastTip(kGiftGoldTip, static_cast<int>(change));
        }
    }
}

void LogicHeroData::beginTempVip() {
    // Set here rather than left to the timer, so that getActivateViplv counts the temporary level
    // at once and not only after the first check.
    m_tempVipEnded = false;
    watchTempVip();
    fireEvent(kTempVipBegan);
    refreshVipBadge();
}

void LogicHeroData::watchTempVip() {
    // One timer is enough: checkTempVip reads tempVipEnd afresh each time, so a running watch
    // follows an extended end by itself.
    if (!m_tempVipWatch.isRunning()) {
        m_tempVipWatch = Game::getInstance()->getSchedulerManager().start(kTempVipCheckSeconds, 0,
                                                                          [this](float) { checkTempVip(); });
    }
}

void LogicHeroData::checkTempVip() {
    // The last second still counts: with an end of 5000 the VIP holds at 5000 and is over at 5001.
    // An end of 0 means there is none.
    const bool ended = tempVipEnd == 0 || tempVipEnd < TimeUtil::getServerSeconds();
    // Stores the new state and compares it with the previous one, so the badge is refreshed on a
    // change and not every second.
    const bool changed = std::exchange(m_tempVipEnded, ended) != ended;
    if (ended) {
        m_tempVipWatch.cancel();
        // The end is announced only if an earlier check saw the VIP running. One that had run out
        // before login ends silently.
        if (m_tempVipSeen) {
            toastText(kTempVipOverText);
            fireEvent(kTempVipEnded);
        }
    } else {
        m_tempVipSeen = true;
    }
    if (changed) {
        refreshVipBadge();
    }
}

void LogicHeroData::refreshVipBadge() {
    if (m_heroEntity) {
        m_heroEntity->updateVip();
    }
}

int LogicHeroData::getVipTempleftTime() const {
    // Seconds left, and 0 rather than a negative number once the end has passed.
    return static_cast<int>(std::max<std::int64_t>(tempVipEnd - TimeUtil::getServerSeconds(), 0));
}

int LogicHeroData::getVipLevel() const {
    return m_heroEntity ? m_heroEntity->getVipLevel() : 0;
}

// The higher of the two levels while the temporary one runs: a hero of level 3 with a temporary 5
// counts as 5, and as 3 again afterwards. A temporary level below the hero's own lowers nothing.
int LogicHeroData::getActivateViplv() const {
    return m_tempVipEnded ? getVipLevel() : std::max<int>(getVipLevel(), tempVipLevel);
}

int LogicHeroData::getLevel() const {
    return m_heroEntity ? m_heroEntity->getLevel() : 0;
}

EDT_CAREER LogicHeroData::getCareer() const {
    return m_heroEntity ? m_heroEntity->getCareer() : kCareerNone;
}

std::string LogicHeroData::getName() const {
    return m_heroEntity ? m_heroEntity->getName() : std::string();
}

unsigned LogicHeroData::getFightNum() const {
    return m_heroEntity ? m_heroEntity->getFightNum() : 0;
}

bool LogicHeroData::isDizzy() const {
    return m_heroEntity && m_heroEntity->isInState(EntityStateType::Dizzy);
}

bool LogicHeroData::isGuestUser() const {
    return m_heroEntity && m_heroEntity->isGuestUser();
}

float LogicHeroData::getMpRecoverInterval() const {
    const auto rows = allRows<CDatasetSpirit_recoverData>();
    if (rows.empty()) {
        return 0;
    }
    const auto longest = static_cast<float>(rows.front().maxInterval);
    const int recovery = m_heroEntity ? m_heroEntity->getAttr(kSlotMpRecovery) : 0;
    // More recovery shortens the interval, but it never exceeds the table's maximum. With a
    // dividend of 600 and a maximum of 10, a recovery of 120 gives 5, while 30 would give 20 and
    // is cut to 10. A recovery of 0 takes the maximum and so avoids the division.
    return recovery > 0 ? std::min(longest, static_cast<float>(rows.front().dividend) / static_cast<float>(recovery))
                        : longest;
}

void LogicHeroData::reqSynSp() {
    sendMsg(MSG_ROLE_ADD_SP{});
}

void LogicHeroData::setCurPosition(engine::Point point) {
    // Stores the point and compares it with the former one, so standing still fires no event.
    if (std::exchange(position, point) != point) {
        fireEvent(kHeroMoved, EventHeroPos(point));
    }
}

// Runs when a transmission begins. The hero is made idle first, so as not to be held in place in
// the middle of a movement.
void LogicHeroData::lockHero() {
    if (m_heroEntity) {
        m_heroEntity->toIdle();
        m_heroEntity->lockPosition();
    }
}

void LogicHeroData::unlockHero() {
    if (m_heroEntity) {
        m_heroEntity->toIdle();
        m_heroEntity->unlockPosition();
    }
}

// Undoes only the lock. Unlike unlockHero it leaves the hero's current action alone.
void LogicHeroData::onTransmitOver() {
    if (m_heroEntity) {
        m_heroEntity->unlockPosition();
    }
}

void LogicHeroData::onSceneChange() {
    // So that the camera hears of the start even when it is where the hero last stood.
    position = {};
    LandHero* hero = m_heroEntity.get();
    if (!hero) {
        return;
    }
    const LogicMap* map = LogicMap::getSingleton();
    hero->resetPosition(map->getStartPos());
    hero->setPosition(map->getStartPos());
    hero->setHeight(0);
    hero->setForce(0, 0);
    // The hero's entity outlives the scene, so it has to be added to the display of each new one.
    LogicBattle::getSingleton()->addDisplayEntity(hero);
    if (map->getScrnType() == ScreenType::Arena) {
        hero->setDirection(true);
    }
    hero->toIdle();
}
