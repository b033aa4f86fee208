/*
 * Lays the reward table out as a calendar grid and lets the hero claim the one day that is due.
 * signedDays and isClaimable work out the state of a cell from the hero's counter and from whether
 * today is signed, so the window stores no progress itself. A tap on the due cell only sends the
 * request; the marks move on when kSignRewardGranted refreshes the grid.
 */
#include "game/reward/DailySignIn.h"

#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/GridView.h"
#include "data/Tables.h"
#include "data/records/CommonRecords.h"
#include "data/records/ShopRecords.h"
#include "game/common/PropCell.h"
#include "game/tips/PropTips.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicReward/LogicOnlineReward.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <algorithm>

namespace {

constexpr int kLayout = 10000162;
constexpr int kCellLayout = 10000163;
enum ViewId { kClose = 1, kCalendar = 2 };
enum CellViewId { kIcon = 1001, kGround, kSpecialMark, kDay, kCount, kSignedMark, kHighlight };

constexpr int kDays = 30;
constexpr int kDaySuffixText = 50150;
constexpr int kTapSound = 57;

struct CellLook {
    const char* ground;
    float labelRotation;
    float labelLeft;
    float labelTop;
};
constexpr CellLook kPlainDay{"image:qmgui/daily_sign_in/normal.png,qmgui/daily_sign_in/normal_click.png,null,null", 0,
                             8, 4};
constexpr CellLook kSpecialDay{"image:qmgui/daily_sign_in/special.png,qmgui/daily_sign_in/special_click.png,null,null",
                               -45, -10, 5};

const ModuleRegistration<DailySignIn> registration(MODULE_DAILY_SIGN_IN);

// The days of this round that have been claimed, which is also the index of the next.
int signedDays() {
    const int days = LogicHeroData::getSingleton()->signInDays;
    // A full counter still reads 30 for the rest of the day of the last claim, so all the days
    // stay marked. Once today is unsigned again it counts as 0, and index 0 becomes claimable.
    return days == kDays && !LogicOnlineReward::hasSignedToday() ? 0 : days;
}

// At most one cell qualifies: with 4 days signed and today still open it is index 4, the fifth
// day.
bool isClaimable(int index) {
    return !LogicOnlineReward::hasSignedToday() && index == signedDays();
}

// Takes the kinds from Equip to Sundry as one unbroken range. propOf casts them straight to
// E_PROPS_TYPE, so the two enums must agree over that range.
bool isProp(const CDatasetSign_rewardData& reward) {
    return reward.kind >= SignRewardKind::Equip && reward.kind <= SignRewardKind::Sundry;
}

PropStack propOf(const CDatasetSign_rewardData& reward) {
    return {static_cast<E_PROPS_TYPE>(reward.kind), reward.typeId, reward.count};
}

std::string iconOf(const CDatasetSign_rewardData& reward) {
    switch (reward.kind) {
    case SignRewardKind::Gold: return std::string(bigMoneyIcon(kAttrGold));
    case SignRewardKind::GiftGold: return std::string(bigMoneyIcon(kAttrGiftGold));
    case SignRewardKind::Experience: return std::string(bigMoneyIcon(kAttrExperience));
    // A kind that is neither money nor a prop gives an empty path, for which fillCell sets no
    // picture.
    default: return isProp(reward) ? PropUtil::getPropIconPath(propOf(reward).kind, reward.typeId) : "";
    }
}

// Each property is set for both looks, so a cell refilled for another day loses the slant or the
// mark of the former one.
void showDay(Views cell, const CDatasetSign_rewardData& reward) {
    const bool special = reward.special == 1;
    const CellLook& look = special ? kSpecialDay : kPlainDay;
    cell.setVisible(kSpecialMark, special);
    cell.setBackground(kGround, look.ground);
    View* label = cell.get(kDay);
    label->setRotation(look.labelRotation);
    label->getLayoutParams().margin = {.left = look.labelLeft, .top = look.labelTop};
    cell.setText(kDay, std::to_string(reward.id) + clientText(kDaySuffixText));
}

void fillCell(Views cell, int index) {
    const auto& reward = allRows<CDatasetSign_rewardData>()[index];
    if (const std::string icon = iconOf(reward); !icon.empty()) {
        cell.setImage(kIcon, icon);
    }
    showDay(cell, reward);
    cell.setText(kCount, "x" + std::to_string(reward.count));
    cell.setVisible(kSignedMark, index < signedDays());
    auto* highlight = cell.get<BlinkBox>(kHighlight);
    if (isClaimable(index)) {
        highlight->makeTwinkle(BlinkBox::kSparks | BlinkBox::kGesture);
    } else {
        // The cell that was due is refilled after the claim and has to stop twinkling.
        highlight->stopTwinKle();
    }
}

void onCellTap(int index) {
    SoundManager::instance()->playEffectByID(kTapSound);
    // Cells count from 0 and reward ids from 1, so cell 0 looks up id 1. fillCell takes rows by
    // position instead, so the ids must run from 1 without gaps, in row order, for both to mean
    // the same day.
    const auto* reward = findRow<CDatasetSign_rewardData>(index + 1);
    if (reward && isClaimable(index)) {
        LogicOnlineReward::getSingleton()->askGetSignReward();
    } else if (reward && isProp(*reward)) {
        PropTips::show(propOf(*reward));
    }
}

} // namespace

DailySignIn::DailySignIn() : GameWindow(kLayout, kBackKeyCloses) {
    // Goes through the back key's path so that kSignInClosed is fired whichever way the player
    // closes the window.
    onTap(kClose, [this] { onBackKeyClose(); });
    setItems(
        kCalendar, kCellLayout, [] { return static_cast<int>(allRows<CDatasetSign_rewardData>().size()); }, fillCell);
    onItemTap(kCalendar, onCellTap);
    subscribe(LogicOnlineReward::getSingleton(), LogicOnlineReward::kSignRewardGranted,
              [this] { refreshList(kCalendar); });
    // With the last day claimed today signedDays returns 30, one past the last cell, and the clamp
    // makes it 29.
    get<GridView>(kCalendar)->setJumpIndex(std::clamp(signedDays(), 0, kDays - 1));
    refreshList(kCalendar);
}

bool DailySignIn::onBackKeyClose() {
    LogicOnlineReward::getSingleton()->fireEvent(LogicOnlineReward::kSignInClosed);
    return GameWindow::onBackKeyClose();
}
