// The guide's pointers in the world: an arrow with a caption, or a captioned box.
#pragma once

#include "battle/BattleEntity.h"

#include <string_view>

namespace engine {
class Label;
}

class LandArrow : public BattleEntity {
public:
    // The way that it points.
    enum Orientation : int { kRight = 1, kLeft = 2, kUp = 3, kDown = 4 };

    static engine::RefPtr<LandArrow> create(engine::Point position, std::string_view text, int orientation);
    // A box of the rectangle's size, centred on the rectangle's origin.
    static engine::RefPtr<LandArrow> create_LT(const engine::Rect& rect, std::string_view text, int orientation);

    LandArrow();
    void doUpdate(float dt) override;

    const engine::Label* getCaption() const { return m_caption; }
    // While the point it stands on is in the window, slides the caption along so that it reads whole there, however
    // the camera has moved, and hides it while a window, a prompt of the guide or a part of the HUD lies over it. One
    // that is an entity of its own does so as it is updated; an owner calls it for one that is its child.
    void keepCaptionInWindow();

private:
    void addCaption(std::string_view text, float y);
    void slideCaptionIntoWindow(float windowWidth);

    engine::Label* m_caption = nullptr; // a child
    float m_captionX = 0;               // where the caption stands when nothing cuts it
};
