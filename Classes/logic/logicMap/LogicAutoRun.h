// Walks the hero through the town to a point, an NPC or an area's portal, taking the portals that lie on the way.
#pragma once

#include "engine/core/Geometry.h"
#include "logic/Logic.h"

#include <deque>
#include <optional>

class LogicAutoRun : public Logic<LogicAutoRun> {
public:
    enum Event { kRunStarted = 0, kRunEnded = 1 };

    struct AutoRunPos {
        int screenId = 0;
        int transmitId = 0; // the portal to walk into here, or 0
        int targetId = 0;   // the destination to pick at that portal, or the NPC that waits here
        engine::Point pos;
    };
    using Path = std::deque<AutoRunPos>;

    void init() override { resetRunData(); }
    void reset() override { resetRunData(); }
    void destory() override { resetRunData(); }

    // Each gives false, and lets a run that is under way go on, when there is no path.
    bool autoRunByPos(engine::Point point);
    bool autoRunByPos(int screenId, engine::Point point, int targetId = 0, int transmitId = 0);
    bool autoRunByNpc(int npcId);
    // To the town's portal that leads to this area, or to this screen's area.
    bool autoRunByMapId(int areaId);
    bool autoRunByScrn(int screenId);

    void startAutoRun(Path path);
    // Ends the run without an event.
    void abandonAutoRun() { resetRunData(); }
    void resetRunData();
    // Every frame in town.
    void doUpdate();

    bool isRunning() const { return m_running; }
    const Path& getWaypoints() const { return m_waypoints; }
    // What the next waypoint is for; each is 0 when it is for something else.
    int getAutoRunTransmit() const;
    int getAutoRunNpcid() const;
    int getAutoRunMapid() const;
    // Whether this portal may take the hero now.
    bool isAutoRunTransmit(int portalId) const;
    // The hero has entered this portal.
    void autoReach(int portalId);

private:
    static std::optional<Path> autoRunInWorld(int fromScreenId, const AutoRunPos& goal);
    static std::optional<Path> pathToWorldPortal(int targetAreaId);
    void correctPos();
    bool checkRunEnd(bool reached);

    bool m_running = false;
    Path m_waypoints; // empty while not running
};
