// A list of sprite frames with a fixed delay, and the action that plays one on a sprite.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <utility>
#include <vector>

namespace engine {

class FrameAnimation : public Object {
public:
    // A frame may be listed more than once.
    using Frames = std::vector<RefPtr<SpriteFrame>>;

    FrameAnimation(Frames frames, float secondsPerFrame)
        : m_frames(std::move(frames)), m_secondsPerFrame(secondsPerFrame) {}

    const Frames& getFrames() const { return m_frames; }
    float getSecondsPerFrame() const { return m_secondsPerFrame; }
    float getDuration() const { return m_secondsPerFrame * static_cast<float>(m_frames.size()); }

private:
    Frames m_frames;
    float m_secondsPerFrame;
};

// Shows the first frame at once, plays the list once and leaves the last frame showing. On a node that is no
// sprite it only takes its time.
ActionPtr animate(RefPtr<FrameAnimation> animation);
ActionPtr animate(FrameAnimation::Frames frames, float secondsPerFrame);

} // namespace engine
