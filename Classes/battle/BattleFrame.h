// One frame of a battle animation, shared by every entity that shows it: its picture, its timing and its boxes.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"

#include <span>
#include <vector>

struct Frame;
struct KeyFrame;

namespace engine {
class SpriteFrame;
}

class BattleFrame : public engine::Object {
public:
    // A bare picture, with no offsets, depth or boxes.
    static engine::RefPtr<BattleFrame> createEmptyFrame(engine::RefPtr<engine::SpriteFrame> picture);

    // The record must outlive the frame.
    BattleFrame(engine::RefPtr<engine::SpriteFrame> picture, const Frame& record, float endTime);

    engine::SpriteFrame* getSpriteFrame() const { return m_picture.get(); }
    const Frame& getRecord() const { return *m_record; }
    // Seconds from the start of the animation.
    float getEndTime() const { return m_endTime; }

    // In the picture's unscaled pixels, from its bottom-left corner.
    std::span<const engine::Rect> getAttackBoxes() const { return m_attackBoxes; }
    std::span<const engine::Rect> getHitBoxes() const { return m_hitBoxes; }
    void addBoxes(const KeyFrame& keyFrame);

private:
    engine::RefPtr<engine::SpriteFrame> m_picture;
    const Frame* m_record;
    float m_endTime;
    std::vector<engine::Rect> m_attackBoxes;
    std::vector<engine::Rect> m_hitBoxes;
};
