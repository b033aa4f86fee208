// The ground of the guide's overlays: a shade over the whole window, and the elements that the guide's texts place on
// it. Positions in those texts are design pixels of the 960 x 640 screen from its top-left corner; an alignment word
// says which edges of the window an element keeps its distances to.
#pragma once

#include "app/ui/custom/ShadeLayout.h"
#include "engine/core/Geometry.h"
#include "game/common/GameWindow.h"

#include <string>
#include <string_view>
#include <vector>

class BaseGuide : public GameWindow, public ShadeLayout::NotifyListenner {
public:
    enum Align {
        kFull = 1,
        kCenter,
        kRightBottom,
        kRightTop,
        kLeftBottom,
        kLeftTop,
        kLeft,
        kRight,
        kTop,
        kBottom,
    };

    struct Circle {
        engine::Point centre;
        float radius = 0;
    };

    void notify(ShadeLayout* shade) override;

    // A word that is not known fits as kFull.
    static Align getAlign(std::string_view word);
    // In points from the window's top-left corner.
    static engine::Point measureAlign_pos(engine::Point design, Align align);
    static engine::Rect measureAlign_rect(const engine::Rect& design, Align align);
    static Circle measureAlign_circle(const Circle& design, Align align);

    // The entries of a list text, separated by ";"; and the fields of one entry, separated by "|=".
    static std::vector<std::string> entriesOf(std::string_view list);
    static std::vector<std::string> fieldsOf(std::string_view entry);
    // The pages of a text, separated by "{next}".
    static std::vector<std::string> pagesOf(std::string_view text);

protected:
    BaseGuide();

    // Starts a page afresh: an empty shade over the whole window.
    void resetUI();
    ShadeLayout* shade() const { return m_shade; }

    // Places the view in the shade with its top-left corner at `from`, in points.
    void place(View* view, engine::Point from, engine::Size size = {-1, -1}) const;
    void parsePromptTexts(std::string_view list);
    void parsePromptText_impl(std::string_view entry);

    // Bobs the view by `offset` and back, for ever, half a second each way.
    static void bob(View* view, engine::Point offset);

private:
    ShadeLayout* m_shade = nullptr;
};
