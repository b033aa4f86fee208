// A highlight that draws the eye to the control beneath it, with sparks, a pulsing frame or a tapping finger.
#pragma once

#include "app/ui/base/View.h"

class DrawableNinePatch;

namespace engine {
class Sprite;
}

class BlinkBox : public View {
public:
    enum Kind : unsigned { kSparks = 1, kFrame = 2, kGesture = 4 };

    explicit BlinkBox(GameContext* context);
    BlinkBox(GameContext* context, const Attributes& attrs);

    /// Shows the parts in `kinds`, a set of Kind bits, and no others.
    void makeTwinkle(unsigned kinds);
    void stopTwinKle();
    /// The Kind bits of the parts that show.
    unsigned getKinds() const { return m_kinds; }

protected:
    void onLayout(float x, float y, float width, float height) override;

private:
    void fitParts();
    void startSparks();
    void startFrame();
    void startGesture();

    engine::RefPtr<engine::Sprite> m_burstSpark;
    engine::RefPtr<engine::Sprite> m_glowSpark;
    DrawableNinePatch* m_frame;
    engine::RefPtr<engine::Sprite> m_gesture;
    unsigned m_kinds = 0;
};
