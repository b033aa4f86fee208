/*
 * Builds an animation from its record in two passes: first a BattleFrame for each frame, stamped
 * with the time at which it ends, then the boxes of the key frames, attached by frame index. The
 * default animation is put together by hand from a record of its own.
 */
#include "battle/BattleAnim.h"

#include "battle/BattleFrame.h"
#include "data/CDatasetMgr.h"
#include "data/FrameAnmi.h"
#include "engine/render/SpriteFrame.h"
#include "util/FileUtils.h"

#include <string>
#include <utility>

namespace {

constexpr float kDefaultAnimTime = 0.3f;

} // namespace

engine::RefPtr<BattleAnim> BattleAnim::create(int id) {
    const FrameAnmi* record = CDatasetMgr::getSingleton()->frameData.Query(id);
    return record ? engine::makeRef<BattleAnim>(*record) : nullptr;
}

BattleAnim* BattleAnim::getDefault() {
    // Static because BattleFrame keeps the address of its record.
    static const Frame record{.name = std::string(FileUtils::kUnknownPicture), .time = kDefaultAnimTime};
    // Never released: at exit the drawing context that its texture needs is gone.
    static BattleAnim* const anim = [] {
        auto* made = new BattleAnim;
        made->m_totalTime = record.time;
        made->m_frames.push_back(
            engine::makeRef<BattleFrame>(FileUtils::getAutoSpriteFrame(record.name), record, record.time));
        return made;
    }();
    return anim;
}

BattleAnim::BattleAnim(const FrameAnmi& record)
    : m_linear(record.linear), m_additive(record.opengl_add), m_loop(record.loop) {
    // The frames must exist before parseCollision looks them up by index.
    parseFrameData(record);
    parseCollision(record);
}

BattleFrame* BattleAnim::getFrameByIndex(int index) const {
    return index >= 0 && std::cmp_less(index, m_frames.size()) ? m_frames[index].get() : nullptr;
}

void BattleAnim::parseFrameData(const FrameAnmi& record) {
    m_frames.reserve(record.frames.size());
    for (const Frame& frame : record.frames) {
        // Added before the frame is made, so that it receives its end and not its start: times 0.1
        // and 0.2 give ends 0.1 and 0.3.
        m_totalTime += frame.time;
        m_frames.push_back(
            engine::makeRef<BattleFrame>(FileUtils::getSpriteFrame(record.path, frame.name), frame, m_totalTime));
    }
}

void BattleAnim::parseCollision(const FrameAnmi& record) {
    for (const KeyFrame& keyFrame : record.keyFrames) {
        // A key frame whose index is out of range is skipped.
        if (BattleFrame* frame = getFrameByIndex(keyFrame.frameIndex))
            frame->addBoxes(keyFrame);
    }
}
