// The id of every scene.
#pragma once

enum SceneID : int {
    kNoScene = -1,
    kLandBattleScene = 2,
    kCityScene = 3,
    kLoadMapScene = 4,
    kGameLoginScene = 20,
    kServerScene = 21,
    kGameBeginScene = 22,
    kGameLogoScene = 23,
    kUITestScene = 105,
};
