// The sign in the middle of a battle that urges the player on while the portal is off the screen.
#pragma once

#include "battle/BattleEntity.h"
#include "logic/Event.h"
#include "util/MathUtil.h"

class LandGuide : public BattleEntity {
public:
    static engine::RefPtr<LandGuide> create(MathUtil::PosType portalSide);

    void onEnter() override;
    void onExit() override;

private:
    Subscriptions m_subscriptions;
};
