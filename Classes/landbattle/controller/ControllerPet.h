// Keeps a pet near its master.
#pragma once

#include "engine/core/Geometry.h"
#include "landbattle/controller/ControllerEntity.h"

class ControllerPet : public ControllerEntity {
public:
    using ControllerEntity::ControllerEntity;

    // Borrowed; may be null.
    void setMaster(const LandEntity* master) { m_master = master; }
    void update(float dt) override;

private:
    engine::Point directionToMaster() const;

    const LandEntity* m_master = nullptr;
};
