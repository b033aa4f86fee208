/*
 * Steps a displayed number towards a target on each tick and lands on it exactly. The public calls
 * set the target, rate and remaining time; doUpdate then advances m_current until stopRoll shows
 * the target.
 */
#include "app/ui/widget/RollBMFontView.h"

#include "app/ui/base/Attributes.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int kRollSound = 65;
constexpr float kRollSeconds = 1.0f;

} // namespace

RollBMFontView::RollBMFontView(GameContext* context) : RollBMFontView(context, {}) {}

RollBMFontView::RollBMFontView(GameContext* context, const Attributes& attrs) : BMFontView(context, attrs) {
    registerUpdate();
}

void RollBMFontView::setNumber(std::uint64_t number) {
    // The exchange stands first so that the pending flag is cleared whichever test succeeds.
    // Setting the number already shown also ends a running roll there.
    if (std::exchange(m_firstNumberPending, false) || number == m_current) {
        m_rolling = false;
        show(number, true);
    } else {
        rollTo(number);
    }
}

void RollBMFontView::rollNumber(std::uint64_t from, std::uint64_t to) {
    m_firstNumberPending = false;
    show(from, true);
    rollTo(to);
}

void RollBMFontView::rollTo(std::uint64_t target) {
    if (m_rollSound)
        SoundManager::instance()->playEffectByID(kRollSound, false);
    startRoll(target, kRollSeconds);
}

void RollBMFontView::startRoll(std::uint64_t target, float seconds) {
    m_target = target;
    m_remainingTime = seconds;
    m_rolling = true;
    // The rate is fixed from the number shown now, so rollNumber shows its start first. With no
    // duration it is 0, and the next tick finishes.
    m_stepPerSecond = seconds > 0 ? static_cast<double>(distanceToTarget()) / seconds : 0;
}

void RollBMFontView::stopRoll() {
    show(std::exchange(m_rolling, false) ? m_target : m_current, false);
}

void RollBMFontView::doUpdate(float dt) {
    if (!m_rolling)
        return;
    m_remainingTime -= dt;
    const double step = std::max(1.0, m_stepPerSecond * dt);
    // Ending here also keeps the unsigned step from passing the target. From 0 to 100 at ticks of
    // 0.016 s, the step of 1.6 is cut to 1, so the roll stands at 62 when time runs out and jumps
    // to 100.
    if (m_remainingTime <= 0 || step >= static_cast<double>(distanceToTarget())) {
        stopRoll();
        return;
    }
    const auto delta = static_cast<std::uint64_t>(step);
    show(m_current < m_target ? m_current + delta : m_current - delta, false);
}

void RollBMFontView::show(std::uint64_t number, bool relayout) {
    m_current = number;
    setText(std::to_string(number), relayout);
}

std::uint64_t RollBMFontView::distanceToTarget() const {
    return std::max(m_current, m_target) - std::min(m_current, m_target);
}
