/*
 * Turns an action's progress into an index into a list of sprite frames and shows the frame at
 * that index. Starting and updating both go through show(), which keeps no position between calls;
 * the overload of animate() that takes a list wraps it in a FrameAnimation and passes that to the
 * other.
 */
#include "engine/action/FrameAnimation.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

class Animate : public Cloneable<Animate> {
public:
    explicit Animate(RefPtr<FrameAnimation> animation)
        : Cloneable(animation->getDuration()), m_animation(std::move(animation)) {}

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        m_sprite = dynamic_cast<Sprite*>(target);
        show(0);
    }

    void update(float progress) override { show(progress); }

    ActionPtr reverse() const override {
        const FrameAnimation::Frames& frames = m_animation->getFrames();
        return animate({frames.rbegin(), frames.rend()}, m_animation->getSecondsPerFrame());
    }

private:
    void show(float progress) const {
        const FrameAnimation::Frames& frames = m_animation->getFrames();
        if (!m_sprite || frames.empty())
            return;
        // With 4 frames, progress 0.5 gives index 2, and progress 1 gives 4, which the next line
        // lowers to 3. Progress below 0 is raised first, as a negative float has no valid unsigned
        // value.
        const auto index = static_cast<std::size_t>(std::max(progress, 0.0f) * static_cast<float>(frames.size()));
        const RefPtr<SpriteFrame>& frame = frames[std::min(index, frames.size() - 1)];
        if (frame != m_sprite->getFrame())
            m_sprite->setFrame(frame);
    }

    RefPtr<FrameAnimation> m_animation;
    Sprite* m_sprite = nullptr;
};

} // namespace

ActionPtr animate(RefPtr<FrameAnimation> animation) {
    return makeRef<Animate>(std::move(animation));
}

ActionPtr animate(FrameAnimation::Frames frames, float secondsPerFrame) {
    return animate(makeRef<FrameAnimation>(std::move(frames), secondsPerFrame));
}

} // namespace engine
