/*
 * Ties a picture to its record, its end time and its boxes. The record is kept by address, so it
 * must outlive the frame.
 */
#include "battle/BattleFrame.h"

#include "data/FrameAnmi.h"
#include "engine/render/SpriteFrame.h"

#include <utility>

engine::RefPtr<BattleFrame> BattleFrame::createEmptyFrame(engine::RefPtr<engine::SpriteFrame> picture) {
    const Frame& record = Frame::getEmptyFrame();
    // A frame on its own ends after its own time.
    return engine::makeRef<BattleFrame>(std::move(picture), record, record.time);
}

BattleFrame::BattleFrame(engine::RefPtr<engine::SpriteFrame> picture, const Frame& record, float endTime)
    : m_picture(std::move(picture)), m_record(&record), m_endTime(endTime) {}

void BattleFrame::addBoxes(const KeyFrame& keyFrame) {
    // Appends, so several key frames for one frame add up.
    m_attackBoxes.insert(m_attackBoxes.end(), keyFrame.attackRects.begin(), keyFrame.attackRects.end());
    m_hitBoxes.insert(m_hitBoxes.end(), keyFrame.hitRects.begin(), keyFrame.hitRects.end());
}
