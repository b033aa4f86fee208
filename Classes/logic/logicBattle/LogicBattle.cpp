/*
 * Connects the fight on screen with the server and with the registry of entities. The send methods
 * turn an entity's state into messages, while the add and remove methods keep the registry and the
 * display in step by firing show and hide events. Two things are remembered between calls: how
 * many players are counted as shown, which limits the crowd in a city, and what the server was
 * last told about a pause, so that it hears only of changes. The end of a scene clears both, and
 * the start of one clears the pause state again and places the hero's pet if the map is a city.
 */
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicPet/LogicPet.h"

#include "app/DisplayManager.h"
#include "app/Game.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "landbattle/HurtLabelMgr.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandEffectNormal.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPet.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSetting/LogicSetting.h"
#include "logic/logicTask/LogicTask.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/Connection.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"

#include <algorithm>
#include <vector>

using engine::Point;

namespace {

constexpr int kTaskAcceptedEffect = 500019;
constexpr int kTaskFinishedEffect = 500020;
// How far behind its owner a pet appears, and behind the hero at the start of a scene.
constexpr float kPetDistance = 50;
constexpr float kPetStartDistance = 30;

LogicEntityMgr& registry() {
    return *LogicEntityMgr::getSingleton();
}

FightObjectInfoSSB fightObjectOf(const LandEntity* entity) {
    return {.kind = entity->getObjectType(), .objectId = entity->getObjectId()};
}

WireFacing facingOf(const LandEntity* entity) {
    return entity->isFlippedX() ? WireFacing::Left : WireFacing::Right;
}

// At distance 50, an entity at x 200 facing right gives the offset -50, so x 150; facing left it
// gives +50, so x 250.
Point behind(const LandEntity& entity, float distance) {
    return {entity.isFlippedX() ? distance : -distance, 0};
}

} // namespace

void LogicBattle::init() {
    m_shownPlayerCount = 0;
    initFun();
    registFun();
}

void LogicBattle::registFun() {
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneEnded, {&LogicBattle::onSceneEnd, this});
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted, {&LogicBattle::onSceneStart, this});
    // Makes one handler for each effect id, so both task events share this body. Tasks of type
    // kTaskLiveness show no effect.
    const auto onTaskStatus = [this](int effectId) {
        return [this, effectId](const EventTask& event) {
            if (!event.task->isTaskType(kTaskLiveness)) {
                addScrEffect(effectId);
            }
        };
    };
    subscribe(LogicTask::getSingleton(), LogicTask::kAccepted, onTaskStatus(kTaskAcceptedEffect));
    subscribe(LogicTask::getSingleton(), LogicTask::kFinished, onTaskStatus(kTaskFinishedEffect));
    for (const int event : {LogicPet::kPetsChanged, LogicPet::kFollowerLevelChanged}) {
        subscribe(LogicPet::getSingleton(), event, {&LogicBattle::onHeroPetChange, this});
    }
}

void LogicBattle::sendUseSkill(const LandEntity* caster, unsigned serial, int skillId) {
    sendMsg(MSG_USE_SKILL{
        .caster = fightObjectOf(caster), .skillId = skillId, .castSerial = serial, .facing = facingOf(caster)});
}

void LogicBattle::sendHit(const LandEntity* caster, std::span<LandEntity* const> targets, int serial, int skillId,
                          int pass) {
    // Sized beforehand, because transform overwrites existing elements and does not make the
    // vector grow.
    std::vector<FightObjectInfoSSB> hit(targets.size());
    std::ranges::transform(targets, hit.begin(), fightObjectOf);
    const MSG_HIT_BY_SKILL report{
        .attacker = fightObjectOf(caster), .skillId = skillId, .castSerial = serial, .collisionPass = pass};
    report.forEachPage(hit, [this](const MSG_HIT_BY_SKILL& page) { sendMsg(page); });
}

// The position is cut to whole numbers towards zero, so x 12.9 is sent as 12, while the velocities
// keep their fractions.
void LogicBattle::sendMove(const LandEntity* entity, float vx, float vy) {
    const Point position = entity->getPosition();
    MSG_OBJECT_MOVE report;
    report.add({.objectId = entity->getObjectId(),
                .velocityX = vx,
                .velocityY = vy,
                .x = static_cast<int>(position.x),
                .y = static_cast<int>(position.y)});
    sendMsg(report);
}

// A stop is a move at zero speed whose sign carries the facing: -0.0f for left and 0.0f for right.
// The two compare as equal, so only the sign bit tells them apart; replacing the expression with a
// plain 0 would lose the facing.
void LogicBattle::sendStop(const LandEntity* entity) {
    sendMove(entity, entity->isFlippedX() ? -0.0f : 0.0f, 0);
}

void LogicBattle::sendFace(const LandEntity* entity) {
    sendMsg(MSG_OBJECT_FACE_TO{.facing = facingOf(entity)});
}

void LogicBattle::sendItemPickup(const LandItem* item) {
    if (item) {
        sendMsg(MSG_PICKUP_DROP{.objectId = item->getObjectId()});
    }
}

void LogicBattle::sendTrapTrigger(const LandEntity* trap) {
    sendMsg(MSG_TRAP_TRIGGER{.objectId = trap->getObjectId()});
}

void LogicBattle::sendGameStatus(bool pause) {
    sendMsg(MSG_FIGHT_STATE_OPERATION{.operation = pause ? FightOperation::Pause : FightOperation::Resume});
}

// An entity that has a parent is already in the display tree and is skipped, so it is not added
// twice. Null is accepted and ignored.
void LogicBattle::addDisplayEntity(BattleEntity* entity) {
    if (entity && !entity->getParent()) {
        entity->setReorderEnabled(true);
        fireEvent(kShowEntity, EventEntity(entity));
    }
}

void LogicBattle::removeDisplayEntity(BattleEntity* entity) {
    fireEvent(kHideEntity, EventEntity(entity));
}

// Unlike addDisplayEntity, this needs a monster that is not null. The boss event fires even if the
// monster was already on display.
void LogicBattle::addMonsterDisplay(LandMonster* monster) {
    addDisplayEntity(monster);
    if (monster->isBoss()) {
        fireEvent(kBossShown, RoleAttrChangeEventArgs(monster->getObjectId(), 0));
    }
}

void LogicBattle::addScrEffect(int effectId) {
    if (const auto effect = LandEffectNormal::create(effectId, false)) {
        // An effect's action sets the node's scale from this one.
        effect->setBodyScale(displayScale());
        effect->setAnchorPoint(engine::kAnchorCenter);
        effect->setPosition(DisplayManager::getInstance()->getScreenCenter());
        fireEvent(kShowScreenEffect, EventEntity(effect.get()));
    }
}

// A monster is looked for among the living first and then among the dead, so it can still be found
// after its death. Kinds not listed give null, so callers must check the result.
LandEntity* LogicBattle::getEntity(int kind, std::uint64_t id) const {
    switch (kind) {
    case kObjectPlayer:
    case kObjectArenaDummy:
    case kObjectExpeditionDummy: return registry().getPlayer(id);
    case kObjectMonster:
    case kObjectFriendlyMonster: {
        LandMonster* living = registry().getMonster(id);
        return living ? living : registry().deadMonsters.getEntity(id);
    }
    default: return nullptr;
    }
}

// Pets are kept under their owner's object id, one for each owner. If one is present it is
// returned unchanged, even when petId or petLevel differ, so replacing a pet means calling
// removePet first.
LandPet* LogicBattle::addPet(int petId, LandPlayer* owner, int petLevel) {
    if (petId == 0 || !owner) {
        return nullptr;
    }
    if (LandPet* present = registry().pets.getEntity(owner->getObjectId())) {
        return present;
    }
    LandPet* pet = registry().createPet(petId, owner, petLevel);
    if (pet) {
        pet->setVisible(owner->isVisible());
        pet->setDir(owner->isFlippedX());
        pet->setPosition(owner->getPosition() + behind(*owner, kPetDistance));
        addDisplayEntity(pet);
    }
    return pet;
}

void LogicBattle::removePet(std::uint64_t ownerId) {
    // The reference returned by removeEntity keeps the pet alive while the hide event runs.
    if (const auto pet = registry().pets.removeEntity(ownerId)) {
        removeDisplayEntity(pet.get());
    }
}

void LogicBattle::removePlayer(std::uint64_t id) {
    // Held by reference, because the steps after the registry lets go of the player still use it.
    const engine::RefPtr<LandPlayer> player = registry().getPlayer(id);
    if (!player) {
        return;
    }
    if (LogicTeam::getSingleton()->isMyteamMember(id)) {
        fireEvent(kTeammateLeft, EventEntity(player.get()));
    }
    // Must come while the player still has the visibility it was counted with, since that decides
    // whether the count goes down.
    setShowPlayer(player.get(), false);
    registry().removePlayer(id);
    removeDisplayEntity(player.get());
    // Its buffs would neither age nor glow while it is away, and come back with it long after they ended in its own
    // window: here they end as it leaves.
    player->getBufferState().clearBuffers();
    LogicBufferMgr::getSingleton()->removeOwner(player.get());
}

void LogicBattle::removeItem(std::uint64_t id) {
    if (const auto item = registry().items.removeEntity(id)) {
        removeDisplayEntity(item.get());
    }
}

void LogicBattle::removeDeadMonster() {
    auto& dead = registry().deadMonsters;
    // Goes from the end, because a removal moves later entries down by one and leaves the indexes
    // still to be visited unchanged. Dead bosses are kept.
    for (int i = dead.size() - 1; i >= 0; --i) {
        if (LandMonster* monster = dead.getEntityByIndex(i); monster->isReadyToRemove() && !monster->isBoss()) {
            // The hide event comes before the removal, which may drop the last reference to the
            // monster.
            removeDisplayEntity(monster);
            dead.removeEntity(monster->getObjectId());
        }
    }
}

// Both the pause request and the report to the server depend on this: a pause counts only in the
// battle scene, outside the arena and without a team.
bool LogicBattle::canPause() const {
    return GameSceneManager::getInstance()->getRunningSceneID() == kLandBattleScene && !LogicArea::isArena() &&
           !LogicTeam::getSingleton()->haveTeam();
}

// The stops are sent ahead of the pause status, so the positions where everyone halted go out
// before the pause itself. When pausing is not allowed it returns false and changes nothing.
bool LogicBattle::requestBattlePause() {
    if (!canPause()) {
        return false;
    }
    for (LandMonster* monster : registry().monsters) {
        sendStop(monster);
        monster->toIdle();
    }
    if (LandHero* hero = LogicHeroData::hero()) {
        hero->toIdle();
        sendStop(hero);
    }
    Game::getInstance()->setPaused(true);
    tellWhetherPaused();
    return true;
}

// The server hears of the resume only if the fight is not held as well; see tellWhetherPaused.
bool LogicBattle::requestBattleResume() {
    Game::getInstance()->setPaused(false);
    tellWhetherPaused();
    return true;
}

// A second reason for a pause, independent of the game's own: it changes what the server is told
// but does not stop the game here.
void LogicBattle::setFightHeld(bool held) {
    m_fightHeld = held;
    tellWhetherPaused();
}

// Sends a status only when it differs from the last one told. If the fight is held and the game is
// then paused too, one pause is sent; ending either one sends nothing, and ending the other sends
// the resume.
void LogicBattle::tellWhetherPaused() {
    if (!Connection::getInstance()->isConnected()) {
        // Forgets what was told, so that a pause still in force is reported again by the first
        // call after the connection is back.
        m_toldPaused = false;
        return;
    }
    const bool paused = canPause() && (m_fightHeld || Game::getInstance()->isPaused());
    if (paused != m_toldPaused) {
        m_toldPaused = paused;
        sendGameStatus(paused);
    }
}

// The limit holds only in a city, and a negative one means no limit. With limit 10 and 10 players
// counted, a stranger stays hidden, but a friend or team member is still shown and brings the
// count to 11.
bool LogicBattle::IsShowPlayer(const LandPlayer* player) const {
    const int limit = LogicSetting::getSingleton()->getShowPlayerNum();
    return !LogicMap::getSingleton()->isInCity() || limit < 0 || player->isHero() || m_shownPlayerCount < limit ||
           FriendLogic::getSingleton()->isFriends(player->getObjectId()) ||
           LogicTeam::getSingleton()->isMyteamMember(player);
}

// On arrival the visibility is decided before the player is counted, so it does not compete with
// itself for a place. On leaving, the visibility is only read, so a hidden player takes nothing
// off the count.
void LogicBattle::setShowPlayer(LandPlayer* player, bool present) {
    if (present) {
        player->setVisible(IsShowPlayer(player));
    }
    if (player->isVisible()) {
        // Held at 0, because onSceneEnd may already have cleared the count when players are
        // removed afterwards.
        m_shownPlayerCount = std::max(m_shownPlayerCount + (present ? 1 : -1), 0);
    }
}

// Counts again from zero in the registry's order, so earlier arrivals get the places first. The
// hero takes none, and each pet follows its owner's visibility.
void LogicBattle::updateShowPlayerNum() {
    m_shownPlayerCount = 0;
    for (LandPlayer* player : registry().players) {
        if (player->isHero()) {
            continue;
        }
        setShowPlayer(player, true);
        if (LandPet* pet = registry().pets.getEntity(player->getObjectId())) {
            pet->setVisible(player->isVisible());
        }
    }
}

void LogicBattle::onSceneStart() {
    m_fightHeld = false;
    m_toldPaused = false;
    const LogicMap* map = LogicMap::getSingleton();
    if (LandPet* pet = map->isInCity() ? addHeroPet() : nullptr) {
        // Replaces the position addPet gave. The hero can be dereferenced here, because addPet
        // returns null without an owner and this line is then not reached.
        pet->setPosition(map->getStartPos() + behind(*LogicHeroData::hero(), kPetStartDistance));
    }
}

void LogicBattle::onSceneEnd() {
    m_shownPlayerCount = 0;
    m_fightHeld = false;
    m_toldPaused = false;
    HurtLabelMgr::getInstance()->clear();
}

void LogicBattle::onHeroPetChange() {
    if (const LandHero* hero = LogicHeroData::hero(); hero && hero->isRunning()) {
        // The old pet has to go first, or addPet would find it and return it unchanged.
        removePet(hero->getObjectId());
        addHeroPet();
    }
}

// Gives null when no pet follows the hero or when there is no hero.
LandPet* LogicBattle::addHeroPet() {
    const PetInfo* pet = LogicPet::getSingleton()->getFollowPetInfo();
    return pet ? addPet(pet->typeId, LogicHeroData::hero(), pet->level) : nullptr;
}
