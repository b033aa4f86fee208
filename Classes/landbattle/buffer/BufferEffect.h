// A buff made from a row of buff_effect.csv. It works on a timer, or when its owner attacks, is hit or dies, each time
// by a chance that the server rolls alike.
#pragma once

#include "engine/core/RefPtr.h"
#include "landbattle/buffer/Buffer.h"

#include <cstdint>
#include <map>
#include <vector>

class BattleEntity;
enum class BuffKind;
struct BuffFactors;
struct CDatasetBuff_effectData;

class BufferEffect : public Buffer {
public:
    BufferEffect(const CDatasetBuff_effectData* row, LandEntity* owner, bool reporting, std::uint32_t sourceSeed);

    void start() override;
    void stop() override;
    void update(float dt) override;

    const CDatasetBuff_effectData* getRow() const { return m_row; }
    int getStacks() const { return m_stacks; }
    void setReporting(bool reporting) { m_reporting = reporting; }

    // Each acts only on a buff of its moment. `value` is the damage of a blow, or 0.
    void workRightNow(int value);
    void workOnAttack(int value, LandEntity* other, std::uint32_t seed);
    void workOnHit(int value, LandEntity* other, std::uint32_t seed);
    void workOnDead();
    // The same buff has arrived again.
    void increaseSup(int value);

private:
    enum class TimedWork { First, Skipped, Reported };
    using WorkFunction = void (BufferEffect::*)(LandEntity* target, int value);

    // Only the kinds that change something; the others just play their animation.
    static const std::map<BuffKind, WorkFunction> s_workFuncMap;

    void doUpdate(float dt) override;
    void showHoldEffectsIn(float dt);
    void addHoldEffect(int effectId, int z);

    bool work(int value, LandEntity* other, std::uint32_t seed);
    bool isHappen(LandEntity* other, std::uint32_t seed) const;
    void makeEffect(int value);
    std::vector<LandEntity*> getTargets() const;
    bool isTarget(LandEntity* entity) const;
    void doBuffer(LandEntity* target, int value);

    void doBufferProtection(LandEntity* target, int value);
    void doBufferRigidBody(LandEntity* target, int value);
    void doBufferHeal(LandEntity* target, int value);
    void doBufferHit(LandEntity* target, int value);
    void doBufferAbsorbHP(LandEntity* target, int value);
    void doBufferIncreaseAttack(LandEntity* target, int value);
    void doBufferDecreaseAttack(LandEntity* target, int value);
    void doBufferInvincible(LandEntity* target, int value);
    void doBufferRestoreMP(LandEntity* target, int value);
    void doBufferAddBuffer(LandEntity* target, int value);
    void doBufferSpeedUp(LandEntity* target, int value);
    void doBufferSpeedDown(LandEntity* target, int value);

    int amountOf(int base) const;
    void changeAttack(float sign);
    bool changeSpeed(float sign);
    void setApplied(float BuffFactors::*factor, float change);
    void workOnlyOnce();

    const CDatasetBuff_effectData* m_row;
    TimedWork m_nextTimedWork = TimedWork::First;
    float m_cooldown = 0;
    int m_stacks = 1;
    bool m_reporting;
    float BuffFactors::*m_changedFactor = nullptr;
    float m_applied = 0; // what has been added to that factor
    float m_holdDelay = 0;
    std::uint32_t m_sourceSeed;
    std::vector<engine::RefPtr<BattleEntity>> m_holdEffects;
};
