// A skill button. It follows its own finger, so it works beside the joystick, and shows its cool-down as a shrinking
// mask with the seconds left.
#pragma once

#include "app/ui/base/View.h"

#include <optional>
#include <span>
#include <string_view>

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
} // namespace engine

class ColdDownView : public View {
public:
    class CDListener {
    public:
        virtual ~CDListener() = default;
        /// True accepts the press, which starts the cool-down.
        virtual bool onColdDownClick(ColdDownView* button) = 0;
        virtual void onColdUpClick(ColdDownView* button) = 0;
        virtual void onColdCancelClick(ColdDownView* button) = 0;
    };

    explicit ColdDownView(GameContext* context);
    ColdDownView(GameContext* context, const Attributes& attrs);

    /// Borrowed; may be null.
    void setListener(CDListener* listener) { m_listener = listener; }
    /// The owner's number for this button, such as a skill slot.
    int getPosition() const { return m_position; }
    void setPosition(int position) { m_position = position; }

    void setNormalImage(std::string_view path);
    void setPressedImage(std::string_view path);
    void setHighlight(std::string_view path);
    void setSkillIcon(std::string_view path);
    /// The side, in points, of the square at the bottom-right corner that takes touches.
    void setClickSize(float side) { m_clickSize = side; }

    /// A disabled button is grey and ignores touches.
    bool isColdViewEnabled() const { return m_usable; }
    void setColdViewEnable(bool enable);

    /// In seconds. The button is ready while the elapsed time is at least the length.
    float getColdTime() const { return m_coldTime; }
    void setColdTime(float length);
    float getElapsed() const { return m_elapsed; }
    void setElapsed(float elapsed);
    bool isReady() const { return m_elapsed >= m_coldTime; }
    /// While the finger that pressed it stays down.
    bool isHeld() const { return m_touchId.has_value(); }

    /// A finger that came down on it while it could take none, such as before it was made or while it was hidden,
    /// lands again, as if it had just come down. Nothing happens while it holds a finger.
    void takeRestingFinger();

    /// Starts the cool-down without asking the listener, for a skill that was used some other way.
    void forceClick();

    void doUpdate(float dt) override;
    void touchesBegan(std::span<const engine::Touch> touches) override;
    void touchesEnded(std::span<const engine::Touch> touches) override;
    void touchesCancelled(std::span<const engine::Touch> touches) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;

private:
    using SpritePtr = engine::RefPtr<engine::Sprite>;

    void setSprite(SpritePtr& slot, SpritePtr sprite, int z, float scale = 1);
    void showSkillIcon();
    bool takesTouches() const;
    bool checkInSize(engine::Point point) const;
    bool releaseTouch(std::span<const engine::Touch> touches);
    void toClick();
    void startColdDown();
    void showColdDown();
    void hideColdDownIfReady();
    void makePress() { showPressed(true); }
    void makeNormal() { showPressed(false); }
    void showPressed(bool pressed);
    void makeHighlight();
    void makeTwinkle();

    CDListener* m_listener = nullptr;
    SpritePtr m_normal;
    SpritePtr m_pressed;
    SpritePtr m_highlight;
    SpritePtr m_grayIcon;
    SpritePtr m_icon;
    SpritePtr m_twinkle;
    engine::RefPtr<engine::ProgressTimer> m_mask;
    engine::RefPtr<engine::Label> m_countdown;
    std::optional<int> m_touchId;
    float m_coldTime = 2;
    float m_elapsed = 3;
    float m_clickSize = 0;
    int m_position = 0;
    bool m_usable = true;
    bool m_twinkled = true;
};
