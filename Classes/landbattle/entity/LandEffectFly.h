// A cast's projectile. It flies in a straight line until its range is used up or the cast stops it.
#pragma once

#include "battle/action/BattleAction.h"
#include "landbattle/entity/LandEffect.h"

#include <optional>

class AnimAction;
struct CDatasetSkillData;

class LandEffectFly : public LandEffect, private BattleAction::Listener {
public:
    // At the caster's feet. Null for a skill without a projectile.
    static engine::RefPtr<LandEffectFly> create(LandEntity* owner, const CDatasetSkillData* skill);
    LandEffectFly(LandEntity* owner, const CDatasetEffectData& row, const CDatasetSkillData& skill);

    bool stopsOnHit() const { return m_stopOnHit; }
    bool isStopped() const { return m_stopped; }
    // Plays the end effect, if it has one, and is then done.
    void stopFly();

    void doUpdate(float dt) override;
    void start() override;
    bool isBind() const override { return false; }
    bool isBreakBind() const override { return false; }
    void breakOff() override;
    // Tests the whole stretch flown in the last tick, so that no speed carries it through a target.
    bool attackCollision(BattleEntity* target, engine::Point& point) override;

private:
    void aim(int degrees, bool left);
    void fly(float dt);
    std::optional<engine::Point> findSweptHit(const BattleEntity& target) const;
    void onActionOver(BattleAction* /*endAction*/) override { m_done = true; }

    engine::RefPtr<engine::Action> m_flyAction;
    engine::RefPtr<AnimAction> m_endAction; // May be null.
    float m_dirX = 0;
    float m_dirH = 0;
    float m_flySpeed;
    float m_flyRange;
    float m_travelled = 0;
    engine::Point m_lastPos;
    bool m_stopOnHit;
    bool m_stopped = false;
};
