// The virtual joystick: a pointer that follows one finger around a base and reports one of eight directions.
#pragma once

#include "app/ui/base/View.h"

#include <optional>
#include <span>

namespace engine {
class Sprite;
}

class RudderView : public View {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        /// A direction of length 1, or (0, 0) while the finger is on the centre.
        virtual void onMoving(float x, float y) = 0;
        virtual void onCancel() = 0;
    };

    class TouchLisener {
    public:
        virtual ~TouchLisener() = default;
        virtual void onTouchesBegan(RudderView* rudder) = 0;
    };

    explicit RudderView(GameContext* context);
    RudderView(GameContext* context, const Attributes& attrs);

    /// Both are borrowed, and may be null.
    void setListener(Listener* listener) { m_listener = listener; }
    void setTouchListener(TouchLisener* listener) { m_touchListener = listener; }

    /// In the view's space.
    engine::Point getCenter() const { return m_center; }
    engine::Point getPointerPosition() const;

    /// Where the stick's ring lies at rest, in the window, whether it is shown or not.
    engine::Rect getRestingBox() const;

    /// Lets go of the finger without telling the listener.
    void stop();
    /// Keeps the finger but stands: the pointer goes back to rest, and the listener hears nothing until the finger
    /// moves or `steerAgain()` is called.
    void standStill();
    /// Steers again to where the finger that holds the joystick is, if one does.
    void steerAgain();

    /// A finger that came down on it while it could take none, such as while it was hidden, lands again where it came
    /// down and moves to where it is, as if it had just come down. Nothing happens while it holds a finger.
    void takeRestingFinger();

    /// Whether a finger that comes down there takes hold of the joystick, so that nothing behind it should.
    bool takes(const engine::Touch& touch) const;

    void touchesBegan(std::span<const engine::Touch> touches) override;
    void touchesMoved(std::span<const engine::Touch> touches) override;
    void touchesEnded(std::span<const engine::Touch> touches) override;
    void touchesCancelled(std::span<const engine::Touch> touches) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    const engine::Touch* findTracked(std::span<const engine::Touch> touches) const;
    void grab(const engine::Touch& touch);
    void playGrabAnimation();
    void steer(engine::Point point);
    void resetPos();
    void setImagePos(engine::Point point);
    engine::Point computeDirection(engine::Point point) const;
    engine::Point computeCompassPos(engine::Point point) const;
    void fireEvent(engine::Point direction);

    Listener* m_listener = nullptr;
    TouchLisener* m_touchListener = nullptr;
    engine::RefPtr<engine::Sprite> m_shadow;
    engine::RefPtr<engine::Sprite> m_base;
    engine::RefPtr<engine::Sprite> m_pointer;
    engine::Point m_center;
    // Where the finger that holds the joystick last was, in the view's space.
    engine::Point m_finger;
    std::optional<int> m_touchId;
};
