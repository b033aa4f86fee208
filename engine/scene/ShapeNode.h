// A node made of filled convex polygons, mostly for use as a stencil.
#pragma once

#include "engine/render/Vertex.h"
#include "engine/scene/DrawnNode.h"

#include <span>
#include <vector>

namespace engine {

class ShapeNode : public DrawnNode {
public:
    void addPolygon(std::span<const Point> corners, Color4B color);
    void addRect(const Rect& rect, Color4B color);
    void clear() { m_polygons.clear(); }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    std::vector<std::vector<Vertex>> m_polygons;
};

} // namespace engine
