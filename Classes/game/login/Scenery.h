// What the painted scenes of the login and the opening show are put together with. Positions are design pixels.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

namespace scenery {

// The atlases of the two animations below, without an extension.
inline constexpr std::string_view kLightningAtlas = "effects/lightning1/lightning1";
inline constexpr std::string_view kWaveAtlas = "effects/hai01/stand";

void loadAtlas(std::string_view atlas);
void unloadAtlas(std::string_view atlas);

// Each adds a new child, which the parent owns. An empty path gives a sprite that shows nothing yet.
engine::Sprite* addSprite(engine::Node& parent, std::string_view path, engine::Point position = {},
                          engine::Point anchor = {});
// Null when the file does not load.
engine::ParticleSystem* addParticles(engine::Node& parent, std::string_view path, engine::Point position = {});

template <class NodeClass, class... Args>
NodeClass* addNode(engine::Node& parent, engine::Point position, Args... args) {
    const auto node = engine::makeRef<NodeClass>(args...);
    node->setPosition(position);
    parent.addChild(node);
    return node.get();
}

// Plays `count` frames once, from number `first` round to the one before it. Their names are the prefix, five digits
// and ".png".
engine::ActionPtr playFrames(std::string_view prefix, int count, float secondsPerFrame, int first = 0);
// One stroke, after which the sprite is blank.
engine::ActionPtr lightning();
// For ever.
engine::ActionPtr waves(float secondsPerFrame);
// The action and its reverse.
engine::ActionPtr thereAndBack(const engine::ActionPtr& action);

} // namespace scenery
