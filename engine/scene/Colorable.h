// What a node implements to be tinted, faded or blended. Ask a node for either with dynamic_cast.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace engine {

// Neither colour nor opacity passes to a node's children by itself.
class Colorable {
public:
    virtual Color3B getColor() const = 0;
    virtual void setColor(Color3B color) = 0;
    virtual std::uint8_t getOpacity() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;

    // Whether the colour is scaled by the opacity, for blends that ignore the source alpha.
    virtual bool isOpacityModifyingColor() const { return false; }
    virtual void setOpacityModifiesColor(bool) {}

protected:
    ~Colorable() = default;
};

class Blendable {
public:
    virtual BlendFunc getBlendFunc() const = 0;
    virtual void setBlendFunc(BlendFunc blend) = 0;

protected:
    ~Blendable() = default;
};

} // namespace engine
