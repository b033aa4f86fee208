// What a particle file says; docs/formats.md explains each value.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ParticleConfig {
    struct Range {
        float mean = 0;
        float variance = 0;
    };

    // Nothing, with a logged error, for a missing or damaged file.
    static std::optional<ParticleConfig> load(std::string_view plistName);

    std::string textureName;
    int maxParticles = 0;
    float emissionRate = 0;
    float duration = -1;
    float fadeIn = 0;
    bool additive = false;
    Range life;
    Range x;
    Range y;
    Range angle{90};
    Range speed;
    Range radialAcceleration;
    Range tangentialAcceleration;
    Range startSize{16};
    std::optional<Range> endSize;
    Range rotation;
    Range spin;
    Point gravity;
    Color4B startColor = Color4B::from(kWhite);
    Color4B endColor = Color4B::from(kWhite);
};

} // namespace engine
