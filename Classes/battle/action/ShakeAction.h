// Random shakes that die away evenly from their strength, in points, to nothing.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

enum class ShakeType { Horizontal = 0, Vertical, Both };

// Moves nothing: it fires kShaking at each step and kShakeEnded at its end, for whoever moves the camera.
class ShakeAction : public engine::Action {
public:
    static engine::ActionPtr create(float duration, float strength, ShakeType type = ShakeType::Both);
    ShakeAction(float duration, float strength, ShakeType type);

    void update(float progress) override;
    void stop() override;

private:
    float m_strength;
    ShakeType m_type;
};

// Shakes its own node, and puts it back when it stops.
class ShakeViewAction : public engine::Action {
public:
    static engine::ActionPtr create(float duration, float strength, ShakeType type = ShakeType::Both);
    ShakeViewAction(float duration, float strength, ShakeType type);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    float m_strength;
    ShakeType m_type;
    engine::Point m_origin;
};
