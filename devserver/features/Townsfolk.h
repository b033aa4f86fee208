// The scripted players: roles without a client, who stroll about the home town so that there is someone to meet.
#pragma once

#include "devserver/core/Feature.h"
#include "engine/core/Subscription.h"

#include <cstddef>
#include <vector>

namespace devserver {

class Townsfolk : public Feature {
public:
    using Feature::Feature;

    // Created by the first call, so a feature's onWorldCreated may give them friends, guilds and ranks.
    const std::vector<Role*>& roles();
    bool includes(const Role& role) const;

    void onWorldCreated() override;

private:
    void stroll();

    std::vector<Role*> m_roles;
    std::size_t m_strolls = 0;
    engine::Subscription m_timer;
};

} // namespace devserver
