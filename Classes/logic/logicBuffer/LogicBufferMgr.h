// Keeps every entity's buff triggers, tells them and the entities' buffs what happens in a fight, and exchanges new
// buffs and their timed works with the server.
#pragma once

#include "battle/rule/BuffRule.h"
#include "landbattle/buffer/Buffer.h"
#include "landbattle/buffer/BufferTrigger.h"
#include "logic/Logic.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

struct MSG_BUFFER_BROADCAST;

class LogicBufferMgr : public LogicNet<LogicBufferMgr> {
public:
    enum Event {
        kBuffersChanged = 0, // BufferChangedEvent
    };

    struct BufferChangedEvent : EventArgs {
        explicit BufferChangedEvent(LandEntity* entity) : entity(entity) {}

        LandEntity* entity;
    };

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    // An unknown trigger is ignored.
    void addSkillTrigger(int triggerId, LandEntity* owner, int skillId);
    void addOwnerTrigger(int triggerId, LandEntity* owner);
    // Forgets its triggers and the buffs that wait for it. Every entity calls this as it is destroyed.
    void removeOwner(LandEntity* owner);
    BufferTrigger* getSkillBufferTrigger(LandEntity* owner, int skillId);

    void onEnterBattle(LandEntity* entity);
    void onSkill(LandEntity* caster, int skillId, std::uint32_t serial);
    void onTriggerAttack(LandEntity* attacker, LandEntity* target, int skillId, int damage, std::uint32_t serial);
    void onTriggerHit(LandEntity* target, LandEntity* attacker, int damage, std::uint32_t serial);
    void onBufferCollision(LandEntity* attacker, LandEntity* target, int damage, std::uint32_t serial);
    void onBufferDead(LandEntity* entity);

    // These wait for the next pass below, and for their entity to be on the scene.
    void addNewBufferEfx(LandEntity* entity, int buffId, std::uint32_t seed);
    void addNewBufferNormal(LandEntity* entity, float durationMs, Buffer::BufferType type);

    // In this order every frame of a battle, after the skills.
    void createBuffersEfx();
    void createNormalBuffers();
    void onBufferRightNow(float dt);

    void requestBufferEfxCreate(const LandEntity* entity, int buffId, std::uint32_t seed);
    void requestBufferCDPass(const LandEntity* owner, int buffId);

    // Those that a buff can reach: the players, then the monsters that are not breakable objects.
    static std::vector<LandEntity*> getFighters();
    // `other` may be null.
    static BuffRule::Occasion occasionOf(const LandEntity* owner, const LandEntity* other, std::uint32_t serial);

private:
    struct SkillTrigger {
        int skillId;
        BufferTrigger trigger;
    };

    struct Triggers {
        std::vector<SkillTrigger> ofSkills;
        std::vector<BufferTrigger> ofOwner;
    };

    struct PendingEffect {
        LandEntity* entity;
        int buffId;
        std::uint32_t seed;
    };

    struct PendingNormal {
        LandEntity* entity;
        float durationMs;
        Buffer::BufferType type;
    };

    std::span<SkillTrigger> skillTriggersOf(LandEntity* owner);
    std::span<BufferTrigger> ownerTriggersOf(LandEntity* owner);
    template <class Visit>
    void forEachTrigger(LandEntity* owner, Visit visit);
    template <class Visit>
    void forEachTriggerOfSkill(LandEntity* owner, int skillId, Visit visit);

    void onBufferBroadcast(const MSG_BUFFER_BROADCAST& message);
    void onEnterBattleEvent();
    void onReconnected();
    void clearAllBuffers();

    std::unordered_map<LandEntity*, Triggers> m_triggers;
    std::vector<PendingEffect> m_pendingEffects;
    std::vector<PendingNormal> m_pendingNormals;
    float m_tickTimer = 0;
};
