// Debug drawing, shown only while GameConfig::DrawRect is set.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Renderer;
}

class DrawUtil {
public:
    // The rectangle's outline and both its diagonals. Call it from a node's draw.
    static void DrawMask(engine::Renderer& renderer, const engine::Transform& toWorld, const engine::Rect& rect,
                         engine::Color4B color);
    // A red outline round an area that answers to a touch or to the hero's feet.
    static void DrawTriggerArea(engine::Renderer& renderer, const engine::Transform& toWorld, const engine::Rect& rect);
};
