/*
 * Turns a node's colour, opacity and blend into what the renderer takes.
 */
#include "engine/scene/DrawnNode.h"

#include "engine/render/Renderer.h"

namespace engine {

Color4B DrawnNode::getTint() const {
    if (!m_opacityModifiesColor)
        return Color4B::from(m_color, m_opacity);
    const auto faded = [this](std::uint8_t channel) {
        // The product is an int, so it does not overflow a byte before the division, which rounds
        // down.
        return static_cast<std::uint8_t>(channel * m_opacity / kOpaque);
    };
    return {faded(m_color.r), faded(m_color.g), faded(m_color.b), m_opacity};
}

Material DrawnNode::getMaterial(Texture* texture) const {
    return {texture, getProgram(), m_blend};
}

} // namespace engine
