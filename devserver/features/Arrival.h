// Where a role appears when it enters the game: where it left, if that was a town, and else in the home town.
#pragma once

#include "devserver/core/Feature.h"
#include "net/records/MapRecords.h"

struct MSG_REQUEST_ENTER_FIRST;

namespace devserver {

class Arrival : public Feature {
public:
    explicit Arrival(Server& server);

    // The middle of the town with the lowest id.
    Position homePosition() const;
    bool isTown(int mapId) const;

    void onRoleCreated(Role& role) override;
    void onBeforeEnterGame(Role& role) override;

private:
    void onEnterFirst(Role& role, const MSG_REQUEST_ENTER_FIRST& request);
};

} // namespace devserver
