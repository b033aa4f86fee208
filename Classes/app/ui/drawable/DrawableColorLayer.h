// The drawables without a picture: a flat colour for each state, and a gradient. Their natural size is 0.
#pragma once

#include "app/ui/drawable/Drawable.h"
#include "engine/core/Color.h"

namespace engine {
class ColorLayer;
class GradientLayer;
} // namespace engine

template <class T>
class DrawableSelector;

class DrawableColorLayer : public Drawable {
public:
    /// Transparent.
    explicit DrawableColorLayer(GameContext* context);
    DrawableColorLayer(GameContext* context, const DrawableSelector<engine::Color4B>* colors);

    void initWithColor(const DrawableSelector<engine::Color4B>* colors);

    engine::Size getDrawableSize() const override { return {}; }

protected:
    void onSizeChanged(engine::Size size) override;
    void onStateChanged(DrawableState state) override;

private:
    engine::RefPtr<engine::ColorLayer> m_layer;
    const DrawableSelector<engine::Color4B>* m_colors = nullptr;
};

class DrawableGradientLayer : public Drawable {
public:
    /// The colour changes from `start` to `end` in the given direction.
    DrawableGradientLayer(GameContext* context, engine::Color4B start, engine::Color4B end, engine::Point direction);

    void setBlendFunc(engine::BlendFunc blend);

    engine::Size getDrawableSize() const override { return {}; }

protected:
    void onSizeChanged(engine::Size size) override;

private:
    engine::RefPtr<engine::GradientLayer> m_layer;
};
