// The base of the nodes that draw something: a colour and an opacity that multiply it, and a blend.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace engine {

class Texture;
struct Material;

class DrawnNode : public Node, public Colorable, public Blendable {
public:
    Color3B getColor() const override { return m_color; }
    void setColor(Color3B color) override { m_color = color; }
    std::uint8_t getOpacity() const override { return m_opacity; }
    void setOpacity(std::uint8_t opacity) override { m_opacity = opacity; }
    bool isOpacityModifyingColor() const override { return m_opacityModifiesColor; }
    void setOpacityModifiesColor(bool modifies) override { m_opacityModifiesColor = modifies; }

    BlendFunc getBlendFunc() const override { return m_blend; }
    void setBlendFunc(BlendFunc blend) override { m_blend = blend; }

protected:
    DrawnNode() = default;

    Color4B getTint() const;
    // The texture with this node's program and blend.
    Material getMaterial(Texture* texture) const;

private:
    Color3B m_color = kWhite;
    std::uint8_t m_opacity = kOpaque;
    bool m_opacityModifiesColor = false;
    BlendFunc m_blend;
};

} // namespace engine
