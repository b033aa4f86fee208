// Eases: actions that drive another along a curve.
#include "engine/action/Actions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using Curve = std::function<float(float)>;

// The same motion, played backwards.
Curve mirrored(Curve curve) {
    // For t squared this gives 1 - (1 - t) squared: 0.4375 at t = 0.25, a fast start where the
    // original has a slow one.
    return [curve = std::move(curve)](float t) { return 1 - curve(1 - t); };
}

// Keeps its own clock, as long as the inner action's, and moves the inner one by seek alone, so
// the inner action is never stepped and does not end by itself. Starting, stopping and cancelling
// are therefore passed on here. The inner action must not be null, which ease() sees to.
class Ease final : public Action {
public:
    Ease(ActionPtr inner, Curve curve)
        : Action(inner->getDuration()), m_inner(std::move(inner)), m_curve(std::move(curve)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_inner->startWithTarget(target);
    }

    void stop() override {
        Action::stop();
        m_inner->finish();
    }

    void cancel() override {
        Action::cancel();
        m_inner->cancel();
    }

    // The end bypasses the curve, so that rounding in it cannot leave the inner action short of
    // exactly 1.
    void update(float progress) override { m_inner->seek(progress == 1 ? 1 : m_curve(progress)); }

    ActionPtr clone() const override { return tagged(getTag(), makeRef<Ease>(m_inner->clone(), m_curve)); }
    // At progress p the reversed inner action is where the original was at 1 - p. The mirrored
    // curve makes that the original's curve(1 - t), so the eased motion as a whole runs backwards.
    ActionPtr reverse() const override { return makeRef<Ease>(m_inner->reverse(), mirrored(m_curve)); }

private:
    ActionPtr m_inner;
    Curve m_curve;
};

ActionPtr ease(ActionPtr action, Curve curve) {
    return action ? makeRef<Ease>(std::move(action), std::move(curve)) : nullptr;
}

Curve power(float exponent) {
    // A negative t, as from an ease around this one, would make pow give NaN for a fractional
    // exponent.
    return [exponent](float t) { return std::pow(std::max(t, 0.0f), exponent); };
}

float backIn(float t) {
    constexpr float kPull = 1.70158f; // What makes the overshoot a tenth.
    // Negative until t is about 0.63, with its lowest point of about -0.1 near t = 0.42, and 1 at
    // t = 1.
    return t * t * ((kPull + 1) * t - kPull);
}

// A fall and three rebounds, each lasting half as long as the one before.
float bounceOut(float t) {
    struct Arc {
        float apex;
        float halfLength;
    };
    // Time is counted in lengths of the fall.
    constexpr float kTotalLength = 2.75f;
    // `apex` is the time of an arc's highest point. The fall starts at its apex and has only the
    // second half, so the total is 1 + 2 * (0.5 + 0.25 + 0.125) = 2.75.
    constexpr std::array<Arc, 4> kArcs{{{0, 1}, {1.5f, 0.5f}, {2.25f, 0.25f}, {2.625f, 0.125f}}};

    const float time = t * kTotalLength;
    for (const auto& [apex, halfLength] : kArcs) {
        // The arcs are in order of time, so the first that ends after `time` is the right one. For
        // t = 0.5 the time is 1.375, in the first rebound: 1 - 0.25 + 0.015625 = 0.765625. At an
        // arc's ends the squares cancel to 1, so neighbours meet without a jump.
        if (time < apex + halfLength)
            return 1 - halfLength * halfLength + (time - apex) * (time - apex);
    }
    return 1;
}

} // namespace

ActionPtr easeIn(ActionPtr action, float rate) {
    return ease(std::move(action), power(rate));
}

// At rate 2, half the time brings easeIn to 0.25 of the way and easeOut, the square root, to about
// 0.71.
ActionPtr easeOut(ActionPtr action, float rate) {
    return ease(std::move(action), power(1 / rate));
}

ActionPtr easeBackIn(ActionPtr action) {
    return ease(std::move(action), backIn);
}

ActionPtr easeBackOut(ActionPtr action) {
    return ease(std::move(action), mirrored(backIn));
}

ActionPtr easeBounceIn(ActionPtr action) {
    return ease(std::move(action), mirrored(bounceOut));
}

ActionPtr easeBounceOut(ActionPtr action) {
    return ease(std::move(action), bounceOut);
}

} // namespace engine
