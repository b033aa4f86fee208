/*
 * Stores each polygon as a coloured fan in the node's space and draws them in the order added.
 */
#include "engine/scene/ShapeNode.h"

#include "engine/render/Renderer.h"

namespace engine {

void ShapeNode::addPolygon(std::span<const Point> corners, Color4B color) {
    std::vector<Vertex>& polygon = m_polygons.emplace_back();
    for (const Point corner : corners)
        polygon.push_back({.position = corner, .color = color});
}

void ShapeNode::addRect(const Rect& rect, Color4B color) {
    const Quad quad = makeQuad(rect, color);
    // A quad's corners go in zigzag order, while a fan needs them round the edge.
    m_polygons.push_back({quad[0], quad[1], quad[3], quad[2]});
}

void ShapeNode::draw(Renderer& renderer, const Transform& toWorld) {
    for (const std::vector<Vertex>& polygon : m_polygons)
        renderer.drawFan(getMaterial(nullptr), polygon, toWorld, getTint());
}

} // namespace engine
