/*
 * Joins an actor's body to the controller that runs its states and to its buffs. Requests such as
 * toRun() and toSkill() go on to the controller, which may refuse them, and a tick runs the base
 * entity, then the controller, then the buffs. Events raised in a tick can replace the controller
 * or drop the entity, so doUpdate() holds references of its own to both. addHitCount() and
 * doUpdate() share the set of cast ids and its timer, which onStandUp() empties.
 */
#include "landbattle/entity/LandEntity.h"

#include "app/Game.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "landbattle/LandShadow.h"
#include "landbattle/ai/TargetList.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandEffectNormal.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/skill/CSkill.h"
#include "landbattle/state/LandEntityState.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicHero/LogicHeroData.h"

#include <cstddef>

namespace {

constexpr int kShadowZ = -10;
// Depth speed as a share of the speed along the screen: 400 gives 270, the pair that a new entity
// starts with.
constexpr float kDepthSpeedShare = 0.675f;

// So many casts within so many seconds make a grounded entity invincible.
constexpr std::size_t kComboLimit = 8;
constexpr float kComboSeconds = 8;
constexpr float kComboInvincibleTime = 1.5f;

} // namespace

LandEntity::LandEntity()
    : m_effectNode(engine::makeRef<engine::Node>()), m_bufferState(std::make_unique<BufferState>(this)) {
    addChild(m_effectNode, kOverlayZ);
}

LandEntity::~LandEntity() {
    // The state is not stopped: that would fire events about an entity that is half gone.
    if (m_controller)
        m_controller->unAttach();
    m_controller.reset();
    TargetList::removeFromAllLists(this);
    // The entity can be destroyed when there is no buffer manager, so its presence is tested
    // first.
    if (LogicBufferMgr::exists())
        LogicBufferMgr::getSingleton()->removeOwner(this);
}

void LandEntity::doUpdate(float dt) {
    if (!isRunning() || Game::getInstance()->isPaused())
        return;
    // Events of the tick may drop the entity or replace its controller.
    const engine::RefPtr<LandEntity> self(this);
    // The time runs from the first blow counted and later blows do not extend it. Once 8 seconds
    // are reached the whole set is dropped, even a blow that landed a moment ago.
    if (!m_hitIds.empty() && (m_hitIdTime += dt) >= kComboSeconds)
        clearHitIds();
    BattleEntity::doUpdate(dt);
    // The copy keeps this controller alive to the end of its update, even if a state change puts
    // another in m_controller.
    if (const auto controller = m_controller) {
        controller->initialize();
        controller->update(dt);
    }
    m_bufferState->doUpdate(dt);
}

void LandEntity::onEnter() {
    BattleEntity::onEnter();
    // A figure kept from the scene before, a teammate's, stands on in the state it had there.
    if (m_controller)
        m_controller->resumeLook();
    LogicBufferMgr::getSingleton()->onEnterBattle(this);
}

// Controller

void LandEntity::setController(ControllerEntity* controller) {
    // The local reference keeps the old controller alive through both calls. m_controller still
    // names it while its state is being stopped, and changes afterwards.
    if (const auto old = m_controller) {
        old->unAttach();
        old->reset();
    }
    m_controller = controller;
}

void LandEntity::resetController() {
    if (m_controller)
        m_controller->reset();
}

bool LandEntity::toRun(float dx, float dy) {
    return m_controller && m_controller->run(dx, dy);
}

bool LandEntity::toIdle() {
    return m_controller && m_controller->idle();
}

bool LandEntity::toSkill(CSkill* skill, unsigned serial, bool report) {
    return m_controller && m_controller->skill(skill, serial, report);
}

bool LandEntity::toStiff(float seconds) {
    return m_controller && m_controller->stiff(seconds);
}

bool LandEntity::toDizzy(float seconds) {
    return m_canBeDizzy && m_controller && m_controller->dizzy(seconds);
}

bool LandEntity::toDead() {
    return m_controller && m_controller->dead();
}

void LandEntity::toLive() {
    // Cleared with or without a controller, since a mark from the former life would otherwise stay
    // on the revived entity.
    m_hpFloored = false;
    if (m_controller)
        m_controller->relive();
}

void LandEntity::toStopSkill() {
    if (m_controller)
        m_controller->stopSkill();
}

void LandEntity::toVictory() {
    if (m_controller)
        m_controller->win();
}

void LandEntity::setDirection(bool faceRight) {
    if (m_controller)
        m_controller->setDirection(faceRight);
}

float LandEntity::toFrameStop(float seconds) {
    const float granted = m_controller ? m_controller->makeFrameStop(seconds) : 0;
    // The pause takes the time granted, not the time asked for, so a refused request adds 0 and
    // the entity moves on.
    addPauseTime(granted);
    return granted;
}

float LandEntity::toFrameShake(float seconds) {
    const float granted = m_controller ? m_controller->makeFrameShake(seconds) : 0;
    addPauseTime(granted);
    return granted;
}

EntityStateType LandEntity::getStateType() const {
    return m_controller ? m_controller->getStateType() : EntityStateType::None;
}

bool LandEntity::isInFixState(EntityStateType type) const {
    return m_controller && m_controller->isInFixState(type);
}

bool LandEntity::isDead() const {
    return m_controller && m_controller->isDead();
}

// Look

int LandEntity::resolveActionId(EAction action) const {
    // Actions up to kLastEntityAction are general ones that the subclass maps to its own
    // animation. Greater numbers are a skill's action ids and pass unchanged.
    return action <= kLastEntityAction ? getActionAnimId(action) : action;
}

engine::RefPtr<AnimAction> LandEntity::getActionAnim(EAction action) const {
    return AnimAction::createByActionID(resolveActionId(action));
}

engine::RefPtr<engine::Action> LandEntity::getActionAnimLoop(EAction action) const {
    return AnimAction::createLoopCActionByAnim(getActionAnim(action));
}

void LandEntity::setDisplayShadow(bool shown) {
    if (!shown) {
        // m_shadow is emptied first, while the temporary reference keeps the shadow alive until
        // removeChild() returns.
        removeChild(std::exchange(m_shadow, nullptr).get());
    } else if (!m_shadow) {
        const auto shadow = engine::makeRef<LandShadow>();
        addChild(shadow, kShadowZ);
        shadow->setTarget(this);
        m_shadow = shadow;
    }
}

void LandEntity::addEffect(int effectId, int z) {
    // An id of 0 or less gives no effect, so table values can be passed in as they are. The effect
    // takes itself out when it has played.
    if (const auto effect = LandEffectNormal::create(effectId, false)) {
        effect->setPosition(getAnchorPointInPoints());
        addChild(effect, z);
    }
}

// Fighting

bool LandEntity::isHero() const {
    // False while there is no hero data, so it can be asked before the hero is set up.
    return LogicHeroData::exists() && LogicHeroData::hero() == this;
}

void LandEntity::setSpeed(float speedX, float speedY) {
    m_speedX = speedX;
    m_speedY = speedY;
}

void LandEntity::setGroundSpeed(float speed) {
    setSpeed(speed, speed * kDepthSpeedShare);
}

bool LandEntity::checkAttack(LandEntity* target, CSkill* skill) const {
    if (target->getBufferState().hasBuffer(Buffer::kInvincible))
        return false;
    // A target in the Bounce state is hit just by skills whose hitsGround is not 0.
    if (skill->getInfo()->hitsGround == 0 && target->isInState(EntityStateType::Bounce))
        return false;
    // The hero can be struck only while the area is in its stage; other targets are not bound by
    // this.
    return !target->isHero() || LogicArea::getSingleton()->inStage;
}

void LandEntity::addHitCount(int hitId) {
    // A height equal to the limit still counts as grounded.
    if (!m_hitCountEnabled || getHeight() > LandEntityState::kHeightLimit)
        return;
    // A set, so several blows with one id count once: the ids 5, 5, 6 make two. The eighth
    // different id sets off the invincibility.
    m_hitIds.insert(hitId);
    if (m_hitIds.size() < kComboLimit)
        return;
    // Starts the count afresh, so that the next blow does not set it off again at once.
    clearHitIds();
    BufferHelper::addInvincible(this, kComboInvincibleTime);
    // Airborne, it falls out of the combo and stands up again.
    if (getHeight() < LandEntityState::kHeightLimit)
        setHeight(LandEntityState::kHeightLimit + 1);
}

void LandEntity::clearHitIds() {
    m_hitIds.clear();
    m_hitIdTime = 0;
}

void LandEntity::onStandUp() {
    clearHitIds();
}

void LandEntity::addSkillBufferTrigger(int skillId) {
    // An unknown skill, or one whose trigger id is 0, adds nothing.
    if (const auto* skill = findRow<CDatasetSkillData>(skillId); skill && skill->buffTriggerId != 0)
        LogicBufferMgr::getSingleton()->addSkillTrigger(skill->buffTriggerId, this, skillId);
}
