// A stretch of distances along x, on either side of an entity and within some depth of it.
#pragma once

#include "engine/core/Geometry.h"

#include <cmath>

struct RangeBand {
    int nearest = 0;
    int farthest = 0;
    float depth = 0;

    // These two are for a monster of that size.
    RangeBand lengthened(float scale) const {
        return {static_cast<int>(static_cast<float>(nearest) * scale),
                static_cast<int>(static_cast<float>(farthest) * scale), depth};
    }
    RangeBand scaled(float scale) const {
        RangeBand band = lengthened(scale);
        band.depth *= scale;
        return band;
    }

    bool contains(engine::Point offset) const {
        const float dx = std::abs(offset.x);
        return std::abs(offset.y) <= depth && static_cast<float>(nearest) <= dx && dx <= static_cast<float>(farthest);
    }
};
