// One animation of the frame data, with its pictures looked up. It does not change once it is built.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"

#include <span>
#include <vector>

class BattleFrame;
struct FrameAnmi;

class BattleAnim : public engine::Object {
public:
    // Null when the frame data has no such id.
    static engine::RefPtr<BattleAnim> create(int id);
    // One frame of the unknown picture, which stands in for whatever is missing.
    static BattleAnim* getDefault();

    // The record must outlive the animation.
    explicit BattleAnim(const FrameAnmi& record);

    std::span<const engine::RefPtr<BattleFrame>> getFrames() const { return m_frames; }
    // Null when out of range.
    BattleFrame* getFrameByIndex(int index) const;
    float getTotalTime() const { return m_totalTime; }

    // The offsets are spread over each frame's time, not applied at its start.
    bool isLinear() const { return m_linear; }
    bool isAdditive() const { return m_additive; }
    // Only a hint: whoever plays the animation decides.
    bool isLoop() const { return m_loop; }

private:
    BattleAnim() = default;

    void parseFrameData(const FrameAnmi& record);
    void parseCollision(const FrameAnmi& record);

    std::vector<engine::RefPtr<BattleFrame>> m_frames;
    float m_totalTime = 0;
    bool m_linear = false;
    bool m_additive = false;
    bool m_loop = false;
};
