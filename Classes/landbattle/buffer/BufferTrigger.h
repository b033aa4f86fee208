// A row of buff_trigger.csv attached to one entity: a chance of a buff when that entity enters the battle, casts, lands
// a blow or is hit.
#pragma once

#include <cstdint>

class LandEntity;
struct CDatasetBuff_triggerData;

class BufferTrigger {
public:
    explicit BufferTrigger(const CDatasetBuff_triggerData& row) : m_row(&row) {}

    // Each acts only on a trigger of its type.
    void triggerOnEnterBattle(LandEntity* owner);
    void triggerOnSkill(LandEntity* owner, int skillId, std::uint32_t serial);
    void triggerOnAttack(LandEntity* owner, LandEntity* target, int skillId, int damage, std::uint32_t serial);
    void triggerOnHit(LandEntity* owner, LandEntity* attacker, int damage, std::uint32_t serial);

private:
    bool acceptsSkill(int skillId) const;
    void triggerOnTarget(LandEntity* owner, LandEntity* other, int value, std::uint32_t serial);
    bool isHappen(LandEntity* owner, LandEntity* other, std::uint32_t serial);
    void makeBuffer(LandEntity* owner, LandEntity* receiver, int value) const;
    void makeBufferToAlliance(LandEntity* owner, int value) const;

    const CDatasetBuff_triggerData* m_row;
    bool m_enabled = true;
    std::uint32_t m_lastSeed = 0;
};
