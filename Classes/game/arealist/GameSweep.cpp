/*
 * Plays back the outcome of a sweep as a column of lines revealed one after the other. The
 * constructor hides the list and the close button and waits for one of two events from LogicArea.
 * A result makes onSwept build all lines hidden and schedule a reveal for each, so m_lines is
 * complete before the first showRewards runs. Each reveal fades its line in, then pops its reward
 * cells, and the last line gives scrolling and closing back to the player.
 */
#include "game/arealist/GameSweep.h"

#include "app/ui/widget/ScrollView.h"
#include "battle/rule/StageRule.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/ShopRecords.h"
#include "engine/action/Actions.h"
#include "game/tips/PropTips.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int kLayout = 10000005;
constexpr int kCellLayout = 10000006;
constexpr int kLineLayout = 10000007;

enum ViewId { kClose = 1, kScroll = 2, kLines = 3, kFirstLine = 1000, kFirstCell = 2000 };
enum LineViewId { kTitle = 10001, kExperience = 10002, kGold = 10003, kRewards = 10004, kNoRewardNote = 10005 };
enum CellViewId { kFrame = 100002, kIcon = 100003, kCount = 100004 };

constexpr int kLineTitleText = 30099;
constexpr std::size_t kCellsPerLine = 7;

constexpr float kLineGapSeconds = 2.1f;
constexpr float kLineFadeSeconds = 1;
constexpr float kRewardGapSeconds = 0.3f;
constexpr float kRewardStartScale = 2;
constexpr float kRewardShrinkSeconds = 0.5f;
constexpr float kFlingSpeed = 1000;

void fillCell(Views cell, const PropStack& prop) {
    cell.setImage(kIcon, PropUtil::getPropIconPath(prop.kind, prop.typeId));
    cell.setText(kCount, fmt::format("x{}", prop.count));
    PropUtil::colorToViewBg(cell.get(kFrame), PropUtil::getPropColor(prop.kind, prop.typeId));
    // The handler holds its own copy of the stack, since the vector it comes from in addLine ends
    // with that method.
    cell.onTap(cell.root()->getId(), [prop] { PropTips::showDrop(prop); });
}

const ModuleRegistration<GameSweep> registration(MODULE_AREALIST_SWEEP);

} // namespace

GameSweep::GameSweep() : GameWindow(kLayout), m_scroll(get<ScrollView>(kScroll)) {
    // Touch scrolling stays off while scrollToEnd drives the list; allowClosing turns it on again.
    m_scroll->setEnabled(false);
    setVisible(kScroll, false);
    setVisible(kClose, false);
    onTap(kClose, [this] { finish(); });
    subscribe(LogicArea::getSingleton(), LogicArea::kSwept, {&GameSweep::onSwept, this});
    subscribe(LogicArea::getSingleton(), LogicArea::kSweepFailed, {&GameSweep::finish, this});
}

bool GameSweep::onBackKeyClose() {
    if (const View* button = get(kClose); button && button->isVisible()) {
        finish();
    }
    // True is returned whether or not the press closed the window, so the caller can't tell a
    // refused press from an accepted one.
    return true;
}

void GameSweep::onSwept(const EventAreaSweep& result) {
    const auto* area = findRow<CDatasetAreaData>(result.sweepValue);
    // With an unknown area or no drops no line is ever built, so showRewards would never unlock
    // the window; it has to happen here.
    if (!area || result.dropCount == 0) {
        allowClosing();
        return;
    }
    const auto* vip = findRow<CDatasetRechargeData>(LogicHeroData::getSingleton()->getActivateViplv());
    const auto grade = static_cast<int>(LogicArea::getSingleton()->getAreaMaxStarOrigin(area->id));
    setVisible(kScroll, true);
    for (int sweep = 0; sweep < result.dropCount; ++sweep) {
        const int index = static_cast<int>(m_lines.size());
        addLine(StageRule::sweepExperience(*area, grade, vip), findRow<CDatasetDrop_rateData>(result.drops[sweep]));
        // Reveals start 2.1 seconds apart: three sweeps begin at 0, 2.1 and 4.2 seconds. The index
        // is captured rather than the line, because a later emplace_back may move the lines in
        // memory.
        after(static_cast<float>(sweep) * kLineGapSeconds, [this, index] { showLine(index); });
    }
}

void GameSweep::addLine(int experience, const CDatasetDrop_rateData* drop) {
    const int index = static_cast<int>(m_lines.size());
    Line& line = m_lines.emplace_back(Line{Views(this, kLineLayout), {}});
    line.views.root()->setId(kFirstLine + index);
    line.views.root()->setVisible(false, false);
    line.views.setText(kTitle, clientText(kLineTitleText, index + 1));
    // A null drop leaves only the area's own experience, no gold and no cells.
    line.views.setNumber(kExperience, experience + (drop ? drop->experience : 0));
    line.views.setNumber(kGold, drop ? drop->gold : 0);
    get<ViewGroup>(kLines)->addChild(line.views.root());

    const std::vector<PropStack> props = drop ? StageRule::propsOf(*drop) : std::vector<PropStack>();
    // At most seven stacks get a cell; further ones are left out of the line.
    for (std::size_t slot = 0; slot < std::min(props.size(), kCellsPerLine); ++slot) {
        const Views cell(this, kCellLayout);
        cell.root()->setId(kFirstCell + static_cast<int>(slot));
        fillCell(cell, props[slot]);
        line.views.get<ViewGroup>(kRewards)->addChild(cell.root());
        line.rewardFrames.push_back(cell.get(kFrame));
    }
}

void GameSweep::showLine(int index) {
    View* line = m_lines[index].views.root();
    line->setVisible(true, true);
    line->getNode()->setOpacity(engine::kTransparent);
    // The call sits behind the fade in the sequence, so rewards start one second after the line.
    line->runAction(
        engine::sequence(engine::fadeIn(kLineFadeSeconds), engine::call([this, index] { showRewards(index); })));
    scrollToEnd();
}

void GameSweep::showRewards(int index) {
    const Line& line = m_lines[index];
    line.views.setVisible(line.rewardFrames.empty() ? kNoRewardNote : kRewards, true);
    scrollToEnd();
    // Cells pop 0.3 seconds apart. With seven, the last starts at 1.8 seconds and settles at 2.3,
    // while the next line already began 1.1 seconds after the first cell.
    float wait = 0;
    for (View* frame : line.rewardFrames) {
        frame->setVisible(false, false);
        frame->getNode()->setScale(kRewardStartScale);
        frame->runAction(engine::sequence(engine::delay(wait), engine::show(),
                                          engine::easeBackOut(engine::scaleTo(kRewardShrinkSeconds, 1))));
        wait += kRewardGapSeconds;
    }
    // Closing is allowed as soon as the last line's cells begin to pop, without waiting for them
    // to settle.
    if (index + 1 == std::ssize(m_lines)) {
        allowClosing();
    }
}

void GameSweep::scrollToEnd() {
    m_scroll->notifyContentChanged();
    m_scroll->getScroller().fling(kFlingSpeed);
}

void GameSweep::allowClosing() {
    m_scroll->setEnabled(true);
    setVisible(kClose, true);
}

// Shared by the close button, the back key and a failed sweep, so kSweepClosed is fired in each of
// these cases.
void GameSweep::finish() {
    close();
    ArealistCache::getSingleton()->fireEvent(ArealistCache::kSweepClosed);
}
