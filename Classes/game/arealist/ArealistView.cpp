/*
 * Shows the area list one page at a time and turns taps, swipes and server answers into page
 * changes and listener calls. A new list or a page turn goes through presentPage, which draws at
 * once or, where entries are limited, waits until the requested counts have come in. Drawing
 * starts the nodes falling, and the landing of the last one lights the page, opens a pending goal
 * and lets touches through again. Until then m_animating and m_answersDue hold off taps and turns.
 * A node's place in the list is m_page * kNodesPerPage plus its index on the page.
 */
#include "game/arealist/ArealistView.h"

#include "app/DisplayManager.h"
#include "app/GameContext.h"
#include "engine/action/Actions.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kLandingSound = 68;
constexpr float kSwipeDistance = 20;
constexpr float kWindUpDistance = 10;
constexpr float kWindUpSeconds = 0.3f;
constexpr float kTurnDistance = 100;
constexpr float kTurnSeconds = 0.5f;
constexpr float kTurnEaseRate = 4;

bool isWithinReach(const ArealistCache::ArealistInfo& area) {
    return area.minLevel <= LogicHeroData::getSingleton()->getLevel();
}

} // namespace

ArealistView::ArealistView(GameContext* context, const Attributes& attrs) : FrameLayout(context, attrs) {
    setTouchable(true);
    for (const EDT_ATTRIBUTE attribute : {kAttrStamina, kAttrLevel}) {
        m_subscriptions.add(LogicAttrib::getSingleton(), attribute, [this] { updateInformation(); });
    }
    m_subscriptions.add(LogicArea::getSingleton(), LogicArea::kEntriesLeftAnswered,
                        {&ArealistView::onTimeRetain, this});
    m_subscriptions.add(LogicArea::getSingleton(), LogicArea::kSwept, {&ArealistView::onSweepComplete, this});
}

ArealistView::~ArealistView() = default;

// Choosing the page

void ArealistView::setItem(ArealistCache::AreaList list, int goalAreaId) {
    // The focus and drawing code reads the first or last element, so an empty list is turned away
    // here and the page shown before stays.
    if (list.empty()) {
        return;
    }
    m_list = std::move(list);
    m_searchDone = false;
    m_searchNode.reset();
    m_goalPending = false;
    if (goalAreaId != 0) {
        setGoalAreaID(goalAreaId);
    } else {
        focusPlayable();
    }
    presentPage();
}

int ArealistView::pageNodes() const {
    // With 6 areas, page 0 has min(4, 6) = 4 nodes and page 1 has min(4, 2) = 2. The result is
    // positive only while m_page is below the page count.
    return std::min(kNodesPerPage, static_cast<int>(m_list.size()) - m_page * kNodesPerPage);
}

void ArealistView::focusOn(int index) {
    m_page = index / kNodesPerPage;
    m_focus = index % kNodesPerPage;
}

void ArealistView::focusPlayable() {
    const auto last = std::find_if(m_list.rbegin(), m_list.rend(), isWithinReach);
    // The search runs from the back. If index 2 is the last area within reach, m_list.rend() -
    // last is 3, so focusOn gets 2.
    if (last != m_list.rend()) {
        focusOn(static_cast<int>(m_list.rend() - last) - 1);
        return;
    }
    // Nothing is within reach. pageNodes() depends on m_page, so the page is set first; a node is
    // then pointed out only if the list holds a single area.
    m_page = 0;
    m_focus = pageNodes() == 1 ? std::optional(0) : std::nullopt;
}

void ArealistView::setGoalAreaID(int areaId) {
    const auto goal = std::ranges::find(m_list, areaId, &ArealistCache::ArealistInfo::areaId);
    m_goalPending = goal != m_list.end();
    // A goal that is not in the list leaves end(), and the element before it, the last area, gets
    // the focus without being opened. This needs a list that is not empty.
    focusOn(static_cast<int>((m_goalPending ? goal : goal - 1) - m_list.begin()));
}

void ArealistView::goToPage(int page) {
    m_page = page;
    m_focus = pageNodes() - 1;
    presentPage();
}

void ArealistView::setPageMoveByDirection(MoveDirection direction) {
    const int step = direction == MoveDirection::Next ? 1 : -1;
    const int page = m_page + step;
    if (!isSettled() || page < 0 || page >= getPageCount()) {
        return;
    }
    // Blocks further turns and taps until onPageLanded clears it; m_page keeps the old page until
    // the layer has moved out.
    m_animating = true;
    m_listener->onScrollStart(m_page, getPageCount());
    std::ranges::for_each(m_nodes, &AreaNode::stopLight);

    using namespace engine;
    // Next gives a step of 1 and so a vector to the left. The negative wind-up first pulls the
    // page 10 units to the right, then it leaves 100 to the left while fading.
    const Point along(static_cast<float>(-step) * displayScale(), 0);
    m_pageLayer->runAction(
        sequence(moveBy(kWindUpSeconds, along * -kWindUpDistance),
                 easeIn(spawn(moveBy(kTurnSeconds, along * kTurnDistance), fadeOut(kTurnSeconds)), kTurnEaseRate),
                 hide(), call([this, page] { goToPage(page); })));
}

// Entries left

void ArealistView::presentPage() {
    // The first area decides for the whole list whether entries are limited; 0 means that they are
    // not, and no server answer is needed.
    if (m_list.front().dailyEntries == 0) {
        updateItems();
        return;
    }
    for (int node = 0; node < pageNodes(); ++node) {
        ++m_answersDue;
        LogicArea::getSingleton()->requestAreaTimeLimitByID(m_list[m_page * kNodesPerPage + node].areaId);
    }
}

void ArealistView::onTimeRetain(const EventAreaTimeRetain& answer) {
    // Answers are counted, not matched to the page's areas, so one that arrives when none is due
    // must not take the count below zero.
    if (m_answersDue == 0) {
        return;
    }
    ArealistCache::getSingleton()->insertAreaTimesMapData(answer.areaId, answer.count);
    if (--m_answersDue > 0) {
        return;
    }
    updateItems();
    // The search comes after updateItems because it works on the new m_nodes. It is skipped for a
    // pending goal, whose focus it would move.
    if (m_list.front().kind != AreaKind::Stage && !m_searchDone && !m_goalPending) {
        searchPlayable();
    }
}

// Backwards from the page drawn, to the first area that can still be entered today: a page without one is left for
// the one before it, which is drawn and searched in turn.
void ArealistView::searchPlayable() {
    for (int node = pageNodes() - 1; node >= 0 && !m_searchNode; --node) {
        const ArealistCache::ArealistInfo& area = m_list[m_page * kNodesPerPage + node];
        if (ArealistCache::getSingleton()->getEntriesLeft(area.areaId) > 0 && isWithinReach(area)) {
            m_focus = m_searchNode = node;
        }
    }
    if (!m_searchNode && m_page > 0) {
        // The earlier page needs its own counts, so its last answer leads back here; m_searchDone
        // stays false until a node is found or page 0 has been searched.
        goToPage(m_page - 1);
        return;
    }
    m_searchDone = true;
    if (m_searchNode) {
        m_nodes[*m_searchNode].twinkle(false);
        m_listener->onScrollEnd(m_page, getPageCount(), pageNodes() - 1);
    }
}

void ArealistView::onSweepComplete(const EventAreaSweep& sweep) {
    const auto area = std::ranges::find(m_list, sweep.sweepValue, &ArealistCache::ArealistInfo::areaId);
    // An area without a daily limit has no entry to take away.
    if (area != m_list.end() && area->dailyEntries != 0 && sweep.dropCount != EventAreaSweep::kMaxSweeps) {
        ArealistCache::getSingleton()->takeEntry(area->areaId);
        updateInformation();
    }
}

// Drawing

void ArealistView::updateItems() {
    // The nodes are handles on views of the old page, so they go before the layer and the context
    // that they came from.
    m_nodes.clear();
    if (m_pageLayer) {
        removeChild(std::exchange(m_pageLayer, nullptr)); // and with it the drops of a page left before it landed
    }
    m_pageViews = engine::makeRef<GameContext>();
    m_pageLayer = new FrameLayout(m_pageViews.get());
    addChild(m_pageLayer, LayoutParams{.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent});
    m_animating = true;

    for (int node = 0; node < pageNodes(); ++node) {
        const int index = m_page * kNodesPerPage + node;
        const AreaNode& added = m_nodes.emplace_back(m_pageViews.get(), m_list[index], index);
        // onClick reads this tag back as the node's index on the page.
        added.root()->setTag(node);
        added.root()->setOnClickListener(this);
        m_pageLayer->addChild(added.root());
        added.drop(node, [this, node] { itemFallEnd(node); });
        if (m_focus == node) {
            m_listener->onGoalAreaChose(index);
        }
    }
}

void ArealistView::itemFallEnd(int node) {
    SoundManager::instance()->playEffectByID(kLandingSound);
    m_listener->onBgShake();
    // The page counts as landed when its last node is down, so that node has to be the last to
    // land.
    if (node == pageNodes() - 1) {
        onPageLanded();
    }
}

void ArealistView::onPageLanded() {
    m_listener->onStartLight();
    std::ranges::for_each(m_nodes, &AreaNode::startLight);
    // Clearing the flag here makes the goal open once, and not again when another page lands.
    const bool openGoal = std::exchange(m_goalPending, false);
    if (m_focus) {
        m_nodes[*m_focus].selectPicture(true);
        // After a search that found nothing m_searchNode is empty, so a focused node does not
        // twinkle.
        m_nodes[*m_focus].twinkle(!openGoal && (!m_searchDone || m_focus == m_searchNode));
    }
    if (openGoal) {
        m_listener->onCombinationItemClick(m_page * kNodesPerPage + *m_focus);
    }
    m_animating = false;
    m_listener->onScrollEnd(m_page, getPageCount(), pageNodes() - 1);
}

void ArealistView::updateInformation() const {
    std::ranges::for_each(m_nodes, &AreaNode::updateInofBg);
}

// Touches

void ArealistView::onClick(View* view) {
    if (!isSettled()) {
        return;
    }
    if (m_focus) {
        m_nodes[*m_focus].setChosen(false);
    }
    m_focus = view->getTag();
    m_nodes[*m_focus].setChosen(true);
    m_listener->onCombinationItemClick(m_page * kNodesPerPage + *m_focus);
}

bool ArealistView::isInterceptTouchEvent(const TouchEvent& event) {
    if (event.motion == TouchEvent::TouchMotion::Down) {
        m_touchDownX = event.x;
    }
    return m_intercepter.isInterceptTouchEvent(event);
}

bool ArealistView::onTouch(const TouchEvent& event) {
    const float swipe = event.x - m_touchDownX;
    if (event.motion == TouchEvent::TouchMotion::Up && std::abs(swipe) > kSwipeDistance) {
        // A finger going down at 300 and up at 270 gives -30, which turns to the next page; a
        // movement of 20 or less does nothing.
        setPageMoveByDirection(swipe < 0 ? MoveDirection::Next : MoveDirection::Previous);
    }
    return true;
}
