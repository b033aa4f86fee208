// Applies the visual effects of picture drawables, and takes them off again.
#pragma once

#include "app/ui/drawable/DrawableBaseImage.h"

class DrawableHelper {
public:
    DrawableHelper() = delete;

    /// Replaces the current effect of an image that has a picture.
    static void setSelector(DrawableBaseImage& image, ImageSelector::Selector effect);

private:
    static void apply(DrawableBaseImage& image, ImageSelector::Selector effect);
    static void clear(DrawableBaseImage& image, ImageSelector::Selector effect);
    static void setOutline(DrawableBaseImage& image);
};
