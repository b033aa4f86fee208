// One picture, stretched to its box.
#pragma once

#include "app/ui/drawable/DrawableBaseImage.h"
#include "app/ui/drawable/RefObject.h"

#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

class DrawableImage : public DrawableBaseImage, public RefObject {
public:
    /// While a list builds an item, this may be a drawable of the same picture that is no longer shown.
    static DrawableImage* create(GameContext* context, std::string_view path);
    static DrawableImage* create(GameContext* context);

    explicit DrawableImage(GameContext* context);
    DrawableImage(GameContext* context, std::string_view path);

    virtual void setImage(std::string_view path);
    void setImage(engine::RefPtr<engine::Sprite> sprite);
    /// "unknown" for a ready sprite.
    const std::string& getPath() const { return getKey(); }
    engine::Sprite* getSprite() const;

    void setFlip(bool horizontal, bool vertical);
    /// Scales the natural size.
    void setSizeFactor(float factor) { m_sizeFactor = factor; }

    engine::Size getDrawableSize() const override;
    bool supports(Effect) const override { return true; }

protected:
    void onSizeChanged(engine::Size size) override;
    void setSprite(engine::RefPtr<engine::Sprite> sprite, std::string_view path);

private:
    bool isUsed() const override;
    const GameContext* getRefContext() const override { return getContext(); }
    void onRecycled() override;

    float m_sizeFactor = 1;
};

/// A picture drawn through the colour-shift program. It is never recycled.
class DrawableHSVImage : public DrawableImage {
public:
    static DrawableHSVImage* create(GameContext* context, std::string_view path);
    static DrawableHSVImage* create(GameContext* context);

    explicit DrawableHSVImage(GameContext* context) : DrawableImage(context) {}

    using DrawableImage::setImage;
    void setImage(std::string_view path) override;
};
