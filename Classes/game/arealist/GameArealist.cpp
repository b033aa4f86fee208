/*
 * Puts the paged area view into a window and adds the city's name, its prizes, the page buttons
 * and a flickering candle. The window is opened first and then given a mode, which picks the
 * guild's list or the shown one from the cache and hands it to the area view. From there the view
 * drives the window through the listener calls: scrolling hides the buttons, landings shake the
 * backdrop, and a chosen area opens the details window. The goal area is read from the cache when
 * the list is handed over, and cleared when the window closes.
 */
#include "game/arealist/GameArealist.h"

#include "battle/action/ShakeAction.h"
#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "engine/action/Actions.h"
#include "game/arealist/GameArealistIteminfo.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicTeam/LogicTeam.h"
#include "scene/ModuleManager.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

#include <algorithm>

namespace {

constexpr int kLayout = 10000004;

enum ViewId {
    kCityName = 1,
    kClose = 4,
    kSecondPrize = 666,
    kFirstPrize = 888,
    kBackdrop = 999,
    kAreas = 1000,
    kPreviousPage = 1001,
    kNextPage = 1002,
    kSecondPrizeAmount = 6666,
    kPrizeEarned = 7777,
    kFirstPrizeAmount = 8888,
    kCandle = 9999,
    kPrizes = 88888,
};

constexpr int kNoAreaText = 40178;
constexpr int kLandingShakeId = 8;
// A row with durationMs 1000 shakes for 1000 * 0.0007 = 0.7 seconds.
constexpr float kShakeSecondsPerMs = 0.0007f;
constexpr float kCandleSeconds = 1;

const ModuleRegistration<GameArealist> registration(MODULE_AREA);

} // namespace

void GameArealist::openNormal() {
    // Without a window there is nothing to set a mode on, and the call ends quietly.
    if (auto* window = open<GameArealist>(MODULE_AREA)) {
        window->setNormalAreaMode();
    }
}

void GameArealist::openFromPortal() {
    if (ArealistCache::getSingleton()->getShowAreaList().empty()) {
        toastText(kNoAreaText);
    } else {
        openNormal();
    }
}

GameArealist::GameArealist() : GameWindow(kLayout, kBackKeyCloses), m_areaView(get<ArealistView>(kAreas)) {
    // The view calls its listener while drawing, so this has to come before updateLayout passes it
    // a list.
    m_areaView->setListener(this);
    closeOnTap(kClose);
    onTap(kPreviousPage, [this] { m_areaView->setPageMoveByDirection(ArealistView::MoveDirection::Previous); });
    onTap(kNextPage, [this] { m_areaView->setPageMoveByDirection(ArealistView::MoveDirection::Next); });
    setBackground(kCandle, "image:qmgui/arealist/arealist_candle.png");
    // Hides the page buttons and the candle until a list is there. The class is named because a
    // virtual call in a constructor does not reach a derived class.
    GameArealist::onScrollStart(0, 0);
    LogicTeam::getSingleton()->onNearbyTeamList();
}

GameArealist::~GameArealist() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void GameArealist::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
}

void GameArealist::onClose() {
    // updateLayout would otherwise find the old goal at the next opening and open that area again.
    ArealistCache::getSingleton()->cleanGoalAreaID();
    ModuleManager::getSingleton()->closeModule(MODULE_AREALIST_ITEMINFO);
}

void GameArealist::updateLayout(bool guildMode) {
    m_guildMode = guildMode;
    ArealistCache& cache = *ArealistCache::getSingleton();
    const ArealistCache::AreaList& areas = guildMode ? cache.getGuildAreaList() : cache.getShowAreaList();
    // Without areas the view is left as it is. With a new window that means page 0 of 0, for which
    // updateTurnBtn hides both buttons.
    if (!areas.empty()) {
        setVisible(kPrizes, areas.front().kind == AreaKind::Stage);
        // setItem takes the list by value, so the view keeps its own copy and a later change in
        // the cache does not shift the indices it reports.
        m_areaView->setItem(areas, cache.getGoalAreaID());
    }
    updateCityName();
    updateTurnBtn(m_areaView->getPage(), m_areaView->getPageCount());
}

void GameArealist::updateCityName() {
    const ArealistCache& cache = *ArealistCache::getSingleton();
    // After a battle the hero is in no city, and the areas say which one they belong to.
    const auto* first =
        cache.getGroupList().empty() ? nullptr : findRow<CDatasetAreaData>(cache.getGroupList()[0].areaId);
    const bool inCity = findRow<CDatasetWorldData>(cache.getCurCityID()) != nullptr;
    // The current city is also kept when the group gives no area row; if no row fits the id
    // either, the name already shown stays.
    const int cityId = inCity || !first ? cache.getCurCityID() : first->cityId;
    if (const auto* city = findRow<CDatasetWorldData>(cityId)) {
        setText(kCityName, city->name);
    }

    const auto* prize = findRow<CDatasetMap_rewardData>(cityId);
    setVisible(kFirstPrize, prize && prize->firstAmount != 0);
    setVisible(kSecondPrize, prize && prize->secondAmount != 0);
    if (prize) {
        setNumber(kFirstPrizeAmount, prize->firstAmount);
        setNumber(kSecondPrizeAmount, prize->secondAmount);
    }
    const auto hasAllStars = [](const ArealistCache::ArealistInfo& area) {
        return LogicArea::getSingleton()->getAreaMaxStar(area.areaId) == LogicArea::kMaxStars;
    };
    // Every area of the group has to be at kMaxStars; a single one below it hides the mark.
    setVisible(kPrizeEarned, prize && std::ranges::all_of(cache.getGroupList(), hasAllStars));
}

void GameArealist::updateTurnBtn(int page, int pageCount) {
    setVisible(kPreviousPage, page > 0);
    // Pages count from 0: with 3 pages, page 1 shows both buttons, while page 2 hides the next one
    // because 3 < 3 is false.
    setVisible(kNextPage, page + 1 < pageCount);
}

void GameArealist::onScrollEnd(int page, int pageCount, int /*lastNode*/) {
    updateTurnBtn(page, pageCount);
}

void GameArealist::onCombinationItemClick(int index) {
    LogicGuide::getSingleton()->nextStep();
    updateCityName();
    if (auto* details = open<GameArealistIteminfo>(MODULE_AREALIST_ITEMINFO)) {
        // The index counts through the whole list, not the page, and refers to the view's copy.
        // This runs for taps and for a goal that opens itself after landing.
        details->setAreaInfo(m_areaView->getList()[index], m_guildMode);
    }
}

void GameArealist::onScrollStart(int /*page*/, int /*pageCount*/) {
    for (const ViewId id : {kPreviousPage, kNextPage, kCandle}) {
        setVisible(id, false);
    }
}

void GameArealist::onBgShake() {
    const auto* shake = findRow<CDatasetSkill_shakeData>(kLandingShakeId);
    View* backdrop = get(kBackdrop);
    // A second shake would take a displaced position for the one to return to.
    if (shake && backdrop && backdrop->getNode()->getActionCount() == 0) {
        backdrop->runAction(ShakeViewAction::create(static_cast<float>(shake->durationMs) * kShakeSecondsPerMs,
                                                    static_cast<float>(shake->strength),
                                                    static_cast<ShakeType>(shake->type)));
    }
}

void GameArealist::onStartLight() {
    if (View* candle = get(kCandle)) {
        candle->setVisible(true, true);
        // This runs for each page that lands, so the endless fade of the page before is stopped
        // first, or several would work on the candle at once.
        candle->stopAllActions();
        candle->runAction(
            engine::repeatForever(engine::sequence(engine::fadeIn(kCandleSeconds), engine::fadeOut(kCandleSeconds))));
    }
}
