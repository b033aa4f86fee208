// A highlight that draws the eye to the control beneath it, with sparks, a pulsing frame or a tapping finger.
// The finger rests on the control's side, clear of its label, and only the newest finger on the screen shows: two
// hands at once would leave the player to guess which to follow.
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
    ~BlinkBox() override;

    /// Shows the parts in `kinds`, a set of Kind bits, and no others.
    void makeTwinkle(unsigned kinds);
    void stopTwinKle();
    /// The Kind bits of the parts that show: the gesture only while it is this box's turn.
    unsigned getKinds() const;
    /// Where the finger is drawn, in the world; empty while it does not show.
    engine::Rect getGestureArea() const;

protected:
    void onLayout(float x, float y, float width, float height) override;

private:
    void fitParts();
    void startSparks();
    void startFrame();
    void startParts();
    void stopParts();
    void startGesture();
    void placeGesture();
    // The finger's turn: this box's shows and the others' wait; at its end the one before shows again.
    void point();
    void stopPointing();

    engine::RefPtr<engine::Sprite> m_burstSpark;
    engine::RefPtr<engine::Sprite> m_glowSpark;
    DrawableNinePatch* m_frame;
    engine::RefPtr<engine::Sprite> m_gesture;
    unsigned m_kinds = 0;
};
