// The one way to give an entity a buff. None of these does anything for an entity that accepts no buffs.
#pragma once

#include <cstdint>

class LandEntity;

class BufferHelper {
public:
    // With `skillOnly` it ends with the entity's cast at the latest.
    static void addLimitRigid(LandEntity* entity, float seconds, bool skillOnly);
    static void addForeverRigid(LandEntity* entity);
    static void addRigidPerpare(LandEntity* entity, float seconds);
    static void addTail(LandEntity* entity, float seconds);
    static void addInvincible(LandEntity* entity, float seconds);
    static void addStartUp(LandEntity* entity, float seconds);

    // A row of buff_effect.csv. `value` is the damage of the blow that gave it, or 0.
    static void addBufferEffect(LandEntity* entity, int buffId, int value, bool reporting, std::uint32_t sourceSeed);
};
