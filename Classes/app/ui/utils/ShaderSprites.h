// Sprites that are drawn with one of the game's fragment programs.
#pragma once

#include "engine/scene/Sprite.h"

#include <string_view>

/// The picture's shape, filled with the sprite's colour.
class ColorSprite : public engine::Sprite {
public:
    explicit ColorSprite(engine::RefPtr<engine::SpriteFrame> frame = nullptr);
};

/// A change of hue (in turns), saturation and value (from -1 to 1).
struct HSVShift {
    float hue = 0;
    float saturation = 0;
    float value = 0;

    /// For a node that uses the colour-shift program, just before it draws.
    void sendUniform() const;
};

class HSVSprite : public engine::Sprite {
public:
    explicit HSVSprite(engine::RefPtr<engine::SpriteFrame> frame = nullptr);

    void setShift(const HSVShift& shift) { m_shift = shift; }
    void updateShader();
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    HSVShift m_shift;
};

class BlurSprite : public engine::Sprite {
public:
    explicit BlurSprite(std::string_view image);

    /// In pixels; 1 at first.
    void setBlurSize(float size) { m_blurSize = size; }
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    float m_blurSize = 1;
};

/// The picture with a glow in the transparent margin around its shape.
class OuterBloomSprite : public engine::Sprite {
public:
    explicit OuterBloomSprite(std::string_view image);
};
