/*
 * Scrolls a panel between two bounds and, when m_bounce is set, lets it go past them and spring
 * back. The bounds run from the view length to endPosition, both taken from setBounds. scroll
 * moves the position directly, a fling leaves a velocity, and onUpdate then chooses on each tick
 * between coasting and bouncing by the position alone.
 */
#include "app/ui/widget/PanelScroller.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStopSpeed = 50.0f;
constexpr float kReturnSpeed = 100.0f;
constexpr float kFriction = 2.0f;
constexpr float kEdgeFriction = 10.0f;
constexpr float kSpring = 4.0f; // fraction of the way back covered per second
constexpr float kSnapDistance = 1.0f;
constexpr float kTurnBackSpeed = 1.0f;
constexpr float kOverscrollResistance = 0.5f;

// A long tick must not turn friction into a reversal.
float damping(float friction, float dt) {
    // With a friction of 10, a tick of 0.05 seconds halves the speed, and any tick longer than 0.1
    // stops it.
    return std::max(0.0f, 1.0f - dt * friction);
}

} // namespace

void PanelScroller::scroll(float step) {
    if (!needsScrolling())
        return;
    // Past a bound, a step of 20 moves the panel by only 10. Without bounce, a step that would end
    // outside is dropped whole, not shortened.
    if (m_bounce)
        Scroller::scroll(isInside() ? step : step * kOverscrollResistance);
    else if (isInside(m_position + step))
        Scroller::scroll(step);
}

void PanelScroller::fling() {
    if (!needsScrolling())
        return;
    // Outside the bounds the speed is dropped, so the next update goes straight to the spring
    // back.
    if (isInside())
        Scroller::fling();
    else
        m_velocity = 0;
}

void PanelScroller::fling(float speed) {
    m_velocity = speed;
    resume();
}

void PanelScroller::stop() {
    if (needsScrolling())
        Scroller::stop();
}

void PanelScroller::resume() {
    if (needsScrolling())
        Scroller::resume();
}

void PanelScroller::setBounds(float viewLength, float contentLength, float slack) {
    m_viewLength = viewLength;
    m_contentLength = contentLength;
    m_slack = slack;
}

float PanelScroller::endPosition() const {
    // The max keeps the end from falling below the start: a view of 500 with a slack of 50 ends at
    // 850 for a content of 800, but at 500 for one of 300.
    return std::max(m_viewLength, m_slack + m_contentLength);
}

void PanelScroller::onUpdate(float dt) {
    if (m_position < m_viewLength)
        bounce(m_viewLength, -1, dt);
    else if (m_position > endPosition())
        bounce(endPosition(), +1, dt);
    else
        coast(dt);

    // A coasting step can cross a bound within one tick; without bounce the panel is put back on
    // it and stops.
    if (!m_bounce && !isInside())
        comeToRest(std::clamp(m_position, m_viewLength, endPosition()));
}

void PanelScroller::coast(float dt) {
    m_velocity *= damping(kFriction, dt);
    // Damping only ever takes off a fraction of the speed, so a threshold is needed to end the
    // glide.
    if (std::abs(m_velocity) <= kStopSpeed)
        comeToRest(m_position);
    else
        m_position += m_velocity * dt;
}

// `outward` is the sign of the direction that leads further past the bound.
void PanelScroller::bounce(float bound, float outward, float dt) {
    // While it still moves outward, the panel is braked hard. Below a speed of 100 it gets a small
    // inward velocity, which sends the next tick to the branches below.
    if (m_velocity * outward > 0) {
        m_velocity *= damping(kEdgeFriction, dt);
        m_position += m_velocity * dt;
        if (m_velocity * outward < kReturnSpeed)
            m_velocity = -outward * kTurnBackSpeed;
    } else if (std::abs(m_position - bound) < kSnapDistance) {
        comeToRest(bound);
    } else {
        // Each tick covers a fraction of the way left: 100 past the bound, ticks of 0.05 seconds
        // move it by 20, then 16. It would only creep closer, hence the snap within a distance of
        // 1.
        m_position += (bound - m_position) * kSpring * dt;
    }
}
