// What the renderer draws: vertices, and quads of four of them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>

namespace engine {

inline constexpr Color4B kNoTint = Color4B::from(kWhite);

struct Vertex {
    Point position;
    Point texCoord;
    Color4B color = kNoTint;
};

// In the order of a triangle strip: bottom left, bottom right, top left, top right.
using Quad = std::array<Vertex, 4>;

constexpr Quad makeQuad(const Rect& box, Color4B color = kNoTint) {
    return {{{{box.minX(), box.minY()}, {}, color},
             {{box.maxX(), box.minY()}, {}, color},
             {{box.minX(), box.maxY()}, {}, color},
             {{box.maxX(), box.maxY()}, {}, color}}};
}

// `t` runs from 0 to 1.
constexpr Color4B mix(Color4B from, Color4B to, float t) {
    // Adding a half rounds right here, as a channel between two channels is never negative; lround is not constexpr.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    const auto channel = [t](float a, float b) { return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace engine
