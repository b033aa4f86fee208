// A symmetric picture made from its left half.
#pragma once

#include "app/ui/drawable/DrawableBaseImage.h"

#include <string_view>

class DrawableMirrorImage : public DrawableBaseImage {
public:
    // Has no picture and so no size until setImage(). DrawableList builds its base through this
    // constructor, and that base stays empty.
    explicit DrawableMirrorImage(GameContext* context) : DrawableBaseImage(context) {}
    DrawableMirrorImage(GameContext* context, std::string_view path);

    void setImage(std::string_view path);

    engine::Size getDrawableSize() const override;

protected:
    void onSizeChanged(engine::Size size) override;
};
