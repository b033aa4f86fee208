// One live cast. It owns the cast's effects and projectiles, follows the skill's timeline on a clock of its own, and
// decides whom it touches and how a blow moves them. It lasts until its caster has stopped and its last effect is gone.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class BattleEntity;
class CSkill;
class LandEffect;
class LandEntity;

class LandSkill {
public:
    LandSkill(std::uint32_t serial, LandEntity* caster, CSkill* skill, bool reporting);
    LandSkill(const LandSkill&) = delete;
    LandSkill& operator=(const LandSkill&) = delete;
    ~LandSkill();

    LandEntity* getCaster() const { return m_caster.get(); }
    CSkill* getSkill() const { return m_skill; }
    std::uint32_t getSerial() const { return m_serial; }
    bool isReporting() const { return m_reporting; }
    bool isFinished() const { return m_finished; }
    // Another client casts it and reports what it touches, so here it touches nothing by itself.
    bool isReplayed() const { return m_replayed; }
    void setReplayed() { m_replayed = true; }

    void effectBindCheck();
    void doUpdate(float dt);
    // Strikes the target if the cast touches it now. A blow that misses is a touch too.
    bool checkCollision(LandEntity* target);
    // A touch that the client that casts it has reported.
    void strikeAsReported(LandEntity* target);
    // A reported blow of a cast that does not play here: the target turns to it and is pushed as the cast's first
    // push would.
    static void pushAsReported(const CSkill& skill, const BattleEntity& caster, LandEntity* target);
    void notifyCasterOver(bool breakEffects);

private:
    struct AttackItem {
        float lastHitTime = 0;
        int hits = 0;
    };

    struct Touch {
        engine::Point point;
        bool flipTarget = false;
    };

    void init();
    void addEffect(engine::RefPtr<LandEffect> effect);
    template <class Predicate>
    void removeEffects(Predicate goes);

    bool advanceClock(float dt);
    void addDelayTime(float seconds);
    void checkFlyEffect();
    void checkShake();
    void checkBuffer();
    void checkArmor();
    void checkShadow();
    void checkLifeCycle();
    void checkMissStop();

    bool mayAttack(LandEntity* target) const;
    std::optional<Touch> attack(LandEntity* target);
    bool isMakeFlipX(const BattleEntity* striker, float targetX) const;
    bool isInAttackCD(const LandEntity* target) const;
    void makeCD(const LandEntity* target);

    void strike(LandEntity* target, const Touch& touch);
    void stagger(LandEntity* target, bool flip);
    void makeHitEffect(LandEntity* target, engine::Point point) const;
    void makeForce(LandEntity* target) const;
    void makeHitState(LandEntity* target) const;
    void makeFrameStop(LandEntity* target);
    void stopCaster(float seconds);

    CSkill* m_skill;
    engine::RefPtr<LandEntity> m_caster;
    std::uint32_t m_serial;
    bool m_reporting;
    bool m_replayed = false;
    bool m_flipped; // the caster's facing at the start

    float m_elapsed = 0;
    float m_delay = 0; // for which the clock stands still
    std::vector<engine::RefPtr<LandEffect>> m_effects;
    std::unordered_map<std::uint64_t, AttackItem> m_hits; // by object id

    std::size_t m_nextLaunch = 0;
    float m_launchDelay = 0; // by which frame stops have put off the launches to come
    std::size_t m_nextShake = 0;
    bool m_selfBuffPending = true;
    bool m_missStopPending;

    bool m_casterOver = false;
    bool m_collisionClosed = false;
    bool m_finished = false;
};
