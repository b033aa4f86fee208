/*
 * Passes every call on to LogicEntityMgr and keeps nothing itself, so a player added or removed
 * here is added or removed for the whole scene. Beyond that, getPlayerOrCreate finds or makes a
 * player's entity, and getNearbyPlayersID filters out the hero by role id.
 */
#include "logic/logicBattle/LogicPlayerMgr.h"

#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicTeam/LogicTeam.h"

LandPlayer* LogicPlayerMgr::getPlayer(std::uint64_t id) const {
    return LogicEntityMgr::getSingleton()->getPlayer(id);
}

LandPlayer* LogicPlayerMgr::getPlayerByIndex(int index) const {
    return LogicEntityMgr::getSingleton()->getPlayerByIndex(index);
}

int LogicPlayerMgr::getPlayerAmount() const {
    return LogicEntityMgr::getSingleton()->getPlayerAmount();
}

void LogicPlayerMgr::addPlayer(std::uint64_t id, LandPlayer* player) {
    LogicEntityMgr::getSingleton()->addPlayer(id, player);
}

void LogicPlayerMgr::removePlayer(std::uint64_t id) {
    LogicEntityMgr::getSingleton()->removePlayer(id);
}

LandPlayer* LogicPlayerMgr::getPlayerOrCreate(std::uint64_t id, int career, MAP_OBJECT_TYPE_ENUM kind, int weaponId) {
    if (LandPlayer* known = getPlayer(id)) {
        return known;
    }
    // A teammate's entity may exist without being registered in this scene. It is registered again
    // here, not made a second time.
    if (LandPlayer* teammate = LogicTeam::getSingleton()->getTeamMemberPlayerByid(id)) {
        addPlayer(id, teammate);
    } else {
        LogicEntityMgr::getSingleton()->createPlayer(id, career, kind, true, weaponId);
    }
    // Looked up afresh, so a career that createPlayer does not know ends as null.
    return getPlayer(id);
}

std::vector<std::uint64_t> LogicPlayerMgr::getNearbyPlayersID() const {
    std::vector<std::uint64_t> ids;
    for (const LandPlayer* player : LogicEntityMgr::getSingleton()->players) {
        if (player->getObjectId() != LogicHeroData::getSingleton()->roleId) {
            ids.push_back(player->getObjectId());
        }
    }
    return ids;
}
