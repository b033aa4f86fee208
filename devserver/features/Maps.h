// Where the roles are: it sends them from screen to screen, shows those on one instance to each other and relays their
// moves. `role.position` follows. What else lives on a map belongs to the features that listen to the signals.
#pragma once

#include "data/records/WorldRecords.h"
#include "devserver/core/Feature.h"
#include "devserver/features/MapInstance.h"
#include "engine/core/Signal.h"

#include <functional>
#include <list>
#include <map>

struct MSG_BREAK_AWAY;
struct MSG_GET_NEARBY_ROLE_INFO;
struct MSG_LOAD_MAP_FINISH;
struct MSG_OBJECT_FACE_TO;
struct MSG_OBJECT_MOVE;
struct MSG_REQUEST_TRANSMIT_TO;

namespace devserver {

class Maps : public Feature {
public:
    // Sends the role on its way and returns kResultOk, or returns the code of the refusal.
    using PortalRule = std::function<int(Role&, const CDatasetTransmitData& portal, int destination)>;

    static constexpr int kResultNoWay = 1;

    explicit Maps(Server& server);

    // A town's one instance, or a new instance of any other screen, which closes at the end of a step that leaves
    // nobody in it. Null for an unknown screen.
    MapInstance* open(int screenId);
    // Where the role is, or is loading; null for one that is not on a map.
    static MapInstance* instanceOf(const Role& role);
    std::vector<MapInstance*> instances();

    // Takes the role off its map and has its client load this one.
    void send(Role& role, MapInstance& instance, Position position);
    void send(Role& role, MapInstance& instance) { send(role, instance, instance.entrance()); }
    // To where it last stood in a town.
    void sendToTown(Role& role);

    // Who decides on the portals of a type. Those of the world map and the direct ones of a town are decided here;
    // `setBattlePortalRule` is for every portal outside a town. A refusal is sent to the client.
    void setPortalRule(PortalType type, PortalRule rule) { m_portalRules[type] = std::move(rule); }
    void setBattlePortalRule(PortalRule rule) { m_battlePortalRule = std::move(rule); }

    // Shows the others in town a role's new weapon, fashion, title or name.
    void showLooks(const Role& role);
    // For a scripted player, who has no client: puts it on the map at once, and walks it.
    void place(Role& role, MapInstance& instance, Position position);
    void walk(Role& role, Position goal);

    // The role is on its way to this map, its new `position`: its client has yet to load it.
    engine::Signal<Role&, MapInstance&> roleSent;
    // The client shows the map, and has been told of the other players: now tell it what else is there.
    engine::Signal<Role&, MapInstance&> roleArrived;
    // The role is no longer among its roles. It may have left before it arrived.
    engine::Signal<Role&, MapInstance&> roleLeft;
    engine::Signal<MapInstance&> instanceClosing;
    // A client has moved a monster or dummy that its AI drives. The move has been relayed.
    engine::Signal<MapInstance&, const ObjectVelocityPostion&> objectMoved;
    // Fill in what only your feature knows of a player in view: its pet, its place in a team.
    engine::Signal<const Role&, NearbyRoleInfo&> describing;

    // A role whose connection is lost leaves the others' view until it is back, and stays on its map.
    void onConnectionLost(Role& role) override;
    void onReconnected(Role& role) override;
    void onLeaveGame(Role& role) override;
    void onTick(double seconds) override;

private:
    void onMapLoaded(Role& role, const MSG_LOAD_MAP_FINISH& report);
    void onMove(Role& role, const MSG_OBJECT_MOVE& report);
    void onFace(Role& role, const MSG_OBJECT_FACE_TO& report);
    void onNearbyRoleInfo(Role& role, const MSG_GET_NEARBY_ROLE_INFO& request);
    void onTransmit(Role& role, const MSG_REQUEST_TRANSMIT_TO& request);
    void onBreakAway(Role& role, const MSG_BREAK_AWAY&);

    int transmit(Role& role, int portalId, int destination);
    int takeDirectPortal(Role& role, const CDatasetTransmitData& portal);
    int takeWorldPortal(Role& role, int cityId);
    int travel(Role& role, int screenId, const std::function<bool(const CDatasetTransmitData&)>& isArrivalPortal);

    void join(Role& role, MapInstance& instance, Position position);
    void arrive(Role& role, MapInstance& instance);
    void leave(Role& role);
    NearbyRoleInfo describe(const Role& role) const;
    Position townPosition(const Role& role) const;
    Position clearOfPortals(const MapInstance& instance, Position position) const;

    std::list<MapInstance> m_instances;
    std::map<PortalType, PortalRule> m_portalRules;
    PortalRule m_battlePortalRule;
};

} // namespace devserver
