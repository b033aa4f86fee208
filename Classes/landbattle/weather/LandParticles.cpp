/*
 * Builds rain, snow, puddle and spark effects as rows of particle emitters spread over the width
 * of the map. One helper places them all; the classes differ only in the particle file, the height
 * and whether the effect has a head start. After construction the emitters run by themselves.
 */
#include "landbattle/weather/LandParticles.h"

#include "app/Game.h"
#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "logic/logicMap/LogicMap.h"

#include <string_view>

using namespace engine;

namespace {

constexpr float kEmitterSpacing = 500;
constexpr float kRainAboveMap = 200;
constexpr float kPuddleY = 120;
constexpr float kSparkY = 500;

// Rain and snow have been falling for a while when the scene appears.
constexpr int kWarmUpSteps = 20;
constexpr float kWarmUpStepSeconds = 0.1f;

void addEmitterRow(Node& parent, std::string_view file, float y, int warmUpSteps = 0) {
    const ScopedPixelFormat fullColour(PixelFormat::Rgba8888);
    // A map 1200 wide gets emitters at 0, 500, 1000 and 1500.
    const float mapWidth = LogicMap::getSingleton()->getMapSize().width;
    // The last one stands beyond the map's end.
    for (float x = 0; x - kEmitterSpacing <= mapWidth; x += kEmitterSpacing) {
        const auto emitter = ParticleSystem::fromFile(file);
        // A file that cannot be loaded ends the row here, and the weather node simply stays
        // without these emitters.
        if (!emitter) {
            return;
        }
        emitter->setScheduler(Game::getInstance()->getScheduler());
        emitter->setPositionType(ParticleSystem::PositionType::Parent);
        emitter->setPosition(x, y);
        parent.addChild(emitter);
        // Twenty steps of 0.1 seconds run the emitter 2 seconds ahead before it is first seen.
        for (int step = 0; step < warmUpSteps; ++step) {
            emitter->update(kWarmUpStepSeconds);
        }
    }
}

} // namespace

LandRain::LandRain(Kind kind) {
    const float mapHeight = LogicMap::getSingleton()->getMapSize().height;
    if (kind == Kind::Rain) {
        addEmitterRow(*this, "weather/yu01.plist", mapHeight + kRainAboveMap, kWarmUpSteps);
    } else {
        addEmitterRow(*this, "particle/qm-snow.plist", mapHeight, kWarmUpSteps);
    }
}

LandLipper::LandLipper() {
    // No warm-up, so this effect builds up in view.
    addEmitterRow(*this, "weather/yu02.plist", kPuddleY);
}

LandSpark::LandSpark() {
    addEmitterRow(*this, "weather/qm_jjc_fx02.plist", kSparkY);
    addEmitterRow(*this, "weather/qm_jjc_fx01.plist", kSparkY);
}
