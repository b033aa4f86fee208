/*
 * Steps through the stages FirstFrame, SecondFrame, Ramp, Finish and Idle as update adds up time
 * in m_timer. playEffect picks the entry stage by whether there is a capture node. Each picture is
 * that node drawn into a texture and set as the grey background of a view, while the battle behind
 * it is all but stopped. The ramp then takes the picture away and raises the global action and
 * battle rates, which finish sets to exactly 1 before it closes the window.
 */
#include "game/effect/GameWinEffect.h"

#include "app/DisplayManager.h"
#include "app/Game.h"
#include "app/ui/drawable/DrawableImage.h"
#include "battle/BattleUpdater.h"
#include "data/Tables.h"
#include "data/records/WorldRecords.h"
#include "engine/action/Actions.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "landbattle/LandBattle.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/map/LandMap.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kLayout = 10000071;
constexpr int kLayer = 2;

// Seconds of real time from the start of the whole show.
constexpr float kSecondFrameTime = 0.8f;
constexpr float kRampStart = 1.6f;
constexpr float kRampEnd = 3;

// Not zero, because the flash is itself an action and has to advance while everything else seems
// to stand still.
constexpr float kFrozenRate = 0.001f;
// At the frozen rate, 0.0005 s of action time take 0.5 s of real time.
constexpr float kFlashSeconds = 0.5f * kFrozenRate; // of action time
constexpr std::uint8_t kFlashEndOpacity = 100;
// Points that a teammate's figure moves before the picture is taken again.
constexpr float kRetakeDistance = 2;

// Both rates are global and outlast the window.
void setSpeed(float actionRate, float worldRate) {
    Game::getInstance()->setActionRate(actionRate);
    BattleUpdater::getInstance()->setTimeScale(worldRate);
}

// By the time of the victory the boss is usually among the dead.
const LandMonster* findBoss() {
    const LogicEntityMgr* registry = LogicEntityMgr::getSingleton();
    // The living come first, so a boss still standing is preferred to a dead one.
    for (const auto* monsters : {&registry->monsters, &registry->deadMonsters}) {
        for (const LandMonster* monster : *monsters) {
            if (monster->isBoss()) {
                return monster;
            }
        }
    }
    return nullptr;
}

// How far the view has to move to the right, in points, to centre on a boss stage's boss without leaving the map.
float offsetToBoss(float sceneX) {
    const LogicMap* map = LogicMap::getSingleton();
    const auto* area = findRow<CDatasetAreaData>(map->getAreaId());
    // Without a boss area, a hero or a boss the offset is 0, and both pictures show the same
    // place.
    const LandMonster* boss = area && area->type == AreaType::Boss && LogicHeroData::hero() ? findBoss() : nullptr;
    if (!boss) {
        return 0;
    }
    const DisplayManager* display = DisplayManager::getInstance();
    const float viewWidth = display->getWindowSize().width / display->getScaleY();
    // Worked out in map units and scaled to points at the end. With a view 1000 wide on a map of
    // 3000 and sceneX at -500, the view's middle is at 1000. A boss at 2800 asks for 1800 but gets
    // 1500, where the map ends; one at 200 asks for -800 but gets -500, the map's left edge.
    const float offset = boss->getPositionX() - (viewWidth / 2 - sceneX);
    const float toRightEdge = sceneX + map->getMapSize().width - viewWidth;
    return (offset >= 0 ? std::min(offset, toRightEdge) : std::max(offset, sceneX)) * display->getScaleY();
}

// Looks only at direct children. On null, capture moves the whole node instead.
LandMap* mapIn(const engine::Node& content) {
    for (const auto& child : content.getChildren()) {
        if (const auto* land = dynamic_cast<const LandBattle*>(child.get())) {
            return land->getLandMap();
        }
    }
    return nullptr;
}

const ModuleRegistration<GameWinEffect> registration(MODULE_EFFCET_GAMEWIN);

} // namespace

GameWinEffect::GameWinEffect() : GameWindow(kLayout, kPlain) {
    m_layer = kLayer;
}

GameWinEffect::~GameWinEffect() = default;

void GameWinEffect::setCaptureNode(engine::Node* node) {
    // The counted reference keeps the node alive until finish lets it go.
    m_captureNode = node;
}

void GameWinEffect::playEffect(float sceneX) {
    LogicSkillMgr::getSingleton()->effectsBindCheck();
    clearCapture();
    m_cameraOffset = m_captureNode ? offsetToBoss(sceneX) : 0;
    m_stage = m_captureNode ? Stage::FirstFrame : Stage::Ramp;
    // With no node the clock starts at 1.6 s, so the first update already ramps.
    m_timer = m_captureNode ? 0 : kRampStart;
    setSpeed(kFrozenRate, kFrozenRate);
}

void GameWinEffect::update(float dt) {
    m_timer += dt;
    if (m_stage == Stage::FirstFrame) {
        // The camera goes to the boss in two steps: for an offset of 300 points the first picture
        // is at 150, the second at 300.
        capture(m_cameraOffset / 2);
        m_stage = Stage::SecondFrame;
    } else if (m_stage == Stage::SecondFrame && m_timer >= kSecondFrameTime) {
        capture(m_cameraOffset);
        m_stage = Stage::Ramp;
    } else if (m_stage == Stage::SecondFrame || (m_stage == Stage::Ramp && m_timer < kRampStart)) {
        // Reached while a picture is held: from the first one until 0.8 s, and from the second
        // until 1.6 s.
        retakeIfTeammatesMoved();
    } else if (m_stage == Stage::Ramp && m_timer >= kRampStart) {
        ramp();
    } else if (m_stage == Stage::Finish) {
        finish();
    }
}

std::vector<engine::Point> GameWinEffect::teammatePlaces() {
    std::vector<engine::Point> places;
    const LogicEntityMgr* registry = LogicEntityMgr::getSingleton();
    for (int i = 0; i < registry->getPlayerAmount(); ++i) {
        const LandPlayer* player = registry->getPlayerByIndex(i);
        if (player && dynamic_cast<const ControllerNetPlayer*>(player->getController())) {
            places.push_back(player->getPosition());
        }
    }
    return places;
}

void GameWinEffect::retakeIfTeammatesMoved() {
    const std::vector<engine::Point> places = teammatePlaces();
    // Places are compared with those in the picture, not with the last frame's, so slow steps add
    // up: at 0.5 points a frame the fourth frame reaches 2 and counts as moved. A teammate who
    // joins or leaves counts too.
    const bool moved = places.size() != m_pictured.size() ||
                       !std::ranges::equal(places, m_pictured, [](engine::Point now, engine::Point pictured) {
                           return (now - pictured).length() < kRetakeDistance;
                       });
    if (moved) {
        // The old offset keeps the view where it is. The capture also renews m_pictured, from
        // which the next move is measured.
        capture(m_pictureOffset, false);
    }
}

void GameWinEffect::capture(float offset, bool flash) {
    View* frame = get(kFreezeFrame);
    View* flashView = get(kFlash);
    if (!m_captureNode || !frame || !flashView) {
        // The stages go on even if no picture can be taken, so the show still ends.
        return;
    }
    m_pictureOffset = offset;
    m_pictured = teammatePlaces();
    const auto target = engine::makeRef<engine::RenderTexture>(DisplayManager::getInstance()->getWindowSize());
    // The map scrolls its far strips slower than the world: a picture further on is the camera's, not a shift of this
    // one, which would bring their ends into view.
    if (LandMap* map = mapIn(*m_captureNode)) {
        const int home = map->getScrollPos();
        // Looking further right means a lower scroll position. An offset of 300 points at a scale
        // of 1.5 is 200 map units, so a home of -400 becomes -600.
        map->scrollTo(home - static_cast<int>(std::lround(offset / DisplayManager::getInstance()->getScaleY())));
        target->draw(*m_captureNode);
        // Put back within the same call, so the live scene is never shown at the borrowed
        // position.
        map->scrollTo(home);
    } else {
        const engine::Point position = m_captureNode->getPosition();
        m_captureNode->setPosition(position.x - offset, position.y);
        target->draw(*m_captureNode);
        m_captureNode->setPosition(position);
    }

    const auto sprite = engine::Sprite::fromTexture(target->getTexture());
    // The render texture's rows run bottom to top, and the picture would stand on its head without
    // this.
    sprite->setFlippedY(true);
    DrawableImage* picture = DrawableImage::create(this);
    picture->setImage(sprite);
    picture->setStateEffect(DrawableState::Normal, DrawableImage::Effect::Gray);

    if (!flash) {
        // The flash goes on as it was.
        if (m_freezeFrame) {
            // Taken off the view before it is removed, so that the view is not left with a dead
            // pointer. The cast picks the Drawable overload.
            frame->setBackground(static_cast<Drawable*>(nullptr), false);
            removeObject(std::exchange(m_freezeFrame, nullptr));
        }
        m_freezeFrame = picture;
        frame->setBackground(picture, false);
        return;
    }
    // Has to come before m_freezeFrame is set, or it would remove the new picture instead of the
    // old one.
    clearCapture();
    m_freezeFrame = picture;
    frame->setBackground(picture, false);
    showFreezeFrame(true);
    // An earlier flash leaves the view at its end opacity, so each one starts again from full.
    flashView->getNode()->setOpacity(engine::kOpaque);
    flashView->runAction(engine::sequence(engine::fadeTo(kFlashSeconds, kFlashEndOpacity), engine::hide()));
}

// The picture holds the only reference to its texture, which is as large as the window.
void GameWinEffect::clearCapture() {
    // Does nothing without a picture, which lets ramp call it at every step.
    if (m_freezeFrame) {
        showFreezeFrame(false);
        get(kFlash)->stopAllActions();
        get(kFreezeFrame)->setBackground(static_cast<Drawable*>(nullptr), false);
        removeObject(std::exchange(m_freezeFrame, nullptr));
    }
}

void GameWinEffect::showFreezeFrame(bool shown) const {
    for (const int id : {kFreezeFrame, kFlash, kOverlay}) {
        setVisible(id, shown);
    }
}

void GameWinEffect::ramp() {
    clearCapture();
    // At 2.3 s the rate is 0.7 / 1.4 = 0.5, and the world runs at 0.25: squared, it picks up later
    // than the actions, and both arrive at 1 together. The lower bound keeps the rate from falling
    // to 0 at the start.
    const float rate = std::clamp((m_timer - kRampStart) / (kRampEnd - kRampStart), kFrozenRate, 1.0f);
    setSpeed(rate, rate * rate);
    if (rate >= 1) {
        m_stage = Stage::Finish;
    }
}

void GameWinEffect::finish() {
    setSpeed(1, 1);
    m_captureNode = nullptr;
    // No branch of update handles Idle, so an update after this changes nothing.
    m_stage = Stage::Idle;
    close();
}
