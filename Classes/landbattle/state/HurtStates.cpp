/*
 * Times a reel or a daze on the ground and picks the animation of an entity in flight. A request
 * such as stun(), dizzy() or fly() stores its numbers, and start() leaves them as they are, so a
 * request made before the state starts still counts. From then on doUpdate() runs the time down
 * and isOver() reads it together with the entity's height. Hit-stops freeze the animation and add
 * the same time to the state, which keeps the two in step.
 */
#include "landbattle/state/HurtStates.h"

#include "landbattle/entity/LandEntity.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kStarsEffect = 400001;
constexpr float kStarsGap = 6;
constexpr int kWeakenedDizzies = 5;
constexpr float kDizzyLoss = 0.2f;
constexpr float kHitInAirTime = 0.25f;

} // namespace

void LandStateStunned::stun(float seconds) {
    // Time left over from an earlier stay, or from a request that a stronger one replaced, does not count.
    m_timeLeft = isCurrent() ? std::max(m_timeLeft, seconds) : seconds;
    if (isCurrent())
        m_anim.play();
}

float LandStateStunned::lengthen(float seconds) {
    m_timeLeft += seconds;
    return seconds;
}

void LandStateStunned::start() {
    m_entity.setGravity(true);
    m_anim.play();
}

// Running out of time is not enough: at a height of 4 with no time left the state goes on until
// the entity lands. At 10 or more it ends however much time is left.
bool LandStateStunned::isOver() const {
    return (m_timeLeft <= 0 && m_entity.isOnGround()) || m_entity.getHeight() >= kHeightLimit;
}

void LandStateStunned::doUpdate(float dt) {
    // The floor at zero keeps an overshoot from eating into time added later: with 0.1 left and a
    // dt of 0.3, a hit-stop of 0.2 still adds its full 0.2.
    m_timeLeft = std::max(m_timeLeft - dt, 0.0f);
}

void LandStateDizzy::dizzy(float seconds) {
    // From the sixth on they count in full again; every client in a team fight times them like this.
    const int earlier = isCurrent() ? m_count : 0;
    // stop() does not clear the count. A new stay starts from zero because isCurrent() is false
    // until start() plays the animation.
    m_count = earlier + 1;
    // Dizzies of 1 second in one stay ask for 1, 0.8, 0.6, 0.4 and 0.2 seconds. Each is a minimum
    // from now, so a short one changes nothing while more time is left.
    stun(earlier < kWeakenedDizzies ? seconds * (1 - kDizzyLoss * static_cast<float>(earlier)) : seconds);
}

void LandStateDizzy::start() {
    LandStateStunned::start();
    m_stars = BattleEntity::create();
    m_stars->setAnchorPoint(engine::kAnchorCenter);
    m_stars->setGravity(false);
    m_stars->setPosition(m_entity.getPointAboveHead(kStarsGap));
    m_stars->setVisible(m_entity.showsDizzyEffect());
    m_stars->runAction(AnimAction::createLoopCActionByEffectID(kStarsEffect));
    m_entity.addChild(m_stars);
    m_entity.addHeadMark(m_stars, BattleEntity::MarkKind::KeptClear);
}

void LandStateDizzy::stop() {
    LandStateStunned::stop();
    m_entity.removeHeadMark(m_stars.get());
    m_entity.removeChild(std::exchange(m_stars, nullptr).get());
}

LandStateFly::LandStateFly(LandEntity& entity)
    : LandEntityState(entity), m_rise(entity, kActionRise), m_fall(entity, kActionFall), m_hurt(entity, kActionHurt) {}

void LandStateFly::fly() {
    m_hitPending = true;
    // Keeps doUpdate() from going back to rise or fall for this long after the blow.
    m_hitTime = kHitInAirTime;
}

void LandStateFly::start() {
    m_entity.setGravity(true);
    show(m_entity.getHeight() > kHeightLimit ? m_hurt : riseOrFall());
}

void LandStateFly::stop() {
    if (m_shown)
        std::exchange(m_shown, nullptr)->stop();
}

bool LandStateFly::isOver() const {
    return m_entity.isOnGround();
}

void LandStateFly::doUpdate(float dt) {
    if (std::exchange(m_hitPending, false)) {
        if (m_entity.getHeight() > kHeightLimit)
            show(m_hurt);
    } else if (m_hitTime > 0) {
        m_hitTime -= dt;
    } else {
        show(riseOrFall());
    }
}

float LandStateFly::makeFrameStop(float seconds) {
    // A stop on an animation that is not playing would never run out, and would distort every later one.
    if (!m_hurt.isPlaying())
        m_hurt.get().reset();
    const float granted = m_hurt.get().addFrameStop(seconds, false);
    // The hurt animation stands still for the granted time, so its turn is extended by as much.
    m_hitTime += granted;
    return granted;
}

void LandStateFly::refreshLook() {
    for (StateAnimation* anim : {&m_rise, &m_fall, &m_hurt})
        anim->rebuild();
}

StateAnimation& LandStateFly::riseOrFall() {
    // A weak upward force counts as falling too: 60 plays the fall, 100 the rise.
    return m_entity.getForceZ() < kRisingForce ? m_fall : m_rise;
}

// Called on nearly every tick, so an animation already shown is left alone; playing it again would
// put it back to its first frame.
void LandStateFly::show(StateAnimation& anim) {
    if (m_shown == &anim)
        return;
    stop();
    m_shown = &anim;
    anim.play();
}
