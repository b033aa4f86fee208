/*
 * Both layers draw one untextured quad over their content size, multiplied by the node's tint.
 * ColorLayer keeps its colour in that tint, while GradientLayer puts a mixed colour in each
 * corner.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace engine {

ColorLayer::ColorLayer(Color4B color) : ColorLayer(color, Director::instance().getWindowSize()) {}

ColorLayer::ColorLayer(Color4B color, Size size) {
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(size);
}

void ColorLayer::draw(Renderer& renderer, const Transform& toWorld) {
    // Other blends may change the target even at zero opacity, so only the normal one allows
    // skipping the draw.
    const bool leavesNoTrace = getOpacity() == kTransparent && getBlendFunc() == kBlendNormal;
    if (leavesNoTrace || getContentSize().isEmpty())
        return;
    const Quad quad = makeQuad({{}, getContentSize()});
    renderer.drawQuads(getMaterial(nullptr), {&quad, 1}, toWorld, getTint());
}

GradientLayer::GradientLayer(Color4B start, Color4B end, Point direction)
    : m_start(start), m_end(end), m_direction(direction) {
    setContentSize(Director::instance().getWindowSize());
}

void GradientLayer::draw(Renderer& renderer, const Transform& toWorld) {
    if (getContentSize().isEmpty())
        return;
    // The corners farthest against and along the direction get the two colours in full.
    const float reach = std::abs(m_direction.x) + std::abs(m_direction.y);
    constexpr Quad kCornerSigns = makeQuad({-1, -1, 2, 2});
    Quad quad = makeQuad({{}, getContentSize()});
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
        const Point sign = kCornerSigns[corner].position;
        // Projects the corner onto the direction, scaled to between -1 and 1. For {0, -1} the top
        // corners get -1, the start colour, and the bottom ones 1, the end colour. A zero
        // direction gives 0, an even mix everywhere.
        const float along = reach > 0 ? (sign.x * m_direction.x + sign.y * m_direction.y) / reach : 0;
        quad[corner].color = mix(m_start, m_end, (along + 1) / 2);
    }
    renderer.drawQuads(getMaterial(nullptr), {&quad, 1}, toWorld, getTint());
}

} // namespace engine
