/*
 * Routes each attribute message to the entity it concerns and writes the values there one by one.
 * The three handlers registered in init find the entity by its id, and applyAll does the writing.
 * When a role has no entity here, a friend's changes are passed on as events and a stranger's are
 * dropped.
 */
#include "logic/logicHero/LogicAttrib.h"

#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandMonster.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/FightMessages.h"
#include "net/messages/RoleMessages.h"

#include <span>

namespace {

// Holds the entity, since whoever hears of an attribute may take it out of the world.
void applyAll(const engine::RefPtr<LandEntityAttr>& entity, std::span<const AttrTypeValueSSB> attributes) {
    // The lookup finds nothing for an id that is not in the world, and the message is then
    // ignored.
    if (!entity) {
        return;
    }
    for (const AttrTypeValueSSB& attribute : attributes) {
        entity->setAttrValue(attribute.type, attribute.value);
    }
}

} // namespace

void LogicAttrib::init() {
    registeFunc(&LogicAttrib::processHeroAttr);
    registeFunc(&LogicAttrib::processMonsterAttr);
    registeFunc(&LogicAttrib::processDummyAttr);
}

void LogicAttrib::processHeroAttr(const MSG_ROLE_ATTRIBUTE& message) {
    const bool aboutHero = message.roleId == LogicHeroData::getSingleton()->roleId;
    LandPlayer* player = LogicEntityMgr::getSingleton()->getPlayer(message.roleId);
    // The hero's entity exists apart from the entity manager, so updates still reach it while the
    // manager does not list it.
    if (!player && aboutHero) {
        player = LogicHeroData::hero();
    }
    if (!player) {
        player = LogicTeam::getSingleton()->getTeamMemberPlayerByid(message.roleId);
    }
    if (!player) {
        if (FriendLogic::getSingleton()->isFriends(message.roleId)) {
            for (const AttrTypeValueSSB& entry : message.entries()) {
                fireEvent(entry.type.get(), RoleAttrChangeEventArgs(message.roleId, static_cast<int>(entry.value)));
            }
        }
        return;
    }
    applyAll(player, message.entries());
    // Fired after the last value is set, so listeners see the whole message applied.
    if (aboutHero) {
        fireEvent(kHeroAttributesChanged);
    }
}

void LogicAttrib::processMonsterAttr(const MSG_MONSTER_ATTR_CHANGED& message) {
    applyAll(LogicEntityMgr::getSingleton()->getMonster(message.objectId), message.entries());
}

void LogicAttrib::processDummyAttr(const MSG_DUMMY_ATTRIBUTE_CHANGE& message) {
    // Dummies are looked up among the players.
    applyAll(LogicEntityMgr::getSingleton()->getPlayer(message.objectId), message.entries());
}
