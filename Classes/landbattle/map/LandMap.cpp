#include "landbattle/map/LandMap.h"

#include "app/DisplayManager.h"
#include "battle/ShakeEvents.h"
#include "battle/action/ShakeAction.h"
#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "engine/action/Actions.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/map/LandStrip.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "util/FileUtils.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr float kMapScale = 1.4f;
constexpr int kNightAboveWeather = 100;
constexpr const char* kNightPicture = "qmgui/bg/08.png";
constexpr const char* kLightPicture = "qmgui/icon/light_1.png";

enum ActionTag { kShakeTag = 101, kCameraMoveTag = 1000 };

// Shares of the view's size. The hero walks freely between the two edges of the dead zone.
constexpr float kDeadZoneLeft = 0.4f;
constexpr float kDeadZoneRight = 0.6f;
constexpr float kCameraBackSeconds = 0.8f; // from a boss to the hero
// The map counts as this much smaller than its pictures, so that a shake never shows what lies beyond them.
constexpr float kShakeReserve = 2 * LandMap::kShakeLimit;

// How far a fixed strip follows the camera for each view width scrolled.
constexpr float kBackParallax = 100;
constexpr float kFarParallax = 150;
constexpr float kFarDriftShare = 0.6f;

constexpr float kSecondsPerMillisecond = 0.001f;

using Drift = LandStrip::Drift;

struct ScrollType {
    Drift back = Drift::None;
    Drift far = Drift::None;
};

constexpr auto kScrollTypes = std::to_array<ScrollType>({
    {},
    {Drift::Up, Drift::Up},
    {Drift::Down, Drift::Down},
    {Drift::Left, Drift::Left},
    {Drift::Right, Drift::Right},
    {.far = Drift::Up},
    {.far = Drift::Down},
    {.far = Drift::Left},
    {.far = Drift::Right},
});

ScrollType scrollTypeOf(const CDatasetRes_sceneData& scene) {
    const bool known = scene.scrollType >= 0 && std::cmp_less(scene.scrollType, kScrollTypes.size());
    return known ? kScrollTypes[scene.scrollType] : ScrollType();
}

RefPtr<LandStrip> makeStrip(const SceneStrip& strip, Drift drift = Drift::None) {
    return isNone(strip.pictures) ? nullptr : makeRef<LandStrip>(strip.pictures, drift);
}

// A beam that hangs from its top and sways. Null for an entry with too few fields.
RefPtr<Sprite> makeLight(std::string_view entry) {
    enum Field { kX, kY, kScaleX, kScaleY, kRotation, kOpacity, kZ, kFieldCount };
    constexpr float kSwayDegrees = 3;
    constexpr float kSwaySeconds = 1;
    constexpr float kDimShare = 0.6f;
    constexpr float kDimSeconds = 1.2f;

    std::vector<std::string> fields;
    StringUtil::splitstr(entry, '|', fields);
    if (fields.size() < kFieldCount) {
        return nullptr;
    }
    const auto number = [&](Field field) { return StringUtil::toFloat(fields[field]); };
    const auto opacity = static_cast<std::uint8_t>(StringUtil::toInt(fields[kOpacity]));

    auto light = FileUtils::getAutoSprite(kLightPicture);
    light->setAnchorPoint({0.5f, 1});
    light->setBlendFunc(kBlendAdditive);
    light->setPosition(Point(number(kX), number(kY)) / kMapScale);
    light->setScale(number(kScaleX), number(kScaleY));
    light->setRotation(number(kRotation));
    light->setOpacity(opacity);
    light->setZOrder(StringUtil::toInt(fields[kZ]));
    light->runAction(
        repeatForever(sequence(rotateBy(kSwaySeconds, kSwayDegrees), rotateBy(kSwaySeconds, -kSwayDegrees))));
    light->runAction(repeatForever(
        sequence(fadeTo(kDimSeconds, static_cast<std::uint8_t>(opacity * kDimShare)), fadeTo(kDimSeconds, opacity))));
    return light;
}

} // namespace

RefPtr<LandMap> LandMap::create(int screenId) {
    const auto* screen = findRow<CDatasetCfg_scrnData>(screenId);
    const auto* scene = screen ? findRow<CDatasetRes_sceneData>(screen->sceneId) : nullptr;
    return scene ? makeRef<LandMap>(*scene) : nullptr;
}

LandMap::LandMap(const CDatasetRes_sceneData& scene)
    : m_scene(scene),
      m_viewSize(DisplayManager::getInstance()->getWindowSize() / DisplayManager::getInstance()->getScaleY()),
      m_cameraNode(makeRef<Node>()) {
    setScale(kMapScale);
    setMapNode();
    setBackNode();
    setFarNode();
    setCloseNode();
    addLight();
    if (scene.weather > kNightAboveWeather) {
        addNight();
    }

    GlobalEventSet* global = GlobalEventSet::getSingleton();
    m_subscriptions.add(LogicHeroData::getSingleton(), LogicHeroData::kHeroMoved, {&LandMap::OnHeroPosEvent, this});
    m_subscriptions.add(global, GlobalEventSet::kShakeRequested, {&LandMap::onShake, this});
    m_subscriptions.add(global, GlobalEventSet::kShaking, {&LandMap::onShaking, this});
    m_subscriptions.add(global, GlobalEventSet::kShakeEnded, {&LandMap::shakerOver, this});
}

Node* LandMap::getCloseNode() const {
    return m_closeNode.get();
}

void LandMap::setMapNode() {
    const float reserve = kShakeReserve * m_viewSize.width;
    m_mapSize = {-reserve, -reserve};
    if (const auto ground = makeStrip(m_scene.mapStrip)) {
        for (const auto& picture : ground->getChildren()) {
            m_mapSize.width += picture->getBoundingBox().width * kMapScale;
        }
        m_mapSize.height += ground->getChildren().front()->getBoundingBox().height * kMapScale;
        addChild(ground, kGroundZ);
    }
    LogicMap::getSingleton()->setMapSize(m_mapSize);
}

void LandMap::setBackNode() {
    if (const auto strip = makeStrip(m_scene.backStrip, scrollTypeOf(m_scene).back)) {
        m_backNode = strip.get();
        addChild(strip, kBackZ);
    }
}

void LandMap::setFarNode() {
    if (const auto strip = makeStrip(m_scene.farStrip, scrollTypeOf(m_scene).far)) {
        m_farNode = strip.get();
        addChild(strip, kFarZ);
    }
}

void LandMap::setCloseNode() {
    m_closeNode = makeStrip(m_scene.closeStrip);
    if (m_closeNode) {
        m_closeNode->setScale(kMapScale);
    }
}

void LandMap::addLight() {
    std::vector<std::string> entries;
    StringUtil::splitstr(m_scene.lights, ';', entries);
    for (const std::string& entry : entries) {
        if (const auto light = makeLight(entry)) {
            addChild(light);
        }
    }
}

void LandMap::addNight() {
    const auto night = FileUtils::getAutoSprite(kNightPicture);
    const Size picture = night->getContentSize();
    night->setAnchorPoint(kAnchorBottomLeft);
    night->setScale(2 * m_viewSize.width / picture.width, m_viewSize.height / picture.height);
    night->setBlendFunc(kBlendMultiply);
    m_nightSprite = night.get();
    addChild(night, kNightZ);
}

void LandMap::doUpdate(float dt) {
    if (m_cameraMoving) {
        updateCameraPos();
    } else if (m_followNode) {
        lookAt(m_followNode->getPositionX());
    } else if (m_cameraPlaced && deadZone() != m_zoneApplied) {
        // The HUD has come, or its controls have moved, since the camera last looked at her.
        lookAt(LogicHeroData::getSingleton()->position.x);
    }

    const float distance = dt * static_cast<float>(m_scene.scrollSpeed);
    const Size bounds(m_backNode ? m_backNode->getLength() : 0, m_viewSize.height);
    if (m_backNode && m_backNode->drifts()) {
        m_backNode->moveNode(distance, bounds);
    }
    if (m_farNode && m_farNode->drifts()) {
        m_farNode->moveNode(distance * kFarDriftShare, bounds);
    }
}

void LandMap::OnHeroPosEvent() {
    if (!m_cameraMoving && !m_followNode) {
        lookAt(LogicHeroData::getSingleton()->position.x);
    }
}

void LandMap::lookAt(float x) {
    m_cameraNode->setPositionX(x);
    updateCameraPos();
}

void LandMap::updateCameraPos() {
    const float target = m_cameraNode->getPositionX();
    if (!std::exchange(m_cameraPlaced, true)) {
        placeCameraFirst(target);
        return;
    }
    const auto [left, right] = deadZone();
    m_zoneApplied = {left, right};
    const float onScreen = target + static_cast<float>(m_scrollPos);
    // At an end of the map the camera stops, and she walks on into the lane's end, which lies where the dead zone's
    // edge does.
    if (target <= left) {
        updatePos(0);
    } else if (target >= m_mapSize.width - (m_viewSize.width - right)) {
        updatePos(static_cast<int>(m_viewSize.width - m_mapSize.width));
    } else if (onScreen <= left || onScreen >= right) {
        updatePos(static_cast<int>(std::clamp(onScreen, left, right) - target));
    }
}

// A window wider than the design's shows no more of the way ahead than the design does: what waits beyond its right
// edge there stays beyond it, and the width to spare shows what lies behind the hero. In a fight the camera keeps her
// as far from the controls in the window's corners as her lane does at the map's ends, so that her figure, at the end
// of a swing or a fall to either side, stays beside them and in the window wherever she is. A window too narrow for
// both keeps her halfway.
std::pair<float, float> LandMap::deadZone() const {
    float left = kDeadZoneLeft * m_viewSize.width;
    float right =
        m_viewSize.width - (1 - kDeadZoneRight) * std::min(m_viewSize.width, DisplayManager::kDesignSize.width);
    const LogicMask& lane = *LogicMask::getSingleton();
    if (const LogicMask::LaneMargins& controls = lane.getLaneMargins(); controls.viewWidth > 0) {
        left = std::max(left, controls.left + lane.getHeroRoom());
        right = std::min(right, m_viewSize.width - controls.right - lane.getHeroRoom());
        if (left > right) {
            left = right = (left + right) / 2;
        }
    }
    return {left, right};
}

// Where the first placement shows a hero who stands away from the map's start: the middle of the view, as far as the
// dead zone allows.
float LandMap::firstPlaceOnScreen() const {
    const auto [left, right] = deadZone();
    return std::clamp(m_viewSize.width / 2, left, right);
}

// Centres the view as far as the map allows, and turns the hero to the open side.
void LandMap::placeCameraFirst(float target) {
    const float edge = kDeadZoneLeft * m_viewSize.width;
    const float shown = firstPlaceOnScreen();
    const bool atLeftEdge = target <= edge;
    const bool atRightEdge = !atLeftEdge && target >= m_mapSize.width - edge;
    m_zoneApplied = deadZone();
    if (target <= shown && !atRightEdge) {
        updatePos(0);
    } else {
        updatePos(static_cast<int>(std::max(shown - target, m_viewSize.width - m_mapSize.width)));
    }
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->setDirection(atLeftEdge || (!atRightEdge && target <= m_mapSize.width / 2));
    }
}

void LandMap::updatePos(int x) {
    if (!getParent()) {
        return;
    }
    m_scrollPos = x;
    const auto scrolled = static_cast<float>(-x);
    getParent()->setPositionX(-scrolled);
    if (m_nightSprite) {
        m_nightSprite->setPositionX((scrolled - m_viewSize.width) / kMapScale);
    }
    for (const auto& [strip, parallax] : {std::pair(m_backNode, kBackParallax), std::pair(m_farNode, kFarParallax)}) {
        if (strip && !strip->drifts()) {
            strip->setPositionX(std::trunc(scrolled / m_viewSize.width * parallax));
        }
    }
}

void LandMap::moveCamera(float dx, float duration) {
    m_cameraMoving = true;
    m_cameraNode->stopActionByTag(kCameraMoveTag);
    const auto arrive = [this] {
        updateCameraPos();
        m_cameraMoving = false;
    };
    m_cameraNode->runAction(tagged(kCameraMoveTag, sequence(moveBy(duration, {dx, 0}), call(arrive))));
}

// A hero whom the first placement would show from the map's start is shown from there again: the pan ends on the
// map's start, not with her at the dead zone's edge, where her swing would reach under the stick.
void LandMap::moveCameraBack(float duration) {
    float aim = LogicHeroData::getSingleton()->position.x;
    if (aim <= firstPlaceOnScreen()) {
        aim = std::min(aim, deadZone().first);
    }
    moveCamera(aim - m_cameraNode->getPositionX(), duration);
}

void LandMap::changeCameraToBoss(bool on) {
    if (!on) {
        // Back onto the hero, whom it follows from then on.
        if (std::exchange(m_followNode, nullptr)) {
            moveCameraBack(kCameraBackSeconds);
        }
        return;
    }
    m_followNode.reset();
    for (LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
        if (monster->isRunning() && monster->isBoss()) {
            m_followNode = monster;
            return;
        }
    }
}

void LandMap::onShake(const EventShake& event) {
    if (event.objectId == LogicHeroData::getSingleton()->roleId ||
        LogicEntityMgr::getSingleton()->getMonster(event.objectId)) {
        shakeCamera(event.shakeId);
    }
}

void LandMap::shakeCamera(int shakeId) {
    const auto* shake = findRow<CDatasetSkill_shakeData>(shakeId);
    if (!shake) {
        return;
    }
    stopActionByTag(kShakeTag);
    shakerOver();
    runAction(tagged(kShakeTag,
                     ShakeAction::create(static_cast<float>(shake->durationMs) * kSecondsPerMillisecond,
                                         static_cast<float>(shake->strength), static_cast<ShakeType>(shake->type))));
}

void LandMap::onShaking(const EventShaking& event) {
    if (Node* parent = getParent()) {
        const Size limit = m_viewSize * LandMap::kShakeLimit;
        parent->setPosition(static_cast<float>(m_scrollPos) + std::clamp(event.offset.x, -limit.width, limit.width),
                            std::clamp(event.offset.y, -limit.height, limit.height));
    }
}

void LandMap::shakerOver() {
    onShaking(EventShaking({}));
}
