// The buffs of one entity, one of each type, and the three figures that they change. Every change is announced by
// LogicBufferMgr::kBuffersChanged.
#pragma once

#include "battle/rule/BuffRule.h"
#include "engine/core/RefPtr.h"
#include "landbattle/buffer/Buffer.h"

#include <cstdint>
#include <map>
#include <vector>

class BufferEffect;

class BufferState {
public:
    explicit BufferState(LandEntity* owner) : m_owner(owner) {}
    BufferState(const BufferState&) = delete;
    BufferState& operator=(const BufferState&) = delete;

    float getDamageFactor() const { return m_factors.damageFactor; }
    float getSpeedFactor() const { return m_factors.speedFactor; }
    float getAttackBonus() const { return m_factors.attackBonus; }
    BuffFactors& getFactors() { return m_factors; }

    // When one of its type is held, that one only takes over the longer time.
    void addBuffer(engine::RefPtr<Buffer> buffer);
    // Settles a new buff against the held one of its type. False when the new one is still to be added.
    bool overrideBufferEffect(const CDatasetBuff_effectData* row, int value, bool reporting);
    bool hasBuffer(Buffer::BufferType type) const { return m_buffers.contains(type); }
    void getEfxBuffers(std::vector<BufferEffect*>& buffers) const;

    void doUpdate(float dt);
    // Makes up for a frame stop. Data-driven buffs keep to the server's time and gain nothing.
    void addTime(float seconds);

    void bufferOnTime(int value);
    void bufferOnAttack(int value, LandEntity* other, std::uint32_t seed);
    void bufferOnHit(int value, LandEntity* other, std::uint32_t seed);
    void bufferOnDead();

    void clearSkillBuffer();
    void clearBuffers();

private:
    std::vector<engine::RefPtr<BufferEffect>> holdEffects() const;
    bool removeFirst(bool (*matches)(const Buffer&));
    void announceChange();

    std::map<Buffer::BufferType, engine::RefPtr<Buffer>> m_buffers;
    BuffFactors m_factors;
    LandEntity* m_owner;
};
