// Moves a node to a point from a given starting speed, with whatever constant acceleration gets it there on time.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

class AccelerateAction : public engine::Cloneable<AccelerateAction> {
public:
    /// `velocity` is in points for the whole duration. Its signs are ignored: the node sets off towards the end.
    static engine::ActionPtr create(float duration, engine::Point end, engine::Point velocity);
    AccelerateAction(float duration, engine::Point end, engine::Point velocity);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

private:
    engine::Point m_end;
    engine::Point m_start;
    engine::Point m_velocity;
};
