/*
 * Each behaviour gets a call as a frame is reached, then one per tick with the time passed, and
 * one at the end. Moves and turns are added to what the entity has, so that other movement
 * survives, while fades set the opacity outright.
 */
#include "battle/action/AnimBehavior.h"

#include "battle/BattleEntity.h"
#include "data/FrameAnmi.h"
#include "util/MathUtil.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Move {
    float x;
    float y;
    float height;
};

// The frame data's y is the height, and its z the depth.
Move moveOf(const Frame& frame, const BattleEntity& target) {
    // A positive offset points forward, so it changes sign on a mirrored entity. The depth is
    // neither mirrored nor scaled.
    const float forward = static_cast<float>(frame.xOffset) * target.getBodyScale();
    return {target.isFlippedX() ? -forward : forward, static_cast<float>(frame.zOffset),
            static_cast<float>(frame.yOffset) * target.getBodyScale()};
}

void apply(BattleEntity& target, const Move& move) {
    if (move.x != 0 || move.y != 0 || move.height != 0)
        target.moveDelta(move.x, move.y, move.height);
}

} // namespace

// Of 10 over 0.4 s, a tick of 0.1 s takes 2.5 and leaves 7.5 for 0.3 s. A tick that reaches the
// end takes all the rest, so no rounding error remains and a time of 0 is not divided by.
float AnimBehavior::Spread::take(float dt) {
    const float taken = dt >= m_timeLeft ? m_left : m_left * dt / m_timeLeft;
    m_left -= taken;
    m_timeLeft = std::max(m_timeLeft - dt, 0.0f);
    return taken;
}

void InstantMoveBehavior::onUpdateFrame(BattleEntity& target, const Frame& frame, bool /*first*/) {
    apply(target, moveOf(frame, target));
}

void LinearMoveBehavior::onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) {
    // Pays out what the last frame still owes, or the entity would fall short whenever the frame
    // changes early.
    apply(target, {m_x.takeAll(), m_y.takeAll(), m_height.takeAll()});
    const Move move = moveOf(frame, target);
    if (first)
        return apply(target, move);
    m_x = {move.x, frame.time};
    m_y = {move.y, frame.time};
    m_height = {move.height, frame.time};
}

void LinearMoveBehavior::onUpdate(BattleEntity& target, float dt) {
    apply(target, {m_x.take(dt), m_y.take(dt), m_height.take(dt)});
}

void AlphaBehavior::onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) {
    if (first)
        target.setOpacity(static_cast<std::uint8_t>(frame.alpha));
    // The fade starts from the opacity that the entity has now. On the first frame that is already
    // the target, so nothing fades.
    m_from = target.getOpacity();
    m_to = static_cast<float>(frame.alpha);
    m_duration = frame.time;
    m_elapsed = 0;
}

void AlphaBehavior::onUpdate(BattleEntity& target, float dt) {
    if (m_from == m_to)
        return;
    m_elapsed += dt;
    const float progress = m_duration > 0 ? m_elapsed / m_duration : 1;
    target.setOpacity(static_cast<std::uint8_t>(MathUtil::lerp(m_from, m_to, progress)));
}

void AlphaBehavior::onStop(BattleEntity& target) {
    target.setOpacity(engine::kOpaque);
}

void RotateBehavior::onUpdateFrame(BattleEntity& target, const Frame& frame, bool first) {
    if (first)
        target.setRotation(0);
    m_turn = {static_cast<float>(frame.rot), frame.time};
}

void RotateBehavior::onUpdate(BattleEntity& target, float dt) {
    target.setRotation(target.getRotation() + m_turn.take(dt));
}

// Completes the turn at once. The angle reached stays, and a second call adds nothing.
void RotateBehavior::onStop(BattleEntity& target) {
    target.setRotation(target.getRotation() + m_turn.takeAll());
}
