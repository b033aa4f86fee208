/*
 * Moves roles between map instances and keeps clients informed of who stands where. A journey has
 * two halves: send takes the role out of its old instance, puts it among those loading and tells
 * its client to load, and the client's report then leads to arrive, which shows the role and the
 * others to each other. Whereabouts holds the role's side of this, the instance's two lists the
 * other side, and both have to change together. Portals end in the same send, by way of a rule for
 * their type. Battle instances are closed by the tick once nobody is in them or on the way.
 */
#include "devserver/features/Maps.h"

#include "data/TableSet.h"
#include "devserver/core/Server.h"
#include "devserver/features/Arrival.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleMessages.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// A traveller appears this far from the portal that leads back, so as not to step straight into it.
constexpr int kPortalClearance = 220;

// While instance is set, the role is in exactly one of that instance's lists, loading or arrived.
// Null means that it is on no map.
struct Whereabouts {
    MapInstance* instance = nullptr;
    int pendingLoads = 0; // a client loads every map that it is sent to, and reports each
    int queuedLoads = 0;  // of those, the ones that wait for a lost connection to come back
    Position lastInTown;
};

// Who has left a map that it was shown on, and not come back: a client whose line was silent as they left still
// shows them.
struct Departures {
    std::set<RoleId> ids;
};

// Only the id and the place are filled in; the rest of the motion keeps its defaults.
ObjectVelocityPostion standing(const Role& role) {
    return {.objectId = role.id(), .x = role.position.x, .y = role.position.y};
}

ObjectEnter entryOf(const Role& role) {
    return {.kind = kObjectPlayer, .typeId = role.career(), .motion = standing(role)};
}

// Searches the arrived roles only, so one that is still loading is not found.
Role* findRole(const MapInstance& instance, RoleId id) {
    const auto found = std::ranges::find(instance.roles(), id, &Role::id);
    return found != instance.roles().end() ? *found : nullptr;
}

// Null while the role's client is loading.
MapInstance* shownInstance(const Role& role) {
    // join sets the instance before arrive puts the role into roles(), so the instance alone does
    // not prove that the client shows the map.
    MapInstance* instance = Maps::instanceOf(role);
    return instance && findRole(*instance, role.id()) ? instance : nullptr;
}

void relayMove(const MapInstance& instance, const Role& mover, const ObjectVelocityPostion& move) {
    instance.broadcast(MSG_OBJECT_MOVE{}.assign(std::array{move}), &mover);
}

const FeatureRegistration<Maps> registration(Phase::World);

} // namespace

Maps::Maps(Server& server) : Feature(server) {
    handle(&Maps::onMapLoaded);
    handle(&Maps::onMove);
    handle(&Maps::onFace);
    handle(&Maps::onNearbyRoleInfo);
    handle(&Maps::onTransmit);
    handle(&Maps::onBreakAway);
    // Rules for further portal types come in through setPortalRule. A portal whose type has none
    // is answered with kResultNoWay.
    setPortalRule(PortalType::Direct, [this](Role& role, const CDatasetTransmitData& portal, int) {
        return takeDirectPortal(role, portal);
    });
    setPortalRule(PortalType::WorldMap, [this](Role& role, const CDatasetTransmitData&, int cityId) {
        return takeWorldPortal(role, cityId);
    });
}

MapInstance* Maps::open(int screenId) {
    const auto* screen = server().tables().findRow<CDatasetCfg_scrnData>(screenId);
    if (!screen) {
        return nullptr;
    }
    // Looking at the first match is enough, since the type belongs to the screen: either its
    // instances are all towns or none is.
    const auto running = std::ranges::find(m_instances, screenId, &MapInstance::screenId);
    if (running != m_instances.end() && running->isTown()) {
        return &*running;
    }
    // Whereabouts keeps pointers to instances, so the container must not move its elements. Send
    // or place somebody into a new battle before the next tick, or onTick closes it again.
    return &m_instances.emplace_back(*screen);
}

MapInstance* Maps::instanceOf(const Role& role) {
    return role.state<Whereabouts>().instance;
}

std::vector<MapInstance*> Maps::instances() {
    std::vector<MapInstance*> all;
    for (MapInstance& instance : m_instances) {
        all.push_back(&instance);
    }
    return all;
}

// The role is on nobody's screen until onMapLoaded hears from its client. The message carries
// role.position and not the argument, because join has moved that into the walk area.
void Maps::send(Role& role, MapInstance& instance, Position position) {
    join(role, instance, position);
    Whereabouts& where = role.change<Whereabouts>();
    ++where.pendingLoads;
    where.queuedLoads += role.isAway() ? 1 : 0;
    role.send(MSG_LOAD_MAP{.position = role.position});
}

void Maps::sendToTown(Role& role) {
    const Position position = townPosition(role);
    if (MapInstance* town = open(position.mapId)) {
        send(role, *town, position);
    }
}

// Tries the present position, then the last one in a town, then home. A role in a battle thus goes
// back to the town that it came from.
Position Maps::townPosition(const Role& role) const {
    const Arrival& arrival = server().feature<Arrival>();
    for (const Position& position : {role.position, role.state<Whereabouts>().lastInTown}) {
        if (arrival.isTown(position.mapId)) {
            return position;
        }
    }
    return arrival.homePosition();
}

// Like send, but without having the client load anything: the role arrives at once and no report
// is awaited.
void Maps::place(Role& role, MapInstance& instance, Position position) {
    join(role, instance, position);
    arrive(role, instance);
}

// A role whose client is still loading does not walk: its position stays as it is.
void Maps::walk(Role& role, Position goal) {
    if (const MapInstance* instance = shownInstance(role)) {
        role.position = instance->place(goal.x, goal.y);
        role.markChanged();
        relayMove(*instance, role, standing(role));
    }
}

void Maps::showLooks(const Role& role) {
    if (const MapInstance* instance = shownInstance(role); instance && instance->isTown()) {
        instance->broadcast(MSG_GET_NEARBY_ROLE_INFO_R{}.assign(std::array{describe(role)}), &role);
    }
}

void Maps::join(Role& role, MapInstance& instance, Position position) {
    // Has to come before the position changes, since leave takes the last place in town from the
    // old one.
    leave(role);
    role.position = instance.place(position.x, position.y);
    role.markChanged();
    role.change<Whereabouts>().instance = &instance;
    instance.m_loading.push_back(&role);
    roleSent.emit(role, instance);
}

// The role joins roles() only after both messages, so it is neither listed among the others nor
// told of its own arrival. Roles whose line is down are left out; onReconnected announces them
// when they return.
void Maps::arrive(Role& role, MapInstance& instance) {
    std::vector<ObjectEnter> others;
    for (const Role* other : instance.roles()) {
        if (!other->isAway()) {
            others.push_back(entryOf(*other));
        }
    }
    const MSG_OBJECT_ENTER page{.mapId = instance.screenId()};
    role.sendPages(page, others);
    instance.broadcastPages(page, std::array{entryOf(role)});

    std::erase(instance.m_loading, &role);
    instance.m_roles.push_back(&role);
    instance.state<Departures>().ids.erase(role.id());
    roleArrived.emit(role, instance);
}

void Maps::leave(Role& role) {
    Whereabouts& where = role.change<Whereabouts>();
    // Clearing the instance first makes a second call do nothing, as when onLeaveGame follows an
    // earlier departure.
    MapInstance* instance = std::exchange(where.instance, nullptr);
    if (!instance) {
        return;
    }
    if (instance->isTown()) {
        where.lastInTown = clearOfPortals(*instance, role.position);
    }
    std::erase(instance->m_loading, &role);
    // A role that was still loading was never shown, so nobody is told that it left and it is not
    // put among the departures. roleLeft is emitted in both cases.
    if (std::erase(instance->m_roles, &role) > 0) {
        instance->state<Departures>().ids.insert(role.id());
        instance->broadcastPages(MSG_OBJECT_LEAVE{}, std::array{ObjectLeaveSSB{kObjectPlayer, role.id()}});
    }
    roleLeft.emit(role, *instance);
}

// Compares horizontal distance only and moves the position towards the middle of the map. In an
// area from x 0 to 2000, a portal at 100 sends a role at 150 to 100 + 220 = 320, and one at 1900
// sends a role at 1850 to 1680. The first portal in reach decides.
Position Maps::clearOfPortals(const MapInstance& instance, Position position) const {
    const IntRect& area = instance.screen().walkArea;
    for (const auto& portal : server().tables().allRows<CDatasetTransmitData>()) {
        if (portal.screenId == instance.screenId() && std::abs(portal.x - position.x) < kPortalClearance) {
            const bool inLeftHalf = portal.x < area.x + area.width / 2;
            return instance.place(portal.x + (inLeftHalf ? kPortalClearance : -kPortalClearance), position.y);
        }
    }
    return position;
}

// The role itself is left out: what is sent to it now reaches its client when it is back, which still shows it.
void Maps::onConnectionLost(Role& role) {
    // The role stays in roles(), so its place is held and a battle with nobody else in it is not
    // closed.
    if (const MapInstance* instance = shownInstance(role)) {
        instance->broadcast(MSG_OBJECT_LEAVE{}.assign(std::array{ObjectLeaveSSB{kObjectPlayer, role.id()}}), &role);
    }
}

// Its client is told again who is here, and who is away or gone, since the news of their comings and goings may have
// gone down the line before the server gave it up. So may the map that it was sent to: the client still shows the
// one that it left.
void Maps::onReconnected(Role& role) {
    Whereabouts& where = role.change<Whereabouts>();
    // Queued loads reach the client now and will be reported. Those sent before the line was known
    // to be down may be lost, so however many there were, one repeat replaces them: with 3 pending
    // and 1 queued, the count becomes 1 + 1 = 2.
    const int queued = std::exchange(where.queuedLoads, 0);
    if (where.instance && where.pendingLoads > queued) {
        where.pendingLoads = queued + 1;
        role.send(MSG_LOAD_MAP{.position = role.position});
    }
    const MapInstance* instance = shownInstance(role);
    // A client that is still loading needs no more: arrive will show it the others.
    if (!instance) {
        return;
    }
    const MSG_OBJECT_ENTER page{.mapId = instance->screenId()};
    // Undoes the leave message that onConnectionLost sent to the others.
    instance->broadcast(MSG_OBJECT_ENTER{page}.assign(std::array{entryOf(role)}), &role);
    std::vector<ObjectEnter> here;
    std::vector<ObjectLeaveSSB> away;
    for (const Role* other : instance->roles()) {
        if (other == &role) {
            continue;
        }
        if (other->isAway()) {
            away.push_back({kObjectPlayer, other->id()});
        } else {
            here.push_back(entryOf(*other));
        }
    }
    // These are no longer in roles(), so the loop above cannot find them, yet the client may still
    // show them.
    for (const RoleId gone : instance->state<Departures>().ids) {
        away.push_back({kObjectPlayer, gone});
    }
    role.sendPages(page, here);
    role.sendPages(MSG_OBJECT_LEAVE{}, away);
}

void Maps::onLeaveGame(Role& role) {
    // Read before leave clears the instance.
    const bool wasOnMap = instanceOf(role) != nullptr;
    leave(role);
    // Fetched after leave, which may just have updated lastInTown. The counts start again from 0,
    // or loads left over from this session would hold up the first arrival of the next.
    Whereabouts& where = role.change<Whereabouts>();
    where.pendingLoads = 0;
    where.queuedLoads = 0;
    // A role that leaves from a battle is put back where it last stood in a town. A mapId of 0
    // means that no town has been recorded.
    if (wasOnMap && where.lastInTown.mapId != 0) {
        role.position = where.lastInTown;
        role.markChanged();
    }
}

void Maps::onTick(double /*seconds*/) {
    for (auto instance = m_instances.begin(); instance != m_instances.end();) {
        // Towns stay open even when empty. A battle also stays for roles still loading and for
        // those whose line is down, as they remain in roles().
        if (instance->isTown() || !instance->roles().empty() || instance->isAwaited()) {
            ++instance;
        } else {
            // Emitted while the instance still exists, so that listeners can read its state. The
            // iterator then continues from what erase returns.
            instanceClosing.emit(*instance);
            instance = m_instances.erase(instance);
        }
    }
}

void Maps::onMapLoaded(Role& role, const MSG_LOAD_MAP_FINISH& report) {
    Whereabouts& where = role.change<Whereabouts>();
    // Only the report of the last load counts. A role sent to one map and then to another has 2
    // pending: the first report leaves 1 and is passed over, the second leaves 0 and lets it
    // arrive. A report with none pending is ignored.
    if (where.pendingLoads == 0 || --where.pendingLoads > 0) {
        return;
    }
    // The client must name the map that the role is now meant to be on; otherwise the role stays
    // among those loading.
    if (where.instance && where.instance->screenId() == report.mapId) {
        arrive(role, *where.instance);
    }
}

void Maps::onMove(Role& role, const MSG_OBJECT_MOVE& report) {
    MapInstance* instance = shownInstance(role);
    if (!instance) {
        return;
    }
    // Taken by value, because the place is brought into the walk area before it is stored or
    // passed on.
    for (ObjectVelocityPostion move : report.entries()) {
        const Position position = instance->place(move.x, move.y);
        move.x = position.x;
        move.y = position.y;
        if (move.objectId == role.id()) {
            role.position = position;
            role.markChanged();
            // A client moves its own role anywhere, but other objects only in a battle, and never
            // another role on the map. Only moves of those other objects are emitted, for the
            // features that keep them.
            relayMove(*instance, role, move);
        } else if (!instance->isTown() && !findRole(*instance, move.objectId)) {
            relayMove(*instance, role, move);
            objectMoved.emit(*instance, move);
        }
    }
}

// The report names nobody, so it cannot be passed on: the others turn a player by its moves.
void Maps::onFace(Role&, const MSG_OBJECT_FACE_TO&) {}

void Maps::onNearbyRoleInfo(Role& role, const MSG_GET_NEARBY_ROLE_INFO& request) {
    const MapInstance* instance = instanceOf(role);
    std::vector<NearbyRoleInfo> players;
    for (const RoleId id : request.entries()) {
        // Ids that are not on the role's own map are passed over, so the reply can hold fewer
        // players than were asked for.
        if (const Role* other = instance ? findRole(*instance, id) : nullptr) {
            players.push_back(describe(*other));
        }
    }
    role.sendPages(MSG_GET_NEARBY_ROLE_INFO_R{}, players);
}

NearbyRoleInfo Maps::describe(const Role& role) const {
    NearbyRoleInfo info{.card = role.nameCard(),
                        .vipLevel = role.get(kAttrVipLevel),
                        .weapon = role.weapon,
                        .fashionId = role.fashionId};
    // Comes last, so that listeners get the card and looks already filled in and can add what they
    // know.
    describing.emit(role, info);
    return info;
}

void Maps::onTransmit(Role& role, const MSG_REQUEST_TRANSMIT_TO& request) {
    // Only a refusal is answered here. When a journey succeeds, the client learns of it from the
    // MSG_LOAD_MAP that send gives it.
    if (const int result = transmit(role, request.portalId, request.destination); result != kResultOk) {
        role.send(MSG_REQUEST_TRANSMIT_TO_R{.result = result});
    }
}

int Maps::transmit(Role& role, int portalId, int destination) {
    const MapInstance* instance = shownInstance(role);
    const auto* portal = server().tables().findRow<CDatasetTransmitData>(portalId);
    // A guild's battlefields lie behind no portal, and the client then names the last one that it used, if any.
    const auto* area = server().tables().findRow<CDatasetAreaData>(destination);
    // Tested before the portal, so a stale or unknown portal id does not matter. The rule gets an
    // empty portal and has to go by the destination alone.
    if (instance && instance->isTown() && area && area->kind == AreaKind::Guild) {
        return m_portalRules[PortalType::Area](role, {}, destination);
    }
    // The area list and the world map open from menus too, so only a direct portal has to be on the role's screen.
    if (!instance || !portal || (portal->type == PortalType::Direct && portal->screenId != instance->screenId())) {
        return kResultNoWay;
    }
    // In a battle one rule serves every portal, whatever its type.
    const PortalRule& rule = instance->isTown() ? m_portalRules[portal->type] : m_battlePortalRule;
    return rule ? rule(role, *portal, destination) : kResultNoWay;
}

int Maps::takeDirectPortal(Role& role, const CDatasetTransmitData& portal) {
    // Arrives at the portal that leads back: going from screen 1 to screen 2, that is the direct
    // portal on 2 whose target is 1.
    return travel(role, portal.target, [&](const CDatasetTransmitData& back) {
        return back.type == PortalType::Direct && back.target == portal.screenId;
    });
}

int Maps::takeWorldPortal(Role& role, int cityId) {
    const auto* city = server().tables().findRow<CDatasetWorldData>(cityId);
    if (!city || role.level() < city->minLevel) {
        return kResultNoWay;
    }
    return travel(role, city->firstScreenId,
                  [](const CDatasetTransmitData& back) { return back.type == PortalType::WorldMap; });
}

int Maps::travel(Role& role, int screenId, const std::function<bool(const CDatasetTransmitData&)>& isArrivalPortal) {
    MapInstance* instance = open(screenId);
    if (!instance || !instance->isTown()) {
        return kResultNoWay;
    }
    // Used when no portal on the target screen matches. If several match, the last in the table
    // wins.
    Position position = instance->entrance();
    for (const auto& portal : server().tables().allRows<CDatasetTransmitData>()) {
        if (portal.screenId == screenId && isArrivalPortal(portal)) {
            position = instance->place(portal.x, portal.y);
        }
    }
    // The position may be the portal itself, at distance 0, so the traveller is moved aside by the
    // clearance.
    send(role, *instance, clearOfPortals(*instance, position));
    return kResultOk;
}

void Maps::onBreakAway(Role& role, const MSG_BREAK_AWAY&) {
    // Does nothing while the client is loading, so a repeated request cannot pile up further
    // loads.
    if (!shownInstance(role)) {
        return;
    }
    const Position home = server().feature<Arrival>().homePosition();
    if (MapInstance* town = open(home.mapId)) {
        send(role, *town, home);
    }
}

} // namespace devserver
