// Turns a node in jerks, like the hand of a clock, and puts it back when it is over.
#pragma once

#include "engine/action/Action.h"

class TimerRotate : public engine::Cloneable<TimerRotate> {
public:
    // `angleStep` degrees every `stepTime` seconds.
    static engine::ActionPtr create(float duration, float angleStep, float stepTime);
    TimerRotate(float duration, float angleStep, float stepTime);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    float m_startAngle = 0;
    float m_angleStep;
    float m_stepTime;
};
