#include "scene/CityScene.h"

#include "app/DisplayManager.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/SceneRegistry.h"
#include "app/ui/widget/GravityLayout.h"
#include "game/arealist/GameArealist.h"
#include "game/battle/BattleFailRemind.h"
#include "landbattle/LandBattle.h"
#include "landbattle/controller/ControllerMainCity.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBattle/LogicScene.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleManager.h"

#include <cstdint>

namespace {

const SceneRegistration<CityScene> registration(kCityScene);

} // namespace

CityScene* CityScene::getRunning() {
    return dynamic_cast<CityScene*>(GameSceneManager::getInstance()->getRunningScene());
}

void CityScene::offerRecharge() {
    if (CityScene* city = getRunning()) {
        city->showDialog(kRechargeDialog);
    }
}

CityScene::~CityScene() {
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->setController(nullptr);
    }
    ModuleManager::getSingleton()->closeModule(MODULE_ATHLETICS);
    ModuleManager::getSingleton()->closeModule(MODULE_TOWER);
}

void CityScene::onCreate() {
    BattleScene::onCreate();
    RudderView* rudder = createInterface();
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->attachController<ControllerMainCity>()->setRudder(rudder);
    }
}

RudderView* CityScene::createInterface() {
    // TODO(GameCity): in place of this bare joystick and frame, build the HUD with this scene and hold it in a
    // unique_ptr that the destructor resets first; take its getRudder(), and its container for getModuleContainer.
    constexpr engine::Size kRudderSize{400, 325};
    auto* root = new GravityLayout(this);
    auto* rudder = new RudderView(this);
    rudder->setLayoutParams({kRudderSize.width * displayScale(), kRudderSize.height * displayScale()});
    m_windows = createRootFrame();
    root->addChild(rudder);
    root->addChild(m_windows);
    setUI(root, {LayoutParams::kMatchParent, LayoutParams::kMatchParent});
    return rudder;
}

void CityScene::onStart() {
    BattleScene::onStart();
    getLandBattle()->addTransmit();
    getLandBattle()->addLocalNpc();

    // TODO(GameCity): take over these lines.
    ArealistCache* areas = ArealistCache::getSingleton();
    areas->setCurCityID();
    m_whileStarted.add(areas, ArealistCache::kGroupReady, [] { GameArealist::openFromPortal(); });
    m_whileStarted.add(areas, ArealistCache::kWorldMapReady, [] { ModuleBase::open(MODULE_WORLDMAP); });
    BattleFailRemind::remindIfDue();
}

void CityScene::doUpdate(float dt) {
    LogicScene::getSingleton()->updateCity(dt);
}

void CityScene::addLandArrow(const engine::Rect& rect, std::string_view text, int orientation) {
    static std::uint64_t lastId = 0;
    const auto arrow = LandArrow::create_LT(rect, text, orientation);
    getLandBattle()->addEntity(LogicEntityMgr::getSingleton()->arrows.addEntity(++lastId, arrow), kLandLayerBack);
}

void CityScene::removeLandArrow() {
    auto& arrows = LogicEntityMgr::getSingleton()->arrows;
    for (LandArrow* arrow : arrows) {
        getLandBattle()->removeEntity(arrow, kLandLayerBack);
    }
    arrows.removeAllEntity();
}

void CityScene::onClickMiddle(DialogCommon* dialog) {
    if (dialog->getType() == kRechargeDialog) {
        // TODO(ModuleMall): call showTab(2) on the window that this opens.
        ModuleManager::getSingleton()->openModule(MODULE_MALL);
    }
    BattleScene::onClickMiddle(dialog);
}
