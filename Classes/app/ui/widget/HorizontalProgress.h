// A bar of a track (back), a fill (front) that follows a value in a range, and a marker (bar) on the fill's end.
#pragma once

#include "app/ui/base/View.h"

class HorizontalProgress : public View {
public:
    explicit HorizontalProgress(GameContext* context);
    HorizontalProgress(GameContext* context, const Attributes& attrs);

    // Each accepts null, and a drawable that has one of the other roles, which it then gives up.
    void setFrontDrawable(Drawable* front);
    void setBackDrawable(Drawable* back);
    void setBarDrawable(Drawable* bar);
    Drawable* getFrontDrawable() const { return m_front; }
    Drawable* getBackDrawable() const { return m_back; }
    Drawable* getBarDrawable() const { return m_bar; }

    // Clamped to the range, which is 0 to 1 at first. An animated bar glides there.
    void setProgress(float value);
    // The value shown, and the one that it glides to.
    float getProgress() const { return m_shown; }
    float getTargetProgress() const { return m_target; }
    void setMinProgress(float minimum);
    void setMaxProgress(float maximum);
    float getMinProgress() const { return m_minimum; }
    float getMaxProgress() const { return m_maximum; }

    // A reversed bar fills from the right.
    void setReverse(bool reverse);
    bool isReverse() const { return m_reverse; }
    void setAnimated(bool animated) { m_animated = animated; }
    // The seconds that a glide across the whole range takes.
    void setAnimationTime(float seconds) { m_animationTime = seconds; }
    // True until a glide has arrived.
    bool isUpdatePending() const { return m_updatePending; }

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    void onStateChanged(DrawableState state) override;

private:
    void assignDrawable(Drawable*& slot, Drawable* drawable, int zOrder);
    void setRange(float minimum, float maximum);
    void updateProgress();

    Drawable* m_bar = nullptr;
    Drawable* m_front = nullptr;
    Drawable* m_back = nullptr;
    float m_minimum = 0;
    float m_maximum = 1;
    float m_shown = 0;
    float m_target = 0;
    float m_animationTime = 1;
    bool m_updatePending = false;
    bool m_reverse = false;
    bool m_animated = false;
};
