// Rectangles of one colour or of a gradient. They sit by their bottom-left corner and fill their content size.
#pragma once

#include "engine/scene/DrawnNode.h"

namespace engine {

class ColorLayer : public DrawnNode {
public:
    // As large as the window.
    explicit ColorLayer(Color4B color);
    ColorLayer(Color4B color, Size size);

    void draw(Renderer& renderer, const Transform& toWorld) override;
};

class GradientLayer : public DrawnNode {
public:
    // As large as the window at first. The colour runs from `start` to `end` along `direction`.
    GradientLayer(Color4B start, Color4B end, Point direction = {0, -1});

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    Color4B m_start;
    Color4B m_end;
    Point m_direction;
};

} // namespace engine
