// Applies the visual effects of picture drawables, and takes them off again.
#pragma once

#include "app/ui/drawable/DrawableBaseImage.h"

class DrawableHelper {
public:
    DrawableHelper() = delete;

    /// Replaces the current effect of an image that has a picture.
    static void setSelector(DrawableBaseImage& image, ImageSelector::Selector effect);

private:
    struct Steps {
        void (*set)(DrawableBaseImage&);
        void (*clear)(DrawableBaseImage&);
    };
    static const Steps& stepsOf(ImageSelector::Selector effect);

    static void setNormal(DrawableBaseImage& image);
    static void setHighlight(DrawableBaseImage& image);
    static void setSuperLight(DrawableBaseImage& image);
    static void setGray(DrawableBaseImage& image);
    static void setDark(DrawableBaseImage& image);
    static void setOutline(DrawableBaseImage& image);
    static void setInvisible(DrawableBaseImage& image);
    static void setAdd(DrawableBaseImage& image);
    static void setMultiply(DrawableBaseImage& image);
    static void restoreProgram(DrawableBaseImage& image);
};
