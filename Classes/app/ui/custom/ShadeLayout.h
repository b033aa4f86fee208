// The guide's dark shade over the whole window. Touches pass through its holes and are swallowed everywhere else.
#pragma once

#include "app/ui/widget/FrameLayout.h"

#include <vector>

namespace engine {
class ClippingNode;
class ShapeNode;
} // namespace engine

class ShadeLayout : public FrameLayout {
public:
    class NotifyListenner {
    public:
        virtual ~NotifyListenner() = default;
        virtual void notify(ShadeLayout* shade) = 0;
        /// Any touch that begins in a hole, notifying or not, before it goes on to the control beneath.
        virtual void passed(ShadeLayout* /*shade*/) {}
    };

    enum HoleKind : unsigned {
        kFramedRect = 1,
        kPlainRect = 2,
        kSparklingCircle = 4,
        kPlainCircle = 8,
        /// Without this bit a hole passes touches but stays dark.
        kCut = 16,
    };

    /// One hole, in points from the window's top-left corner.
    struct stSencilMisc {
        /// Whether a touch in the hole is reported to the listener.
        bool notify = false;
        /// HoleKind bits. A circle wins over a rectangle.
        unsigned kind = 0;
        /// A rectangle's top-left corner, or a circle's centre.
        float x = 0;
        float y = 0;
        /// A circle's radius.
        float width = 0;
        float height = 0;
    };

    explicit ShadeLayout(GameContext* context);
    ShadeLayout(GameContext* context, const Attributes& attrs);

    /// Borrowed; may be null.
    void setNotifyListener(NotifyListenner* listener) { m_listener = listener; }

    void addLayerColor(engine::Color4B color);
    void addSencil(const stSencilMisc& hole);
    /// Closes every hole. Their highlights are children, and stay.
    void clearSencilRect();
    /// In the order added.
    const std::vector<stSencilMisc>& getHoles() const { return m_holes; }
    /// Cuts the shade over a box, from the window's top-left corner, so that what lies there reads through it. Unlike a
    /// hole's, a touch there is swallowed like any other.
    void addLight(const engine::Rect& fromTopLeft);
    const std::vector<engine::Rect>& getLights() const { return m_lights; }
    /// Whether a touch that begins there, in points from the window's bottom-left corner, goes through a hole.
    bool passesAt(engine::Point point) const;

protected:
    bool onTouch(const TouchEvent& event) override;

private:
    void addBox(const stSencilMisc& hole);
    void addBlinkBox(const engine::Rect& fromTopLeft, unsigned kinds);
    bool handleTouchBegin(const TouchEvent& event);

    std::vector<stSencilMisc> m_holes;
    std::vector<engine::Rect> m_lights;
    engine::RefPtr<engine::ShapeNode> m_stencil;
    engine::RefPtr<engine::ClippingNode> m_clipper;
    NotifyListenner* m_listener = nullptr;
};
