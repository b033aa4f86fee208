// The steady move of a land entity over the ground, at a velocity that may change while it runs.
#pragma once

#include "battle/action/BattleAction.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

#include <optional>

class LandEntity;

// Its target is a LandEntity, whose buffs may change the speed.
class RunAction : public BattleAction {
public:
    // `velocity` is in points a second.
    static engine::RefPtr<RunAction> create(float duration, engine::Point velocity);
    RunAction(float duration, engine::Point velocity) : BattleAction(duration), m_velocity(velocity) {}

    void setDirection(engine::Point velocity) { m_velocity = velocity; }

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

    // The skill state pauses and resumes the move through it. The time that it spends inactive is lost, not caught
    // up. Every start makes it active.
    bool active = true;

private:
    engine::Point m_velocity;
    float m_lastProgress = 0;
};

// An endless RunAction, as the states use it.
class RunMove {
public:
    explicit RunMove(LandEntity& entity);

    // False when that is its velocity already.
    bool steer(engine::Point velocity);
    engine::Point getVelocity() const { return m_velocity.value_or(engine::Point()); }
    void setActive(bool active) { m_run->active = active; }

    void start();
    // Also forgets the velocity.
    void stop();

private:
    LandEntity& m_entity;
    engine::RefPtr<RunAction> m_run;
    engine::ActionPtr m_loop;
    std::optional<engine::Point> m_velocity;
};
