// The players of the current scene, for modules that care about no other kind of entity.
#pragma once

#include "logic/Logic.h"
#include "net/Codes.h"

#include <cstdint>
#include <vector>

class LandPlayer;

class LogicPlayerMgr : public LogicManual<LogicPlayerMgr> {
public:
    LandPlayer* getPlayer(std::uint64_t id) const;
    LandPlayer* getPlayerByIndex(int index) const;
    int getPlayerAmount() const;
    void addPlayer(std::uint64_t id, LandPlayer* player);
    void removePlayer(std::uint64_t id);

    // A teammate keeps its entity from scene to scene. Null for id 0.
    LandPlayer* getPlayerOrCreate(std::uint64_t id, int career, MAP_OBJECT_TYPE_ENUM kind, int weaponId);
    // Everyone but the hero.
    std::vector<std::uint64_t> getNearbyPlayersID() const;
};
