#include "logic/logicMap/LogicMask.h"

#include "data/Tables.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandTrap.h"
#include "landbattle/map/LandMap.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "util/DrawUtil.h"

#include <algorithm>
#include <utility>

using engine::Point;
using engine::Rect;

namespace {

// How far outside a block a stopped mover stands.
constexpr float kClearance = 1;
// How far a figure reaches to either side of where it stands, in the land's units: a small monster's at the least; a
// hero's, at the end of a swing or a skill, weapon and all, some 170 to 192 by her career. Each side keeps the whole
// reach, so that a turn at the lane's end, which moves nobody, never brings a swing over the corner's controls.
constexpr float kMonsterReach = 135;
constexpr float kHeroReach = 195;
// A monster at the height of its swing, weapon, club or staff held out behind it or before it, reaches to either side
// up to about as far as it is tall (a wolf's leap and a cultist's staff a seventh further), and a chief, drawn larger,
// in proportion: a goblin chief some 195, the largest chiefs near 320.
constexpr float kMonsterReachPerHeight = 1.15f;

Rect toRect(const IntRect& rect) {
    return Rect(rect.x, rect.y, rect.width, rect.height);
}

bool clampInto(const Rect& area, Point& point) {
    const Point clamped(std::max(area.minX(), std::min(point.x, area.maxX())),
                        std::max(area.minY(), std::min(point.y, area.maxY())));
    return std::exchange(point, clamped) == clamped;
}

bool isBeside(const Rect& block, Point point) {
    return point.y >= block.minY() && point.y <= block.maxY();
}

bool jumpsAcross(const Rect& block, Point from, Point to) {
    // An entity that has not been placed yet stands at the origin.
    if (from == Point() || !isBeside(block, from)) {
        return false;
    }
    return (from.x <= block.minX() && to.x >= block.maxX()) || (from.x >= block.maxX() && to.x <= block.minX());
}

} // namespace

void LogicMask::init() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, {&LogicMask::updateMaskByScene, this});
}

void LogicMask::clearData() {
    m_walkRect = {};
    m_roadBlocks.clear();
    updateLane();
}

void LogicMask::setLaneMargins(LaneMargins margins) {
    if (margins == m_laneMargins && m_laneMapWidth == LogicMap::getSingleton()->getMapSize().width) {
        return;
    }
    m_laneMargins = margins;
    updateLane();
}

float LogicMask::getHeroRoom() const {
    return kHeroReach + shakeReach();
}

float LogicMask::shakeReach() const {
    return LandMap::kShakeLimit * m_laneMargins.viewWidth;
}

float LogicMask::getMonsterRoom(const LandMonster& monster) const {
    return std::max(kMonsterReach, kMonsterReachPerHeight * monster.getEntityHeight() + shakeReach());
}

std::optional<Rect> LogicMask::laneFor(float reach) const {
    if (m_laneMargins.viewWidth <= 0 || m_walkRect.width <= 0) {
        return std::nullopt;
    }
    const float start = std::max(m_walkRect.minX(), m_laneMargins.left + reach);
    const float end = std::min(m_walkRect.maxX(), m_laneMapWidth - m_laneMargins.right - reach);
    if (start >= end) {
        return std::nullopt;
    }
    return Rect(start, m_walkRect.minY(), end - start, m_walkRect.height);
}

// With the camera at the map's start the window's left edge is the land's 0; at its end the window's right edge is
// the map's width.
void LogicMask::updateLane() {
    m_laneMapWidth = LogicMap::getSingleton()->getMapSize().width;
    // A shake carries the world, and the hero at the lane's end with it, towards the controls, which stay.
    m_laneRect = laneFor(getHeroRoom()).value_or(m_walkRect);
    m_monsterLaneRect = laneFor(kMonsterReach).value_or(m_walkRect);
    // On a map too short for the hero's lane.
    if (m_laneRect.minX() < m_monsterLaneRect.minX() || m_laneRect.maxX() > m_monsterLaneRect.maxX()) {
        m_laneRect = m_monsterLaneRect;
    }
}

void LogicMask::updateMaskByScene() {
    clearData();
    const int screenId = LogicMap::getSingleton()->getScreenId();
    for (const auto* row : LogicData::getSingleton()->roadBlocks.Query(screenId)) {
        m_roadBlocks.push_back(toRect(row->block));
    }
    if (const auto* screen = findRow<CDatasetCfg_scrnData>(screenId)) {
        m_walkRect = toRect(screen->walkArea);
    }
    updateLane();
}

bool LogicMask::isMask(Point point) const {
    return std::ranges::any_of(m_roadBlocks, [point](const Rect& block) { return block.contains(point); });
}

bool LogicMask::correctByWalkArea(Point& point) const {
    return clampInto(m_laneRect, point);
}

// A monster larger than the least keeps further from the ends, by its own reach and a shake's; on a map too short
// for that, it keeps the lane of the least.
Rect LogicMask::getLaneOf(const LandEntity& walker) const {
    if (dynamic_cast<const LandPlayer*>(&walker)) {
        return m_laneRect;
    }
    const auto* monster = dynamic_cast<const LandMonster*>(&walker);
    const float reach = monster ? getMonsterRoom(*monster) : kMonsterReach;
    if (reach <= kMonsterReach) {
        return m_monsterLaneRect;
    }
    return laneFor(reach).value_or(m_monsterLaneRect);
}

bool LogicMask::correctByLaneOf(const LandEntity& walker, Point& point) const {
    return clampInto(getLaneOf(walker), point);
}

bool LogicMask::correctByGround(Point& point) const {
    return clampInto(m_walkRect, point);
}

bool LogicMask::correctByWalkArea(Point& point, int screenId) const {
    if (screenId == LogicMap::getSingleton()->getScreenId()) {
        return correctByWalkArea(point);
    }
    const auto* screen = findRow<CDatasetCfg_scrnData>(screenId);
    return screen && clampInto(toRect(screen->walkArea), point);
}

bool LogicMask::correctRoadblock(const Rect& block, Point& newPos, Point oldPos) {
    if (!block.contains(newPos) && !jumpsAcross(block, oldPos, newPos)) {
        return false;
    }
    if (oldPos.x >= block.minX() && oldPos.x <= block.maxX()) {
        newPos.y = oldPos.y >= block.maxY() ? block.maxY() + kClearance : block.minY() - kClearance;
    } else if (isBeside(block, oldPos)) {
        newPos.x = oldPos.x >= block.maxX() ? block.maxX() + kClearance : block.minX() - kClearance;
    }
    return true;
}

std::optional<Rect> LogicMask::correctByMask(Point oldPos, Point& newPos) const {
    std::optional<Rect> acted;
    for (const Rect& block : m_roadBlocks) {
        if (correctRoadblock(block, newPos, oldPos)) {
            acted = block;
        }
    }
    return acted;
}

std::optional<Rect> LogicMask::correctByTrap(Point oldPos, Point& newPos) const {
    std::optional<Rect> acted;
    for (const LandTrap* trap : LogicEntityMgr::getSingleton()->traps) {
        if (const Rect block = trap->getTrapRect(); correctRoadblock(block, newPos, oldPos)) {
            acted = block;
        }
    }
    return acted;
}

void LogicMask::correctEntityPos() const {
    const auto correct = [this](const auto& entities) {
        for (LandEntity* entity : entities) {
            Point position = entity->getPosition();
            if (!correctFor(*entity, position)) {
                entity->setPosition(position);
            }
        }
    };
    const LogicEntityMgr* registry = LogicEntityMgr::getSingleton();
    correct(registry->monsters);
    correct(registry->deadMonsters);
    correct(registry->players);
}

// Another client keeps what it drives to its own lane, and the server has it where that client put it: here it walks
// and stands where the reports say, on the ground. What moves it otherwise (a cast's step or rush, a push) is played
// here, and its own window stops that at the lane's end, short of where the ground ends; the lane here takes in the
// place of its last report, which may lie beyond it.
bool LogicMask::correctFor(const LandEntity& entity, Point& point) const {
    const auto* netDriven = dynamic_cast<const ControllerNetPlayer*>(entity.getController());
    if (!netDriven) {
        return correctByLaneOf(entity, point);
    }
    const std::optional<Point> reported = netDriven->reportedPlace();
    if (entity.isInState(EntityStateType::Idle) || entity.isInState(EntityStateType::Run) || !reported) {
        return correctByGround(point);
    }
    // Its own window stops it at the lane of its kind: a hero's, or a monster's by its reach, which for a small one is
    // wider than a hero's and for a large one narrower.
    const Rect& own = getLaneOf(entity);
    const float left = std::min(own.minX(), reported->x);
    const float right = std::max(own.maxX(), reported->x);
    const Rect lane(left, own.minY(), right - left, own.height);
    return clampInto(lane.intersection(m_walkRect), point);
}

void LogicMask::drawMask(engine::Renderer& renderer, const engine::Transform& toWorld) const {
    for (const Rect& block : m_roadBlocks) {
        DrawUtil::DrawMask(renderer, toWorld, block, engine::Color4B::from(engine::kRed));
    }
}
