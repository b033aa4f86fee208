// The drawables that look the same in every state: a glow, a particle emitter and a tiled picture.
#pragma once

#include "app/ui/drawable/Drawable.h"

#include <string_view>

namespace engine {
class Sprite;
class SpriteBatch;
} // namespace engine

/// A stretched picture whose light is added to what is beneath.
class DrawableGlowImage : public Drawable {
public:
    DrawableGlowImage(GameContext* context, std::string_view path);

    void setImage(std::string_view path);
    /// Only recorded: the softness of a glow is in its picture.
    void setBlurSize(float size) { m_blurSize = size; }
    float getBlurSize() const { return m_blurSize; }

    engine::Size getDrawableSize() const override;

protected:
    void onSizeChanged(engine::Size size) override;

private:
    engine::RefPtr<engine::Sprite> m_sprite;
    float m_blurSize = 2;
};

class DrawableParticle : public Drawable {
public:
    /// `size` is the room that it asks for; the emitter sits at the bottom-left corner.
    DrawableParticle(GameContext* context, std::string_view file, engine::Size size);

    engine::Size getDrawableSize() const override { return m_size; }

private:
    engine::Size m_size;
};

/// As many whole copies of a picture as fit its box.
class DrawableRepeatImage : public Drawable {
public:
    DrawableRepeatImage(GameContext* context, std::string_view path);

    /// Starts with one tile.
    void setImage(std::string_view path);

    engine::Size getDrawableSize() const override;

protected:
    void onSizeChanged(engine::Size size) override;

private:
    void repeatImage(engine::Size size);

    engine::RefPtr<engine::SpriteBatch> m_batch;
    engine::Size m_tileSize;
    engine::Size m_tiledSize;
};
