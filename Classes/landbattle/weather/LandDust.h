// A band of dust or fog as wide as the map, which drifts sideways for ever and fades in and out.
#pragma once

#include "battle/BattleObject.h"
#include "engine/scene/Node.h"

class LandDust : public engine::Node, public BattleObject {
public:
    enum class Direction { Left, Right };

    explicit LandDust(Direction direction, bool fog = false);

    // Points a second; it moves at least one a frame.
    void setSpeed(float speed) { m_speed = speed; }

    void onEnter() override;
    void doUpdate(float dt) override;

private:
    void recycle(std::size_t index);

    Direction m_direction;
    float m_width;
    float m_speed = 100;
};
