// A role's own figures: what it starts with, its level, its fight attributes and its stamina.
#pragma once

#include "devserver/core/Feature.h"

#include <cstdint>

struct MSG_ROLE_ADD_SP;

namespace devserver {

class Hero : public Feature {
public:
    explicit Hero(Server& server);

    // Raises the level as often as the experience table allows.
    void gainExperience(Role& role, std::int64_t amount);

    // Works them out anew from the level and every feature's addFightBonus. Full health and mana stay full.
    void refreshFightAttributes(Role& role);
    static void restoreHealthAndMana(Role& role);

    void onRoleCreated(Role& role) override;
    void onVeteranCreated(Role& role) override;
    void onBeforeEnterGame(Role& role) override;
    void onEnterGame(Role& role) override;
    void onReconnected(Role& role) override;
    void onAttributeChanged(Role& role, const AttributeChange& change) override;

private:
    void onStaminaDue(Role& role, const MSG_ROLE_ADD_SP&);
};

} // namespace devserver
