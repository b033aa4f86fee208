/*
 * Runs a data-driven buff through its life: start and stop handle its looks and take back its
 * change, update ages it, and the workOn calls make it act. Those calls check the row's moment and
 * lead to work, which tests cooldown, stacks and chance before makeEffect picks the targets and
 * doBuffer looks up the function for the row's kind. Protection, attack and speed buffs write to
 * the factors in the owner's BufferState through setApplied, which remembers the amount so that
 * stop can undo it. A buff that has used up its stacks marks itself as over and leaves the removal
 * to BufferState.
 */
#include "landbattle/buffer/BufferEffect.h"

#include "battle/action/AnimAction.h"
#include "battle/rule/BuffRule.h"
#include "data/records/SkillRecords.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/buffer/BufferVisuals.h"
#include "landbattle/entity/LandEntityAttr.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "util/Seconds.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kFrontHoldZ = 200;
constexpr int kBackHoldZ = -200;
constexpr engine::Point kCentre(0.5f, 0.5f);

// Null for an entity that has no attributes; the callers then leave it alone.
LandEntityAttr* withAttributes(LandEntity* entity) {
    return dynamic_cast<LandEntityAttr*>(entity);
}

} // namespace

const std::map<BuffKind, BufferEffect::WorkFunction> BufferEffect::s_workFuncMap = {
    {BuffKind::Protection, &BufferEffect::doBufferProtection},
    {BuffKind::RigidBody, &BufferEffect::doBufferRigidBody},
    {BuffKind::Heal, &BufferEffect::doBufferHeal},
    {BuffKind::Hit, &BufferEffect::doBufferHit},
    {BuffKind::AbsorbHp, &BufferEffect::doBufferAbsorbHP},
    {BuffKind::IncreaseAttack, &BufferEffect::doBufferIncreaseAttack},
    {BuffKind::DecreaseAttack, &BufferEffect::doBufferDecreaseAttack},
    {BuffKind::Invincible, &BufferEffect::doBufferInvincible},
    {BuffKind::RestoreMp, &BufferEffect::doBufferRestoreMP},
    {BuffKind::AddBuff, &BufferEffect::doBufferAddBuffer},
    {BuffKind::SpeedUp, &BufferEffect::doBufferSpeedUp},
    {BuffKind::SpeedDown, &BufferEffect::doBufferSpeedDown},
};

// The row's type is the slot that the buff takes in BufferState, so two rows of the same type
// compete for it.
BufferEffect::BufferEffect(const CDatasetBuff_effectData* row, LandEntity* owner, bool reporting,
                           std::uint32_t sourceSeed)
    : Buffer(owner, static_cast<BufferType>(row->type), secondsOf(row->durationMs), Category::Effect), m_row(row),
      m_reporting(reporting), m_sourceSeed(sourceSeed) {}

// Life

void BufferEffect::start() {
    // A delay of 0 runs out on the first step that takes any time. A negative one never shows the
    // hold effects, as showHoldEffectsIn counts only from 0 upwards.
    m_holdDelay = secondsOf(m_row->holdDelayMs);
    BufferVisuals::playAtFeet(*getOwner(), m_row->startEffectId);
}

void BufferEffect::stop() {
    for (const auto& effect : std::exchange(m_holdEffects, {})) {
        effect->removeFromParent();
    }
    // A change of 0 takes back just what this buff added and leaves the shares of other buffs in
    // the factor.
    if (m_changedFactor) {
        setApplied(m_changedFactor, 0);
    }
}

// The server ages no buff of a fight that it has paused, so here too the buff neither runs out nor comes round to work
// again meanwhile. Only its look goes on.
void BufferEffect::update(float dt) {
    if (LogicBattle::exists() && LogicBattle::getSingleton()->isPausedOnServer()) {
        showHoldEffectsIn(dt);
    } else {
        Buffer::update(dt);
    }
}

void BufferEffect::doUpdate(float dt) {
    if (m_cooldown > 0) {
        m_cooldown -= dt;
    }
    showHoldEffectsIn(dt);
}

void BufferEffect::showHoldEffectsIn(float dt) {
    // Falling below 0 is also the mark that the effects have been added, so they are added once.
    if (m_holdDelay >= 0) {
        m_holdDelay -= dt;
        if (m_holdDelay < 0) {
            addHoldEffect(m_row->frontHoldEffectId, kFrontHoldZ);
            addHoldEffect(m_row->backHoldEffectId, kBackHoldZ);
        }
    }
}

void BufferEffect::addHoldEffect(int effectId, int z) {
    if (effectId == 0) {
        return;
    }
    const auto& effect = m_holdEffects.emplace_back(BattleEntity::create());
    effect->runAction(AnimAction::createLoopCActionByEffectID(effectId));
    effect->setAnchorPoint(kCentre);
    effect->setPosition(BufferVisuals::middleOf(*getOwner()));
    getOwner()->addChild(effect, z);
}

// With a limit of 3 the stacks go 1, 2, 3, 3, and the last arrival still renews the time. The
// cooldown has to be cleared before the work: after workOnlyOnce the buff would otherwise refuse
// and keep the figure of its old stack count.
void BufferEffect::increaseSup(int value) {
    m_stacks = std::min(m_stacks + 1, m_row->maxStacks);
    m_cooldown = 0;
    setRemaining(secondsOf(m_row->durationMs));
    workRightNow(value);
}

// When it works

void BufferEffect::workRightNow(int value) {
    if (m_row->moment != BuffMoment::Time) {
        return;
    }
    switch (m_nextTimedWork) {
    case TimedWork::First:
        // The server does this one itself, as it hears of the buff.
        m_nextTimedWork = TimedWork::Skipped;
        // The result is dropped, so a failed roll uses up the first turn as well.
        work(value, nullptr, 0);
        break;
    case TimedWork::Skipped: m_nextTimedWork = TimedWork::Reported; break;
    case TimedWork::Reported:
        // Reported only when it really worked: a running cooldown, no stacks or a failed roll
        // sends nothing.
        if (work(value, nullptr, 0)) {
            LogicBufferMgr::getSingleton()->requestBufferCDPass(getOwner(), m_row->id);
        }
        break;
    }
}

void BufferEffect::workOnAttack(int value, LandEntity* other, std::uint32_t seed) {
    if (m_row->moment == BuffMoment::Attack) {
        work(value, other, seed);
    }
}

void BufferEffect::workOnHit(int value, LandEntity* other, std::uint32_t seed) {
    if (m_row->moment == BuffMoment::Hit) {
        work(value, other, seed);
    }
}

void BufferEffect::workOnDead() {
    if (m_row->moment == BuffMoment::Death) {
        work(0, nullptr, 0);
    }
}

bool BufferEffect::work(int value, LandEntity* other, std::uint32_t seed) {
    // The roll comes last, so none is made while the buff cools down or has no stacks.
    if (m_cooldown > 0 || m_stacks <= 0 || !isHappen(other, seed)) {
        return false;
    }
    // Set before the effect, because workOnlyOnce replaces it from inside makeEffect. Set
    // afterwards, it would wipe out that longer wait.
    m_cooldown = secondsOf(m_row->intervalMs);
    makeEffect(value);
    if (m_cooldown <= 0) {
        m_cooldown = BuffRule::kMinCooldown;
    }
    // With 3 stacks and 1 taken per work, the third work leaves 0 and ends the buff. A row that
    // takes 0 goes on until its time is up.
    m_stacks -= m_row->stacksPerWork;
    if (m_stacks <= 0) {
        // Only marks the end: BufferState takes the buff out in its next doUpdate.
        setRemaining(-1);
    }
    return true;
}

bool BufferEffect::isHappen(LandEntity* other, std::uint32_t seed) const {
    // The outcome hangs on the row, the source seed and the occasion, so all three have to agree
    // with the server's for both to roll alike.
    return BuffRule::rollBuff(*m_row, m_sourceSeed, LogicBufferMgr::occasionOf(getOwner(), other, seed));
}

// On whom

void BufferEffect::makeEffect(int value) {
    for (LandEntity* target : getTargets()) {
        doBuffer(target, value);
    }
}

std::vector<LandEntity*> BufferEffect::getTargets() const {
    // Range 0 means the owner alone, and only if the row affects its own side. Nothing here asks
    // whether the owner is dead, so a buff that works on death can still act on it. An empty list
    // counts as a work all the same and costs cooldown and stacks.
    if (m_row->range == 0) {
        return BuffRule::affectsSide(*m_row, true) ? std::vector{getOwner()} : std::vector<LandEntity*>();
    }
    std::vector<LandEntity*> targets = LogicBufferMgr::getFighters();
    std::erase_if(targets, [this](LandEntity* entity) { return !isTarget(entity); });
    return targets;
}

bool BufferEffect::isTarget(LandEntity* entity) const {
    // The owner needs no range test, but has to be running and alive like the others.
    return entity->isRunning() && !entity->isDead() &&
           BuffRule::affectsSide(*m_row, entity->getSide() == getOwner()->getSide()) &&
           (entity == getOwner() || BuffRule::isInRange(*m_row, entity->getPosition() - getOwner()->getPosition()));
}

void BufferEffect::doBuffer(LandEntity* target, int value) {
    if (const auto kind = s_workFuncMap.find(m_row->kind); kind != s_workFuncMap.end()) {
        (this->*kind->second)(target, value);
    }
    BufferVisuals::playAtFeet(*target, m_row->workEffectId);
}

// What it does

void BufferEffect::doBufferProtection(LandEntity*, int) {
    // A value of 0.1 with 2 stacks gives -0.2. The factor is the owner's whoever the target is, so
    // several targets merely set the same change again.
    setApplied(&BuffFactors::damageFactor, -static_cast<float>(m_stacks) * m_row->value);
    workOnlyOnce();
}

void BufferEffect::doBufferRigidBody(LandEntity* target, int) {
    // The duration is handed over in milliseconds, unlike the seconds that this class counts in.
    LogicBufferMgr::getSingleton()->addNewBufferNormal(target, static_cast<float>(m_row->durationMs), kRigid);
    workOnlyOnce();
}

void BufferEffect::doBufferInvincible(LandEntity* target, int) {
    LogicBufferMgr::getSingleton()->addNewBufferNormal(target, static_cast<float>(m_row->durationMs), kInvincible);
    workOnlyOnce();
}

void BufferEffect::doBufferHeal(LandEntity* target, int) {
    if (LandEntityAttr* patient = withAttributes(target)) {
        // The base is the target's own maximum, so the amount can differ from one target to the
        // next.
        LogicSkillMgr::getSingleton()->restoreHP(patient, amountOf(patient->getMaxHp()), true);
    }
}

void BufferEffect::doBufferHit(LandEntity* target, int) {
    if (LandEntityAttr* victim = withAttributes(target)) {
        LogicSkillMgr::getSingleton()->reduceHP(getOwner(), victim, amountOf(victim->getMaxHp()), true, false);
    }
}

void BufferEffect::doBufferAbsorbHP(LandEntity*, int value) {
    if (LandEntityAttr* owner = withAttributes(getOwner())) {
        // Restores the owner, whoever the target is, and takes the damage that came with the call
        // as the base.
        LogicSkillMgr::getSingleton()->restoreHP(owner, amountOf(value), true);
    }
}

void BufferEffect::doBufferRestoreMP(LandEntity* target, int) {
    if (LandEntityAttr* patient = withAttributes(target)) {
        LogicSkillMgr::getSingleton()->restoreMP(patient, amountOf(patient->getMaxMp()), true);
    }
}

void BufferEffect::doBufferAddBuffer(LandEntity* target, int) {
    // Here the row's value is the id of another buff row, not an amount. The new buff takes over
    // this one's source seed.
    const auto buffId = static_cast<int>(m_row->value);
    LogicBufferMgr* buffs = LogicBufferMgr::getSingleton();
    buffs->addNewBufferEfx(target, buffId, m_sourceSeed);
    if (m_reporting) {
        buffs->requestBufferEfxCreate(target, buffId, m_sourceSeed);
    }
}

void BufferEffect::doBufferIncreaseAttack(LandEntity*, int) {
    changeAttack(1);
}

void BufferEffect::doBufferDecreaseAttack(LandEntity*, int) {
    changeAttack(-1);
}

void BufferEffect::doBufferSpeedUp(LandEntity*, int) {
    if (changeSpeed(1)) {
        workOnlyOnce();
    }
}

void BufferEffect::doBufferSpeedDown(LandEntity*, int) {
    changeSpeed(-1);
}

int BufferEffect::amountOf(int base) const {
    // Cuts off the fraction: 12.9 becomes 12.
    return static_cast<int>(BuffRule::amountOf(*m_row, m_stacks, base));
}

void BufferEffect::changeAttack(float sign) {
    if (const LandEntityAttr* owner = withAttributes(getOwner())) {
        // Figured from the attack at the time of the work; a later change of that attribute does
        // not touch the bonus until the buff works again.
        setApplied(&BuffFactors::attackBonus, sign * BuffRule::amountOf(*m_row, m_stacks, owner->getAttr(kSlotAttack)));
        workOnlyOnce();
    }
}

bool BufferEffect::changeSpeed(float sign) {
    // A value of 1 or more changes nothing, and the false result keeps doBufferSpeedUp from
    // setting its long cooldown. With 0.2 and 2 stacks the change is 0.4 up or down.
    if (m_row->value >= 1) {
        return false;
    }
    setApplied(&BuffFactors::speedFactor, sign * static_cast<float>(m_stacks) * m_row->value);
    return true;
}

void BufferEffect::setApplied(float BuffFactors::*factor, float change) {
    float& figure = getOwner()->getBufferState().getFactors().*factor;
    // Swaps this buff's old share for the new one instead of adding to it. If it had added 10 and
    // now adds 20, a figure of 110 goes to 100 and then to 120. There is one m_applied, so a buff
    // may change only one factor in its life.
    figure -= std::exchange(m_applied, change);
    figure += change;
    m_changedFactor = factor;
}

// The milliseconds are taken as seconds, which outlasts the buff. Only a further stack clears it.
void BufferEffect::workOnlyOnce() {
    // A row of 5000 ms lasts 5 seconds but cools down for more than 5000.
    m_cooldown = static_cast<float>(m_row->durationMs) + BuffRule::kMinCooldown;
}
