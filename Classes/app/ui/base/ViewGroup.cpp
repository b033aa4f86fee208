#include "app/ui/base/ViewGroup.h"

#include "app/ui/drawable/Drawable.h"
#include "util/Assert.h"

#include <algorithm>
#include <utility>

namespace {

using Motion = TouchEvent::TouchMotion;
using MeasureMode = View::MeasureMode;

TouchEvent inSpaceOf(const View& child, const TouchEvent& event, Motion motion) {
    return {event.x - child.getX(), event.y - child.getY(), motion};
}

ViewGroup::Offer offerFor(float wanted, float room) {
    if (wanted == LayoutParams::kMatchParent)
        return {MeasureMode::Exactly, room};
    if (wanted == LayoutParams::kWrapContent)
        return {MeasureMode::Unspecified, room};
    return {MeasureMode::Exactly, wanted};
}

float correctAxis(MeasureMode mode, float offered, float children, float background) {
    if (mode == MeasureMode::Exactly || (mode == MeasureMode::AtMost && children > offered))
        return offered;
    return std::max(children, background);
}

} // namespace

ViewGroup::ViewGroup(GameContext* context) : View(context) {}

ViewGroup::ViewGroup(GameContext* context, const Attributes& attrs) : View(context, attrs) {}

ViewGroup::~ViewGroup() {
    for (View* child : m_children) {
        child->m_parent = nullptr;
        child->m_group = nullptr;
    }
}

View* ViewGroup::getChildById(int id) const {
    for (View* child : m_children) {
        if (child->getId() == id)
            return child;
        const ViewGroup* group = child->asGroup();
        if (View* match = group ? group->getChildById(id) : nullptr)
            return match;
    }
    return nullptr;
}

bool ViewGroup::isOnTop(const View* view) const {
    return !m_children.empty() && m_children.back() == view;
}

void ViewGroup::insertChild(View* view, const std::optional<LayoutParams>& params, int index) {
    GAME_ASSERT(view);
    if (!view)
        return;
    GAME_ASSERT(!view->getParent());
    view->detachFromOwners();

    getNode()->addChild(view->m_node, std::max(index, view->getZOrder()));
    view->m_orderIndex = index;
    view->m_parent = this;
    view->m_group = this;
    m_children.insert(std::ranges::upper_bound(m_children, index, {}, &View::m_orderIndex), view);
    if (params)
        view->setLayoutParams(*params);
    requestLayout();
}

void ViewGroup::removeChild(View* view) {
    if (!view || view->m_group != this)
        return;
    unlink(view);
    view->getNode()->removeFromParent();
    if (m_touchTarget.get() == view)
        m_touchTarget.reset();
    requestLayout();
}

void ViewGroup::removeAllChildren() {
    while (!m_children.empty())
        ViewGroup::removeChild(m_children.back());
    m_touchTarget.reset();
    requestLayout();
}

void ViewGroup::attachItem(View* item, bool atFront) {
    item->detachFromOwners();
    item->m_group = this;
    m_children.insert(atFront ? m_children.begin() : m_children.end(), item);
    getNode()->addChild(item->m_node);
}

void ViewGroup::detachItem(View* item) {
    unlink(item);
    removeViewFromRoot(item);
}

void ViewGroup::removeViewFromRoot(View* view) {
    getNode()->removeChild(view->getNode(), false);
}

void ViewGroup::unlink(View* view) {
    std::erase(m_children, view);
    view->m_parent = nullptr;
    view->m_group = nullptr;
}

void ViewGroup::requestLayout() {
    m_layoutRequested = true;
    View::requestLayout(true);
}

void ViewGroup::onLayout(float, float, float, float) {
    m_layoutRequested = false;
}

void ViewGroup::onStateChanged(DrawableState state) {
    for (View* child : m_children) {
        if (child->isStateAsParent())
            child->notifyStateChanged(state);
    }
}

ViewGroup::Offer ViewGroup::measureChildWidthParams(const LayoutParams& params, float parentWidth) {
    return offerFor(params.width, parentWidth - params.margin.horizontal());
}

ViewGroup::Offer ViewGroup::measureChildHeightParams(const LayoutParams& params, float parentHeight) {
    return offerFor(params.height, parentHeight - params.margin.vertical());
}

void ViewGroup::measureChild(View* child, float parentWidth, float parentHeight) {
    const Offer width = measureChildWidthParams(child->getLayoutParams(), parentWidth);
    const Offer height = measureChildHeightParams(child->getLayoutParams(), parentHeight);
    child->measure(width.mode, width.size, height.mode, height.size);
}

void ViewGroup::correctMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const engine::Size background = getBackground() ? getBackground()->getDrawableSize() : engine::Size{};
    setMeasureSize(correctAxis(widthMode, width, getMeasuredWidth(), background.width),
                   correctAxis(heightMode, height, getMeasuredHeight(), background.height));
}

bool ViewGroup::dispatchTouchEvent(const TouchEvent& event) {
    if (!isVisible() || !isEnabled())
        return false;
    if (event.motion == Motion::Down)
        return dispatchDown(event);
    return m_touchTarget ? dispatchToTarget(event) : View::dispatchTouchEvent(event);
}

bool ViewGroup::dispatchDown(const TouchEvent& event) {
    // A handler may add, remove or destroy views, this one included.
    const WeakView self(this);
    std::vector<WeakView> hits;
    if (!isInterceptTouchEvent(event)) {
        for (auto child = m_children.rbegin(); child != m_children.rend(); ++child) {
            const TouchEvent local = inSpaceOf(**child, event, Motion::Down);
            if ((*child)->contains(local.x, local.y))
                hits.emplace_back(*child);
        }
    }

    for (const WeakView& child : hits) {
        if (!child || child->m_group != this)
            continue;
        const bool taken = child->dispatchTouchEvent(inSpaceOf(*child.get(), event, Motion::Down));
        if (taken && self)
            retarget(child, event);
        if (taken || !self)
            return taken;
    }

    const bool taken = View::dispatchTouchEvent(event);
    if (taken && self)
        retarget({}, event);
    return taken;
}

bool ViewGroup::dispatchToTarget(const TouchEvent& event) {
    if (event.motion == Motion::Move && isInterceptTouchEvent(event)) {
        const WeakView self(this);
        retarget({}, event);
        return self && View::dispatchTouchEvent({event.x, event.y, Motion::Down});
    }
    View* target = m_touchTarget.get();
    if (event.motion != Motion::Move)
        m_touchTarget.reset();
    return target->dispatchTouchEvent(inSpaceOf(*target, event, event.motion));
}

// The child that loses its touch, to a drag or to a second finger, would otherwise stay pressed.
void ViewGroup::retarget(const WeakView& target, const TouchEvent& event) {
    View* previous = std::exchange(m_touchTarget, target).get();
    if (previous && previous != target.get())
        previous->dispatchTouchEvent(inSpaceOf(*previous, event, Motion::Cancel));
}
