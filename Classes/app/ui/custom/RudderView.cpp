#include "app/ui/custom/RudderView.h"

#include "app/DisplayManager.h"
#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "logic/logicSetting/LogicSetting.h"
#include "util/MathUtil.h"

#include <algorithm>

namespace {

constexpr float kRadius = 70;
constexpr engine::Point kRestFraction{0.35f, 0.4f};

constexpr float kGrabStepSeconds = 0.1f;
constexpr float kPointerDipScale = 0.8f;
constexpr float kBaseStartScale = 0.7f;
constexpr float kBasePeakScale = 1.3f;

bool isPositionLocked() {
    return LogicSetting::getSingleton()->isLockRudderPos();
}

void bounce(engine::Node& node, float throughScale) {
    node.stopAllActions();
    node.runAction(engine::sequence(engine::scaleTo(kGrabStepSeconds, throughScale * displayScale()),
                                    engine::scaleTo(kGrabStepSeconds, displayScale())));
}

} // namespace

RudderView::RudderView(GameContext* context)
    : View(context), m_shadow(addPicture(*getNode(), "qmgui/battle/main_rudder_shadow.png")),
      m_base(addHiddenPicture(*getNode(), "qmgui/battle/main_rudder.png", 0)),
      m_pointer(addPicture(*getNode(), "qmgui/battle/main_rudder_pointer.png")) {
    setMultiTouches(true);
}

RudderView::RudderView(GameContext* context, const Attributes& attrs) : RudderView(context) {
    parseAttrs(attrs);
}

engine::Point RudderView::getPointerPosition() const {
    return m_pointer->getPosition();
}

engine::Rect RudderView::getRestingBox() const {
    return m_shadow->getTransformToWorld().apply(m_shadow->getDrawnBox());
}

void RudderView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const engine::Size natural = DisplayManager::kDesignSize / 2 * displayScale();
    setMeasureSize(getSuggestMeasure(widthMode, width, natural.width),
                   getSuggestMeasure(heightMode, height, natural.height));
    resetPos();
}

void RudderView::stop() {
    resetPos();
    m_base->setVisible(false);
    m_shadow->setVisible(true);
    m_touchId.reset();
}

void RudderView::standStill() {
    if (m_touchId)
        m_pointer->setPosition(m_center);
}

void RudderView::steerAgain() {
    if (m_touchId)
        steer(m_finger);
}

bool RudderView::takes(const engine::Touch& touch) const {
    if (!isVisible() || !getNode()->isRunning())
        return false;
    const engine::Point point = convertTouchToNodeSpace(touch);
    return contains(point.x, point.y);
}

void RudderView::touchesBegan(std::span<const engine::Touch> touches) {
    if (m_touchId)
        return;
    const auto inside = std::ranges::find_if(touches, [this](const engine::Touch& touch) { return takes(touch); });
    if (inside != touches.end())
        grab(*inside);
}

void RudderView::takeRestingFinger() {
    if (m_touchId) {
        return;
    }
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    for (const engine::Touch& touch : touches.getOpenTouches()) {
        if (takes({.id = touch.id, .position = touch.startPosition, .startPosition = touch.startPosition})) {
            // Afresh, through whatever lies in front, as a guide's shade with a hole over the stick.
            return touches.landAgain(touch.id);
        }
    }
}

void RudderView::touchesMoved(std::span<const engine::Touch> touches) {
    if (const engine::Touch* touch = findTracked(touches))
        steer(convertTouchToNodeSpace(*touch));
}

void RudderView::touchesEnded(std::span<const engine::Touch> touches) {
    if (!findTracked(touches))
        return;
    stop();
    if (m_listener)
        m_listener->onCancel();
}

void RudderView::touchesCancelled(std::span<const engine::Touch> touches) {
    touchesEnded(touches);
}

const engine::Touch* RudderView::findTracked(std::span<const engine::Touch> touches) const {
    const auto touch =
        std::ranges::find_if(touches, [this](const engine::Touch& each) { return each.id == m_touchId; });
    return touch == touches.end() ? nullptr : &*touch;
}

void RudderView::grab(const engine::Touch& touch) {
    m_touchId = touch.id;
    m_base->setVisible(true);
    m_shadow->setVisible(false);
    playGrabAnimation();

    const engine::Point point = convertTouchToNodeSpace(touch);
    m_finger = point;
    if (isPositionLocked()) {
        resetPos();
        steer(point);
    } else {
        setImagePos(point);
    }
    if (m_touchListener)
        m_touchListener->onTouchesBegan(this);
}

void RudderView::playGrabAnimation() {
    bounce(*m_pointer, kPointerDipScale);
    m_base->setScale(kBaseStartScale * displayScale());
    bounce(*m_base, kBasePeakScale);
}

void RudderView::steer(engine::Point point) {
    m_finger = point;
    m_pointer->setPosition(computeCompassPos(point));
    fireEvent(computeDirection(point));
}

void RudderView::resetPos() {
    setImagePos({getMeasuredWidth() * kRestFraction.x, getMeasuredHeight() * kRestFraction.y});
    m_shadow->setPosition(m_center);
}

void RudderView::setImagePos(engine::Point point) {
    m_center = point;
    m_base->setPosition(point);
    m_pointer->setPosition(point);
}

engine::Point RudderView::computeDirection(engine::Point point) const {
    return (point - m_center).normalized();
}

engine::Point RudderView::computeCompassPos(engine::Point point) const {
    const float radius = kRadius * displayScale();
    return m_center.distanceTo(point) <= radius ? point : m_center + computeDirection(point) * radius;
}

void RudderView::fireEvent(engine::Point direction) {
    engine::Point snapped;
    MathUtil::calcDir(direction.x, direction.y, snapped.x, snapped.y);
    if (m_listener)
        m_listener->onMoving(snapped.x, snapped.y);
}
