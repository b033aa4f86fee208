// Lets a player look at any other role, playing or not: its figures and what it wears.
#pragma once

#include "devserver/core/Feature.h"
#include "engine/core/Signal.h"
#include "net/messages/RoleMessages.h"

namespace devserver {

class Inspection : public Feature {
public:
    explicit Inspection(Server& server);

    // Fill in what only your feature knows of the role, such as its guild's name.
    engine::Signal<const Role&, MSG_ONLINE_ROLE_INFO_R&> describing;

private:
    void onInspect(Role& role, const MSG_ONLINE_ROLE_INFO& request);
};

} // namespace devserver
