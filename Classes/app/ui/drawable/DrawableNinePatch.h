// A picture whose borders keep their size while its centre stretches.
#pragma once

#include "app/ui/drawable/DrawableBaseImage.h"
#include "engine/action/Action.h"

#include <string_view>

class DrawableNinePatch : public DrawableBaseImage {
public:
    explicit DrawableNinePatch(GameContext* context) : DrawableBaseImage(context) {}
    /// With the centre that `NinePatchParams` has for the path.
    DrawableNinePatch(GameContext* context, std::string_view path);

    /// `insets` is the stretching centre, in pixels. An empty `rect` is the whole picture.
    void setImage(std::string_view path, const engine::Rect& rect, const engine::Rect& insets);
    void setImage(std::string_view path, const engine::Rect& insets);
    void runAction(engine::ActionPtr action);

    engine::Size getDrawableSize() const override;

protected:
    void onSizeChanged(engine::Size size) override;

private:
    engine::Size m_naturalSize;
};
