/*
 * Turns drags, flings and page requests into motion that ends exactly on a page. scroll notes the
 * page on which a drag began, fling picks a target from that page and the speed, and scrollToPage
 * turns the target into a remaining distance, which onUpdate uses up tick by tick. The page index
 * is recomputed from the position on each scroll and update, so on arrival it names the page to
 * rest on. That needs the page count and width to be set beforehand.
 */
#include "app/ui/widget/PagerScroller.h"

#include "app/DisplayManager.h"

#include <algorithm>
#include <cmath>

namespace {

// In design pixels.
constexpr float kFlingThresholdSpeed = 300.0f;
constexpr float kMaxSpeed = 1900.0f;
constexpr float kSlowSpeed = 660.0f;
constexpr float kSnapSpeed = 1180.0f;
constexpr float kDeceleration = 10.0f;

} // namespace

PagerScroller::PagerScroller() {
    updateParams();
}

void PagerScroller::updateParams() {
    const float scale = displayScale();
    m_flingThresholdSpeed = kFlingThresholdSpeed * scale;
    m_maxSpeed = kMaxSpeed * scale;
    m_slowSpeed = kSlowSpeed * scale;
    m_snapSpeed = kSnapSpeed * scale;
    m_deceleration = kDeceleration * scale;
}

void PagerScroller::scroll(float step) {
    Scroller::scroll(step);
    updateIndex();
    // Only the first step of a drag sets this; fling clears it for the next drag.
    if (m_dragStartPage == kNoDrag)
        m_dragStartPage = m_pageIndex;
}

void PagerScroller::fling() {
    Scroller::fling();
    int target = m_pageIndex;
    // At a display scale of 1, a release at 200 settles on the nearest page, one at 400 turns the
    // page at 1180, and one at 5000 is held to 1900.
    if (const float speed = std::abs(m_velocity); speed >= m_flingThresholdSpeed) {
        m_velocity = std::copysign(std::clamp(speed, m_snapSpeed, m_maxSpeed), m_velocity);
        // Later pages lie at more negative positions, so a positive velocity leads back. Counting
        // from the start page makes a fast drag turn one page, even when the nearest page has
        // already changed under the finger.
        target = m_velocity > 0 ? m_dragStartPage - 1 : m_dragStartPage + 1;
    }
    scrollToPage(target);
    m_dragStartPage = kNoDrag;
}

void PagerScroller::scrollToPage(int page) {
    if (hasPage(page))
        m_pageIndex = page;
    // With pages 300 wide, aiming from position -400 at page 2 leaves -200 to go. The sign gives
    // the direction, and the velocity is made to match it.
    m_remainingDistance = positionOf(m_pageIndex) - m_position;
    m_velocity = std::copysign(m_velocity, m_remainingDistance);
}

void PagerScroller::scrollToNext() {
    turnTo(m_pageIndex + 1);
}

void PagerScroller::scrollToPre() {
    turnTo(m_pageIndex - 1);
}

void PagerScroller::turnTo(int page) {
    if (!hasPage(page))
        return;
    m_velocity = m_snapSpeed;
    m_running = true;
    scrollToPage(page);
}

void PagerScroller::setPageIndex(int page) {
    if (!hasPage(page))
        return;
    m_pageIndex = page;
    m_remainingDistance = 0;
    comeToRest(positionOf(page));
}

void PagerScroller::onUpdate(float dt) {
    // The cap prevents overshooting. On the last tick the step equals the remaining distance,
    // which becomes exactly 0, so the comparison below is reliable.
    const float distance = std::min(advance(dt), std::abs(m_remainingDistance));
    const float step = std::copysign(distance, m_remainingDistance);
    m_remainingDistance -= step;
    m_position += step;
    updateIndex();
    if (m_remainingDistance == 0)
        comeToRest(positionOf(m_pageIndex));
}

// The distance covered in dt. Nothing moves slower than the slow speed, so a release at rest still reaches a page.
float PagerScroller::advance(float dt) {
    const float speed = std::abs(m_velocity);
    if (speed <= m_slowSpeed)
        return m_slowSpeed * dt;
    m_velocity = std::copysign(speed - m_deceleration * dt, m_velocity);
    // The distance covered under constant deceleration, v * t - a * t * t / 2, with the speed from
    // the start of the tick.
    return speed * dt - m_deceleration * dt * dt / 2;
}

void PagerScroller::updateIndex() {
    if (m_pageWidth <= 0)
        return;
    const auto nearest = static_cast<int>(std::lround(-m_position / m_pageWidth));
    // With no pages the upper limit is -1, and the outer max still gives 0; std::clamp would not
    // allow such limits.
    m_pageIndex = std::max(0, std::min(nearest, m_pageCount - 1));
}
