/*
 * Fills the gift icons for the hero's career and offers either the way to the mall or the claim
 * button, depending on whether the hero has ever recharged. Both are set once, in the constructor.
 * A claim only sends a request; the window closes when the gift attribute changes and onGetGifts
 * finds nothing left to claim.
 */
#include "game/vip/GameFirstRecharge.h"

#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "game/common/Hints.h"
#include "game/common/PropCell.h"
#include "game/tips/PropTips.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicVip/LogicVip.h"
#include "platform/AccountHelper.h"
#include "scene/ModuleRegistry.h"

#include <string>

namespace {

constexpr int kLayout = 10000088;
enum ViewId { kClose = 1, kRecharge = 2, kClaim = 3, kHighlight = 4 };
// The icons are 100, 200 and so on, and each one's count has the next id.
constexpr int kGiftIdStep = 100;

// Goes from the career to its campaign and from there to the gifts by id. If either row is
// missing, the result is a value-initialised set of gifts.
decltype(CDatasetRes_campaignData::gifts) giftsOfHero() {
    const EDT_CAREER career = LogicHeroData::getSingleton()->getCareer();
    const auto* campaign = findRowIf<CDatasetCampaignData>([&](const auto& row) { return row.career == career; });
    const auto* row = campaign ? findRow<CDatasetRes_campaignData>(campaign->giftId) : nullptr;
    return row ? row->gifts : decltype(row->gifts){};
}

const ModuleRegistration<GameFirstRecharge> registration(MODULE_FIRST_RECHARGE);

} // namespace

GameFirstRecharge::GameFirstRecharge() : GameWindow(kLayout) {
    onTap(kClose, [this] { onBackKeyClose(); });
    onTap(kClaim, [] { LogicVip::getSingleton()->requestRechargeGift(); });
    onTap(kRecharge, [this] {
        AccountHelper::LogEvent("immediately_recharge");
        // Plain close, not onBackKeyClose, so kFirstRechargeClosed is not fired on the way to the
        // mall.
        close();
        open(MODULE_MALL);
    });
    subscribe(LogicAttrib::getSingleton(), kAttrFirstRechargeGift, {&GameFirstRecharge::onGetGifts, this});
    updateGifts();
    updateOperateBtns();
}

bool GameFirstRecharge::onBackKeyClose() {
    close();
    LogicVip::getSingleton()->fireEvent(LogicVip::kFirstRechargeClosed);
    return true;
}

void GameFirstRecharge::updateGifts() const {
    int iconId = 0;
    for (const PropStack& gift : giftsOfHero()) {
        // Stepped before use and for empty slots too, so each gift keeps the views of its slot:
        // the first has icon 100 and count 101, the third 300 and 301.
        iconId += kGiftIdStep;
        const int countId = iconId + 1;
        setVisible(iconId, gift.kind != kPropsNone);
        setVisible(countId, gift.kind != kPropsNone);
        if (gift.kind != kPropsNone) {
            showPropIcon(Views(root()), iconId, gift.kind, gift.typeId);
            setText(countId, gift.count == 1 ? "" : std::to_string(gift.count));
            // The gift is captured by value, because the set returned by giftsOfHero is gone by
            // the time of a tap.
            onTap(iconId, [gift] { PropTips::show(gift); });
        }
    }
}

void GameFirstRecharge::updateOperateBtns() const {
    const bool recharged = LogicHeroData::getSingleton()->rechargeTotal > 0;
    setVisible(kRecharge, !recharged);
    setVisible(kClaim, recharged);
    setTwinkling(get<BlinkBox>(kHighlight), recharged);
}

void GameFirstRecharge::onGetGifts() {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    // A zero gift alone is not enough: the hero must also have recharged.
    if (hero.rechargeTotal > 0 && hero.firstRechargeGift == 0) {
        close();
    }
}
