/*
 * Adds a drag's steps into a position and, on release, turns the latest steps into a velocity.
 * While tracking, scroll() and doUpdate() feed a ring of samples that fling() reads and stop()
 * empties. Moving the position by that velocity is left to onUpdate(), which runs only between
 * resume() and the next stop() or comeToRest().
 */
#include "app/ui/widget/Scroller.h"

#include "app/DisplayManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr float kFlingThreshold = 1.0f;
constexpr float kMinFlingSpeed = 80.0f;
constexpr float kMinTrackTime = 0.03f;
constexpr float kFlingFactor = 0.7f;
// A resting finger pushes one empty sample this often, so a drag that stops before the release does not fling.
constexpr float kRestInterval = 0.15f;

} // namespace

Scroller::Scroller() : m_minFlingSpeed(kMinFlingSpeed * displayScale()) {}

void Scroller::scroll(float step) {
    m_position += step;
    if (m_tracking)
        addSample(step);
}

void Scroller::fling() {
    const float distance = std::accumulate(m_samples.begin(), m_samples.end(), 0.0f);
    if (std::abs(distance) <= kFlingThreshold || m_trackTime <= kMinTrackTime) {
        m_velocity = 0;
        return;
    }
    // At a display scale of 1, steps adding up to -10 over 0.5 s give 10 / 0.5 * 0.7 = 14, raised
    // to 80; copysign makes it -80.
    const float speed = std::abs(distance) / m_trackTime * kFlingFactor;
    m_velocity = std::copysign(std::max(speed, m_minFlingSpeed), distance);
}

void Scroller::stop() {
    m_running = false;
    m_velocity = 0;
    m_tracking = true;
    m_samples.fill(0);
    m_sampleIndex = 0;
    m_sampleTimer = 0;
    m_trackTime = 0;
}

void Scroller::resume() {
    m_running = true;
    m_tracking = false;
}

void Scroller::doUpdate(float dt) {
    if (m_tracking) {
        m_trackTime += dt;
        m_sampleTimer += dt;
        if (m_sampleTimer >= kRestInterval)
            addSample(0);
    }
    if (m_running)
        onUpdate(dt);
}

void Scroller::comeToRest(float position) {
    m_position = position;
    m_velocity = 0;
    m_running = false;
}

// The sixth sample overwrites the first. fling() only sums them, so their order does not matter.
void Scroller::addSample(float step) {
    m_sampleTimer = 0;
    m_samples[m_sampleIndex] = step;
    m_sampleIndex = (m_sampleIndex + 1) % kSampleCount;
}
