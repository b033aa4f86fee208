#include "landbattle/controller/ControllerEntity.h"

#include "data/records/SkillRecords.h"
#include "landbattle/entity/LandEntity.h"
#include "landbattle/skill/CSkill.h"
#include "landbattle/state/GroundStates.h"
#include "landbattle/state/HurtStates.h"
#include "landbattle/state/LandStateSkill.h"
#include "landbattle/state/OneShotStates.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicMap/LogicMask.h"
#include "net/Codes.h"
#include "util/SoundManager.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// A state gives way to one of the same priority or a higher.
enum Priority { kAtEase = 1, kNormalAttack, kSkill, kStiff, kFreeSkill, kDizzy, kDead, kAirborne };

constexpr float kLowFallStiffTime = 0.05f;
constexpr float kFlyTimeLimit = 6;

} // namespace

struct ControllerEntity::States {
    explicit States(LandEntity& entity)
        : idle(entity), run(entity), attack(entity), skill(entity), stiff(entity), freeSkill(entity), dizzy(entity),
          victory(entity), dead(entity), fly(entity), bounce(entity), layDead(entity) {}

    auto withPriorities() {
        return std::to_array<std::pair<LandEntityState*, Priority>>({
            {&idle, kAtEase},
            {&run, kAtEase},
            {&attack, kNormalAttack},
            {&skill, kSkill},
            {&stiff, kStiff},
            {&freeSkill, kFreeSkill},
            {&dizzy, kDizzy},
            {&victory, kDizzy},
            {&dead, kDead},
            {&fly, kAirborne},
            {&bounce, kAirborne},
            {&layDead, kAirborne},
        });
    }

    LandStateIdle idle;
    LandStateRun run;
    LandStateSkill attack;
    LandStateSkill skill;
    LandStateStiff stiff;
    LandStateSkill freeSkill; // For the skills that break out of a stiffness.
    LandStateDizzy dizzy;
    LandStateVictory victory;
    LandStateDead dead;
    LandStateFly fly;
    LandStateBounce bounce;
    LandStateLayDead layDead;
};

ControllerEntity::ControllerEntity(LandEntity* entity) : m_entity(entity), m_states(std::make_unique<States>(*entity)) {
    // Not left to the first tick: an entity that waits to enter is not ticked, and a request may come meanwhile.
    for (const auto& [state, priority] : m_states->withPriorities())
        state->setPriority(priority);
    entity->setController(this);
    resume();
}

ControllerEntity::~ControllerEntity() = default;

void ControllerEntity::initialize() {
    if (!std::exchange(m_initialized, true))
        lazyInitialize();
}

// Requests

bool ControllerEntity::changeState(LandEntityState& state) {
    bool accepted = true;
    if (m_pending)
        accepted = m_pending != &state && m_pending->getPriority() <= state.getPriority();
    else if (m_current && !m_current->isOver())
        accepted = m_current != &state && (m_current->getPriority() <= state.getPriority() || m_current->isWeak());
    if (accepted)
        m_pending = &state;
    return accepted;
}

// True also when the entity is in that state and stays in it.
bool ControllerEntity::request(LandEntityState& state) {
    return changeState(state) || (!m_pending && m_current == &state);
}

bool ControllerEntity::run(float dx, float dy) {
    if (!doRun(dx, dy))
        return false;
    if (m_reportMoves) {
        m_heldAtLaneEnd = isHeldAtLaneEnd(dx);
        sendLeg(dx, dy);
    }
    return true;
}

// The lane's end holds a runner in this window, but the others keep a teammate only to the ground, which goes further:
// a leg into the end would carry his figure on there.
bool ControllerEntity::isHeldAtLaneEnd(float dx) const {
    if (dx == 0)
        return false;
    engine::Point ahead = m_entity->getPosition() + engine::Point(dx > 0 ? 1.f : -1.f, 0);
    const float wanted = ahead.x;
    LogicMask::getSingleton()->correctByLaneOf(*m_entity, ahead);
    return ahead.x != wanted;
}

// The run's way as the others are told it: without the part that the lane's end holds, which only its sign keeps, for
// the facing.
void ControllerEntity::sendLeg(float dx, float dy) const {
    if (m_heldAtLaneEnd)
        dx = std::copysign(0.f, dx);
    // A way held against the lane's end tells the facing by its sign, since the figure may turn to it only after this.
    if (dx == 0 && dy == 0 && !m_heldAtLaneEnd)
        LogicBattle::getSingleton()->sendStop(m_entity);
    else
        LogicBattle::getSingleton()->sendMove(m_entity, dx, dy);
}

bool ControllerEntity::doRun(float dx, float dy) {
    const engine::Point velocity(dx * m_entity->getSpeedX(), dy * m_entity->getSpeedY());
    const bool setsOff = changeState(m_states->run);
    if ((m_pending ? m_pending : m_current) == &m_states->run)
        return m_states->run.run(velocity) || setsOff;
    return isInFixState(EntityStateType::Skill) && m_states->skill.run(velocity);
}

void ControllerEntity::reportLeg() const {
    if (!m_reportMoves)
        return;
    const engine::Point velocity = isInFixState(EntityStateType::Run) ? m_states->run.getVelocity() : engine::Point();
    if (velocity == engine::Point()) {
        LogicBattle::getSingleton()->sendStop(m_entity);
        return;
    }
    const float speedX = m_entity->getSpeedX();
    const float speedY = m_entity->getSpeedY();
    sendLeg(speedX > 0 ? velocity.x / speedX : 0, speedY > 0 ? velocity.y / speedY : 0);
}

// A runner who reaches the lane's end, or turns away from it, sets off on a new leg for the others.
void ControllerEntity::reportHoldAtLaneEnd() {
    if (!m_reportMoves || !isInFixState(EntityStateType::Run))
        return;
    const bool held = isHeldAtLaneEnd(m_states->run.getVelocity().x);
    if (held != std::exchange(m_heldAtLaneEnd, held))
        reportLeg();
}

bool ControllerEntity::idle() {
    if (!changeState(m_states->idle))
        return false;
    if (m_reportMoves)
        LogicBattle::getSingleton()->sendStop(m_entity);
    return true;
}

bool ControllerEntity::skill(CSkill* skill, unsigned serial, bool report) {
    if (!skill)
        return false;
    const CDatasetSkillData& row = *skill->getInfo();
    const bool breaksFree = row.freeCast == 1 && m_entity->getHeight() < LandEntityState::kHeightLimit;
    if (!breaksFree && (!m_entity->isOnGround() || m_entity->getForceZ() > 0))
        return false;

    LandStateSkill& grounded = row.normalAttack == 1 ? m_states->attack : m_states->skill;
    LandStateSkill& state = breaksFree ? m_states->freeSkill : grounded;
    if (!changeState(state))
        return false;
    state.skill(skill, serial, report);
    return true;
}

bool ControllerEntity::stiff(float seconds) {
    const bool accepted = request(m_states->stiff);
    if (accepted)
        m_states->stiff.stiff(seconds);
    if (accepted || takeBlowInAir())
        onStaggered();
    return accepted;
}

bool ControllerEntity::dizzy(float seconds) {
    const bool accepted = request(m_states->dizzy);
    if (accepted)
        m_states->dizzy.dizzy(seconds);
    if (accepted || takeBlowInAir())
        onStaggered();
    return accepted;
}

void ControllerEntity::onStaggered() {
    reportReel();
}

// Where a blow found a monster or a hero, before its push, and which way it turned her: another window may have
// staggered it a few frames of its rush or walk behind, or by its own copy of the blow from a striker that stands a
// little apart there, and takes it here while it reels. A hero's stop when she stands again tells where the push left
// her.
void ControllerEntity::reportReel() const {
    const MAP_OBJECT_TYPE_ENUM kind = m_entity->getObjectType();
    if (m_reportMoves && (kind == kObjectMonster || kind == kObjectPlayer))
        LogicBattle::getSingleton()->sendStop(m_entity);
}

bool ControllerEntity::takeBlowInAir() {
    if (m_current == &m_states->fly) {
        m_states->fly.fly();
        return true;
    }
    return isInFixState(EntityStateType::Bounce) && fly();
}

bool ControllerEntity::fly() {
    if (!request(m_states->fly))
        return false;
    m_states->fly.fly();
    return true;
}

bool ControllerEntity::bounce() {
    return request(m_states->bounce);
}

bool ControllerEntity::victory() {
    return changeState(m_states->victory);
}

bool ControllerEntity::dead() {
    m_revivePending = false;
    if (m_dead)
        return false;
    if (const int sound = m_entity->getDeadSoundID(); sound != 0)
        SoundManager::instance()->playEffectByID(sound);
    // The others fall it where it dies here, which their figure of it may have reached by another way.
    reportReel();
    return requestDeath(m_states->dead);
}

bool ControllerEntity::layDead() {
    return requestDeath(m_states->layDead);
}

// An entity in the air refuses, and lies dead once it has bounced.
bool ControllerEntity::requestDeath(LandEntityState& state) {
    m_dead = true;
    if (!changeState(state))
        return false;
    m_entity->onDead();
    return true;
}

LandStateSkill* ControllerEntity::currentSkillState() const {
    return getStateType() == EntityStateType::Skill ? static_cast<LandStateSkill*>(m_current) : nullptr;
}

void ControllerEntity::stopSkill() {
    if (LandStateSkill* cast = currentSkillState())
        cast->forceStop();
}

void ControllerEntity::onDisapper() {
    if (LandStateSkill* cast = currentSkillState())
        cast->onDisapper();
    else
        m_entity->setReadyToRemove(true);
    m_dead = true;
}

void ControllerEntity::setDirection(bool faceRight) {
    const bool running = isInFixState(EntityStateType::Run);
    if (!m_entity->canTurn() || m_entity->isFlippedX() != faceRight)
        return;
    if (!running && !isInFixState(EntityStateType::Idle))
        return;
    m_entity->setDir(!faceRight);
    // The report of a run tells the direction already. The server passes on a stop, which tells it too, to the others.
    if (m_reportMoves && !running) {
        LogicBattle::getSingleton()->sendFace(m_entity);
        LogicBattle::getSingleton()->sendStop(m_entity);
    }
}

float ControllerEntity::makeFrameStop(float seconds) {
    LandEntityState* state = m_pending ? m_pending : m_current;
    return state ? state->makeFrameStop(seconds) : 0;
}

float ControllerEntity::makeFrameShake(float seconds) {
    LandEntityState* state = m_pending ? m_pending : m_current;
    return state ? state->makeFrameShake(seconds) : 0;
}

// Changes at once

void ControllerEntity::reset() {
    if (m_current)
        m_current->stop();
    m_current = nullptr;
    m_pending = nullptr;
}

void ControllerEntity::resume() {
    if (m_current)
        return;
    m_current = m_dead ? static_cast<LandEntityState*>(&m_states->layDead) : &m_states->idle;
    m_current->start();
}

void ControllerEntity::cutToIdle() {
    reset();
    resume();
}

void ControllerEntity::refreshLook() {
    for (const auto& [state, priority] : m_states->withPriorities())
        state->refreshLook();
}

void ControllerEntity::resumeLook() {
    if (m_current)
        m_current->resumeLook();
}

// Queries

EntityStateType ControllerEntity::getStateType() const {
    return m_current ? m_current->getStateType() : EntityStateType::None;
}

bool ControllerEntity::isCasingMoveInSkillState() const {
    return m_current == &m_states->skill && m_states->skill.isCanCasingMove();
}

bool ControllerEntity::isCurrentOver() const {
    return m_current && m_current->isOver();
}

bool ControllerEntity::isAttackState(const LandEntityState* state) const {
    return state == &m_states->attack;
}

// The tick

void ControllerEntity::update(float dt) {
    if (isCurrentOver())
        leaveFinishedState();
    else
        reviveIfLanded();
    followHeight();
    startPendingVictory();
    applyPendingState();
    countFlyTime(dt);
    if (m_current)
        m_current->doUpdate(dt);
    reportHoldAtLaneEnd();
}

void ControllerEntity::leaveFinishedState() {
    const bool bounced = m_current == &m_states->bounce;
    if (bounced && m_dead) {
        layDead();
    } else if (m_current == &m_states->fly) {
        bounce();
    } else if (m_entity->getHeight() >= LandEntityState::kHeightLimit) {
        fly();
    } else {
        if (bounced && !m_pending)
            m_entity->onStandUp();
        m_flyTime = 0;
        idle();
    }
}

void ControllerEntity::reviveIfLanded() {
    if (!m_revivePending || !m_entity->isOnGround() || getStateType() != EntityStateType::Dead)
        return;
    m_dead = false;
    m_revivePending = false;
    m_pending = &m_states->idle;
    m_flyTime = 0;
    m_entity->setReadyToRemove(false);
    m_entity->onStandUp();
    m_entity->setHeight(0);
}

void ControllerEntity::followHeight() {
    if (!m_entity->hasGravity() || m_entity->isOnGround())
        return;
    if (m_entity->getHeight() < LandEntityState::kHeightLimit)
        stiffInLowFall();
    else if (m_current != &m_states->fly)
        fly();
}

// Not a blow: in the air this keeps the flight as it goes and tells nothing; the stiffness that ends a low fall is told
// as a blow's is.
void ControllerEntity::stiffInLowFall() {
    if (request(m_states->stiff)) {
        m_states->stiff.stiff(kLowFallStiffTime);
        onStaggered();
    } else {
        takeBlowInAir();
    }
}

void ControllerEntity::startPendingVictory() {
    if (!m_victoryPending || !m_current || !m_entity->isOnGround())
        return;
    if (m_current->isOver() || m_current->getPriority() == kAtEase)
        m_victoryPending = !victory();
}

void ControllerEntity::applyPendingState() {
    LandEntityState* next = std::exchange(m_pending, nullptr);
    // A state that is asked for in the tick in which it ended starts anew, or a cast would be lost.
    if (!next || (next == m_current && !next->isOver()))
        return;
    if (m_current)
        m_current->stop();
    // The victory holds a runner where she is for its whole pose and tells nothing itself: the others would walk her
    // on along her last leg until she stands again.
    if (m_reportMoves && m_current == &m_states->run && next == &m_states->victory)
        LogicBattle::getSingleton()->sendStop(m_entity);
    onStateChange(m_current, next);
    m_current = next;
    next->start();
}

void ControllerEntity::countFlyTime(float dt) {
    if (m_current != &m_states->fly)
        return;
    m_flyTime += dt;
    if (m_flyTime >= kFlyTimeLimit)
        m_entity->onFlyTimeOut();
}
