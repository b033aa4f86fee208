// The land world of one scene, town or battle: the map with its weather, and the layers that hold the entities. The
// map's camera scrolls the world by moving this node.
#pragma once

#include "app/SchedulerManager.h"
#include "engine/scene/Node.h"
#include "landbattle/LandLayer.h"
#include "landbattle/weather/LandLightning.h"
#include "logic/Event.h"

#include <array>

class LandMap;

namespace engine {
class ColorLayer;
}

class LandBattle : public engine::Node, private LandFixLightning::Listener {
public:
    LandBattle();

    // Builds the current screen's map, weather and scene effects.
    void initEntity();
    void addTransmit();
    void addLocalNpc();
    // Empties it, and gives it new layers.
    void resetEntity();

    // Null for a value that is no layer, for which adding and removing do nothing.
    engine::Node* getLayer(ELandLayer layer) const;
    void addEntity(engine::Node* entity, ELandLayer layer);
    void removeEntity(engine::Node* entity, ELandLayer layer);
    // Null for a screen without map rows.
    LandMap* getLandMap() const { return m_landMap; }

    // The show of the guide's first battle.
    void addBossShip();
    void backCamera();
    void changeCameraToBoss(bool on);

    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

private:
    void createLayers();
    void clear();
    void addLandMap();
    void addLandWeather(int code);
    void addDustWeather();
    void addStormWeather();
    void addEnvironmentEffect();
    void onAreaSuccess();
    void onLightning() override;

    std::array<engine::Node*, kLandLayerCount> m_layers{};
    LandMap* m_landMap = nullptr;
    engine::ColorLayer* m_flashLayer = nullptr; // only in a storm
    Timer m_victoryTimer;
    Subscriptions m_subscriptions;
};
