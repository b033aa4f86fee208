#include "landbattle/entity/LandDisplay.h"

#include "app/DisplayManager.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "engine/action/Actions.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "util/FileUtils.h"
#include "util/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Point;

namespace {

// From where a monster runs in; any other number is the bottom, or from kRightEdge on the right.
enum Edge { kTopEdge = 1, kLeftEdge = 3, kRightEdge = 4 };

constexpr std::uint8_t kGhostOpacity = 180;
constexpr float kDropLift = 100;
constexpr int kDropScatter = 200;
constexpr float kDropArc = 300;
constexpr float kDropJumpTime = 0.5f;
// What a drop takes of the window about the point where it lies, in design points: its glow on the ground below, its
// picture and its name above.
constexpr float kDropHalfWidth = 70;
constexpr float kDropDepth = 45;
constexpr float kDropHeight = 110;
// How far apart the places tried for a drop that would be hidden are, and how far from its monster it may land so:
// the width of the buttons in the HUD's corner, and a drop's.
constexpr float kSightStep = 20;
constexpr float kSightReach = 600;

float travelTime(float distance, float speed) {
    return speed > 0 ? std::abs(distance) / speed : 0;
}

Point landingPoint(Point start) {
    const auto scatter = static_cast<float>(randomBelow(kDropScatter));
    Point landing = start + Point(randomBelow(2) == 0 ? -scatter : scatter, -kDropLift);
    const LogicMask* mask = LogicMask::getSingleton();
    mask->correctByMask(start, landing);
    mask->correctByWalkArea(landing);
    return mask->correctByTrap(start, landing) ? start : landing;
}

// Whether a drop that lies there in the layer can be seen: its picture and its name inside the window and clear of
// the HUD's controls.
bool inSight(const engine::Node& layer, Point place) {
    const float s = displayScale();
    const Point seen = layer.convertToWorldSpace(place);
    const engine::Rect box{seen.x - kDropHalfWidth * s, seen.y - kDropDepth * s, 2 * kDropHalfWidth * s,
                           (kDropDepth + kDropHeight) * s};
    if (box.minX() < 0 || box.maxX() > DisplayManager::getInstance()->getWindowSize().width) {
        return false;
    }
    return std::ranges::none_of(LogicMask::getSingleton()->getCoveredAreas(),
                                [&box](const engine::Rect& control) { return control.intersects(box); });
}

// The nearest place along the lane from `landing` where a drop of a monster that fell in the window can be seen,
// towards the middle of the window first, and no further from the monster than the HUD's corner is wide; `landing`
// itself when it can be seen there or nowhere near. What falls beyond the window lands where it fell.
Point inSightFrom(const engine::Node& layer, Point start, Point landing) {
    const engine::Size window = DisplayManager::getInstance()->getWindowSize();
    const float fellAt = layer.convertToWorldSpace(start).x;
    if (fellAt < 0 || fellAt > window.width || inSight(layer, landing)) {
        return landing;
    }
    const float middle = layer.convertToNodeSpace({window.width / 2, 0}).x;
    const float towards = middle >= landing.x ? 1.0f : -1.0f;
    const LogicMask* mask = LogicMask::getSingleton();
    // From a landing at one end of the scatter to the reach beyond the other.
    const int steps = static_cast<int>((kDropScatter + kSightReach) / kSightStep);
    for (int step = 1; step <= steps; ++step) {
        for (const float side : {towards, -towards}) {
            Point place = landing + Point(side * static_cast<float>(step) * kSightStep, 0);
            Point past = place;
            if (std::abs(place.x - start.x) <= kSightReach && mask->correctByWalkArea(place) && !mask->isMask(place) &&
                !mask->correctByTrap(start, past) && inSight(layer, place)) {
                return place;
            }
        }
    }
    return landing;
}

} // namespace

engine::RefPtr<LandDisplay> LandDisplay::create(BattleEntity* entity, int refreshRowId) {
    return entity ? engine::makeRef<LandDisplay>(entity, refreshRowId) : nullptr;
}

bool LandDisplay::isDirectDisplay(int refreshRowId) {
    const auto* row = findRow<CDatasetCfg_refresh_listData>(refreshRowId);
    return !row || row->entrance == SpawnEntrance::None;
}

LandDisplay::LandDisplay(BattleEntity* entity, int refreshRowId)
    : m_entity(entity), m_row(findRow<CDatasetCfg_refresh_listData>(refreshRowId)) {
    setGravity(false);
}

LandMonster* LandDisplay::getMonster() const {
    return dynamic_cast<LandMonster*>(m_entity.get());
}

void LandDisplay::onEnter() {
    BattleEntity::onEnter();
    initPos();
    addAction();
}

void LandDisplay::doUpdate(float dt) {
    BattleEntity::doUpdate(dt);
    if (const LandMonster* monster = getMonster(); monster && monster->isDead() && isRunning())
        finish();
}

void LandDisplay::initPos() {
    const LandMonster* monster = getMonster();
    const SpawnEntrance entrance = m_row ? m_row->entrance : SpawnEntrance::None;
    Point start = m_entity->getPosition();
    if (!monster)
        start.y += kDropLift;
    else if (entrance == SpawnEntrance::RunIn)
        start = addRunningGhost(*monster);
    else if (entrance == SpawnEntrance::InPlace)
        addWaitingFigure();
    setPosition(start);
}

// Gives the point from which it runs.
Point LandDisplay::addRunningGhost(const LandMonster& monster) {
    const engine::Size screen = DisplayManager::getInstance()->getWindowSize() / displayScale();
    const LandHero* hero = LogicHeroData::hero();
    Point start = monster.getPosition();
    bool facesLeft = hero && start.x > hero->getPositionX();
    if (m_row->entranceParam == kLeftEdge) {
        start.x = 0;
        facesLeft = false;
    } else if (m_row->entranceParam >= kRightEdge) {
        start.x += screen.width;
        facesLeft = true;
    } else {
        start.y = m_row->entranceParam == kTopEdge ? start.y + screen.height : 0;
    }

    const auto ghost = LandMonster::create(0, monster.getEnemyId(), false);
    ghost->resetController();
    ghost->setVelocity(true);
    ghost->setOpacity(kGhostOpacity);
    ghost->setDir(facesLeft);
    ghost->runAction(ghost->getActionAnimLoop(kActionRun));
    addChild(ghost);
    return start;
}

void LandDisplay::addWaitingFigure() {
    if (m_row->entranceActionId == 0)
        return;
    const auto figure = BattleEntity::create();
    figure->setGravity(false);
    figure->setAutoReorder(false);
    figure->setAcceptActionScale(false);
    figure->runAction(AnimAction::createLoopCActionByActionID(m_row->entranceActionId));
    addChild(figure);
}

void LandDisplay::addAction() {
    if (const LandMonster* monster = getMonster())
        addMonsterAction(*monster);
    else
        addDropAction();
}

void LandDisplay::addMonsterAction(const LandMonster& monster) {
    if (m_row && m_row->entrance == SpawnEntrance::InPlace) {
        const auto effect = BattleEntity::create();
        const auto anim = AnimAction::createByEffectID(m_row->entranceParam);
        anim->setListener(this);
        effect->setGravity(false);
        effect->runAction(anim);
        addChild(effect);
        return;
    }
    const Point way = monster.getPosition() - getPosition();
    const float time = std::max(travelTime(way.x, monster.getSpeedX()), travelTime(way.y, monster.getSpeedY()));
    runAction(engine::sequence(engine::moveTo(time, monster.getPosition()), engine::call([this] { finish(); })));
}

void LandDisplay::addDropAction() {
    setAnchorPoint(engine::kAnchorCenter);
    if (const auto* item = dynamic_cast<const LandItem*>(m_entity.get())) {
        if (const std::string icon = item->getItemIcon(); !icon.empty())
            setFrame(FileUtils::getAutoSpriteFrame(icon));
    }

    Point start = getPosition();
    LogicMask::getSingleton()->correctByWalkArea(start);
    const Point scattered = landingPoint(start);
    const Point landing = getParent() ? inSightFrom(*getParent(), start, scattered) : scattered;
    setPosition(start);
    m_entity->setPosition(landing);
    const engine::Bezier arc{start, {(start.x + landing.x) / 2, start.y + kDropArc}, landing};
    runAction(engine::sequence(engine::bezierTo(kDropJumpTime, arc), engine::call([this] { finish(); })));
}

void LandDisplay::onActionOver(BattleAction* /*action*/) {
    finish();
}

void LandDisplay::finish() {
    const engine::RefPtr<LandDisplay> self(this);
    if (!LogicMap::getSingleton()->isInCity())
        showEntity();
    removeFromParent();
}

void LandDisplay::showEntity() const {
    if (LandMonster* monster = getMonster()) {
        if (!monster->isDead() && LogicArea::getSingleton()->inStage)
            LogicBattle::getSingleton()->addMonsterDisplay(monster);
    } else if (LogicEntityMgr::getSingleton()->getItem(m_entity->getObjectId()) == m_entity.get()) {
        // A drop that the server took away during its jump could never be removed again.
        LogicBattle::getSingleton()->addDisplayEntity(m_entity.get());
    }
}
