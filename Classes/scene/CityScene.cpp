/*
 * Runs the town scene by laying a HUD over the shared land world and steering the hero with the
 * HUD's rudder. The scene is built in order: the world, the HUD, the window frame inside the HUD's
 * container, then the hero's controller. Each frame moves the town's logic before the names are
 * arranged and the HUD gives way. The recharge prompt comes up through the static call, and its
 * middle button opens the recharge page.
 */
#include "scene/CityScene.h"

#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/SceneRegistry.h"
#include "app/ui/base/ViewGroup.h"
#include "game/city/GameCity.h"
#include "game/common/PriceCheck.h"
#include "landbattle/LandBattle.h"
#include "landbattle/NameStack.h"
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

CityScene::CityScene() = default;

CityScene::~CityScene() {
    m_hud.reset();
    // The hero comes from LogicHeroData and not from this scene, so the controller that steers by
    // this HUD's rudder is taken off.
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->setController(nullptr);
    }
    ModuleManager::getSingleton()->closeModule(MODULE_ATHLETICS);
    ModuleManager::getSingleton()->closeModule(MODULE_TOWER);
}

void CityScene::onCreate() {
    BattleScene::onCreate();
    m_hud = std::make_unique<GameCity>(*this);
    m_windows = createRootFrame();
    m_hud->getContainer()->addChild(m_windows);
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->attachController<ControllerMainCity>()->setRudder(m_hud->getRudder());
    }
}

void CityScene::onStart() {
    BattleScene::onStart();
    getLandBattle()->addTransmit();
    getLandBattle()->addLocalNpc();
}

void CityScene::doUpdate(float dt) {
    LogicScene::getSingleton()->updateCity(dt);
    NameStack::arrange(dt);
    if (m_hud)
        m_hud->giveWayToTheTown(dt);
}

void CityScene::addLandArrow(const engine::Rect& rect, std::string_view text, int orientation) {
    // Static, so ids go on rising from one visit to the next: the first arrow gets 1, the second
    // 2.
    static std::uint64_t lastId = 0;
    const auto arrow = LandArrow::create_LT(rect, text, orientation);
    getLandBattle()->addEntity(LogicEntityMgr::getSingleton()->arrows.addEntity(++lastId, arrow), kLandLayerBack);
}

void CityScene::removeLandArrow() {
    auto& arrows = LogicEntityMgr::getSingleton()->arrows;
    // The figures leave the world while the manager still lists them; once the list is empty there
    // is nothing left to walk.
    for (LandArrow* arrow : arrows) {
        getLandBattle()->removeEntity(arrow, kLandLayerBack);
    }
    arrows.removeAllEntity();
}

void CityScene::onClickMiddle(DialogCommon* dialog) {
    if (dialog->getType() == kRechargeDialog) {
        openRecharge();
    }
    BattleScene::onClickMiddle(dialog);
}
