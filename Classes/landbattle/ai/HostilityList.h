// Whom an AI hates, and how much. Blows add to it, and so does looking round for enemies.
#pragma once

#include "landbattle/ai/TargetList.h"
#include "logic/Event.h"

struct EventEntity;

class HostilityList : public TargetList {
public:
    explicit HostilityList(LandEntity* owner);

    void addHostility(LandEntity* enemy, unsigned points);
    // Turns on the most hated of the living within that distance along x, or on nobody.
    void switchTarget(float range);
    // Whether the list has been empty for that long. Never true for 0.
    bool noTargetInSeconds(float seconds) const;

    // While there are rivals, the hate for players fades, so that whoever hits now can draw the attack.
    void doUpdate(float dt);

private:
    void decay();
    void onTeammateRemove(const EventEntity& left);

    LandEntity* m_owner;
    float m_decayTime = 0;
    float m_emptyTime = 0;
    Subscriptions m_subscriptions;
};
