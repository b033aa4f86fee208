/*
 * Fills up to three money amounts and three props from a task's reward, centres both rows and
 * slides the panel out. The slide first moves the view by an action and then makes the new place
 * permanent through the layout margin. Because that margin grows with each slide, retract has to
 * put it back before the next one.
 */
#include "game/task/NpcRewardPanel.h"

#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "data/records/TaskRecords.h"
#include "engine/action/Actions.h"
#include "game/task/TaskRewards.h"
#include "game/tips/PropTips.h"
#include "logic/logicProp/PropUtil.h"
#include "util/SoundManager.h"

#include <array>
#include <fmt/format.h>

namespace {

enum ViewId { kPanel = 1000, kMoneyRow = 10001, kPropRow = 10002 };

struct Slot {
    int moneyBox;
    int moneyText;
    int propButton;
    int propText;
    int propIcon;
    int propFrame;
};
constexpr std::array<Slot, 3> kSlots{{
    {10011, 10012, 10041, 10042, 10043, 100433},
    {10021, 10022, 10051, 10052, 10053, 100533},
    {10031, 10032, 10061, 10062, 10063, 100633},
}};

constexpr int kSlideSound = 53;
constexpr float kSlideDistance = 165;
constexpr float kSlideSeconds = 0.3f;
// Longer than the slide itself, so isMoving stays true for another 0.2 seconds after the panel has
// arrived.
constexpr float kMovingSeconds = 0.5f;
// The left margin of a row, by the number of its entries.
constexpr std::array<float, 4> kRowMargins{0, 230, 150, 70};

} // namespace

// The margin is taken from the layout before any slide has changed it; retract relies on it as the
// hidden position.
NpcRewardPanel::NpcRewardPanel(Views window)
    : Views(window), m_restingMargin(get(kPanel)->getLayoutParams().margin.top) {}

void NpcRewardPanel::retract() {
    View* panel = get(kPanel);
    // Stopping the actions also drops a settle that hasn't run yet, which would otherwise add its
    // distance to the restored margin.
    panel->stopAllActions();
    panel->getLayoutParams().margin.top = m_restingMargin;
    panel->setVisible(false, true);
}

void NpcRewardPanel::initTaskReward(const CDatasetTask_rewardData* reward) {
    decodeRewardData(reward ? *reward : CDatasetTask_rewardData{});
    slideOut();
}

void NpcRewardPanel::slideOut() {
    View* panel = get(kPanel);
    const float distance = kSlideDistance * displayScale();
    // The margin takes over from the move, which the next layout pass would undo.
    const auto settle = [panel, distance] {
        // The action moves by -distance while the margin grows by +distance, as the two measure
        // height in opposite directions. At a display scale of 1 the margin gains 165.
        panel->getLayoutParams().margin.top += distance;
        panel->requestLayout(true);
    };
    panel->setVisible(true, true);
    panel->runAction(
        engine::sequence(engine::easeBackOut(engine::moveBy(kSlideSeconds, {0, -distance})), engine::call(settle)));
    SoundManager::instance()->playEffectByID(kSlideSound);
    m_moving = true;
    after(kMovingSeconds, [this] { m_moving = false; });
}

void NpcRewardPanel::decodeRewardData(const CDatasetTask_rewardData& reward) {
    const auto amounts = rewardAmounts(reward);
    int moneyShown = 0;
    int propsShown = 0;
    for (int slot = 0; slot < std::ssize(kSlots); ++slot) {
        setVisible(kSlots[slot].moneyBox, amounts[slot] != 0);
        setNumber(kSlots[slot].moneyText, amounts[slot]);
        moneyShown += amounts[slot] != 0 ? 1 : 0;
        // Runs for empty slots too, since it also hides the button left from an earlier reward.
        propsShown += showProp(slot, rewardForHero(reward.props[slot])) ? 1 : 0;
    }
    centreRow(kMoneyRow, moneyShown);
    centreRow(kPropRow, propsShown);
}

// A prop lacking either a name or an icon is hidden and not counted. The tap handler copies the
// prop, because it runs after the reward passed in may be gone.
bool NpcRewardPanel::showProp(int slot, const PropStack& prop) {
    const Slot& ids = kSlots[slot];
    const std::string name = colouredPropName(prop);
    const std::string icon = PropUtil::getPropIconPath(prop.kind, prop.typeId);
    const bool known = !name.empty() && !icon.empty();
    setVisible(ids.propButton, known);
    if (known) {
        setText(ids.propText, fmt::format("{}x{}", name, prop.count));
        setImage(ids.propIcon, icon);
        PropUtil::colorToViewBg(get(ids.propFrame), PropUtil::getPropColor(prop.kind, prop.typeId));
        onTap(ids.propButton, [prop] { PropTips::show(prop); });
    }
    return known;
}

void NpcRewardPanel::centreRow(int rowId, int entries) {
    View* row = get(rowId);
    // The index is the number of visible entries, 0 to 3, so kRowMargins needs one more element
    // than kSlots. Two entries at a display scale of 2 give a margin of 150 * 2 = 300.
    row->getLayoutParams().margin.left = kRowMargins[entries] * displayScale();
    row->requestLayout(true);
}
