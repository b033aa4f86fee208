// Makes the entities of the town or battle, each with its controller, and finds them again by object id. It lets go of
// all of them when the scene ends.
#pragma once

#include "logic/Logic.h"
#include "logic/logicBattle/EntityContainer.h"
#include "net/Codes.h"

#include <cstdint>

class LandArrow;
class LandDummy;
class LandItem;
class LandMonster;
class LandNpc;
class LandPet;
class LandPlayer;
class LandTransmit;
class LandTrap;

class LogicEntityMgr : public LogicManual<LogicEntityMgr> {
public:
    void init() override;
    void reset() override { removeAllEntity(); }
    void destory() override { removeAllEntity(); }

    // Each registers what it makes, and gives null when the type is unknown.
    LandMonster* createMonster(std::uint64_t id, int monsterType);
    // Moved by the server, where the other is moved by this client's AI.
    LandMonster* createMonsterNet(std::uint64_t id, int monsterType);
    LandItem* createItem(std::uint64_t id, int rowId, MAP_OBJECT_TYPE_ENUM kind);
    LandNpc* createNpc(std::uint64_t id, int npcId);
    LandTrap* createTrap(std::uint64_t id, int trapType);
    LandPet* createPet(int petId, LandPlayer* owner, int petLevel);
    // These two register it only with `add`, and give null for a career that the tables lack.
    engine::RefPtr<LandPlayer> createPlayer(std::uint64_t id, int career, MAP_OBJECT_TYPE_ENUM kind, bool add,
                                            int weaponId);
    engine::RefPtr<LandDummy> createDummy(std::uint64_t id, int career, MAP_OBJECT_TYPE_ENUM kind, bool add,
                                          int weaponId);

    // An AI learns its skills as it is attached, so do this again once they are known.
    static void attachDummyAI(LandPlayer* dummy);

    LandMonster* getMonster(std::uint64_t id) const { return monsters.getEntity(id); }
    LandMonster* getMonsterByIndex(int index) const { return monsters.getEntityByIndex(index); }
    LandItem* getItem(std::uint64_t id) const { return items.getEntity(id); }
    LandPlayer* getPlayer(std::uint64_t id) const { return players.getEntity(id); }
    LandPlayer* getPlayerByIndex(int index) const { return players.getEntityByIndex(index); }
    int getPlayerAmount() const { return players.size(); }
    void addPlayer(std::uint64_t id, LandPlayer* player);
    void removePlayer(std::uint64_t id) { players.removeEntity(id); }

    void removeAllEntity();

    EntityContainer<LandMonster> monsters;
    EntityContainer<LandItem> items;
    EntityContainer<LandNpc> npcs;
    EntityContainer<LandPlayer> players; // the hero and dummies too
    EntityContainer<LandPet> pets;       // under their owner's id
    EntityContainer<LandMonster> deadMonsters;
    EntityContainer<LandTrap> traps;
    EntityContainer<LandArrow> arrows;
    EntityContainer<LandTransmit> portals;

private:
    void addHero();
    void initPlayer(LandPlayer* player, MAP_OBJECT_TYPE_ENUM kind, bool add, std::uint64_t id);
};
