// A picture in grey, stretched to the view. The grey copy of each picture is rendered once and kept.
#pragma once

#include "app/ui/base/View.h"

#include <string_view>

namespace engine {
class Sprite;
}

class GrayImageView : public View {
public:
    explicit GrayImageView(GameContext* context);
    GrayImageView(GameContext* context, const Attributes& attrs);

    void setImage(std::string_view path);

    /// A new sprite of the picture's grey copy.
    static engine::RefPtr<engine::Sprite> createGraySprite(std::string_view path);

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;

private:
    class CacheMgr;

    engine::RefPtr<engine::Sprite> m_sprite;
};
