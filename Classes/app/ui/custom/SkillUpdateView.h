// The burst of light that plays over a skill's slot when it levels up.
#pragma once

#include "app/ui/base/View.h"

#include <array>

namespace engine {
class Sprite;
}

class SkillUpdateView : public View {
public:
    explicit SkillUpdateView(GameContext* context);
    SkillUpdateView(GameContext* context, const Attributes& attrs);

    /// From the start, even if it is still playing.
    void play();

protected:
    void onLayout(float x, float y, float width, float height) override;

private:
    enum Layer { kRays, kGlow, kSwirl, kRing, kLayerCount };

    void fitLayers();

    std::array<engine::RefPtr<engine::Sprite>, kLayerCount> m_layers;
    engine::Size m_fittedSize;
};
