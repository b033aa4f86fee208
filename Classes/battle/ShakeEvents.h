// The payloads of the global events that shake the camera.
#pragma once

#include "engine/core/Geometry.h"
#include "logic/EventArgs.h"

#include <cstdint>

struct EventShake : EventArgs {
    EventShake(int shakeId, std::uint64_t objectId) : shakeId(shakeId), objectId(objectId) {}

    int shakeId;            // a row of skill_shake.csv
    std::uint64_t objectId; // the caster
};

struct EventShaking : EventArgs {
    explicit EventShaking(engine::Point offset) : offset(offset) {}

    engine::Point offset;
};
