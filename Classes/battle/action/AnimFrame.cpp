/*
 * Links an animation's frames to an entity. Reaching a frame shows its picture, may set the
 * entity's depth and tells the behaviours, which then work on between frames. The cursor only
 * moves when there is a frame to move to, so the last one stays up.
 */
#include "battle/action/AnimFrame.h"

#include "battle/BattleAnim.h"
#include "battle/BattleEntity.h"
#include "battle/BattleFrame.h"
#include "battle/action/AnimBehavior.h"
#include "data/FrameAnmi.h"

#include <algorithm>

namespace {

// Puts a skill's effect in front of whatever stands at the near edge of its depth band.
constexpr int kEffectDepthMargin = 20;

template <class Predicate>
bool anyFrame(const BattleAnim& anim, Predicate holds) {
    return std::ranges::any_of(anim.getFrames(), [&](const auto& frame) { return holds(frame->getRecord()); });
}

} // namespace

AnimFrame::AnimFrame(BattleAnim* anim, Kind kind) : m_anim(anim) {
    addBehaviors(kind);
}

AnimFrame::~AnimFrame() = default;

// Fading and turning are added only if some frame uses them. Otherwise the track would overwrite
// an opacity or rotation that the entity got elsewhere.
void AnimFrame::addBehaviors(Kind kind) {
    if (kind == Kind::Body && m_anim->isLinear())
        m_behaviors.push_back(std::make_unique<LinearMoveBehavior>());
    else if (kind == Kind::Body)
        m_behaviors.push_back(std::make_unique<InstantMoveBehavior>());
    if (anyFrame(*m_anim, [](const Frame& frame) { return frame.alpha != engine::kOpaque; }))
        m_behaviors.push_back(std::make_unique<AlphaBehavior>());
    if (anyFrame(*m_anim, [](const Frame& frame) { return frame.rot != 0; }))
        m_behaviors.push_back(std::make_unique<RotateBehavior>());
}

BattleFrame* AnimFrame::getCurrentFrame() const {
    return m_anim->getFrameByIndex(m_index);
}

void AnimFrame::setTarget(BattleEntity* target) {
    // Must come before the first frame is shown, as updateFrame does nothing without a target.
    m_target = target;
    m_target->setBlendFunc(m_anim->isAdditive() ? engine::kBlendAdditive : engine::kBlendNormal);
    updateFrame(0);
}

// With frames ending at 0.1, 0.2 and 0.3 s, a jump to 0.25 s moves from the first to the second,
// and the next tick to the third.
void AnimFrame::update(float time) {
    if (const BattleFrame* frame = getCurrentFrame(); frame && time > frame->getEndTime())
        updateFrame(m_index + 1);
}

void AnimFrame::updateFrame(int index) {
    BattleFrame* frame = m_anim->getFrameByIndex(index);
    if (!m_target || !frame)
        return;
    m_index = index;
    m_target->setDisplayFrame(frame);
    if (m_target->isDepthFromFrame())
        m_target->setZOrderOffset(frame->getRecord().out + kEffectDepthMargin);
    for (const auto& behavior : m_behaviors)
        behavior->onUpdateFrame(*m_target, frame->getRecord(), index == 0);
}

void AnimFrame::updateBehavior(float dt) {
    if (!m_target)
        return;
    for (const auto& behavior : m_behaviors)
        behavior->onUpdate(*m_target, dt);
}

// The target is kept, so the track can be stopped again after its end. The behaviours allow for
// that.
void AnimFrame::stop() {
    if (!m_target)
        return;
    for (const auto& behavior : m_behaviors)
        behavior->onStop(*m_target);
}
