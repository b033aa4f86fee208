// One drawable, scaled and anchored inside the view.
#pragma once

#include "app/ui/base/View.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string_view>

class DrawableImage;

class ImageView : public View {
public:
    enum class Scale { Both, Fit, Own, AsWidth, AsHeight };

    explicit ImageView(GameContext* context);
    ImageView(GameContext* context, const Attributes& attrs);

    Drawable* getImage() const { return m_image; }
    // Without `relayout` the image is fitted into the current box at once. Null clears it.
    void setImage(Drawable* image, bool relayout);
    void setImage(std::string_view path, bool relayout);
    void setScale(Scale scale);

    // These reach only a plain picture, and last only as long as it does. The opacity of anything else is 0.
    void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const;
    void setBlendFunc(engine::BlendFunc blend);

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    void onStateChanged(DrawableState state) override;

private:
    DrawableImage* getPicture() const;
    engine::Size scaledImageSize() const;
    void fitImage();

    Drawable* m_image = nullptr;
    Scale m_scale;
    // The fraction of the free room that lies left of and below the image.
    engine::Point m_anchor;
};
