/*
 * Carries buffs from their triggers to the entities. Triggers are kept by owner, and the on...
 * methods pass each happening to the ones it concerns. New buffs are not applied at once but
 * queued, from the server's broadcast or from callers in the client, and the frame's three passes
 * then apply the queues and tick the buffs in force. Both the triggers and the queues hold bare
 * entity pointers, so removeOwner has to run before an entity is gone.
 */
#include "logic/logicBuffer/LogicBufferMgr.h"

#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "engine/core/Log.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/LogicSet.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/FightMessages.h"
#include "util/Seconds.h"

#include <algorithm>
#include <utility>

namespace {

// In seconds, like the dt that is taken from m_tickTimer.
constexpr float kTickInterval = 0.1f;

FightObjectInfoSSB fightObjectOf(const LandEntity& entity) {
    return {.kind = entity.getObjectType(), .objectId = entity.getObjectId()};
}

// An entry waits while its entity is alive but not yet on the scene. Applying one may queue more, for the next pass.
template <class Entry, class Apply>
void drain(std::vector<Entry>& queue, Apply apply) {
    // The queue is swapped for an empty one before the loop. Pushing to the vector being walked
    // could move its storage and break the iteration, and both apply and the branch for waiting
    // entries push to it.
    for (const Entry& entry : std::exchange(queue, {})) {
        // A dead entity's entry is dropped for good, even if the entity never came on the scene.
        if (entry.entity->isDead()) {
            continue;
        }
        if (entry.entity->isRunning()) {
            apply(entry);
        } else {
            queue.push_back(entry);
        }
    }
}

} // namespace

void LogicBufferMgr::init() {
    registeFunc(&LogicBufferMgr::onBufferBroadcast);
    GlobalEventSet* global = GlobalEventSet::getSingleton();
    subscribe(global, GlobalEventSet::kLandSceneStarted, {&LogicBufferMgr::onEnterBattleEvent, this});
    subscribe(global, GlobalEventSet::kLandSceneEnded, {&LogicBufferMgr::reset, this});
    subscribe(LogicArea::getSingleton(), LogicArea::kPassed, {&LogicBufferMgr::reset, this});
    subscribe(LogicLogin::getSingleton(), LogicLogin::kReconnected, {&LogicBufferMgr::onReconnected, this});
}

void LogicBufferMgr::reset() {
    // Triggers are dropped here and not in clearAllBuffers. The hero's are registered again by
    // onEnterBattleEvent when the next scene starts.
    m_triggers.clear();
    clearAllBuffers();
}

void LogicBufferMgr::clearAllBuffers() {
    // With the timer at zero, the next onBufferRightNow ticks at once and does not wait out an old
    // interval.
    m_tickTimer = 0;
    m_pendingEffects.clear();
    m_pendingNormals.clear();
    std::vector<LandEntity*> holders = getFighters();
    // The teammates' figures go on to the next scene with the team, and may have left this one's register first.
    const std::vector<LandPlayer*> teammates =
        LogicTeam::exists() ? LogicTeam::getSingleton()->getTeammates() : std::vector<LandPlayer*>();
    for (LandPlayer* teammate : teammates) {
        // A teammate who is still registered is among the holders already, and this keeps her from
        // being cleared twice.
        if (std::ranges::find(holders, teammate) == holders.end()) {
            holders.push_back(teammate);
        }
    }
    for (LandEntity* holder : holders) {
        holder->getBufferState().clearBuffers();
    }
}

// Her teammates' windows saw the hero leave as her line went, and her buffs ended there; the server ended them too. She
// keeps none either, or her blows would be rolled here from figures that the others no longer give her.
void LogicBufferMgr::onReconnected() {
    LandHero* hero = LogicHeroData::hero();
    if (!hero) {
        return;
    }
    // Her queued buffs have to go as well, or the next pass would put them on her just after the
    // clearing. Her triggers stay, since no scene start follows here to register them again.
    const auto isForHero = [hero](const auto& entry) { return entry.entity == hero; };
    std::erase_if(m_pendingEffects, isForHero);
    std::erase_if(m_pendingNormals, isForHero);
    hero->getBufferState().clearBuffers();
}

void LogicBufferMgr::onEnterBattleEvent() {
    // Starts from nothing, so that triggers from an earlier scene are not doubled by those added
    // below. This happens in town too, where the hero then gets none.
    reset();
    LandHero* hero = LogicHeroData::hero();
    if (!hero || LogicMap::getSingleton()->isInCity()) {
        return;
    }
    // The set bonuses of worn equipment belong to no skill, so they become owner triggers and
    // answer to whichever skill she uses.
    std::vector<int> setTriggers;
    LogicSet::getSingleton()->getBodyEquipBuffVec(setTriggers);
    for (const int triggerId : setTriggers) {
        addOwnerTrigger(triggerId, hero);
    }
    for (int slot = kSkillSlot1; slot <= kSkillSlot4; ++slot) {
        hero->addSkillBufferTrigger(hero->getSkillAt(slot));
    }
}

std::vector<LandEntity*> LogicBufferMgr::getFighters() {
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    std::vector<LandEntity*> fighters;
    for (LandPlayer* player : world.players) {
        fighters.push_back(player);
    }
    for (LandMonster* monster : world.monsters) {
        if (monster->getObjectType() != kObjectBreakable) {
            fighters.push_back(monster);
        }
    }
    return fighters;
}

BuffRule::Occasion LogicBufferMgr::occasionOf(const LandEntity* owner, const LandEntity* other, std::uint32_t serial) {
    return {.ownerId = owner->getObjectId(),
            .otherId = other ? std::optional(other->getObjectId()) : std::nullopt,
            .castSerial = serial,
            .screenId = LogicMap::getSingleton()->getScreenId()};
}

// Triggers

void LogicBufferMgr::addSkillTrigger(int triggerId, LandEntity* owner, int skillId) {
    if (const auto* row = findRow<CDatasetBuff_triggerData>(triggerId)) {
        // The owner's entry is made only once the row is found, so an unknown trigger id leaves no
        // empty entry behind.
        m_triggers[owner].ofSkills.push_back({skillId, BufferTrigger(*row)});
    }
}

void LogicBufferMgr::addOwnerTrigger(int triggerId, LandEntity* owner) {
    if (const auto* row = findRow<CDatasetBuff_triggerData>(triggerId)) {
        m_triggers[owner].ofOwner.emplace_back(*row);
    }
}

void LogicBufferMgr::removeOwner(LandEntity* owner) {
    // The map and the queues are keyed by the bare pointer. An entry left here would make drain
    // call isDead() on a destroyed entity in the next pass.
    const auto isFor = [owner](const auto& entry) { return entry.entity == owner; };
    m_triggers.erase(owner);
    std::erase_if(m_pendingEffects, isFor);
    std::erase_if(m_pendingNormals, isFor);
}

// The span looks straight into the owner's vector. Adding a trigger for the same owner, or
// removing the owner, while a visit is under way can leave it dangling.
std::span<LogicBufferMgr::SkillTrigger> LogicBufferMgr::skillTriggersOf(LandEntity* owner) {
    const auto entry = m_triggers.find(owner);
    return entry == m_triggers.end() ? std::span<SkillTrigger>() : entry->second.ofSkills;
}

std::span<BufferTrigger> LogicBufferMgr::ownerTriggersOf(LandEntity* owner) {
    const auto entry = m_triggers.find(owner);
    return entry == m_triggers.end() ? std::span<BufferTrigger>() : entry->second.ofOwner;
}

BufferTrigger* LogicBufferMgr::getSkillBufferTrigger(LandEntity* owner, int skillId) {
    const std::span<SkillTrigger> triggers = skillTriggersOf(owner);
    // Takes the first match, so if a skill was given two triggers, the later one is not found this
    // way, though forEachTrigger still visits it.
    const auto found = std::ranges::find(triggers, skillId, &SkillTrigger::skillId);
    return found == triggers.end() ? nullptr : &found->trigger;
}

// Visits all of the owner's triggers, whatever their skill. It serves happenings that come from no
// skill of the owner's, such as entering the battle or being hit.
template <class Visit>
void LogicBufferMgr::forEachTrigger(LandEntity* owner, Visit visit) {
    for (SkillTrigger& entry : skillTriggersOf(owner)) {
        visit(entry.trigger);
    }
    std::ranges::for_each(ownerTriggersOf(owner), visit);
}

// Visits the trigger of the one skill, then those bound to the owner alone. With triggers for
// skills 5 and 7 and two owner triggers, a cast of 7 makes three visits and leaves the trigger of
// 5 alone.
template <class Visit>
void LogicBufferMgr::forEachTriggerOfSkill(LandEntity* owner, int skillId, Visit visit) {
    if (BufferTrigger* trigger = getSkillBufferTrigger(owner, skillId)) {
        visit(*trigger);
    }
    std::ranges::for_each(ownerTriggersOf(owner), visit);
}

// Happenings

void LogicBufferMgr::onEnterBattle(LandEntity* entity) {
    forEachTrigger(entity, [&](BufferTrigger& trigger) { trigger.triggerOnEnterBattle(entity); });
}

void LogicBufferMgr::onSkill(LandEntity* caster, int skillId, std::uint32_t serial) {
    forEachTriggerOfSkill(caster, skillId,
                          [&](BufferTrigger& trigger) { trigger.triggerOnSkill(caster, skillId, serial); });
}

void LogicBufferMgr::onTriggerAttack(LandEntity* attacker, LandEntity* target, int skillId, int damage,
                                     std::uint32_t serial) {
    forEachTriggerOfSkill(attacker, skillId, [&](BufferTrigger& trigger) {
        trigger.triggerOnAttack(attacker, target, skillId, damage, serial);
    });
}

void LogicBufferMgr::onTriggerHit(LandEntity* target, LandEntity* attacker, int damage, std::uint32_t serial) {
    forEachTrigger(target, [&](BufferTrigger& trigger) { trigger.triggerOnHit(target, attacker, damage, serial); });
}

void LogicBufferMgr::onBufferCollision(LandEntity* attacker, LandEntity* target, int damage, std::uint32_t serial) {
    // Both rolls are seeded with the target's id, as the server's are.
    attacker->getBufferState().bufferOnAttack(damage, target, serial);
    target->getBufferState().bufferOnHit(damage, target, serial);
}

void LogicBufferMgr::onBufferDead(LandEntity* entity) {
    entity->getBufferState().bufferOnDead();
}

// The frame

void LogicBufferMgr::addNewBufferEfx(LandEntity* entity, int buffId, std::uint32_t seed) {
    m_pendingEffects.push_back({entity, buffId, seed});
}

void LogicBufferMgr::addNewBufferNormal(LandEntity* entity, float durationMs, Buffer::BufferType type) {
    m_pendingNormals.push_back({entity, durationMs, type});
}

void LogicBufferMgr::createBuffersEfx() {
    drain(m_pendingEffects, [](const PendingEffect& entry) {
        BufferHelper::addBufferEffect(entry.entity, entry.buffId, 0, false, entry.seed);
    });
}

void LogicBufferMgr::createNormalBuffers() {
    // A type other than the two below has no effect and is not kept, as drain has already taken it
    // off the queue.
    drain(m_pendingNormals, [](const PendingNormal& entry) {
        // Callers give milliseconds and the helpers take seconds, so 1500 becomes 1.5.
        const float seconds = entry.durationMs * kSecondsPerMillisecond;
        if (entry.type == Buffer::kRigid) {
            BufferHelper::addLimitRigid(entry.entity, seconds, false);
        } else if (entry.type == Buffer::kInvincible) {
            BufferHelper::addInvincible(entry.entity, seconds);
        }
    });
}

// Ticks at most once a call, and the timer restarts from the full interval. At 0.016 s a frame,
// six frames take 0.096 off it and the seventh brings it below zero, so the buffs work every
// seventh frame. A single frame of 0.5 s still gives one tick, not five.
void LogicBufferMgr::onBufferRightNow(float dt) {
    m_tickTimer -= dt;
    if (m_tickTimer > 0) {
        return;
    }
    m_tickTimer = kTickInterval;
    for (LandEntity* fighter : getFighters()) {
        fighter->getBufferState().bufferOnTime(0);
    }
}

// The server

void LogicBufferMgr::requestBufferEfxCreate(const LandEntity* entity, int buffId, std::uint32_t seed) {
    sendMsg(MSG_BUFFER_BROADCAST{.target = fightObjectOf(*entity), .buffId = buffId, .seed = seed});
}

void LogicBufferMgr::requestBufferCDPass(const LandEntity* owner, int buffId) {
    sendMsg(MSG_BUFFER_CD_PASSED{.owner = fightObjectOf(*owner), .buffId = buffId});
}

void LogicBufferMgr::onBufferBroadcast(const MSG_BUFFER_BROADCAST& message) {
    // Checked before queueing, so that an id from the server without a row never reaches the pass
    // that applies it.
    if (!findRow<CDatasetBuff_effectData>(message.buffId)) {
        return engine::logWarning("skipped a buff: buff {} is not in the tables", static_cast<int>(message.buffId));
    }
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    const std::uint64_t id = message.target.objectId;
    // The cast gives both branches a common type, which the two unrelated pointer types lack. Any
    // kind but a monster is looked up among the players, and an id found in neither is ignored.
    LandEntity* entity =
        message.target.kind == kObjectMonster ? static_cast<LandEntity*>(world.getMonster(id)) : world.getPlayer(id);
    if (entity) {
        addNewBufferEfx(entity, message.buffId, message.seed);
    }
}
