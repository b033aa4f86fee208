// Knows which screen the hero is on, and takes the hero to another: it sends the portals' requests, starts the loading
// scene when the server names a map, and reports back once that map is shown.
#pragma once

#include "data/records/WorldRecords.h"
#include "engine/core/Geometry.h"
#include "logic/Logic.h"
#include "logic/ReplyDeadline.h"
#include "net/records/MapRecords.h"

#include <optional>

struct MSG_LOAD_MAP;

struct EventTransMit : EventArgs {
    EventTransMit(int transmitId, int mapId) : transmitId(transmitId), mapId(mapId) {}

    int transmitId;
    int mapId; // the destination that an auto-run wants picked, or 0
};

class LogicMap : public LogicNet<LogicMap> {
public:
    enum Event {
        kChooseCity = 0, // EventTransMit; answer with sendTransmitWorld
        kChooseArea = 1, // EventTransMit; answer with sendTransmitArea
        kTransmitting = 2,
        kTransmitOver = 3,
    };

    // The guide's first battle, with the boss's ship.
    static constexpr int kGuideScreenId = 999612;
    static constexpr int kScreensPerArea = 10;

    static constexpr int areaOf(int screenId) { return screenId / kScreensPerArea; }

    void init() override;
    void reset() override { initData(); }

    // 0 until the first map is named.
    int getScreenId() const { return m_screenId; }
    int getAreaId() const { return areaOf(m_screenId); }
    ScreenType getScrnType() const { return m_scrnType; }
    bool isInCity() const { return m_scrnType == ScreenType::Town; }
    bool isFirstScene() const;
    engine::Point getStartPos() const { return m_startPos; }
    engine::Size getMapSize() const { return m_mapSize; }
    void setMapSize(engine::Size size) { m_mapSize = size; }

    // The hero has stepped into a portal. False for one that is unknown or leads nowhere.
    bool doTransmit(int portalId);
    bool doTransmitEx(int portalId, int mapId);
    // The portal that last asked for a destination.
    int getTransmitId() const { return m_transmitId; }
    void sendTransmitWorld(int destination);
    void sendTransmitArea(int areaId);
    // One request at a time: nothing is sent until the last one is over, or until the server has left it unanswered
    // for longer than a map may take.
    void sendTransmitMsg(int portalId, int destination);
    bool isTransmitting() const { return m_transmitting; }
    void noitifyTransmitOver();

    // After a battle: fight this area again, or choose among those behind the same portal.
    bool doAgain();
    bool doAgainInArea();

    // Asks the server to free a hero that is stuck.
    void requestBreakAway();

    // After a request that a map answers, such as entering the game, a portal, or leaving or starting a stage.
    // Without the map in time, the line is given up, and a new login is the way back.
    void awaitMap();
    // The request was refused, so no map comes.
    void stopAwaitingMap() { m_mapDeadline.end(); }
    bool isAwaitingMap() const { return m_mapDeadline.isWaiting(); }

private:
    void initData();
    void processLoadMap(const MSG_LOAD_MAP& message);
    void sendGameMapLoaded();
    void onReconnected();

    int m_screenId = 0;
    engine::Point m_startPos;
    engine::Size m_mapSize;
    int m_transmitId = 0;
    ScreenType m_scrnType = ScreenType::Town;
    bool m_transmitting = false;
    ReplyDeadline m_mapDeadline{"map"};
    Position m_loading{}; // the order of the map loaded last
    // The order of the map that was loading as the line came back.
    std::optional<Position> m_loadOnTheLostLine;
};
