/*
 * Decides which window opens by itself in town, driven by events: the scene's start, windows
 * closing, the guide's end and changes to the hero's attributes. The handlers are static and share
 * one Progress record, which notes the steps that have had their turn. A step is marked as it
 * starts, and the close handlers test the mark of the next step before going on. Windows reopened
 * after a battle, the recharge window after a payment and the liveness window follow their own
 * conditions outside that record.
 */
#include "game/city/CityPopUps.h"

#include "engine/io/Settings.h"
#include "game/battle/BattleFailRemind.h"
#include "game/changename/ChangeName.h"
#include "game/city/CityViews.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicReward/LogicOnlineReward.h"
#include "logic/logicVip/LogicVip.h"
#include "platform/PlatformURL.h"
#include "platform/WebHelper.h"
#include "util/TimeUtil.h"

#include <utility>

namespace {

constexpr int kFirstLivenessLevel = 11;

const LogicHeroData& hero() {
    return *LogicHeroData::getSingleton();
}

// Compares server days, not elapsed time: two moments minutes apart count as different days if the
// server's day changed between them.
bool isOtherDayThanNow(std::int64_t seconds) {
    return TimeUtil::getServerDay(seconds) != TimeUtil::getServerDay(TimeUtil::getServerSeconds());
}

// The attribute events come for other players too.
SubscriberSlot forHero(void (*handler)()) {
    return [handler](const RoleAttrChangeEventArgs& change) {
        if (change.objectId == hero().roleId) {
            handler();
        }
    };
}

} // namespace

CityPopUps::Progress& CityPopUps::progress() {
    // One record serves all CityPopUps objects, so leaving town and coming back does not start the
    // chain again.
    static Progress progress;
    return progress;
}

CityPopUps::CityPopUps() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, [] { onSceneBegin(); });
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kNewsClosed, [] { onCloseAnnouncement(); });
    subscribe(LogicAttrib::getSingleton(), kAttrRechargeTotal, forHero(onPlayerRecharged));
    subscribe(LogicAttrib::getSingleton(), kAttrLevel, forHero(introduceLiveness));

    subscribe(LogicOnlineReward::getSingleton(), LogicOnlineReward::kSignInClosed, [] { onCloseDailySignIn(); });
    subscribe(LogicVip::getSingleton(), LogicVip::kFirstRechargeClosed, [] { onCloseFirstRecharge(); });

    // The guide's last step sends the newcomer on to his first stage: nothing of the day interrupts that walk.
    for (const int event : {LogicGuide::kSkipGuide, LogicGuide::kGuideFinished}) {
        subscribe(LogicGuide::getSingleton(), event, [] { onSkipGuide(); });
    }
}

void CityPopUps::onSceneBegin() {
    // The exchange returns the old value, so first is true once per run of the program.
    const bool first = !std::exchange(progress().firstArrival, true);
    if (!LogicModuleToggle::isGuideFinished()) {
        // A first arrival during the guide uses up these two turns, so closing the sign-in window
        // later does not lead on to them. Later arrivals leave the marks as they are.
        progress().firstRecharge |= first;
        progress().monthCard |= first;
    } else if (first) {
        WebHelper::OpenURLDialog(PlatformURL::getNewsUrl());
    } else if (isOtherDayThanNow(hero().lastSignInTime) && !progress().signInRoles.contains(hero().roleId)) {
        openSignIn();
    }
    reopenAfterBattle();
}

void CityPopUps::reopenAfterBattle() {
    if (LogicArea::getSingleton()->failRemindKind != LogicArea::FailRemind::None) {
        BattleFailRemind::remindIfDue();
    } else if (std::exchange(LogicAthletics::getSingleton()->reopenArena, false)) {
        // At most one window reopens per arrival, and a flag is cleared only when its test is
        // reached. If both flags are set, the arena opens now and the expedition waits for the
        // next arrival.
        ChangeName::offerBefore(MODULE_ATHLETICS);
    } else if (std::exchange(LogicExpedition::getSingleton()->reopenExpedition, false)) {
        ChangeName::offerBefore(MODULE_EXPEDITION_BARRIER);
    }
}

void CityPopUps::onCloseAnnouncement() {
    // The mark is set before the guide is checked, so the first closing of the news uses up this
    // step even during the guide.
    if (std::exchange(progress().newsClosed, true) || !LogicModuleToggle::isGuideFinished()) {
        return;
    }
    if (isOtherDayThanNow(hero().lastSignInTime)) {
        openSignIn();
    } else {
        offerFirstRecharge();
    }
}

void CityPopUps::openSignIn() {
    progress().signInRoles.insert(hero().roleId);
    ModuleBase::open(MODULE_DAILY_SIGN_IN);
    LogicProp::getSingleton()->reqQueryRoleBuyGoldCount();
}

void CityPopUps::onCloseDailySignIn() {
    // Sign-in can be closed more than once in a run; the mark keeps a later closing from offering
    // the recharge again.
    if (!progress().firstRecharge) {
        offerFirstRecharge();
    }
}

void CityPopUps::offerFirstRecharge() {
    progress().firstRecharge = true;
    if (city::isFirstRechargeOver()) {
        // With no recharge window to open, no closing event would follow, so the chain is carried
        // on directly.
        checkMonthCard();
    } else {
        ModuleBase::open(MODULE_FIRST_RECHARGE);
    }
}

void CityPopUps::onCloseFirstRecharge() {
    if (!progress().monthCard) {
        checkMonthCard();
    }
}

void CityPopUps::checkMonthCard() {
    progress().monthCard = true;
    if (LogicVip::isMonthCardGiftDue()) {
        ModuleBase::open(MODULE_MONTH_CARD_REWARD);
    }
}

void CityPopUps::onSkipGuide() {
    // Sets the marks that the other handlers test: this role is not offered sign-in on a later
    // arrival, and closing sign-in or first recharge leads no further.
    progress().signInRoles.insert(hero().roleId);
    progress().firstRecharge = true;
    progress().monthCard = true;
}

void CityPopUps::onPlayerRecharged() {
    // Independent of the chain's marks, so it can open the window again after its turn has passed.
    if (LogicModuleToggle::isGuideFinished() && hero().rechargeTotal > 0 && hero().firstRechargeGift != 0) {
        ModuleBase::open(MODULE_FIRST_RECHARGE);
    }
}

void CityPopUps::introduceLiveness() {
    engine::Settings& settings = engine::Settings::instance();
    // Level 10 returns here, level 11 goes on. Returning stores nothing, so the next level change
    // runs the test again; only an actual opening sets the stored flag.
    if (settings.getBool(kLivenessShownKey) || hero().getLevel() < kFirstLivenessLevel ||
        (hero().appraiseFlags & kAppraiseRated) != 0) {
        return;
    }
    ModuleBase::open(MODULE_LIVENESS);
    settings.setBool(kLivenessShownKey, true);
    settings.flush();
}
