/*
 * Settles where a role stands when it enters the game and brings it to its first map. Before
 * entry, a role whose position is not in a town is moved to the middle of the first town, and a
 * flag is raised that the client's first request uses up. That request tells the other features,
 * may begin the guide's battle, and otherwise sends the role to town.
 */
#include "devserver/features/Arrival.h"

#include "data/TableSet.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Stages.h"
#include "net/messages/RoleListMessages.h"

#include <utility>

namespace devserver {
namespace {

struct ArrivalState {
    bool awaitsFirstMap = false;
};

// The newbie guide's first battle, where a new hero is washed ashore.
constexpr int kGuideAreaId = 99961;
constexpr int kGuideLevel = 1;

const FeatureRegistration<Arrival> registration(Phase::World);

} // namespace

Arrival::Arrival(Server& server) : Feature(server) {
    handle(&Arrival::onEnterFirst);
}

// With a walk area from x 100 and 400 wide, x is 300. Without a town in the tables the position is
// an empty one.
Position Arrival::homePosition() const {
    for (const auto& screen : server().tables().allRows<CDatasetCfg_scrnData>()) {
        if (screen.type == ScreenType::Town) {
            const IntRect& area = screen.walkArea;
            return {.mapId = screen.id, .x = area.x + area.width / 2, .y = area.y + area.height / 2};
        }
    }
    return {};
}

bool Arrival::isTown(int mapId) const {
    const auto* screen = server().tables().findRow<CDatasetCfg_scrnData>(mapId);
    return screen && screen->type == ScreenType::Town;
}

void Arrival::onRoleCreated(Role& role) {
    role.position = homePosition();
    role.markChanged();
}

void Arrival::onBeforeEnterGame(Role& role) {
    if (!isTown(role.position.mapId)) {
        role.position = homePosition();
        role.markChanged();
    }
    role.change<ArrivalState>().awaitsFirstMap = true;
}

void Arrival::onEnterFirst(Role& role, const MSG_REQUEST_ENTER_FIRST& request) {
    // Taking the flag down makes a repeated request do nothing until the next entry.
    if (!std::exchange(role.change<ArrivalState>().awaitsFirstMap, false))
        return;
    const bool opening = !request.skipOpening;
    server().notify(&Feature::onFirstMap, role, opening);
    // Only a hero who has never left level 1 is led through the guide's battle.
    const auto* guideArea = server().tables().findRow<CDatasetAreaData>(kGuideAreaId);
    // A feature told just above may already have put the role on a map, so both steps look for one
    // first.
    if (opening && guideArea && role.level() <= kGuideLevel && !Maps::instanceOf(role))
        server().feature<Stages>().begin({&role}, *guideArea);
    if (!Maps::instanceOf(role))
        server().feature<Maps>().sendToTown(role);
    role.send(MSG_ROLE_LOAD_FINISH{});
}

} // namespace devserver
