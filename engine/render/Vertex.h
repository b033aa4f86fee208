// What the renderer draws: vertices, and quads of four of them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <array>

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

} // namespace engine
