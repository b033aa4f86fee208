/*
 * Builds the land world of a screen and runs what happens across it: weather, lightning flashes,
 * the hero's victory and the guide's ship show. The constructor makes the entity layers, so
 * entities can be added before initEntity, which adds the map first because the scene effects hang
 * on it. The node tree holds map, layers and flash; the members are plain pointers to them, nulled
 * together in clear. Without a map the camera steps are skipped, yet the guide still moves on.
 */
#include "landbattle/LandBattle.h"

#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "battle/action/AnimAction.h"
#include "engine/action/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorLayer.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandTransmit.h"
#include "landbattle/map/LandMap.h"
#include "landbattle/weather/LandDust.h"
#include "landbattle/weather/LandParticles.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "util/FileUtils.h"
#include "util/SoundManager.h"

#include <optional>

using namespace engine;

namespace {

// The entity layers take z 1 to 5 in createLayers, so falling weather shares 2 with
// kLandLayerMain, and the flash shares 4 with kLandLayerFront.
enum ZOrder { kMapZ = -10, kGroundWeatherZ = -9, kFirstLayerZ = 1, kFallingWeatherZ = 2, kFlashZ = 4 };

// Among the map's strips.
enum MapZOrder {
    kBeforeFarZ = LandMap::kFarZ + 1,
    kBeforeBackZ = LandMap::kBackZ + 1,
    kBehindGroundZ = LandMap::kGroundZ - 1,
    kBeforeGroundZ = LandMap::kGroundZ + 1,
};

// The hundreds of a weather code are the map's business.
constexpr int kWeatherKinds = 100;
enum Weather { kUsualWeather = 0, kDust = 1, kStorm = 2, kSparks = 3, kSnow = 12 };

constexpr float kVictoryDelay = 2;

class LandMaskDraw : public Node {
public:
    void draw(Renderer& renderer, const Transform& toWorld) override {
        LogicMask::getSingleton()->drawMask(renderer, toWorld);
    }
};

// A torch, a waterfall: part of the scenery, which plays its effect for ever.
class LandSceneEffect : public BattleEntity {
public:
    explicit LandSceneEffect(const CDatasetCfg_scene_effectData& row) {
        setPosition(Point(row.x, row.y));
        runAction(AnimAction::createLoopCActionByEffectID(row.effectId));
    }
};

std::optional<MapZOrder> zOrderOf(SceneEffectLayer layer) {
    switch (layer) {
    case SceneEffectLayer::Front: return kBeforeGroundZ;
    case SceneEffectLayer::Back: return kBeforeBackZ;
    case SceneEffectLayer::Middle: return kBehindGroundZ;
    }
    // The layer comes from a data row and may hold a value outside the enum; such an effect is
    // left out of the scene.
    return std::nullopt;
}

int currentScreen() {
    return LogicMap::getSingleton()->getScreenId();
}

namespace ship_show {

constexpr const char* kShipPicture = "loginimage/ship.jrgb";
constexpr int kShipSound = 78;
enum Shake { kLandfallShake = 11, kApproachShake = 12 };

constexpr float kPanDistance = 1205;
constexpr float kPanSeconds = 1.5f;
constexpr float kSailSeconds = 3;
constexpr float kDisembarkDelay = 0.5f;
constexpr float kClosingSeconds = 3;
constexpr float kLightningDelay = 5;

void advanceGuide() {
    LogicGuide::getSingleton()->nextStep();
}

} // namespace ship_show

} // namespace

LandBattle::LandBattle() {
    // Names and head bars are drawn over every figure, effect and number of the land.
    setGathersRaised(true);
    createLayers();
    m_subscriptions.add(LogicArea::getSingleton(), LogicArea::kPassed, {&LandBattle::onAreaSuccess, this});
}

void LandBattle::createLayers() {
    int z = kFirstLayerZ;
    for (Node*& layer : m_layers) {
        const auto node = makeRef<Node>();
        layer = node.get();
        addChild(node, z++);
    }
}

// Leaves the layer pointers null, so createLayers has to follow before entities are added or
// resetEntity runs again, which calls through each pointer unchecked.
void LandBattle::clear() {
    m_layers = {};
    m_landMap = nullptr;
    m_flashLayer = nullptr;
    removeAllChildren();
}

void LandBattle::resetEntity() {
    // Those that outlive the scene, as the hero does, have to leave their layer before it goes.
    for (Node* layer : m_layers) {
        layer->removeAllChildren();
    }
    clear();
    createLayers();
}

Node* LandBattle::getLayer(ELandLayer layer) const {
    return layer >= 0 && layer < kLandLayerCount ? m_layers[layer] : nullptr;
}

void LandBattle::addEntity(Node* entity, ELandLayer layer) {
    if (Node* parent = getLayer(layer); parent && entity) {
        parent->addChild(entity);
    }
}

void LandBattle::removeEntity(Node* entity, ELandLayer layer) {
    if (Node* parent = getLayer(layer)) {
        parent->removeChild(entity);
    }
}

void LandBattle::initEntity() {
    addLandMap();
    addEnvironmentEffect();
}

void LandBattle::addLandMap() {
    if (const auto map = LandMap::create(currentScreen())) {
        // Set before the weather is added, since a storm hangs its fog and bolts on m_landMap
        // without checking it.
        m_landMap = map.get();
        addChild(map, kMapZ);
        addEntity(map->getCloseNode(), kLandLayerFront);
        addLandWeather(map->getSceneRow().weather);
        addEntity(map->getCameraNode(), kLandLayerEffect);
    }
    addChild(makeRef<LandMaskDraw>());
}

void LandBattle::addLandWeather(int code) {
    // Only a whole code of 0 turns to snow in a city. A code of 100 also leaves 0 after the
    // remainder below, but gives no weather there, while 112 leaves 12 and snows anywhere.
    if (code == kUsualWeather && LogicMap::getSingleton()->isInCity()) {
        code = kSnow;
    }
    switch (code % kWeatherKinds) {
    case kDust: return addDustWeather();
    case kStorm: return addStormWeather();
    case kSparks: return addChild(makeRef<LandSpark>(), kGroundWeatherZ);
    case kSnow: return addChild(makeRef<LandRain>(LandRain::Kind::Snow), kFallingWeatherZ);
    default: return;
    }
}

void LandBattle::addDustWeather() {
    constexpr float kGustSpeed = 200;
    addChild(makeRef<LandDust>(LandDust::Direction::Left), kGroundWeatherZ);
    const auto gust = makeRef<LandDust>(LandDust::Direction::Right);
    gust->setSpeed(kGustSpeed);
    addChild(gust, kGroundWeatherZ);
}

void LandBattle::addStormWeather() {
    constexpr float kFogSpeed = 50;
    constexpr float kFogY = -120;
    constexpr LandLightning::Settings kFarBolts{.chance = 350, .interval = 1, .scaleBase = 0.3f, .scaleLimit = 0.6f};
    constexpr LandLightning::Settings kNearBolts{.chance = 300, .interval = 2};
    constexpr float kFlashScale = 1.2f;

    addChild(makeRef<LandRain>(LandRain::Kind::Rain), kFallingWeatherZ);
    addChild(makeRef<LandLipper>(), kGroundWeatherZ);

    const auto fog = makeRef<LandDust>(LandDust::Direction::Right, true);
    fog->setSpeed(kFogSpeed);
    fog->setPositionY(kFogY);
    // Fog and bolts are children of the map, to lie among its strips; the rain and the flash lie
    // outside it, over the whole map.
    m_landMap->addChild(fog, kBehindGroundZ);
    m_landMap->addChild(makeRef<LandLightning>(kFarBolts), kBeforeFarZ);
    m_landMap->addChild(makeRef<LandLightning>(kNearBolts), kBeforeBackZ);

    const auto flash = makeRef<ColorLayer>(Color4B::from(kWhite), LogicMap::getSingleton()->getMapSize());
    // Stays hidden until onLightning shows it, so that the white sheet does not cover the land
    // between flashes.
    flash->setVisible(false);
    flash->setScale(kFlashScale);
    m_flashLayer = flash.get();
    addChild(flash, kFlashZ);
}

void LandBattle::onLightning() {
    constexpr std::uint8_t kFlashOpacity = 130;
    constexpr float kFlashSeconds = 0.5f;
    // The ship's lightning reports here whatever the weather, and only a storm makes a flash
    // layer.
    if (m_flashLayer) {
        // The last fade left the layer transparent, so each flash sets its opacity afresh before
        // showing it.
        m_flashLayer->setOpacity(kFlashOpacity);
        m_flashLayer->runAction(sequence(show(), fadeTo(kFlashSeconds, kTransparent), hide()));
    }
}

void LandBattle::addEnvironmentEffect() {
    if (!m_landMap) {
        return;
    }
    for (const auto* row : LogicData::getSingleton()->sceneEffects.Query(currentScreen())) {
        if (const auto z = zOrderOf(row->layer)) {
            m_landMap->addChild(makeRef<LandSceneEffect>(*row), *z);
        }
    }
}

void LandBattle::addTransmit() {
    for (const auto* row : LogicData::getSingleton()->portals.Query(currentScreen())) {
        if (const auto portal = LandTransmit::create(row->id)) {
            addEntity(portal.get(), kLandLayerMain);
            LogicEntityMgr::getSingleton()->portals.addEntity(row->id, portal);
            addEntity(portal->getMirrorTransmit(), kLandLayerEffect);
        }
    }
}

void LandBattle::addLocalNpc() {
    for (const auto* row : LogicData::getSingleton()->npcs.Query(currentScreen())) {
        addEntity(LogicEntityMgr::getSingleton()->createNpc(row->id, row->id), kLandLayerBack);
    }
}

void LandBattle::onAreaSuccess() {
    // Looks the hero up when the timer fires, not when the area is passed, so a hero gone in the
    // meantime is passed over.
    const auto delayToVictory = [](float) {
        if (LandHero* hero = LogicHeroData::hero()) {
            hero->toVictory();
        }
    };
    if (GameScene* scene = GameSceneManager::getInstance()->getRunningScene()) {
        m_victoryTimer = scene->getSchedulerManager().start(SchedulerManager::kOnce, kVictoryDelay, delayToVictory);
    }
}

void LandBattle::addBossShip() {
    using namespace ship_show;
    const auto releaseMonsters = [] { LogicBattle::getSingleton()->setHold(false); };
    if (!m_landMap) {
        // There is no map to pan or to carry the ship, so the show's two lasting results come at
        // once: the hold ends and the guide moves on. Otherwise the battle could stay held.
        releaseMonsters();
        advanceGuide();
        return;
    }
    const auto ship = FileUtils::getAutoSprite(kShipPicture);
    const float length = ship->getContentSize().width;
    ship->setAnchorPoint(kAnchorBottomLeft);
    // Hidden until setSail places it; it would otherwise stand at the map's origin during the pan.
    ship->setVisible(false);
    m_landMap->addChild(ship, kBeforeBackZ);

    const auto lightning = makeRef<LandFixLightning>(kLightningDelay, false);
    lightning->setListener(this);
    lightning->setPositionX(length / 2);
    ship->addChild(lightning);

    // It comes in from the right edge of the view as that is after the pan.
    const auto setSail = [this](Node& target) {
        // The view's right edge in the map's points, worked out here because the pan moves this
        // node first. With a view 1000 wide, this node at -500 and a map scale of 0.5, x is 3000,
        // and -500 + 3000 * 0.5 is 1000 again.
        target.setPosition((m_landMap->getViewSize().width - getPositionX()) / m_landMap->getScale(), 0);
        target.setVisible(true);
        SoundManager::instance()->playEffectByID(kShipSound);
        m_landMap->shakeCamera(kApproachShake);
    };
    // The pan ends at 1.5 seconds and the ship sails until 4.5, moving by its own length, which
    // brings its right side to where its left side began. The monsters are released at 5 and the
    // guide advances at 8.
    ship->runAction(sequence(call([this] { m_landMap->moveCamera(kPanDistance, kPanSeconds); }), delay(kPanSeconds),
                             callWithTarget(setSail), moveBy(kSailSeconds, {-length, 0}),
                             call([this] { m_landMap->shakeCamera(kLandfallShake); }), delay(kDisembarkDelay),
                             call(releaseMonsters), delay(kClosingSeconds), call(advanceGuide)));
}

void LandBattle::backCamera() {
    using namespace ship_show;
    if (!m_landMap) {
        advanceGuide();
        return;
    }
    // The guide advances only when the pan back is over: the delay has the pan's own length, since
    // the call does not wait for the camera.
    m_landMap->runAction(
        sequence(call([this] { m_landMap->moveCameraBack(kPanSeconds); }), delay(kPanSeconds), call(advanceGuide)));
}

void LandBattle::changeCameraToBoss(bool on) {
    if (m_landMap) {
        m_landMap->changeCameraToBoss(on);
    }
}

void LandBattle::draw(Renderer& renderer, const Transform& toWorld) {
    // Outlines the walkable area in the land's own points; everything else of this world is drawn
    // by child nodes.
    if (GameConfig::DrawRect) {
        renderer.drawRectOutline(LogicMask::getSingleton()->getWalkRect(), Color4B::from(kBlue), toWorld);
    }
}
