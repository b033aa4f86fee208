/*
 * Carries a change of map from request to arrival. A portal either asks for a destination through
 * an event or sends its request at once, and awaitMap starts the deadline. The server's order then
 * sets the screen, opens the loading scene and holds back further messages. When the land scene
 * has started, sendGameMapLoaded reports it, lifts the hold and ends the transmission.
 */
#include "logic/logicMap/LogicMap.h"

#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "data/Tables.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/MapMessages.h"

#include <utility>

void LogicMap::init() {
    registeFunc(&LogicMap::processLoadMap);
    initData();
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, {&LogicMap::sendGameMapLoaded, this});
    subscribe(LogicLogin::getSingleton(), LogicLogin::kReconnected, {&LogicMap::onReconnected, this});
}

// The server cannot tell whether the map that it sent last went down the silent line, so it sends it again to a client
// back on a new connection that has yet to report it loaded. One that is loading it then drops the second order.
void LogicMap::onReconnected() {
    m_loadOnTheLostLine.reset();
    if (isHolding()) {
        m_loadOnTheLostLine = m_loading;
    }
}

void LogicMap::initData() {
    m_mapDeadline.end();
    m_scrnType = ScreenType::Town;
    m_screenId = 0;
    m_transmitId = 0;
    m_startPos = {};
    m_transmitting = false;
}

bool LogicMap::isFirstScene() const {
    const auto* area = findRow<CDatasetAreaData>(getAreaId());
    return area && area->firstScreenId == m_screenId;
}

void LogicMap::processLoadMap(const MSG_LOAD_MAP& message) {
    // The remembered order is used up by the first map after a reconnect, whether it matches or
    // not. So one repeat at most is dropped, and a later order for the same place loads as usual.
    if (const auto loading = std::exchange(m_loadOnTheLostLine, std::nullopt);
        loading && loading->mapId == message.position.mapId && loading->x == message.position.x &&
        loading->y == message.position.y) {
        return;
    }
    m_loading = message.position;
    m_mapDeadline.end();
    m_screenId = message.position.mapId;
    m_startPos = engine::Point(message.position.x, message.position.y);
    // A screen without a row keeps the previous type. The type must be set before isInCity is
    // asked below.
    if (const auto* screen = findRow<CDatasetCfg_scrnData>(m_screenId)) {
        m_scrnType = screen->type;
    }
    if (!isInCity()) {
        LogicArea::getSingleton()->dropAreaData();
    }
    GameSceneManager::getInstance()->startScene(kLoadMapScene);
    // The next map waits until this one is shown.
    setHold(true);
}

void LogicMap::sendGameMapLoaded() {
    sendMsg(MSG_LOAD_MAP_FINISH{.mapId = m_screenId});
    setHold(false);
    noitifyTransmitOver();
    if (LogicArea* area = LogicArea::getSingleton(); m_scrnType == ScreenType::Battle && !area->isExpedition()) {
        area->readyToChallenge();
    }
}

void LogicMap::noitifyTransmitOver() {
    m_mapDeadline.end();
    // m_transmitting is cleared only after the event, so a listener that calls sendTransmitMsg
    // from it sends nothing.
    fireEvent(kTransmitOver);
    m_transmitting = false;
}

bool LogicMap::doTransmit(int portalId) {
    return doTransmitEx(portalId, LogicAutoRun::getSingleton()->getAutoRunMapid());
}

bool LogicMap::doTransmitEx(int portalId, int mapId) {
    const auto* portal = findRow<CDatasetTransmitData>(portalId);
    if (!portal) {
        return false;
    }
    switch (portal->type) {
    case PortalType::WorldMap:
    case PortalType::Area:
        // Nothing is sent yet: the id is kept for sendTransmitWorld or sendTransmitArea, which
        // send it once a destination is picked.
        m_transmitId = portalId;
        fireEvent(portal->type == PortalType::WorldMap ? kChooseCity : kChooseArea, EventTransMit(portalId, mapId));
        return true;
    case PortalType::Direct:
    // True means that the portal's type is handled; sendTransmitMsg may still drop the request
    // while another is under way.
    case PortalType::Team: sendTransmitMsg(portalId, 0); return true;
    }
    return false;
}

void LogicMap::sendTransmitMsg(int portalId, int destination) {
    if (m_transmitting) {
        return;
    }
    m_transmitting = true;
    fireEvent(kTransmitting);
    sendMsg(MSG_REQUEST_TRANSMIT_TO{.portalId = portalId, .destination = destination});
    awaitMap();
}

void LogicMap::sendTransmitWorld(int destination) {
    sendTransmitMsg(m_transmitId, destination);
}

void LogicMap::sendTransmitArea(int areaId) {
    if (isInCity()) {
        sendTransmitMsg(m_transmitId, areaId);
    } else {
        // Outside town no portal is involved, so the area is named directly and only the map
        // deadline tracks the request.
        sendMsg(MSG_ENTER_AREA_AFTER_SUCCESS{.areaId = areaId});
        awaitMap();
    }
}

bool LogicMap::doAgain() {
    // The area comes from the current screen: on screen 1234 it is 123.
    sendTransmitArea(getAreaId());
    return true;
}

bool LogicMap::doAgainInArea() {
    const auto* area = findRow<CDatasetAreaData>(getAreaId());
    if (!area) {
        return false;
    }
    for (const auto& portal : allRows<CDatasetTransmitData>()) {
        // Works back from the current area to a portal that leads to it. Through doTransmit, a
        // portal of type Area raises kChooseArea again.
        if (portal.leadsTo(*area)) {
            doTransmit(portal.id);
        }
    }
    return true;
}

void LogicMap::requestBreakAway() {
    sendMsg(MSG_BREAK_AWAY{});
}

// The wait ends when the map is named, the request is refused, the transmission is over or the
// state is reset.
void LogicMap::awaitMap() {
    m_mapDeadline.start();
}
