/*
 * Runs the area's count-down once a second and shows the tower's banners. The tick lowers
 * m_remainingTime and copies it to the area; an update of the limit replaces it, and passing the
 * area ends it through m_finished, which other panes read by isFinished. However the clock ends,
 * it is the next tick that stops it and sends the request to the server.
 */
#include "game/battle/TimeLimitPane.h"

#include "app/Game.h"
#include "app/ui/custom/SlicesView.h"
#include "app/ui/widget/TextView.h"
#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "engine/action/Actions.h"
#include "game/battle/BattleHudIds.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicTower/LogicTower.h"
#include "scene/ModuleBase.h"
#include "util/StringUtil.h"

#include <algorithm>

using namespace BattleHud;

namespace {
constexpr float kTickSeconds = 1;
constexpr float kFlashSeconds = 1;
constexpr float kTowerResultDelay = 4;
} // namespace

TimeLimitPane::TimeLimitPane(Views hud, SchedulerManager& scheduler) : Views(hud), m_scheduler(scheduler) {
    LogicArea* area = LogicArea::getSingleton();
    subscribe(area, LogicArea::kTimeLimitUpdated, {&TimeLimitPane::onLimitUpdated, this});
    subscribe(area, LogicArea::kPassed, {&TimeLimitPane::onAreaPassed, this});

    setVisible(kTimeLeft, area->isTimeLimitArea());
    if (area->isTimeLimitArea()) {
        m_remainingTime = area->getTimeLimit();
        showTime();
        m_ticker = scheduler.start(kTickSeconds, kTickSeconds, [this](float) { tick(); });
    }
    if (area->isTowerArea()) {
        announceFloor();
    }
}

void TimeLimitPane::tick() {
    // As the server does, the limit leaves out what the fight spends held behind a hint, a story or a question.
    if (Game::getInstance()->isPaused() || LogicBattle::getSingleton()->isPausedOnServer()) {
        return;
    }
    // Running out takes three ticks: with 1 second left, the first shows 0, the second sets
    // m_finished, and the third stops the ticker, pauses the AI and asks for the refresh. An area
    // passed in time joins at the third step. Without the cancel, the request would go out again
    // every second.
    if (m_finished) {
        m_ticker.cancel();
        LogicBattleAI::getSingleton()->aiPaused = true;
        LogicArea::getSingleton()->sendToServerRefreshArea();
    } else if (m_remainingTime <= 0) {
        m_finished = true;
    } else {
        LogicArea::getSingleton()->timeLimitLeft = --m_remainingTime;
        showTime();
    }
}

void TimeLimitPane::showTime() const {
    if (auto* text = get<TextView>(kTimeLeft)) {
        // A value below zero is shown as 0, while the stored one is left as it is.
        text->setText(StringUtil::formatTime(std::max(m_remainingTime, 0), false), false);
    }
}

void TimeLimitPane::announceFloor() const {
    const int floor = LogicTower::getSingleton()->currentFloor;
    if (!findRow<CDatasetBabelData>(floor)) {
        return;
    }
    if (auto* banner = get<SlicesView>(kTowerFloor)) {
        using enum SlicesView::PlayType;
        banner->setTowerFloor(floor);
        banner->setPlayType(SlideIn, Stay, FadeOut);
        banner->play();
    }
    flash(kTowerBanner);
}

void TimeLimitPane::flash(int id) const {
    if (View* view = get(id)) {
        view->setVisible(true, true);
        // A new flash may come before the last has ended. Dropping the old actions keeps two fades
        // from working on the view at once, and the earlier hide from cutting the new flash short.
        // One flash lasts two seconds, half of it fading in.
        view->stopAllActions();
        view->runAction(
            engine::sequence(engine::fadeIn(kFlashSeconds), engine::fadeOut(kFlashSeconds), engine::hide()));
    }
}

void TimeLimitPane::onLimitUpdated(const EventAreaUpdateTimeArgs& event) {
    m_remainingTime = LogicArea::getSingleton()->getTimeLimit();
    showTime();
    if (event.kind == EventAreaUpdateTimeArgs::kTimeAdded && LogicArea::getSingleton()->isTowerArea()) {
        flash(kTimeAdded);
    }
}

void TimeLimitPane::onAreaPassed() {
    m_finished = true;
    if (LogicArea::getSingleton()->isTowerArea()) {
        LogicTower::getSingleton()->passTimeLeft = m_remainingTime;
        // This has a timer of its own because the ticker is cancelled on its next run, well before
        // the four seconds are over.
        m_towerResult = m_scheduler.start(SchedulerManager::kOnce, kTowerResultDelay,
                                          [](float) { ModuleBase::open(MODULE_TOWER_PASS); });
    }
}
