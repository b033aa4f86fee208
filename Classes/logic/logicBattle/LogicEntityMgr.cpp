/*
 * Keeps the entities of the running land scene in one list for each kind, and makes the new ones
 * that go into them. The hero joins the players as a scene starts, and all lists are emptied as it
 * ends. Most factories create and file in one step. Players and dummies pass through initPlayer,
 * which sets their side and controller and files them only if asked.
 */
#include "logic/logicBattle/LogicEntityMgr.h"

#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandDummy.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandTrap.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicHero/LogicHeroData.h"

using engine::RefPtr;

void LogicEntityMgr::init() {
    GlobalEventSet* global = GlobalEventSet::getSingleton();
    subscribe(global, GlobalEventSet::kLandSceneStarted, {&LogicEntityMgr::addHero, this});
    subscribe(global, GlobalEventSet::kLandSceneEnded, {&LogicEntityMgr::removeAllEntity, this});
}

void LogicEntityMgr::addHero() {
    // The hero is made elsewhere and only filed here, so that lookups by id find it like any other
    // player.
    if (LandHero* hero = LogicHeroData::hero()) {
        addPlayer(hero->getObjectId(), hero);
    }
}

// Each list is named by hand. A new one needs its own line here, or its entities would outlive the
// scene.
void LogicEntityMgr::removeAllEntity() {
    monsters.removeAllEntity();
    items.removeAllEntity();
    npcs.removeAllEntity();
    players.removeAllEntity();
    pets.removeAllEntity();
    deadMonsters.removeAllEntity();
    traps.removeAllEntity();
    arrows.removeAllEntity();
    portals.removeAllEntity();
}

LandMonster* LogicEntityMgr::createMonster(std::uint64_t id, int monsterType) {
    // The last argument is all that differs from createMonsterNet. processMonsterEnter picks this
    // one when the client has the AI authority.
    return monsters.addEntity(id, LandMonster::create(id, monsterType, true));
}

LandMonster* LogicEntityMgr::createMonsterNet(std::uint64_t id, int monsterType) {
    return monsters.addEntity(id, LandMonster::create(id, monsterType, false));
}

LandItem* LogicEntityMgr::createItem(std::uint64_t id, int rowId, MAP_OBJECT_TYPE_ENUM kind) {
    // Checked first, so that an unknown row never leaves an item in the list.
    if (!LandItem::isDescribed(rowId, kind)) {
        return nullptr;
    }
    return items.addEntity(id, LandItem::create(id, rowId, kind));
}

LandNpc* LogicEntityMgr::createNpc(std::uint64_t id, int npcId) {
    return npcs.addEntity(id, LandNpc::create(id, npcId));
}

LandTrap* LogicEntityMgr::createTrap(std::uint64_t id, int trapType) {
    return traps.addEntity(id, LandTrap::create(id, trapType));
}

LandPet* LogicEntityMgr::createPet(int petId, LandPlayer* owner, int petLevel) {
    // Filed under the owner's id, not the pet's: pet 12 of player 5001 is found under 5001.
    return owner ? pets.addEntity(owner->getObjectId(), LandPet::create(petId, owner, petLevel)) : nullptr;
}

namespace {

// A career comes from the wire, and a figure's actions are numbered from it.
bool isCareer(int career) {
    return findRow<CDatasetCareerData>(career) != nullptr;
}

} // namespace

// The caller gets a counted reference, because with `add` false no list here holds the player.
RefPtr<LandPlayer> LogicEntityMgr::createPlayer(std::uint64_t id, int career, MAP_OBJECT_TYPE_ENUM kind, bool add,
                                                int weaponId) {
    if (!isCareer(career)) {
        return nullptr;
    }
    auto player = LandPlayer::create(id, career, weaponId);
    initPlayer(player.get(), kind, add, id);
    return player;
}

RefPtr<LandDummy> LogicEntityMgr::createDummy(std::uint64_t id, int career, MAP_OBJECT_TYPE_ENUM kind, bool add,
                                              int weaponId) {
    if (!isCareer(career)) {
        return nullptr;
    }
    auto dummy = LandDummy::create(id, career, weaponId);
    initPlayer(dummy.get(), kind, add, id);
    return dummy;
}

void LogicEntityMgr::initPlayer(LandPlayer* player, MAP_OBJECT_TYPE_ENUM kind, bool add, std::uint64_t id) {
    // Must come first, since attachDummyAI reads the type back to choose the AI.
    player->setObjectType(kind);
    if (kind == kObjectPlayer) {
        player->setSide(kSideHero);
        player->attachController<ControllerNetPlayer>();
    } else if (kind == kObjectArenaDummy || kind == kObjectExpeditionDummy) {
        player->setSide(kSideEnemy);
        attachDummyAI(player);
    }
    // Reached for other kinds too, which get neither a side nor a controller here.
    if (add) {
        addPlayer(id, player);
    }
}

void LogicEntityMgr::attachDummyAI(LandPlayer* dummy) {
    // A dummy of any kind but the arena's gets the other AI. Both are set to report their moves.
    const bool inArena = dummy->getObjectType() == kObjectArenaDummy;
    (inArena ? ControllerEntityAI::createArenaAI(dummy) : ControllerEntityAI::createApcAI(dummy))->setReportMoves(true);
}

void LogicEntityMgr::addPlayer(std::uint64_t id, LandPlayer* player) {
    players.addEntity(id, player);
}
