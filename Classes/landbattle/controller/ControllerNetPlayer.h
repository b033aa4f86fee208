// Walks another player, or a monster that another client drives, to the places that the server sends.
#pragma once

#include "engine/core/Geometry.h"
#include "landbattle/controller/ControllerEntity.h"

#include <optional>

class ControllerNetPlayer : public ControllerEntity {
public:
    using ControllerEntity::ControllerEntity;

    void setTarget(engine::Point target) { m_target = target; }
    void update(float dt) override;

private:
    std::optional<engine::Point> m_target;
};
