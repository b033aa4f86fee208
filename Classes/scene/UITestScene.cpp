// A developer's scene for tuning the outer glow: a weapon, with the glow beneath it.
#include "app/GameScene.h"
#include "app/SceneRegistry.h"
#include "app/ui/utils/ShaderSprites.h"
#include "game/login/Scenery.h"

namespace {

constexpr const char* kWeapon = "loginimage/weapon_1.png";
constexpr engine::Point kPosition{800, 520};

class UITestScene : public GameScene {
    void onCreate() override {
        const auto content = engine::makeRef<engine::Node>();
        setContent(content.get());
        scenery::addNode<OuterBloomSprite>(*content, kPosition, kWeapon);
        scenery::addSprite(*content, kWeapon, kPosition, engine::kAnchorCenter);
    }
};

const SceneRegistration<UITestScene> registration(kUITestScene);

} // namespace
