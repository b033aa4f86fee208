/*
 * Runs one cast from its first effects to its end. doUpdate moves the clock and then fires
 * whatever the timeline has due: projectiles, shakes and buffs for the caster. checkCollision
 * looks for a touch by an effect or by the caster, notes it in m_hits and passes it to strike,
 * which asks LogicSkillMgr for the damage and then turns, pushes and stuns the target. Blows feed
 * back into the clock, because a frame stop holds it through addDelayTime. After notifyCasterOver,
 * only the effects that outlive the caster keep the cast going.
 */
#include "landbattle/skill/LandSkill.h"

#include "app/GameConfig.h"
#include "battle/ShakeEvents.h"
#include "data/records/SkillRecords.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/buffer/BufferVisuals.h"
#include "landbattle/entity/LandAnim.h"
#include "landbattle/entity/LandEffectAnim.h"
#include "landbattle/entity/LandEffectFly.h"
#include "landbattle/entity/LandEntity.h"
#include "landbattle/entity/LandTrap.h"
#include "landbattle/skill/CSkill.h"
#include "landbattle/state/LandEntityState.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "util/Seconds.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace {

// In seconds, for a blow that falls in neither a stiff nor a dizzy window.
constexpr float kDefaultStiffTime = 0.15f;
constexpr float kBounceHorizontalShare = 0.25f;
constexpr float kBounceVerticalShare = 0.75f;
// How far a hit effect moves from the point of contact towards the middle of the target.
constexpr float kHitEffectPull = 0.4f;

using Windows = std::span<const CSkill::ValueWindow>;

// Taking iterators lets the same search run forwards or backwards, which decides the winner where
// windows overlap.
template <class Iterator>
std::optional<float> valueAt(Iterator begin, Iterator end, float time) {
    const auto window = std::find_if(begin, end, [time](const auto& candidate) { return candidate.contains(time); });
    return window == end ? std::nullopt : std::optional(window->value);
}

std::optional<float> firstValueAt(Windows windows, float time) {
    return valueAt(windows.begin(), windows.end(), time);
}

// Searches from the back, so the later entry wins. With 100 from 0 to 0.5 s and 200 from 0.3 to
// 0.6 s, the force at 0.4 s is 200, where firstValueAt would give 100.
float forceAt(Windows windows, float time) {
    return valueAt(windows.rbegin(), windows.rend(), time).value_or(0);
}

// When the timeline first gives a force, or 0.
float firstForceTime(const CSkill::Timeline& timeline) {
    std::optional<float> first;
    for (const Windows windows : {Windows(timeline.horizontalForces), Windows(timeline.verticalForces)}) {
        for (const CSkill::ValueWindow& window : windows) {
            // Windows need not be in order and a zero force does not count. A horizontal force
            // from 0.2 s and a vertical one from 0.1 s give 0.1.
            if (window.value != 0 && (!first || window.start < *first))
                first = window.start;
        }
    }
    return first.value_or(0);
}

// With ByPosition the target turns towards the striker, and one at the very same x counts as
// standing to the right. WithCaster copies the striker's facing, and any other value gives the
// opposite of it.
bool targetFacesLeft(const CSkill& skill, const BattleEntity& striker, float targetX) {
    switch (skill.getInfo()->hitFacing) {
    case HitFacing::ByPosition: return targetX >= striker.getPositionX();
    case HitFacing::WithCaster: return striker.isFlippedX();
    default: return !striker.isFlippedX();
    }
}

// A blow pushes its target backwards.
void push(const CSkill& skill, LandEntity* target, float elapsed) {
    float horizontal = forceAt(skill.getTimeline().horizontalForces, elapsed);
    float vertical = forceAt(skill.getTimeline().verticalForces, elapsed);
    // Outside the force windows setForce is not called, so a force the target already has is not
    // replaced by zeros.
    if (horizontal == 0 && vertical == 0) {
        return;
    }
    // The table's forces suit a flipped target: 300 stays 300 for it and becomes -300 for one that
    // is not flipped. The target must therefore be turned before it is pushed.
    if (!target->isFlippedX()) {
        horizontal = -horizontal;
    }
    // Only a target at or near the ground gets the bonus: a vertical force of 200 with 25 percent
    // becomes 250.
    if (target->getHeight() <= LandEntityState::kHeightLimit) {
        const auto percent = static_cast<float>(skill.getInfo()->groundForceBonusPercent);
        vertical = static_cast<float>(std::trunc(vertical + vertical * percent * 0.01));
    }
    // Comes after the ground bonus and weakens its result too. In a bounce, 300 across and 250 up
    // become 75 and 187, as fractions are cut off.
    if (target->isInState(EntityStateType::Bounce)) {
        horizontal = std::trunc(horizontal * kBounceHorizontalShare);
        vertical = std::trunc(vertical * kBounceVerticalShare);
    }
    target->setForce(horizontal, vertical);
}

bool countsHits(const LandEntity& entity) {
    const MAP_OBJECT_TYPE_ENUM kind = entity.getObjectType();
    return kind == kObjectMonster || kind == kObjectArenaDummy || kind == kObjectExpeditionDummy;
}

} // namespace

// The caster is held by a RefPtr, so it stays alive as long as the cast does. A missStopMs of 0 or
// less turns the stop on a miss off from the start.
LandSkill::LandSkill(std::uint32_t serial, LandEntity* caster, CSkill* skill, bool reporting)
    : m_skill(skill), m_caster(caster), m_serial(serial), m_reporting(reporting), m_flipped(caster->isFlippedX()),
      m_missStopPending(skill->getInfo()->missStopMs > 0) {
    init();
}

LandSkill::~LandSkill() {
    // The effects are also in the battle's display, so they are taken from their parent and not
    // merely released.
    removeEffects([](const LandEffect&) { return true; });
}

void LandSkill::init() {
    std::vector<engine::RefPtr<LandEffect>> effects;
    m_skill->getFrontEffect(getCaster(), effects);
    m_skill->getBackEffect(getCaster(), effects);
    for (auto& effect : effects) {
        effect->setPosition(m_caster->getPosition());
        addEffect(std::move(effect));
    }
    LogicBufferMgr::getSingleton()->onSkill(getCaster(), m_skill->getId(), m_serial);
}

// Effects

void LandSkill::addEffect(engine::RefPtr<LandEffect> effect) {
    effect->setDepthFromFrame(true);
    // Uses the facing from the start of the cast, so a projectile launched after the caster has
    // turned still gets the first direction.
    effect->setDir(m_flipped);
    effect->start();
    LogicBattle::getSingleton()->addDisplayEntity(effect.get());
    m_effects.push_back(std::move(effect));
}

// The predicate is called once for each effect and gets it by reference, which lets
// notifyCasterOver also work on the effects that stay.
template <class Predicate>
void LandSkill::removeEffects(Predicate goes) {
    std::erase_if(m_effects, [&goes](const engine::RefPtr<LandEffect>& effect) {
        if (!goes(*effect)) {
            return false;
        }
        effect->removeFromParent();
        return true;
    });
}

void LandSkill::effectBindCheck() {
    for (const auto& effect : m_effects) {
        effect->bindCheck();
    }
}

// Bound effects go in any case, and those with isBreakBind only when the cast is broken off. The
// rest lose their owner and play on, which keeps the cast alive until checkLifeCycle finds them
// done.
void LandSkill::notifyCasterOver(bool breakEffects) {
    m_casterOver = true;
    removeEffects([breakEffects](LandEffect& effect) {
        const bool goes = effect.isBind() || (breakEffects && effect.isBreakBind());
        if (goes && breakEffects) {
            effect.breakOff();
        }
        effect.detachOwner();
        return goes;
    });
    if (auto* trap = dynamic_cast<LandTrap*>(getCaster())) {
        trap->onCastSkillEnd();
    }
}

// The timeline

void LandSkill::doUpdate(float dt) {
    // While the clock stands still, nothing below runs, not even the removal of finished effects.
    if (!advanceClock(dt)) {
        return;
    }
    checkFlyEffect();
    checkShake();
    checkBuffer();
    checkArmor();
    checkShadow();
    checkLifeCycle();
}

bool LandSkill::advanceClock(float dt) {
    if (m_delay > 0) {
        m_delay -= dt;
        if (m_delay >= 0) {
            return false;
        }
        // What the delay did not use up goes to the clock. With 0.05 s of delay left and a dt of
        // 0.08 s, m_delay falls to -0.03, is reset to 0, and the cast advances by 0.03 s.
        dt = -std::exchange(m_delay, 0);
    }
    m_elapsed += dt;
    return true;
}

void LandSkill::addDelayTime(float seconds) {
    m_delay += seconds;
    m_launchDelay += seconds;
    // The caster's buffs and the LandEffectAnim effects are handed the same seconds as the clock,
    // as they run beside it.
    m_caster->getBufferState().addTime(seconds);
    for (const auto& effect : m_effects) {
        if (auto* anim = dynamic_cast<LandEffectAnim*>(effect.get())) {
            anim->addFrameStop(seconds);
        }
    }
}

// Launches at most one projectile a frame, so two with the same time leave in successive frames.
// Once the caster is over, the remaining launches are dropped.
void LandSkill::checkFlyEffect() {
    const std::vector<float>& times = m_skill->getTimeline().launchTimes;
    if (m_casterOver || m_nextLaunch >= times.size() || m_elapsed < times[m_nextLaunch] + m_launchDelay) {
        return;
    }
    if (auto projectile = m_skill->getFlyEffect(getCaster())) {
        projectile->setHeight(m_skill->getLaunchHeight(m_nextLaunch) + m_caster->getHeight());
        addEffect(std::move(projectile));
    }
    // Advances even if no projectile could be made, so a failed launch is not tried again and does
    // not block the next.
    ++m_nextLaunch;
}

// Fires at most one shake a frame. It does not ask for m_casterOver, so shakes still come while
// effects outlive the caster.
void LandSkill::checkShake() {
    const std::vector<CSkill::ShakeItem>& shakes = m_skill->getTimeline().shakes;
    if (m_nextShake < shakes.size() && m_elapsed >= shakes[m_nextShake].time) {
        GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kShakeRequested,
                                                  EventShake(shakes[m_nextShake++].shakeId, m_caster->getObjectId()));
    }
}

void LandSkill::checkBuffer() {
    // The exchange makes this happen once, in the first frame in which the clock runs, whatever
    // m_elapsed is.
    if (!std::exchange(m_selfBuffPending, false)) {
        return;
    }
    const CSkill::Timeline& timeline = m_skill->getTimeline();
    if (timeline.selfBuff == CSkill::SelfBuff::Rigid) {
        BufferHelper::addLimitRigid(getCaster(), timeline.selfBuffTime, false);
        BufferHelper::addRigidPerpare(getCaster(), secondsOf(m_skill->getInfo()->prepareRigidMs));
    } else if (timeline.selfBuff == CSkill::SelfBuff::Invincible) {
        BufferHelper::addInvincible(getCaster(), timeline.selfBuffTime);
    }
}

void LandSkill::checkArmor() {
    const CSkill::Window& window = m_skill->getTimeline().armour;
    // Asking for kRigid keeps the buff from being added again in each frame of the window. A
    // window from 0.2 to 0.8 s asks for 0.6 s.
    if (!m_casterOver && window.contains(m_elapsed) && !m_caster->getBufferState().hasBuffer(Buffer::kRigid)) {
        BufferHelper::addLimitRigid(getCaster(), window.length(), true);
    }
}

void LandSkill::checkShadow() {
    const CSkill::Window& window = m_skill->getTimeline().afterImages;
    // The same pattern as in checkArmor, with kTail as the sign that the after-images are already
    // on.
    if (!m_casterOver && window.contains(m_elapsed) && !m_caster->getBufferState().hasBuffer(Buffer::kTail)) {
        BufferHelper::addTail(getCaster(), window.length());
    }
}

void LandSkill::checkLifeCycle() {
    // Done effects go first, so the cast can finish in the same frame as its last effect.
    removeEffects([](const LandEffect& effect) { return effect.isDone(); });
    if (m_effects.empty() && m_casterOver) {
        m_finished = true;
        m_collisionClosed = true;
    }
}

void LandSkill::checkMissStop() {
    // Runs from checkCollision after any strike, so a blow that staggers in the same call has
    // already cleared the flag. With 400 ms, the first check after 0.4 s without such a blow stops
    // the caster.
    if (m_missStopPending && !m_casterOver && secondsOf(m_skill->getInfo()->missStopMs) < m_elapsed) {
        m_missStopPending = false;
        m_collisionClosed = true;
        m_caster->toStopSkill();
    }
}

// Touching

bool LandSkill::checkCollision(LandEntity* target) {
    if (m_collisionClosed) {
        return false;
    }
    const std::optional<Touch> touch = mayAttack(target) ? attack(target) : std::nullopt;
    if (touch) {
        // Noted before the blow is worked out, so a touch that countAttack turns down still uses
        // up one of the target's hits and starts the interval.
        makeCD(target);
        strike(target, *touch);
    }
    checkMissStop();
    return touch.has_value();
}

// Skips the side, range and interval tests, because the touch was decided elsewhere; only a dead
// target is refused. The feet serve as the point of contact.
void LandSkill::strikeAsReported(LandEntity* target) {
    if (target->isInFixState(EntityStateType::Dead)) {
        return;
    }
    makeCD(target);
    const engine::Point feet = target->getPosition() + engine::Point(0, target->getHeight());
    strike(target, Touch{feet, isMakeFlipX(getCaster(), target->getPositionX())});
}

bool LandSkill::mayAttack(LandEntity* target) const {
    return m_caster != target && (GameConfig::TEAM_FIGHT || target->getSide() != m_caster->getSide()) &&
           m_caster->checkAttack(target, m_skill);
}

// Effects are tried in the order they were added and the caster's own boxes last. The first touch
// ends the search, so a call gives a target one blow at most.
std::optional<LandSkill::Touch> LandSkill::attack(LandEntity* target) {
    if (target->isInFixState(EntityStateType::Dead) || isInAttackCD(target)) {
        return std::nullopt;
    }
    const bool casting = m_caster->isInFixState(EntityStateType::Skill);
    engine::Point point;
    for (const auto& effect : m_effects) {
        // A bound effect strikes only while its caster is in the Skill state.
        if ((effect->isBind() && !casting) || !effect->attackCollision(target, point)) {
            continue;
        }
        auto* projectile = dynamic_cast<LandEffectFly*>(effect.get());
        // Anything but a flying projectile turns the target by the row's hitFacing. One in flight
        // ignores that and turns the target against its own facing.
        if (!projectile || projectile->isStopped()) {
            return Touch{point, isMakeFlipX(effect.get(), target->getPositionX())};
        }
        // After stopFly the projectile stays in m_effects, so it can still touch others, then as a
        // stopped one.
        if (projectile->stopsOnHit()) {
            projectile->stopFly();
        }
        return Touch{point, !projectile->isFlippedX()};
    }
    // Once the cast is over, the boxes that the caster shows belong to its next one.
    if (casting && !m_casterOver && BattleEntity::attackCollision(getCaster(), target, point)) {
        return Touch{point, isMakeFlipX(getCaster(), target->getPositionX())};
    }
    return std::nullopt;
}

bool LandSkill::isMakeFlipX(const BattleEntity* striker, float targetX) const {
    return targetFacesLeft(*m_skill, *striker, targetX);
}

// The first touch passes, as there is no record yet. With 3 hits and 200 ms, a hit at 0.1 s bars
// the next until 0.3 s, and after the third the target is barred for the rest of the cast. Time
// held by a frame stop does not count towards the interval.
bool LandSkill::isInAttackCD(const LandEntity* target) const {
    const auto record = m_hits.find(target->getObjectId());
    if (record == m_hits.end()) {
        return false;
    }
    const CDatasetSkillData& row = *m_skill->getInfo();
    return record->second.hits >= row.hitsPerTarget ||
           record->second.lastHitTime + secondsOf(row.hitIntervalMs) > m_elapsed;
}

void LandSkill::makeCD(const LandEntity* target) {
    // The first touch creates a zeroed record here.
    AttackItem& record = m_hits[target->getObjectId()];
    record.lastHitTime = m_elapsed;
    ++record.hits;
}

// The blow

void LandSkill::strike(LandEntity* target, const Touch& touch) {
    int damage = 0;
    if (!LogicSkillMgr::getSingleton()->countAttack(getCaster(), target, m_skill, m_serial, damage)) {
        return;
    }
    makeHitEffect(target, touch.point);

    LogicBufferMgr* buffs = LogicBufferMgr::getSingleton();
    buffs->onTriggerAttack(getCaster(), target, m_skill->getId(), damage, m_serial);
    buffs->onTriggerHit(target, getCaster(), damage, m_serial);
    buffs->onBufferCollision(getCaster(), target, damage, m_serial);

    // A rigid target takes the damage and shows the effect but is not turned, pushed or stunned,
    // and the blow does not prevent the stop on a miss. The test follows the buff calls, so a
    // kRigid they add already counts.
    if (!target->getBufferState().hasBuffer(Buffer::kRigid)) {
        stagger(target, touch.flipTarget);
        m_missStopPending = false;
    }
}

void LandSkill::stagger(LandEntity* target, bool flip) {
    if (target->getObjectType() != kObjectBreakable && target->canTurn()) {
        target->setDir(flip);
    }
    // The facing above must be set first, since it gives the force its sign. The hit state comes
    // after the push, which reads whether the target is still in a bounce.
    makeForce(target);
    makeHitState(target);
    makeFrameStop(target);
    if (countsHits(*target)) {
        target->addHitCount(static_cast<int>(m_serial));
    }
}

void LandSkill::makeHitEffect(LandEntity* target, engine::Point point) const {
    const auto effect = m_skill->getHitEffect();
    if (!effect) {
        return;
    }
    const engine::Point feet = target->getPosition() + engine::Point(0, target->getHeight());
    // Turns the contact into the target's own unscaled coordinates: at scale 2, a point 60 right
    // of the feet lies 30 right of the anchor.
    const engine::Point contact = target->getAnchorPointInPoints() + (point - feet) / target->getScale();
    // With the contact at x 100 and the middle at 50, the effect sits at 80.
    effect->setPosition(contact + (BufferVisuals::middleOf(*target) - contact) * kHitEffectPull);
    target->getEffectNode()->addChild(effect, BufferVisuals::kOneShotZ);
}

void LandSkill::makeForce(LandEntity* target) const {
    push(*m_skill, target, m_elapsed);
}

void LandSkill::pushAsReported(const CSkill& skill, const BattleEntity& caster, LandEntity* target) {
    if (target->getObjectType() != kObjectBreakable && target->canTurn()) {
        target->setDir(targetFacesLeft(skill, caster, target->getPositionX()));
    }
    // There is no running clock here, so the moment of the first force stands in for the elapsed
    // time.
    push(skill, target, firstForceTime(skill.getTimeline()));
}

void LandSkill::makeHitState(LandEntity* target) const {
    const std::optional<float> stiff = firstValueAt(m_skill->getTimeline().stiffs, m_elapsed);
    const std::optional<float> dizzy = firstValueAt(m_skill->getTimeline().dizzies, m_elapsed);
    // Stiffness wins if both windows fit. Dizziness needs to be alone, and with neither the target
    // is stiff for the default 0.15 s.
    if (dizzy && !stiff) {
        target->toDizzy(*dizzy);
    } else {
        target->toStiff(stiff.value_or(kDefaultStiffTime));
    }
}

void LandSkill::makeFrameStop(LandEntity* target) {
    // A frame stop window takes precedence over the row's hitStopMs and shakes the target instead
    // of just halting it.
    if (const std::optional<float> seconds = firstValueAt(m_skill->getTimeline().frameStops, m_elapsed)) {
        target->toFrameShake(*seconds);
        stopCaster(*seconds);
    } else if (const int hitStopMs = m_skill->getInfo()->hitStopMs; hitStopMs > 0) {
        stopCaster(secondsOf(hitStopMs));
        target->toFrameStop(secondsOf(hitStopMs));
    }
}

void LandSkill::stopCaster(float seconds) {
    if (!m_casterOver) {
        // The clock is held for the time that toFrameStop returns, which need not be the time
        // asked for. After the cast, the caster is left alone.
        addDelayTime(m_caster->toFrameStop(seconds));
    }
}
