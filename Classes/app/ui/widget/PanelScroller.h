// Free scrolling between two bounds, with friction inside them and a rubber band outside.
// The position runs from the view length (the start) to slack + content length (the end).
#pragma once

#include "app/ui/widget/Scroller.h"

class PanelScroller final : public Scroller {
public:
    // These four do nothing while the content is too short to need scrolling.
    void scroll(float step) override;
    void fling() override;
    void stop() override;
    void resume() override;

    // Throws the content without a finger; a positive speed moves towards the end.
    void fling(float speed);

    // Content shorter than the view ignores the finger, unless slack makes up the difference.
    void setBounds(float viewLength, float contentLength, float slack = 0);
    float getViewLength() const { return m_viewLength; }
    bool isInside() const { return isInside(m_position); }
    // Without bounce the position never leaves the bounds.
    void setBounce(bool bounce) { m_bounce = bounce; }

private:
    void onUpdate(float dt) override;
    void coast(float dt);
    void bounce(float bound, float outward, float dt);

    bool needsScrolling() const { return m_slack >= m_viewLength - m_contentLength; }
    float endPosition() const;
    bool isInside(float position) const { return m_viewLength <= position && position <= endPosition(); }

    float m_slack = 0;
    float m_viewLength = 0;
    float m_contentLength = 0;
    bool m_bounce = true;
};
