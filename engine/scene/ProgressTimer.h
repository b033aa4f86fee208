// Shows a sector of a picture, from twelve o'clock round by a percentage. Its anchor is its centre at first.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/DrawnNode.h"

namespace engine {

class Sprite;
class SpriteFrame;

class ProgressTimer : public DrawnNode {
public:
    static constexpr float kFull = 100;

    // Takes the sprite's picture, colour, opacity and blend. It starts at 0.
    explicit ProgressTimer(const Sprite& sprite);

    float getPercentage() const { return m_percentage; }
    void setPercentage(float percentage);
    // The sector opens clockwise, or anticlockwise when reversed.
    bool isReversed() const { return m_reversed; }
    void setReversed(bool reversed) { m_reversed = reversed; }
    // The sector's tip, as a fraction of the size; the centre at first.
    void setMidpoint(Point midpoint) { m_midpoint = midpoint; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    void drawSector(Renderer& renderer, const Transform& toWorld, float fromDegrees, float toDegrees) const;

    RefPtr<SpriteFrame> m_frame;
    Point m_midpoint = kAnchorCenter;
    float m_percentage = 0;
    bool m_reversed = false;
};

} // namespace engine
