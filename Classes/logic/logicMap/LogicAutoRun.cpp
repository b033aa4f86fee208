/*
 * Turns a destination into a queue of waypoints and steers the hero towards the front one, frame
 * by frame. The autoRunBy functions look up a screen and a point, chain the portals in between,
 * and hand the finished path to startAutoRun, which replaces the queue. A waypoint leaves the
 * queue in doUpdate on arrival, or in autoReach when its portal is entered. The getters read only
 * the front waypoint, so their answers change as the queue advances.
 */
#include "logic/logicMap/LogicAutoRun.h"

#include "data/Tables.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "util/MathUtil.h"

#include <algorithm>
#include <utility>

using engine::Point;

namespace {

template <class Predicate>
const CDatasetTransmitData* findPortal(int screenId, Predicate matches) {
    const auto portals = LogicData::getSingleton()->portals.Query(screenId);
    const auto found = std::ranges::find_if(portals, matches);
    return found != portals.end() ? *found : nullptr;
}

LogicAutoRun::AutoRunPos waypointAt(const CDatasetTransmitData& portal, int targetId) {
    return {
        .screenId = portal.screenId, .transmitId = portal.id, .targetId = targetId, .pos = Point(portal.x, portal.y)};
}

// Where a traveller arrives in a city; 0 for an area that is none.
int firstScreenOf(int areaId) {
    const auto* city = findRow<CDatasetWorldData>(areaId);
    return city ? city->firstScreenId : 0;
}

int currentScreen() {
    return LogicMap::getSingleton()->getScreenId();
}

} // namespace

bool LogicAutoRun::autoRunByPos(Point point) {
    return autoRunByPos(currentScreen(), point);
}

bool LogicAutoRun::autoRunByNpc(int npcId) {
    const auto* npc = findRow<CDatasetNpcData>(npcId);
    return npc && autoRunByPos(npc->screenId, Point(npc->x, npc->y), npcId);
}

bool LogicAutoRun::autoRunByMapId(int areaId) {
    const auto* area = findRow<CDatasetAreaData>(areaId);
    if (!area) {
        return false;
    }
    const auto* portal = findRowIf<CDatasetTransmitData>([area](const auto& row) { return row.leadsTo(*area); });
    return portal && autoRunByPos(portal->screenId, Point(portal->x, portal->y), areaId, portal->id);
}

bool LogicAutoRun::autoRunByScrn(int screenId) {
    return autoRunByMapId(LogicMap::areaOf(screenId));
}

// From screen 1002 to 1103, with 1001 and 1101 as the first screens of areas 100 and 110, the
// queue becomes 1002, 1001 (world map portal), 1101, 1102, 1103. The part in the target area is
// built first, and the way to the world map portal is put before it.
bool LogicAutoRun::autoRunByPos(int screenId, Point point, int targetId, int transmitId) {
    const int targetAreaId = LogicMap::areaOf(screenId);
    const bool inTargetArea = LogicMap::getSingleton()->getAreaId() == targetAreaId;
    auto path = autoRunInWorld(inTargetArea ? currentScreen() : firstScreenOf(targetAreaId),
                               {.screenId = screenId, .transmitId = transmitId, .targetId = targetId, .pos = point});
    if (!path) {
        return false;
    }
    if (const auto way = inTargetArea ? std::nullopt : pathToWorldPortal(targetAreaId)) {
        path->insert(path->begin(), way->begin(), way->end());
    }
    startAutoRun(std::move(*path));
    return true;
}

// An area's screens are numbered from left to right, and direct portals join the neighbours.
std::optional<LogicAutoRun::Path> LogicAutoRun::autoRunInWorld(int fromScreenId, const AutoRunPos& goal) {
    Path path;
    // Both screens must lie in one area. From 1001 to 1003 the path takes the portals on 1001 and
    // 1002, then the goal; with equal screens it is the goal alone.
    const int step = fromScreenId < goal.screenId ? 1 : -1;
    for (int screenId = fromScreenId; screenId != goal.screenId; screenId += step) {
        const auto* portal = findPortal(screenId, [next = screenId + step](const CDatasetTransmitData* row) {
            return row->type == PortalType::Direct && row->target == next;
        });
        if (!portal) {
            return std::nullopt;
        }
        path.push_back(waypointAt(*portal, 0));
    }
    path.push_back(goal);
    return path;
}

std::optional<LogicAutoRun::Path> LogicAutoRun::pathToWorldPortal(int targetAreaId) {
    const auto* portal = findPortal(firstScreenOf(LogicMap::getSingleton()->getAreaId()),
                                    [](const CDatasetTransmitData* row) { return row->type == PortalType::WorldMap; });
    // The waypoint carries the target area, which getAutoRunMapid later hands to
    // LogicMap::doTransmit as the destination to pick.
    return portal ? autoRunInWorld(currentScreen(), waypointAt(*portal, targetAreaId)) : std::nullopt;
}

void LogicAutoRun::startAutoRun(Path path) {
    m_running = true;
    m_waypoints = std::move(path);
    correctPos();
    fireEvent(kRunStarted);
}

// Pulls waypoints into walkable ground, since the hero is held to its lane and could not stand on
// a point outside it.
void LogicAutoRun::correctPos() {
    for (AutoRunPos& waypoint : m_waypoints) {
        LogicMask::getSingleton()->correctByWalkArea(waypoint.pos, waypoint.screenId);
    }
}

void LogicAutoRun::resetRunData() {
    m_running = false;
    m_waypoints.clear();
}

void LogicAutoRun::doUpdate() {
    LandHero* hero = LogicHeroData::hero();
    if (!m_running || !hero || !hero->isRunning()) {
        return;
    }
    // autoReach may have taken the last waypoint, so the run ends here on the next frame.
    if (m_waypoints.empty()) {
        checkRunEnd(false);
        return;
    }
    // A copy, because checkRunEnd may remove the waypoint before its position is used below.
    const AutoRunPos waypoint = m_waypoints.front();
    if (waypoint.screenId != currentScreen()) {
        return;
    }
    Point direction;
    if (MathUtil::computeDirection(hero->getPosition(), waypoint.pos, direction,
                                   {hero->getSpeedX(), hero->getSpeedY()})) {
        hero->toRun(direction.x, direction.y);
        return;
    }
    if (checkRunEnd(true)) {
        hero->toIdle();
    }
    hero->setPosition(waypoint.pos);
}

bool LogicAutoRun::checkRunEnd(bool reached) {
    // On arrival the front waypoint still counts: with two queued, one is removed and the run goes
    // on; with one, the run ends and that waypoint stays readable during the event.
    if (m_waypoints.size() > (reached ? 1 : 0)) {
        if (reached) {
            m_waypoints.pop_front();
        }
        return false;
    }
    // The listeners ask what the run was for, so it is forgotten only afterwards.
    fireEvent(kRunEnded);
    resetRunData();
    return true;
}

int LogicAutoRun::getAutoRunTransmit() const {
    return m_waypoints.empty() ? 0 : m_waypoints.front().transmitId;
}

int LogicAutoRun::getAutoRunNpcid() const {
    return m_waypoints.empty() || getAutoRunTransmit() != 0 ? 0 : m_waypoints.front().targetId;
}

int LogicAutoRun::getAutoRunMapid() const {
    return getAutoRunTransmit() != 0 ? m_waypoints.front().targetId : 0;
}

// If the next waypoint names a portal, only that one matches. Otherwise any portal will do, unless
// the hero is heading for an NPC, so that portals passed on the way do not carry it off.
bool LogicAutoRun::isAutoRunTransmit(int portalId) const {
    const int wanted = getAutoRunTransmit();
    return wanted != 0 ? wanted == portalId : getAutoRunNpcid() == 0;
}

void LogicAutoRun::autoReach(int portalId) {
    if (!m_waypoints.empty() && m_waypoints.front().transmitId == portalId) {
        m_waypoints.pop_front();
    }
}
