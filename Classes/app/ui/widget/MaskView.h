// A picture cut out by the opacity of a mask picture, rendered once and shown in the middle of the view.
#pragma once

#include "app/ui/base/View.h"

#include <string_view>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class MaskView : public View {
public:
    explicit MaskView(GameContext* context) : View(context) {}
    MaskView(GameContext* context, const Attributes& attrs) : View(context, attrs) {}

    // The result is as large as the mask; the two share their bottom-left corner.
    void setImage(std::string_view imagePath, std::string_view maskPath);

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;

private:
    engine::RefPtr<engine::RenderTexture> m_texture;
    engine::RefPtr<engine::Sprite> m_result;
};
