/*
 * Fills the VIP window from the hero's data. The constructor wires the buttons, subscribes to two
 * notices and then draws everything once through initResouce. After that a change of the claimed
 * pack level redraws the pack views, and the end of a temporary level redraws the levels and
 * privileges. The show methods keep no results of their own but read the hero's data afresh, so
 * each can be run again alone.
 */
#include "game/vip/GameVip.h"

#include "app/ui/base/ViewGroup.h"
#include "app/ui/widget/TimerView.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "game/common/Hints.h"
#include "game/tips/PropTips.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicVip/LogicVip.h"
#include "logic/logicVip/VipRules.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000216;
enum ViewId {
    kActiveLevel = 3,
    kProgressText = 4,
    kPrivileges = 5,
    kRecharge = 6,
    kPackText = 7,
    kClaimPack = 8,
    kAllPrivileges = 9,
    kRecords = 10,
    kClose = 12,
    kStillNeeded = 14,
    kNextLevelBlock = 15,
    kPackContents = 16,
    kTemporaryBlock = 17,
    kProgressBar = 44,
    kPackCount = 161,
    kCountdown = 171,
    kOwnLevel = 500,
    kHighlight = 100000,
};
enum TextId {
    kNoPackYetText = 40043,
    kAllClaimedText = 40044,
    kPackWaitsText = 40045,
    kTopLevelText = 40181,
    kFirstLevelLeadText = 40278
};

const LogicHeroData& hero() {
    return *LogicHeroData::getSingleton();
}

// Packs go in level order, so the next one belongs to the level after the last claimed. With the
// top level's pack claimed there is no next one, and the tap does nothing.
void showNextPack() {
    if (hero().vipPackLevel != vip::kTopLevel) {
        PropTips::show(PropStack{kPropsItem, vip::packItemOf(hero().vipPackLevel + 1), 1});
    }
}

const ModuleRegistration<GameVip> registration(MODULE_VIP);

} // namespace

GameVip::GameVip() : GameWindow(kLayout) {
    root()->asGroup()->addChild(m_records.getView());
    closeOnTap(kClose);
    onTap(kRecharge, [this] {
        open(MODULE_MALL);
        close();
    });
    // This only sends the request. The button, text and count change when the pack level attribute
    // does, through onPackChange.
    onTap(kClaimPack, [] { LogicVip::getSingleton()->requestGetPacks(); });
    onTap(kAllPrivileges, [] { open(MODULE_PRIVILEGE); });
    onTap(kRecords, [this] { m_records.showRecord(true); });
    onTap(kPackContents, showNextPack);
    subscribe(LogicAttrib::getSingleton(), kAttrVipPackLevel, [this] { onPackChange(); });
    subscribe(LogicHeroData::getSingleton(), LogicHeroData::kTempVipEnded, [this] { onUpTempViplv(); });
    initResouce();
}

void GameVip::initResouce() const {
    showLevels();
    showVipStatus();
    onPackChange();
}

void GameVip::showVipStatus() const {
    showPrivileges();
    showProgress();
}

void GameVip::onPackChange() const {
    showPackStatus();
    showPackNum();
    updateVipPackState();
}

// While a temporary level runs, the active level shown can differ from the hero's own one. The
// countdown stays null both without a temporary level and when the layout has no such view.
void GameVip::showLevels() const {
    const bool temporary = !hero().isVipTempEnd();
    setNumber(kOwnLevel, hero().getVipLevel());
    setNumber(kActiveLevel, temporary ? hero().getActivateViplv() : hero().getVipLevel());
    setVisible(kTemporaryBlock, temporary);
    if (auto* countdown = temporary ? get<TimerView>(kCountdown) : nullptr) {
        countdown->setLastTime(hero().getVipTempleftTime());
    }
}

// A hero without any level is shown what the first one brings, under a line that says she has none yet. So is one
// whose temporary level has just ended: the ended level's privileges are hers no longer.
void GameVip::showPrivileges() const {
    const int level = hero().getVipLevel();
    // A temporary level counts only if it is not below the hero's own: own 3 and temporary 5 shows
    // row 5, own 6 and temporary 5 shows row 6. If the temporary level has no row, the code below
    // falls back to the own level.
    const bool lifted = !hero().isVipTempEnd() && hero().tempVipLevel >= level;
    if (const auto* row = lifted ? findRow<CDatasetRechargeData>(hero().tempVipLevel) : nullptr) {
        return setText(kPrivileges, row->privileges);
    }
    const auto* row = findRow<CDatasetRechargeData>(std::max(level, 1));
    const std::string lead = level == 0 && row ? clientText(kFirstLevelLeadText) + "{br}" : "";
    setText(kPrivileges, row ? lead + row->privileges : "");
}

void GameVip::showProgress() const {
    const int level = hero().getVipLevel();
    const auto* next = level < vip::kTopLevel ? findRow<CDatasetRechargeData>(level + 1) : nullptr;
    setVisible(kNextLevelBlock, next != nullptr);
    if (!next) {
        setText(kProgressText, level < vip::kTopLevel ? "--" : clientText(kTopLevelText));
        return setProgress(kProgressBar, 0);
    }
    const auto* present = level > 0 ? findRow<CDatasetRechargeData>(level) : nullptr;
    // The recharge total runs over all levels, so the part that earned the present level comes off
    // first. With a total of 620, a present row at 500 and a next step of 300, this shows 120/300,
    // 180 still needed and a bar at 40 percent. A total below the present row's counts as 0.
    const int progress = std::max(0, hero().rechargeTotal - (present ? present->totalRecharge : 0));
    const int needed = next->stepRecharge;
    setText(kProgressText, fmt::format("{}/{}", progress, needed));
    setNumber(kStillNeeded, needed - progress);
    setProgress(kProgressBar, needed > 0 ? 100.f * static_cast<float>(progress) / static_cast<float>(needed) : 0);
}

// Works from the hero's own level, never the temporary one. At level 5 with pack level 3 two packs
// wait: the text names level 4, the next to claim, and showPackNum shows X2.
void GameVip::showPackStatus() const {
    const int level = hero().getVipLevel();
    const int waiting = level - hero().vipPackLevel;
    const bool nothingToClaim = level == 0 || waiting == 0;
    setEnabled(kClaimPack, !nothingToClaim);
    setSelected(kClaimPack, nothingToClaim);
    if (nothingToClaim) {
        setText(kPackText, clientText(level == 0 ? kNoPackYetText : kAllClaimedText));
    } else if (waiting > 0) {
        setText(kPackText, clientText(kPackWaitsText, hero().vipPackLevel + 1));
    }
}

void GameVip::showPackNum() const {
    const int waiting = hero().getVipLevel() - hero().vipPackLevel;
    setText(kPackCount, waiting > 0 ? fmt::format("X{}", waiting) : " ");
}

void GameVip::updateVipPackState() const {
    setTwinkling(get<BlinkBox>(kHighlight), hero().getVipLevel() > hero().vipPackLevel);
}

// Progress and packs rest on the hero's own level, which a temporary one does not touch, so they
// need no redraw here.
void GameVip::onUpTempViplv() const {
    showLevels();
    showPrivileges();
}
