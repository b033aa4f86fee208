/*
 * Small helpers that load atlases, hang sprites and particles under a parent and build ready-made
 * actions. The add functions set a node up before they hand it to the parent, and return a plain
 * pointer to it. The action functions only build, and the caller runs the result.
 */
#include "game/login/Scenery.h"

#include "engine/action/Actions.h"
#include "engine/action/FrameAnimation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "util/FileUtils.h"

#include <fmt/format.h>

#include <utility>

namespace scenery {
namespace {

constexpr int kLightningFrames = 12;
constexpr float kLightningFrameSeconds = 0.08f;
constexpr int kWaveFrames = 12;

} // namespace

void loadAtlas(std::string_view atlas) {
    engine::SpriteFrameCache::instance().addAtlas(fmt::format("{}.plist", atlas));
}

// Takes out the frames and then the picture, which is cached under a name of its own.
void unloadAtlas(std::string_view atlas) {
    engine::SpriteFrameCache::instance().removeAtlas(fmt::format("{}.plist", atlas));
    engine::TextureCache::instance().remove(fmt::format("{}.qmimg", atlas));
}

engine::Sprite* addSprite(engine::Node& parent, std::string_view path, engine::Point position, engine::Point anchor) {
    const auto sprite = path.empty() ? engine::makeRef<engine::Sprite>() : FileUtils::getAutoSprite(path);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent.addChild(sprite);
    // The local reference ends here, so the pointer is good only as long as the parent keeps the
    // child.
    return sprite.get();
}

engine::ParticleSystem* addParticles(engine::Node& parent, std::string_view path, engine::Point position) {
    const auto particles = engine::ParticleSystem::fromFile(path);
    if (particles) {
        particles->setPosition(position);
        parent.addChild(particles);
    }
    return particles.get();
}

engine::ActionPtr playFrames(std::string_view prefix, int count, float secondsPerFrame, int first) {
    engine::FrameAnimation::Frames frames;
    for (int i = 0; i < count; ++i) {
        // With count 12 and first 10 the order is 10, 11, 0, 1 and on to 9. A count of 0 never
        // reaches the remainder.
        frames.push_back(FileUtils::getAutoSpriteFrame(fmt::format("{}{:05}.png", prefix, (first + i) % count)));
    }
    return engine::animate(std::move(frames), secondsPerFrame);
}

engine::ActionPtr lightning() {
    // The cast is unchecked, so the action must run on an engine::Sprite.
    const auto blank = [](engine::Node& sprite) { static_cast<engine::Sprite&>(sprite).setFrame(nullptr); };
    return engine::sequence(playFrames("lightning2_", kLightningFrames, kLightningFrameSeconds),
                            engine::callWithTarget(blank));
}

engine::ActionPtr waves(float secondsPerFrame) {
    return engine::repeatForever(playFrames("hai01_", kWaveFrames, secondsPerFrame));
}

engine::ActionPtr thereAndBack(const engine::ActionPtr& action) {
    return engine::sequence(action, action->reverse());
}

} // namespace scenery
