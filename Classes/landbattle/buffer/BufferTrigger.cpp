/*
 * Carries an event of the owner through to a buff, if the row asks for that event and the roll
 * succeeds. The four entry points filter by the row's type, casts and attacks also by skill, and
 * meet in triggerOnTarget, which rolls first and then picks the receiver. The roll leaves its seed
 * in m_lastSeed, which makeBuffer passes on, so isHappen has to come first.
 */
#include "landbattle/buffer/BufferTrigger.h"

#include "battle/rule/BuffRule.h"
#include "data/records/SkillRecords.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/buffer/BufferVisuals.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicBuffer/LogicBufferMgr.h"

#include <utility>

void BufferTrigger::triggerOnEnterBattle(LandEntity* owner) {
    // The type is tested first, so only a row of this type spends the flag. It is spent even if
    // the roll then fails.
    if (m_row->type == BuffTriggerType::EnterBattle && std::exchange(m_enabled, false)) {
        triggerOnTarget(owner, nullptr, 0, 0);
    }
}

void BufferTrigger::triggerOnSkill(LandEntity* owner, int skillId, std::uint32_t serial) {
    if (m_row->type == BuffTriggerType::Skill && acceptsSkill(skillId)) {
        triggerOnTarget(owner, nullptr, 0, serial);
    }
}

void BufferTrigger::triggerOnAttack(LandEntity* owner, LandEntity* target, int skillId, int damage,
                                    std::uint32_t serial) {
    if (m_row->type == BuffTriggerType::Attack && acceptsSkill(skillId)) {
        triggerOnTarget(owner, target, damage, serial);
    }
}

void BufferTrigger::triggerOnHit(LandEntity* owner, LandEntity* attacker, int damage, std::uint32_t serial) {
    if (m_row->type == BuffTriggerType::Hit) {
        triggerOnTarget(owner, attacker, damage, serial);
    }
}

bool BufferTrigger::acceptsSkill(int skillId) const {
    // Filter 0 takes every skill, filter 7 only skill 7.
    return m_row->skillFilter == 0 || m_row->skillFilter == skillId;
}

void BufferTrigger::triggerOnTarget(LandEntity* owner, LandEntity* other, int value, std::uint32_t serial) {
    if (!owner || !isHappen(owner, other, serial)) {
        return;
    }
    switch (m_row->receiver) {
    case BuffReceiver::Owner: return makeBuffer(owner, owner, value);
    case BuffReceiver::Target:
    // On entering battle or casting, other is null, and makeBuffer drops it.
    case BuffReceiver::Attacker: return makeBuffer(owner, other, value);
    case BuffReceiver::OwnSide: return makeBufferToAlliance(owner, value);
    }
}

bool BufferTrigger::isHappen(LandEntity* owner, LandEntity* other, std::uint32_t serial) {
    const auto seed = BuffRule::rollTrigger(*m_row, LogicBufferMgr::occasionOf(owner, other, serial));
    // A failed roll keeps the earlier seed.
    m_lastSeed = seed.value_or(m_lastSeed);
    return seed.has_value();
}

void BufferTrigger::makeBuffer(LandEntity* owner, LandEntity* receiver, int value) const {
    if (!receiver || !receiver->isRunning() || receiver->isDead()) {
        return;
    }
    BufferVisuals::playAtFeet(*owner, m_row->castEffectId);
    BufferHelper::addBufferEffect(receiver, m_row->buffId, value, true, m_lastSeed);
    LogicBufferMgr::getSingleton()->requestBufferEfxCreate(receiver, m_row->buffId, m_lastSeed);
}

void BufferTrigger::makeBufferToAlliance(LandEntity* owner, int value) const {
    for (LandEntity* fighter : LogicBufferMgr::getFighters()) {
        // One roll serves the whole side, so its receivers share the seed.
        if (fighter->getSide() == owner->getSide()) {
            makeBuffer(owner, fighter, value);
        }
    }
}
