// The half of LogicBattle that turns the server's broadcasts into entities. What names no entity or row is skipped.
#include "app/GameConfig.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "data/records/SkillRecords.h"
#include "engine/core/Log.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandDelay.h"
#include "landbattle/entity/LandDisplay.h"
#include "landbattle/entity/LandDummy.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTrap.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/PetMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/SkillMessages.h"
#include "util/Random.h"
#include "util/SoundManager.h"

#include <vector>

using engine::Point;
using engine::RefPtr;

namespace {

// A dummy starts this near the back or the front edge of the ground.
constexpr int kDummyEdgeBand = 50;

LogicEntityMgr& registry() {
    return *LogicEntityMgr::getSingleton();
}

bool isInCity() {
    return LogicMap::getSingleton()->isInCity();
}

// Decides which records processEnter and processLeave treat as items. A drop kind missing from
// this list would be ignored by both.
bool isDrop(MAP_OBJECT_TYPE_ENUM kind) {
    return kind == kObjectSpiritDrop || kind == kObjectItemDrop || kind == kObjectEquipDrop ||
           kind == kObjectSundryDrop || kind == kObjectGoldDrop;
}

// A record that names what the tables lack comes from a faulty server or a content that does not match it. The world
// goes on without it, and the log says what was left out.
void skipRecord(std::string_view record, std::string_view row, std::int64_t value) {
    engine::logWarning("skipped {}: {} {} is not in the tables", record, row, value);
}

// Takes any record with an x and a y, since motions and monster records are separate types.
Point placeOf(const auto& record) {
    return Point(record.x, record.y);
}

// Only the depth is drawn at random; enterDummy takes the x from the record. On ground from 100 to
// 400 with an inset of 20, the dummy stands at 380 or at 120, never in the middle.
float randomDummyY() {
    const engine::Rect& ground = LogicMask::getSingleton()->getWalkRect();
    const auto inset = static_cast<float>(randomBetween(0, kDummyEdgeBand));
    return randomBelow(2) == 0 ? ground.maxY() - inset : ground.minY() + inset;
}

// A pet id of 0 means that the player has none, which is no error and is not logged. Only a pet
// that was named but could not be made is.
void showPet(LogicBattle& battle, int petId, LandPlayer* owner, int level) {
    if (petId != 0 && !battle.addPet(petId, owner, level)) {
        skipRecord("a player's pet", "pet", petId);
    }
}

// The slot comes from the record, so the skills need not arrive in slot order. Each skill also
// registers its own buffer triggers, apart from those that the record lists by themselves.
void equipDummy(LandDummy* dummy, const DummyInfo& record) {
    LogicBufferMgr* buffers = LogicBufferMgr::getSingleton();
    for (const int triggerId : record.buffTriggers) {
        buffers->addOwnerTrigger(triggerId, dummy);
    }
    for (const SkillInfoSSB& skill : record.skills) {
        dummy->setSkillAt(skill.slot, skill.skillId());
        dummy->addSkillBufferTrigger(skill.skillId());
    }
}

} // namespace

// No message code is given here, so each handler is matched to its message by its parameter type.
// A new handler does nothing until it has a line here.
void LogicBattle::initFun() {
    registeFunc(&LogicBattle::processRoleInfo);
    registeFunc(&LogicBattle::processEnter);
    registeFunc(&LogicBattle::processLeave);
    registeFunc(&LogicBattle::processMove);
    registeFunc(&LogicBattle::processUseSkill);
    registeFunc(&LogicBattle::processHit);
    registeFunc(&LogicBattle::processMonsterEnter);
    registeFunc(&LogicBattle::processMonsterDied);
    registeFunc(&LogicBattle::processItemPickup);
    registeFunc(&LogicBattle::processTrap);
    registeFunc(&LogicBattle::processTrapDisapper);
    registeFunc(&LogicBattle::processDummyEnter);
    registeFunc(&LogicBattle::processDummyDied);
    registeFunc(&LogicBattle::processPetChange);
}

// Brings the details that processEnter asks for. A player who left before the reply came is no
// longer found and is passed over.
void LogicBattle::processRoleInfo(const MSG_GET_NEARBY_ROLE_INFO_R& message) {
    if (!isInCity()) {
        return;
    }
    for (const NearbyRoleInfo& info : message.entries()) {
        if (LandPlayer* player = registry().getPlayer(info.card.roleId)) {
            player->updateFullInfo(info);
            // Harmless when the details come twice, because addPet gives back the pet that the
            // owner already has.
            showPet(*this, info.petTypeId, player, info.petLevel);
        }
    }
    // Fired once for the whole message, after the last update, so that listeners read finished
    // data.
    fireEvent(kPlayersChanged);
}

void LogicBattle::processEnter(const MSG_OBJECT_ENTER& message) {
    // A broadcast can name another screen than the one shown here. Its places would mean nothing
    // on this ground, so the whole message is dropped.
    if (message.mapId != LogicMap::getSingleton()->getScreenId()) {
        return;
    }
    bool playerEntered = false;
    std::vector<std::uint64_t> strangers;
    for (const ObjectEnter& record : message.entries()) {
        if (isDrop(record.kind)) {
            enterItem(record);
        } else if (const LandPlayer* player = record.kind == kObjectPlayer ? enterPlayer(record) : nullptr) {
            // Reached only with a player in hand. Records of other kinds, and players that
            // enterPlayer refused, set no flag and ask for nothing.
            playerEntered = true;
            // One whose details are known already, such as a player kept from an earlier screen,
            // is not asked about again.
            if (!player->isInfoSet()) {
                strangers.push_back(player->getObjectId());
            }
        }
    }
    // The ids are gathered first and asked for in pages, instead of with one request for each
    // player.
    MSG_GET_NEARBY_ROLE_INFO{}.forEachPage(strangers, [this](const MSG_GET_NEARBY_ROLE_INFO& page) { sendMsg(page); });
    if (playerEntered) {
        // Comes after the loop, so listeners find everyone from the message in place. Three
        // players entering together still give one event of each kind.
        fireEvent(kPlayersChanged);
        fireEvent(kPlayerEntered);
        if (!isInCity()) {
            reportLegs();
        }
    }
}

// The server would show them to her where their last legs began, up to a second's walk from where they are.
void LogicBattle::reportLegs() const {
    // Passes over a null entity and one without a controller, so neither the hero nor the monsters
    // need a check before the call.
    const auto report = [](const LandEntity* entity) {
        if (const ControllerEntity* controller = entity ? entity->getController() : nullptr) {
            controller->reportLeg();
        }
    };
    report(LogicHeroData::hero());
    for (const LandMonster* monster : registry().monsters) {
        report(monster);
    }
}

// Gives back the player even when he was on show already, so processEnter counts him as entered
// again. Null means that the record had no id or an unknown career.
LandPlayer* LogicBattle::enterPlayer(const ObjectEnter& record) {
    // The list finds entities by id, so one without an id could never be moved or removed again.
    if (record.motion.objectId == 0) {
        engine::logWarning("skipped a player entering: it has no id");
        return nullptr;
    }
    // May return an entity that is held already, such as a teammate's from the last map, with its
    // old place and pose. setPlayerInfo therefore sets both afresh.
    LandPlayer* player =
        LogicPlayerMgr::getSingleton()->getPlayerOrCreate(record.motion.objectId, record.typeId, kObjectPlayer, 0);
    if (!player) {
        skipRecord("a player entering", "career", record.typeId);
    } else if (!player->getParent()) {
        // Only a player who is not in the scene yet is placed. A repeated record must not throw
        // one on show back to where he entered.
        setPlayerInfo(player, record);
    }
    return player;
}

void LogicBattle::setPlayerInfo(LandPlayer* player, const ObjectEnter& record) {
    const ObjectVelocityPostion& motion = record.motion;
    // True means left for setDir, as processUseSkill shows, so he starts out facing right.
    player->setDir(false);
    ControllerEntity* controls = player->getController();
    if (controls && controls->isDead()) {
        // One who fell before he left, and whom nothing has raised since, lies where he comes back: standing, he would
        // stand with no health until the server raised him.
        controls->layDead();
    } else if (motion.velocityX != 0 || motion.velocityY != 0) {
        player->toRun(motion.velocityX, motion.velocityY);
    } else {
        // A stop may carry a negative zero to tell that its entity faces left. That compares equal
        // to 0, so it lands here too and not in the run above.
        player->toIdle();
    }
    // A teammate's entity still stands where the last map had it, and must not meet road blocks on the way.
    player->resetPosition({});
    player->setPosition(placeOf(motion));
    // Nor may it walk on to where the last map's reports had it.
    if (auto* controller = dynamic_cast<ControllerNetPlayer*>(player->getController())) {
        // The velocity goes along with the place, so that the controller starts from the same
        // motion as the pose chosen above.
        controller->enter(placeOf(motion), Point(motion.velocityX, motion.velocityY));
    }
    addDisplayEntity(player);
    setShowPlayer(player, true);
}

void LogicBattle::enterItem(const ObjectEnter& record) {
    LandItem* item = registry().createItem(record.motion.objectId, record.typeId, record.kind);
    if (!item) {
        // An object id of 0 names nothing either.
        if (record.motion.objectId != 0) {
            // With a real id the missing table row is to blame, so it is worth a warning.
            skipRecord("a drop entering", "drop row", record.typeId);
        }
        return;
    }
    // The place is set before anything is shown, and before a LandDisplay is made from the item.
    setItemInfo(item, record);
    if (item->hasDisplay()) {
        // The registry holds the item itself either way, so a pickup finds it by id. Only what
        // goes into the scene differs: the wrapper here, the bare item below.
        addDisplayEntity(LandDisplay::create(item, 0).get());
    } else {
        addDisplayEntity(item);
    }
}

// A drop falls where its monster stands in this window, which may differ from the server's place.
// If the record says (300, 80) and the body lies at (320, 90), the item lands at (320, 90).
// getEntity finds dead monsters too, so this works after the kill; without a source the record's
// place is used.
void LogicBattle::setItemInfo(LandItem* item, const ObjectEnter& record) {
    const LandEntity* source = getEntity(kObjectMonster, record.sourceId);
    item->setPosition(source ? source->getPosition() : placeOf(record.motion));
}

void LogicBattle::processLeave(const MSG_OBJECT_LEAVE& message) {
    bool playerLeft = false;
    for (const ObjectLeaveSSB& record : message.entries()) {
        if (record.kind == kObjectPlayer) {
            removePlayer(record.objectId);
            // Pets are filed under their owner's id, so the player's id finds his pet. Left
            // behind, it would stand in the scene without an owner.
            removePet(record.objectId);
            playerLeft = true;
        } else if (isDrop(record.kind)) {
            removeItem(record.objectId);
        }
    }
    if (playerLeft) {
        // Fired once after all removals, so that listeners no longer find any of those who left.
        fireEvent(kPlayersChanged);
        fireEvent(kPlayerLeft);
    }
}

// A slow line brings each leg late, which its figure makes up.
void LogicBattle::processMove(const MSG_OBJECT_MOVE& message) {
    // Read once, as all the legs of one message came over the line together.
    const float lateness = LogicLogin::getSingleton()->getLineDelay().oneWaySeconds();
    for (const ObjectVelocityPostion& move : message.entries()) {
        // Nothing here looks at a kind, so the id is tried among the players first and among the
        // monsters after that, living or dead.
        LandEntity* entity = registry().getPlayer(move.objectId);
        if (!entity) {
            entity = getEntity(kObjectMonster, move.objectId);
        }
        // A monster that died here still falls where its own window tells. An id that this window does not hold (one
        // that left, or has yet to enter) says nothing of the records after it, which are still applied.
        if (!entity) {
            continue;
        }
        // Only an entity under a ControllerNetPlayer follows reports. With any other controller,
        // or with none, the record changes nothing here.
        if (auto* controller = dynamic_cast<ControllerNetPlayer*>(entity->getController())) {
            controller->follow(placeOf(move), Point(move.velocityX, move.velocityY), lateness);
        }
    }
}

// The caster turns the way it faced as it cast, which its figure here need not face: the cast's effects and projectiles
// go that way. A slow line brings the cast here late, which its replay makes up.
void LogicBattle::processUseSkill(const MSG_USE_SKILL& message) {
    if (!findRow<CDatasetSkillData>(message.skillId)) {
        return skipRecord("a cast", "skill", message.skillId);
    }
    LandEntity* caster = getEntity(message.caster.kind, message.caster.objectId);
    if (!caster) {
        return;
    }
    // Null for a caster that has another controller or none. The cast is still replayed then,
    // without the steps that concern the controller.
    auto* controller = dynamic_cast<ControllerNetPlayer*>(caster->getController());
    if (controller) {
        controller->setOffWhereStopped();
    }
    const WireFacing facing = message.facing;
    // A facing that is neither left nor right, or a caster that cannot turn, leaves the direction
    // as it is here. The controller is not told of a facing then either.
    if (caster->canTurn() && (facing == WireFacing::Left || facing == WireFacing::Right)) {
        // The two calls count the opposite way: setDir takes true for left, castFacing takes true
        // for right. A cast to the left gives setDir(true) and castFacing(false).
        caster->setDir(facing == WireFacing::Left);
        if (controller) {
            controller->castFacing(facing == WireFacing::Right);
        }
    }
    // The turn above must be done by now, since the replay sends its effects the way the caster
    // faces. Lateness is made up only when the replay took place, as otherwise there is nothing to
    // hasten.
    if (LogicSkillMgr::getSingleton()->replaySkill(caster, message.skillId, message.castSerial) && controller) {
        controller->makeUpCastLateness(LogicLogin::getSingleton()->getLineDelay().oneWaySeconds());
    }
}

// Each touch is struck here as the caster's client saw it, whether or not the cast's copy here reaches the target.
void LogicBattle::processHit(const MSG_HIT_BY_SKILL& message) {
    if (!findRow<CDatasetSkillData>(message.skillId)) {
        return skipRecord("a hit", "skill", message.skillId);
    }
    // Without an attacker no touch can be struck, so the whole message is dropped. An unknown
    // target below costs only its own touch.
    LandEntity* attacker = getEntity(message.attacker.kind, message.attacker.objectId);
    if (!attacker) {
        return;
    }
    LogicSkillMgr* skills = LogicSkillMgr::getSingleton();
    for (const FightObjectInfoSSB& hit : message.entries()) {
        if (LandEntity* target = getEntity(hit.kind, hit.objectId)) {
            // The serial is the one that processUseSkill replays the cast under, which ties the
            // touch to that cast.
            skills->strikeAsReported(attacker, message.castSerial, message.skillId, target);
        }
    }
}

void LogicBattle::processMonsterEnter(const MSG_MONSTER_GENERATED_IN_SCENE& message) {
    if (isInCity()) {
        return;
    }
    // Called before aiAuthority is read, so that the new monsters are made under the authority
    // that holds now.
    LogicTeam::getSingleton()->checkChangeAi();
    const bool drivesAI = LogicTeam::getSingleton()->aiAuthority;
    // Only the first monster of the traced group in a message is picked. With AI_GroupID 7 and
    // groups 5, 7 and 7 entering, the second monster's id becomes tracedId and the third leaves it
    // alone. A later message may pick anew.
    bool awaitsTraced = drivesAI && GameConfig::AI_Log;
    for (const MonsterInfo& record : message.entries()) {
        // A monster broadcast again keeps its entity, with its place and state, instead of being
        // made twice.
        if (registry().getMonster(record.objectId)) {
            continue;
        }
        // One answer serves the whole message: its monsters are either all driven by this client
        // or all moved by reports from the wire.
        LandMonster* monster = drivesAI ? registry().createMonster(record.objectId, record.typeId)
                                        : registry().createMonsterNet(record.objectId, record.typeId);
        if (!monster) {
            if (record.objectId != 0) {
                skipRecord("a monster entering", "monster", record.typeId);
            }
            continue;
        }
        if (awaitsTraced && monster->getDisplayRow().aiGroup == GameConfig::AI_GroupID) {
            LogicBattleAI::getSingleton()->tracedId = record.objectId;
            awaitsTraced = false;
        }
        enterMonster(monster, record);
    }
}

void LogicBattle::enterMonster(LandMonster* monster, const MonsterInfo& record) {
    // A boss with a story scene is announced when that ends.
    if (monster->isBoss() && !monster->hasTheatre()) {
        fireEvent(kBossEntered);
    }
    monster->setPosition(placeOf(record));
    if (auto* controller = dynamic_cast<ControllerNetPlayer*>(monster->getController())) {
        // The empty velocity makes it enter standing. It moves once processMove brings its first
        // leg.
        controller->enter(placeOf(record), {});
    }
    // With no hero, or with the hero level with it or to its right, the monster keeps the
    // direction it was made with.
    if (const LandHero* hero = LogicHeroData::hero(); hero && hero->getPositionX() < monster->getPositionX()) {
        monster->setDirection(false);
    }

    // The monster may be wrapped up to twice, with the delay outermost. An entrance that is
    // neither direct nor immediate gives a LandDelay around a LandDisplay around the monster; a
    // direct but delayed one gives a LandDelay around the monster itself. The RefPtr keeps a new
    // wrapper alive until it is added to the scene.
    RefPtr<BattleEntity> shown = monster;
    if (!LandDisplay::isDirectDisplay(record.entranceId)) {
        shown = LandDisplay::create(monster, record.entranceId);
    }
    if (LandDelay::isDelayDisplay(record.entranceId)) {
        shown = LandDelay::create(shown.get(), record.entranceId);
    }
    if (shown == monster) {
        // Only a bare monster goes this way. A wrapper is no LandMonster, so it is added as a
        // plain entity.
        addMonsterDisplay(monster);
    } else {
        addDisplayEntity(shown.get());
    }
}

void LogicBattle::processMonsterDied(const MSG_MONSTER_DIED& message) {
    for (const std::uint64_t id : message.entries()) {
        // Holds a reference of its own, because the monster leaves one list below before it joins
        // the other. Without it the removal could free the monster in between.
        const RefPtr<LandMonster> monster = registry().getMonster(id);
        if (!monster) {
            continue;
        }
        if (message.killed) {
            monster->toDead();
        } else {
            // Fired before the monster starts to vanish. The event carries the enemy id and not
            // the object id.
            fireEvent(kMonsterVanished, EventMonsterDisapper(monster->getEnemyId()));
            monster->onDisapper();
        }
        monster->leaveTheFight(message.killed);
        if (monster->isBoss()) {
            // Stands outside the branch above, so a boss that vanishes is heard as well as one
            // that is killed.
            SoundManager::instance()->playEffectByID(monster->getDisplayRow().deathSoundId);
        }
        // The monster moves to the dead instead of being dropped, so that getEntity still finds
        // it. Drops that name it as their source need its place.
        registry().monsters.removeEntity(id);
        registry().deadMonsters.addEntity(id, monster);
    }
}

void LogicBattle::processItemPickup(const MSG_PICKUP_DROP_R& message) {
    // A refused pickup leaves the drop lying where it is.
    if (message.result == kResultOk) {
        removeItem(message.objectId);
    }
}

void LogicBattle::processTrap(const MSG_TRAP_GENERATED_IN_SCENE& message) {
    for (const TrapInfo& record : message.entries()) {
        // Unlike a drop or a monster, a trap gets no place here: its id and type are all that is
        // passed on.
        if (LandTrap* trap = registry().createTrap(record.objectId, record.typeId)) {
            addDisplayEntity(trap);
        } else if (record.objectId != 0) {
            skipRecord("a trap appearing", "trap spawn", record.typeId);
        }
    }
}

void LogicBattle::processTrapDisapper(const MSG_TRAP_TRIGGER_R& message) {
    // A trap that triggers but does not disappear stays in the list and in the scene. The removed
    // entity is held here until it has been taken off the display.
    if (const auto trap = message.disappears ? registry().traps.removeEntity(message.objectId) : nullptr) {
        removeDisplayEntity(trap.get());
    }
}

void LogicBattle::processDummyEnter(const MSG_DUMMY_GENERATE_IN_SCENE& message) {
    for (const DummyInfo& record : message.entries()) {
        if (record.objectId != 0) {
            enterDummy(record);
        }
    }
}

void LogicBattle::enterDummy(const DummyInfo& record) {
    // Decides which AI the dummy gets and, at the end, whether the arena or the expedition hears
    // of its coming.
    const MAP_OBJECT_TYPE_ENUM kind = LogicArea::isArena() ? kObjectArenaDummy : kObjectExpeditionDummy;
    // The true files the dummy among the players, which is where processDummyDied looks for it.
    const auto dummy =
        registry().createDummy(record.objectId, record.summary.career, kind, true, record.weapon.equipTypeId);
    if (!dummy) {
        return skipRecord("an opponent entering", "career", static_cast<int>(record.summary.career.get()));
    }
    // Faces left, opposite to the way entering players start.
    dummy->setDir(true);
    dummy->toIdle();
    dummy->setPosition(record.x, randomDummyY());
    dummy->updateDummyInfo(record);
    addDisplayEntity(dummy.get());
    equipDummy(dummy.get(), record);
    // createDummy attached an AI already, but before the dummy had its skills and triggers. This
    // attaches one anew now that they are set.
    LogicEntityMgr::attachDummyAI(dummy.get());
    if (kind == kObjectArenaDummy) {
        // The id is stored before the event is fired, so that a listener can look the opponent up
        // at once. The expedition branch keeps the same order.
        LogicAthletics::getSingleton()->opponentRoleId = record.objectId;
        LogicAthletics::getSingleton()->fireEvent(LogicAthletics::kOpponentEntered);
    } else {
        LogicExpedition::getSingleton()->opponentRoleId = record.objectId;
        LogicExpedition::getSingleton()->fireEvent(LogicExpedition::kOpponentEntered);
    }
}

void LogicBattle::processDummyDied(const MSG_DUMMY_DIED& message) {
    for (const std::uint64_t id : message.entries()) {
        // Dummies share the players' list. A fallen one is not taken out of it here.
        if (LandPlayer* dummy = registry().getPlayer(id)) {
            dummy->toDead();
        }
    }
}

void LogicBattle::processPetChange(const MSG_BROADCAST_ROLE_CHANGE_PET& message) {
    // Changes of pet are followed only in town, and only for players held here.
    if (LandPlayer* player = isInCity() ? registry().getPlayer(message.roleId) : nullptr) {
        // The old pet must go first: addPet would otherwise give it back and the new one would
        // never appear. A new id of 0 leaves the player without a pet.
        removePet(message.roleId);
        showPet(*this, message.petTypeId, player, message.petLevel);
    }
}
