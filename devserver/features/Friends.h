// Friend lists and blacklists, signatures, the search by name, and news of who is online.
#pragma once

#include "devserver/core/Feature.h"
#include "devserver/core/Role.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/RoleMessages.h"

#include <map>

namespace devserver {

class Friends : public Feature {
public:
    explicit Friends(Server& server);

    // A relation is one-sided.
    static E_ROLE_RELATION relation(const Role& role, const Role& other);
    static void relate(Role& role, const Role& other, E_ROLE_RELATION relation);

    void onEnterGame(Role& role) override;
    void keep(Role& role, Archive& archive) override;
    void onLeaveGame(Role& role) override { announce(role, OnlineState::Offline); }

private:
    void onSearch(Role& role, const MSG_SEARCH_ROLE& request);
    void onRelate(Role& role, const MSG_UPDATE_RELATION& request);
    void onSign(Role& role, const MSG_UPDATE_SAYING& request);
    void announce(const Role& role, OnlineState state);
    bool isOnline(const Role& role) const;
};

} // namespace devserver
