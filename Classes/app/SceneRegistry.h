// Which class belongs to each scene id. A scene enters itself from its own source file:
//     const SceneRegistration<CityScene> registration(kCityScene);
#pragma once

#include "app/SceneID.h"

#include <memory>

class GameScene;

class SceneRegistry {
public:
    using Factory = std::unique_ptr<GameScene> (*)();

    static void add(int id, Factory factory);
    // Null for an id without a class.
    static std::unique_ptr<GameScene> create(int id);
};

template <class SceneClass>
struct SceneRegistration {
    explicit SceneRegistration(int id) {
        SceneRegistry::add(id, []() -> std::unique_ptr<GameScene> { return std::make_unique<SceneClass>(); });
    }
};
