/*
 * Joins a view tree to the engine: ticks and touches come in here and go on to the single root.
 * Layout is lazy: a request only sets a flag, which the next tick, the end of a touch or an
 * insertion acts on. A touch is followed from a claimed Down until its Up or Cancel, and its
 * points are converted to the root's space on the way.
 */
#include "app/ui/base/ContainerView.h"

#include "app/GameScene.h"
#include "app/ui/base/ViewGroup.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicMap/LogicAutoRun.h"

using Motion = TouchEvent::TouchMotion;

ContainerView::ContainerView(GameScene* scene, int priority) : View(scene), m_scene(scene), m_priority(priority) {
    registerUpdate();
    raiseTouchPriority();
}

ContainerView::ContainerView(GameScene* scene, const Attributes& attrs) : ContainerView(scene) {
    parseAttrs(attrs);
}

ContainerView::~ContainerView() {
    // The root may outlive the container and must not keep a pointer to it.
    if (m_root)
        m_root->m_parent = nullptr;
}

View* ContainerView::getViewById(int id) const {
    if (!m_root || m_root->getId() == id)
        return m_root;
    const ViewGroup* group = m_root->asGroup();
    return group ? group->getChildById(id) : nullptr;
}

void ContainerView::insertChild(View* view, const std::optional<LayoutParams>&, int) {
    // The old root goes first, so inserting null simply empties the container.
    removeChild(m_root);
    if (!view)
        return;
    view->detachFromOwners();
    m_root = view;
    view->m_parent = this;
    getNode()->addChild(view->m_node);
    m_layoutRequested = true;
    // Places the new root at once instead of leaving it unplaced until the next tick.
    layoutChild();
}

void ContainerView::removeChild(View* view) {
    if (!view || view != m_root)
        return;
    m_root = nullptr;
    view->m_parent = nullptr;
    view->getNode()->removeFromParent();
}

void ContainerView::raiseTouchPriority() {
    engine::TouchDispatcher::instance().addTargetedDelegate(this, m_priority, true);
}

void ContainerView::requestLayout() {
    m_layoutRequested = true;
    View::requestLayout(true);
}

void ContainerView::setRootOffset(engine::Point offset) {
    if (offset != m_rootOffset) {
        m_rootOffset = offset;
        requestLayout();
    }
}

void ContainerView::layoutChild() {
    // Without a root the request stays pending until there is something to lay out.
    if (!m_root || !m_layoutRequested)
        return;
    const engine::Size window = engine::Director::instance().getWindowSize();
    ViewGroup::measureChild(m_root, window.width, window.height);
    const float width = m_root->getMeasuredWidth();
    const float height = m_root->getMeasuredHeight();
    setMeasureSize(width, height);

    layout(0, 0, window.width, window.height);
    // With an anchor of (0.5, 0.5) and no offset, a root of 200 by 100 is placed at (-100, -50),
    // so its middle lies on the container's origin.
    m_root->layout(m_rootOffset.x - width * m_rootAnchor.x, m_rootOffset.y - height * m_rootAnchor.y, width, height);
    m_layoutRequested = false;
}

void ContainerView::doUpdate(float dt) {
    // Allows the next touch to begin; touchBegan accepts one per tick at most.
    m_touchedThisTick = false;
    layoutChild();
    if (m_root)
        m_root->doUpdate(dt);
}

bool ContainerView::touchBegan(const engine::Touch& touch) {
    if (!s_touchEnable || !m_scene->isStarted() || m_touchedThisTick || !m_root)
        return false;
    m_touchedThisTick = true;
    // Handling the touch may destroy this container, so members may be written afterwards only if
    // the weak reference still holds.
    const WeakView self(this);
    const bool claimed = dispachTouch(touch, Motion::Down);
    if (claimed && self)
        m_touchId = touch.id;
    return claimed;
}

void ContainerView::touchMoved(const engine::Touch& touch) {
    if (isFollowing(touch))
        dispachTouch(touch, Motion::Move);
}

void ContainerView::touchEnded(const engine::Touch& touch) {
    if (!isFollowing(touch))
        return;
    // Reset before the dispatch, so that a click handler that calls cancelTouch finds nothing to
    // cancel and sends no Cancel after the Up.
    m_touchId.reset();
    const WeakView self(this);
    dispachTouch(touch, Motion::Up);
    if (self)
        layoutChild();
}

void ContainerView::touchCancelled(const engine::Touch& touch) {
    if (!isFollowing(touch))
        return;
    m_touchId.reset();
    dispachTouch(touch, Motion::Cancel);
}

void ContainerView::cancelTouch() {
    if (!m_touchId || !m_root)
        return;
    m_touchId.reset();
    // There is no engine touch at hand, so the last known point serves. Calling the root directly
    // also lets the Cancel through while the container is hidden or disabled, so a pressed view is
    // still released.
    m_root->dispatchTouchEvent({m_touchPoint.x - m_root->getX(), m_touchPoint.y - m_root->getY(), Motion::Cancel});
}

bool ContainerView::isFollowing(const engine::Touch& touch) const {
    // An empty id equals no touch, so this is false while nothing is followed.
    return s_touchEnable && m_touchId == touch.id;
}

bool ContainerView::dispachTouch(const engine::Touch& touch, Motion motion) {
    if (!m_root || !isVisible() || !isEnabled())
        return false;
    // The guide's walks are part of its script: nothing may turn them aside.
    if (LogicGuide::exists() && LogicGuide::getSingleton()->isSetUp() && LogicAutoRun::getSingleton()->isRunning())
        return false;
    const engine::Point point = convertTouchToNodeSpace(touch);
    m_touchPoint = point;
    const bool modal = m_modal; // A click may destroy the container.
    // A touch at x 150 with the root at x 100 reaches the root as 50. The root is asked first even
    // when modal, as the claim must not keep the event from it.
    return m_root->dispatchTouchEvent({point.x - m_root->getX(), point.y - m_root->getY(), motion}) || modal;
}
