// A picture cut out by the opacity of a mask picture, rendered once and shown in the middle of the view. It is rendered
// again on the return from the background, which took the GL context and the rendering with it.
#pragma once

#include "app/ui/base/View.h"
#include "engine/core/Subscription.h"

#include <string>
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
    void render();

    std::string m_imagePath;
    std::string m_maskPath;
    engine::Subscription m_foreground;
    engine::RefPtr<engine::RenderTexture> m_texture;
    engine::RefPtr<engine::Sprite> m_result;
};
