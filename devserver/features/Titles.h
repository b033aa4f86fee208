// The titles that a role holds. Only the worn one adds to its attributes.
#pragma once

#include "devserver/core/Feature.h"

#include <chrono>

struct MSG_SET_TITLE;

namespace devserver {

class Titles : public Feature {
public:
    explicit Titles(Server& server);

    // How long it lasts goes by its type; `duration` is for a timed one. Nothing for a title that is held already.
    void grant(Role& role, int titleId, std::chrono::seconds duration = std::chrono::weeks(1));
    void revoke(Role& role, int titleId);
    static bool holds(const Role& role, int titleId);

    void onVeteranCreated(Role& role) override;
    void keep(Role& role, Archive& archive) override;
    void onBeforeEnterGame(Role& role) override { dropExpired(role); }
    void onEnterGame(Role& role) override;
    void onAttributeChanged(Role& role, const AttributeChange& change) override;
    void addFightBonus(const Role& role, RoleFightAttribute& total) override;

private:
    void onSetTitle(Role& role, const MSG_SET_TITLE& request);
    void wear(Role& role, int titleId);
    void dropExpired(Role& role);
};

} // namespace devserver
