/*
 * Turns the figures on a ring of three slots and reports the one that stops in front. A single
 * number, m_phase, holds the whole rotation, and rotate() works out place, size, brightness and
 * depth from it. A touch runs through beginDrag, continueDrag and fling, which sets m_remaining to
 * the distance left to a slot. doUpdate works that distance off while no finger is down, and
 * settle then picks the figure and tells the listener.
 */
#include "game/login/RoleSpin.h"

#include "app/DisplayManager.h"
#include "engine/core/Clock.h"
#include "game/common/RoleFigure.h"
#include "game/login/Scenery.h"
#include "landbattle/LandShadow.h"
#include "util/MathUtil.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace {

struct Slot {
    engine::Point position;
    float scale;
    float brightness;
    int zOnward; // on the way to the next slot
};

// Left, front and right, in the order a figure passes them as the phase rises. The front slot must
// keep the lowest y, since settle finds the chosen figure by it.
constexpr std::array<Slot, 3> kSlots{{
    {{-200, -60}, 0.6f, 130, 2},
    {{0, -110}, 1.0f, 255, 2},
    {{200, -60}, 0.6f, 130, 1},
}};
constexpr int kSlotStep = 1000;
constexpr int kRing = kSlotStep * static_cast<int>(kSlots.size());

constexpr engine::Size kSize{800, 300};
constexpr float kFigureScale = 1.4f;

constexpr float kPointsPerPhase = 0.3f;
constexpr int kLongestDragStep = 15;
constexpr int kFirstTurningMove = 3;
constexpr int kFlickFrom = 60;
constexpr int kRestTolerance = 100;
constexpr std::int64_t kTapMilliseconds = 400;
constexpr float kCenterHalfWidth = 40;

constexpr float kStartSpeed = 1200;
constexpr float kAcceleration = 4500;
constexpr int kSpinSound = 70;

} // namespace

RoleSpin::RoleSpin(GameContext* context)
    : View(context), m_spinRoot(scenery::addNode<engine::Node>(*getNode(), {})), m_phase(kRing - 1) {
    m_spinRoot->setScale(displayScale() * kFigureScale);
    for (std::size_t i = 0; i < m_figures.size(); ++i) {
        m_figures[i] = scenery::addNode<RoleFigure>(*m_spinRoot, {}, kPlayableCareers[i]);
    }
    // The starting phase of 2999 puts the second figure 0.999 of the way from slot 0 to slot 1, so
    // in front, which agrees with kFirstSelected.
    rotate(0);
    m_figures[m_selected]->greet();
    setTouchable(true);
    registerUpdate();
}

RoleSpin::RoleSpin(GameContext* context, const Attributes& attrs) : RoleSpin(context) {
    parseAttrs(attrs);
    setTouchable(true);
}

void RoleSpin::onMeasure(MeasureMode, float, MeasureMode, float) {
    setMeasureSize(kSize.width * displayScale(), kSize.height * displayScale());
}

void RoleSpin::onLayout(float, float, float width, float height) {
    m_spinRoot->setPosition(width / 2, height / 2);
}

int RoleSpin::getSlotOffset() const {
    return m_phase % kSlotStep;
}

bool RoleSpin::onTouch(const TouchEvent& event) {
    switch (event.motion) {
    case TouchEvent::TouchMotion::Down: beginDrag(event.x); break;
    case TouchEvent::TouchMotion::Move: continueDrag(event.x); break;
    case TouchEvent::TouchMotion::Up:
    case TouchEvent::TouchMotion::Cancel: fling(); break;
    }
    return true;
}

void RoleSpin::beginDrag(float x) {
    const int offset = getSlotOffset();
    m_dragging = true;
    m_drag = {.downTime = engine::Clock::steadyMilliseconds(),
              .restAtDown = offset < kRestTolerance || offset > kSlotStep - kRestTolerance,
              .lastX = x};
}

void RoleSpin::continueDrag(float x) {
    // A 6-point move comes to about 20 thousandths of a slot, which the clamp cuts to 15, so a
    // fast finger outruns the figures.
    const auto distance = static_cast<int>((x - std::exchange(m_drag.lastX, x)) / kPointsPerPhase);
    const int step = std::clamp(distance, -kLongestDragStep, kLongestDragStep);
    m_drag.lastSteps[m_drag.moves++ % m_drag.lastSteps.size()] = step;
    if (m_drag.moves == kFirstTurningMove) {
        startTurning();
    }
    if (m_drag.moves >= kFirstTurningMove) {
        rotate(step);
    }
}

void RoleSpin::fling() {
    SoundManager::instance()->playEffectByID(kSpinSound);
    m_dragging = false;
    m_speed = kStartSpeed;

    // At offset 300, back is -300 and onward is 700. A flick needs a sum of 60, hence at least
    // four moves of up to 15, and goes on in its direction. A slower release goes to the nearer
    // slot.
    const int back = -getSlotOffset();
    const int onward = back + kSlotStep;
    const int swing = std::reduce(m_drag.lastSteps.begin(), m_drag.lastSteps.end());
    if (std::abs(swing) >= kFlickFrom) {
        m_remaining = swing > 0 ? onward : back;
    } else {
        const int side = tappedSide();
        // The right figure comes to the front when the phase falls by one slot. From 2999 a tap on
        // it gives 1 - 1000 = -999, which ends at 2000 with the third figure in front.
        m_remaining = (onward <= -back ? onward : back) - side * kSlotStep;
        if (side != 0) {
            startTurning();
        }
    }
    if (m_remaining == 0) {
        settle();
    }
}

// -1 for a tap on the left figure, 1 on the right one, and 0 for anything else.
int RoleSpin::tappedSide() const {
    if (!m_drag.restAtDown || engine::Clock::steadyMilliseconds() - m_drag.downTime > kTapMilliseconds) {
        return 0;
    }
    // Taken back to the units of kSlots, with 0 at the front figure, so that the half width of 40
    // holds at any display scale.
    const float x = (m_drag.lastX - getWidth() / 2) / m_spinRoot->getScale();
    return (x > kCenterHalfWidth) - (x < -kCenterHalfWidth);
}

void RoleSpin::doUpdate(float dt) {
    if (!m_dragging && m_remaining != 0) {
        // At 60 frames a second the first step is about 1200 / 60 = 20. The clamp makes the last
        // step land exactly on the slot, whichever way the ring turns.
        const auto reach = static_cast<int>(dt * m_speed);
        const int step = std::clamp(m_remaining, -reach, reach);
        m_speed += dt * kAcceleration;
        m_remaining -= step;
        rotate(step);
        if (m_remaining == 0) {
            settle();
        }
    }
    ShadowMgr::getInstance()->correctShadow();
}

void RoleSpin::rotate(int delta) {
    // The % operator keeps the sign, so kRing is added before the second one: phase 10 turned by
    // -15 gives -5, then 2995.
    m_phase = ((m_phase + delta) % kRing + kRing) % kRing;
    const float fraction = static_cast<float>(getSlotOffset()) / kSlotStep;
    std::size_t slot = m_phase / kSlotStep;
    for (RoleFigure* figure : m_figures) {
        const Slot& from = kSlots[slot % kSlots.size()];
        const Slot& to = kSlots[++slot % kSlots.size()];
        const auto brightness = static_cast<std::uint8_t>(MathUtil::lerp(from.brightness, to.brightness, fraction));
        figure->setPosition(MathUtil::lerp(from.position, to.position, fraction));
        figure->setScale(MathUtil::lerp(from.scale, to.scale, fraction));
        figure->setColor({brightness, brightness, brightness});
        figure->setZOrder(from.zOnward);
    }
}

void RoleSpin::startTurning() {
    m_figures[m_selected]->stand();
    if (m_listener) {
        m_listener->onScroll(this);
    }
}

void RoleSpin::settle() {
    const auto nearest = std::ranges::min_element(m_figures, {}, &RoleFigure::getPositionY);
    m_selected = static_cast<int>(nearest - m_figures.begin());
    (*nearest)->greet();
    if (m_listener) {
        m_listener->onSelected(this, m_selected);
    }
}
