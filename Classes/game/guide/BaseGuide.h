// What the newbie-guide overlay and the first-play tips share: a dark shade over the whole screen with holes cut over
// the controls to touch, and the arrows, gestures and text boxes that point at them. Each is drawn from a text of the
// guide tables, in design coordinates of the 960 x 640 screen measured from its top-left corner, and fitted to the
// window by an alignment word, or placed on a view of the step's screen that the entry names by its id.
#pragma once

#include "app/ui/custom/ShadeLayout.h"
#include "engine/core/Geometry.h"
#include "game/common/GameWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseGuide : public GameWindow, public ShadeLayout::NotifyListenner {
public:
    // Which window edges an element keeps its design distances to.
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
        // Not a fitting: the geometry is "#id", a view of the step's screen, and the element is placed on it.
        kView,
    };

    static Align getAlign(std::string_view word);
    // Fitted to the window, again from its top-left corner.
    static engine::Point measureAlign_pos(engine::Point design, Align align);
    static engine::Rect measureAlign_rect(engine::Rect design, Align align);
    // x and y are the centre; the radius is the width.
    static engine::Rect measureAlign_circle(engine::Rect design, Align align);

    void notify(ShadeLayout* /*shade*/) override {}
    // The step's prompts and arrows: the scene shows through the rest of its shade.
    std::vector<engine::Rect> getShownBoxes() override;

protected:
    BaseGuide();

    // A fresh, empty shade over the whole root; nothing of the last step survives.
    void resetUI();
    // The screen whose views the entries drawn next may name; empty for none.
    void setScreen(std::string name) { m_screenName = std::move(name); }
    // Whether a view that the drawn entries name has moved, come or gone since they were placed on it, or what the
    // screen lights of the step's subject has.
    bool targetsMoved() const;
    // Lights what the step's screen shows of the step's subject through the shade.
    void lightTheSubject();
    // Keeps each prompt off the step's holes and arrows and off what its screen keeps in sight (the hero, her name and
    // the foes before her): a prompt that would cover them stands above or below them, nearest to its own place, and
    // goes back there once that is clear again.
    void keepPromptsClear();
    ShadeLayout* shade() const { return m_shade; }

    void parseShade(std::string_view colour);
    void parseSencils(std::string_view list);
    void parseGestures(std::string_view list);
    void parseArrows(std::string_view list);
    void parseArrowTexts(std::string_view list);
    void parsePromptTexts(std::string_view list);
    void parseBtnSkips(std::string_view list);

    void parseSencil_impl(std::string_view entry);
    void parseGesture_impl(std::string_view entry);
    void parseArrow_impl(std::string_view entry);
    void parseArrowText_impl(std::string_view entry);
    void parsePromptText_impl(std::string_view entry);
    void parseBtnSkip_impl(std::string_view entry);

    const char* backgroundOf(int style, engine::Rect placed) const;
    static void runArrowAction(View* view, int direction);
    static void runGestureAction(View* view, int kind);

    // The views of the current step belong to this, so that each step starts with none.
    GameContext* viewContext() const { return m_viewContext.get(); }
    void place(View* view, engine::Rect fromTopLeft);

private:
    // A view that an entry was placed on, and its box then.
    struct Target {
        int viewId;
        std::optional<engine::Rect> box;
    };
    // A view's box from the window's top-left corner, or none while it is missing or hidden. `drawn` takes the box of
    // its pixels within it, rather than of its touches.
    std::optional<engine::Rect> boxOf(int viewId, bool drawn) const;
    // The same, remembered, so that the step follows the view when it moves.
    std::optional<engine::Rect> target(int viewId, bool drawn);
    // A point entry's place from the window's top-left corner: its design point fitted by its word, or for the word
    // "view" what `onView` makes of the drawn box of the view that it names.
    std::optional<engine::Point> pointOf(std::string_view geometry, std::string_view word,
                                         const std::function<engine::Point(engine::Rect)>& onView);

    // A prompt's box, where the step puts it and where it stands now, from the window's top-left corner.
    struct Prompt {
        View* view;
        engine::Rect own;
        engine::Rect at;
    };
    void movePrompt(Prompt& prompt, engine::Rect to);
    // What the step's screen lights now, from the window's top-left corner.
    std::vector<engine::Rect> lightsNow() const;

    std::unique_ptr<GameContext> m_viewContext;
    std::vector<Prompt> m_prompts;
    // The arrows' boxes, from the window's top-left corner.
    std::vector<engine::Rect> m_arrows;
    std::string m_screenName;
    std::vector<Target> m_targets;
    std::vector<engine::Rect> m_lights; // as lit
    ShadeLayout* m_shade = nullptr;
    // The centre of the step's first hole, from the window's top-left corner: what a prompt's tail points at.
    std::optional<engine::Point> m_target;
};
