// An icon with a ring around it. To announce news, the icon blinks and the ring turns.
#pragma once

#include "app/ui/base/View.h"

namespace engine {
class Sprite;
}

class BlinkView : public View {
public:
    explicit BlinkView(GameContext* context);
    BlinkView(GameContext* context, const Attributes& attrs);

    void setBlink(bool blink);
    bool isBlinking() const;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    engine::RefPtr<engine::Sprite> m_icon;
    engine::RefPtr<engine::Sprite> m_ring;
};
