// The geometry of keeping one's distance: which way a fighter goes, given where it and its enemy stand in the walk
// area. Directions are ready for LandEntity::toRun.
#pragma once

#include "engine/core/Geometry.h"

struct RangeBand;

// Each part of a diagonal direction.
inline constexpr float kDiagonal = 0.707106f;

struct Manoeuvres {
    engine::Point self;
    engine::Point enemy;
    engine::Rect walkArea;

    // For a fighter outside the band. `speedRatio` is its speed in depth over that along x.
    engine::Point intoBand(const RangeBand& band, float speedRatio) const;
    // Diagonally away, to a place at those distances from the enemy.
    engine::Point retreat(engine::Point distance) const;
    // -1 or 1: away from the enemy on that axis, or past it where the walk area leaves no room for the distance.
    float awayX(float distance) const;
    float awayY(float distance) const;
    // Whether the walk area reaches that far past the enemy.
    bool hasRoomBehind(float distance) const;
};
