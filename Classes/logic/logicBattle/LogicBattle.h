// Keeps the town or battle in step with the server: it turns broadcasts into entities, and reports what this client's
// actors do. The server decides who exists and who dies. The scene, which listens to the events, shows the nodes.
#pragma once

#include "logic/Logic.h"
#include "net/Codes.h"

#include <cstdint>
#include <span>

class BattleEntity;
class LandEntity;
class LandItem;
class LandMonster;
class LandPet;
class LandPlayer;
struct DummyInfo;
struct MonsterInfo;
struct ObjectEnter;
struct MSG_BROADCAST_ROLE_CHANGE_PET;
struct MSG_DUMMY_DIED;
struct MSG_DUMMY_GENERATE_IN_SCENE;
struct MSG_GET_NEARBY_ROLE_INFO_R;
struct MSG_HIT_BY_SKILL;
struct MSG_MONSTER_DIED;
struct MSG_MONSTER_GENERATED_IN_SCENE;
struct MSG_OBJECT_ENTER;
struct MSG_OBJECT_LEAVE;
struct MSG_OBJECT_MOVE;
struct MSG_PICKUP_DROP_R;
struct MSG_TRAP_GENERATED_IN_SCENE;
struct MSG_TRAP_TRIGGER_R;
struct MSG_USE_SKILL;

namespace engine {
class Node;
}

struct EventEntity : EventArgs {
    explicit EventEntity(engine::Node* entity) : entity(entity) {}

    engine::Node* entity; // a BattleEntity, unless the event says otherwise
};

struct EventMonsterDisapper : EventArgs {
    explicit EventMonsterDisapper(int enemyId) : enemyId(enemyId) {}

    int enemyId;
};

class LogicBattle : public LogicNet<LogicBattle> {
public:
    enum Event {
        kPlayersChanged = 0,
        kPlayerEntered = 1,
        kPlayerLeft = 2,
        kShowEntity = 3,       // EventEntity
        kHideEntity = 4,       // EventEntity
        kShowScreenEffect = 5, // EventEntity, with any node
        kShowHurtLabel = 6,    // EventEntity, with any node
        kHideHurtLabel = 7,    // EventEntity, with any node
        kBossShown = 8,        // RoleAttrChangeEventArgs, with the boss's id
        kBossEntered = 9,
        kTeammateLeft = 12,    // EventEntity
        kMonsterVanished = 13, // EventMonsterDisapper
    };

    void init() override;
    void reset() override {
        m_shownPlayerCount = 0;
        m_toldPaused = false;
    }

    void sendUseSkill(const LandEntity* caster, unsigned serial, int skillId);
    void sendHit(const LandEntity* caster, std::span<LandEntity* const> targets, int serial, int skillId, int pass);
    // The velocity is a direction, -1 to 1 on each axis.
    // `vx` and `vy` are shares of the entity's speed. A stop's are zeros, and the sign of its x tells which way the
    // entity faces as it stands (negative: left), which the other windows read; a reader that does not still sees a
    // stop.
    void sendMove(const LandEntity* entity, float vx, float vy);
    void sendStop(const LandEntity* entity);
    void sendFace(const LandEntity* entity);
    void sendItemPickup(const LandItem* item);
    void sendTrapTrigger(const LandEntity* trap);

    // Does nothing for an entity that has a parent.
    void addDisplayEntity(BattleEntity* entity);
    void removeDisplayEntity(BattleEntity* entity);
    void addMonsterDisplay(LandMonster* monster);
    // Plays an effect in the middle of the window, above the interface.
    void addScrEffect(int effectId);

    // A player, a dummy, or a monster, living or dead; null for any other kind.
    LandEntity* getEntity(int kind, std::uint64_t id) const;

    // Gives the pet that the owner has already, if there is one. Null without a type or an owner.
    LandPet* addPet(int petId, LandPlayer* owner, int petLevel);
    void removePet(std::uint64_t ownerId);
    void removePlayer(std::uint64_t id);
    void removeItem(std::uint64_t id);
    // Every frame of a battle. A boss's body stays.
    void removeDeadMonster();

    // Only a fight alone and outside the arena can be paused.
    bool canPause() const;
    bool requestBattlePause();
    bool requestBattleResume();
    // Every frame of a fight: whether its monsters wait for the player, behind a guide's hint or a story, while the
    // game runs on. The server hears of each change, as of a pause, so that the stage's clock waits with them.
    void setFightHeld(bool held);
    // Whether the server has heard that the fight is paused: it then neither ages buffs nor gives back mana.
    bool isPausedOnServer() const { return m_toldPaused; }

    // Decides anew which of the town's players are drawn, after the limit has changed.
    void updateShowPlayerNum();

private:
    void initFun();
    void registFun();

    void processRoleInfo(const MSG_GET_NEARBY_ROLE_INFO_R& message);
    void processEnter(const MSG_OBJECT_ENTER& message);
    void processLeave(const MSG_OBJECT_LEAVE& message);
    void processMove(const MSG_OBJECT_MOVE& message);
    void processUseSkill(const MSG_USE_SKILL& message);
    void processHit(const MSG_HIT_BY_SKILL& message);
    void processMonsterEnter(const MSG_MONSTER_GENERATED_IN_SCENE& message);
    void processMonsterDied(const MSG_MONSTER_DIED& message);
    void processItemPickup(const MSG_PICKUP_DROP_R& message);
    void processTrap(const MSG_TRAP_GENERATED_IN_SCENE& message);
    void processTrapDisapper(const MSG_TRAP_TRIGGER_R& message);
    void processDummyEnter(const MSG_DUMMY_GENERATE_IN_SCENE& message);
    void processDummyDied(const MSG_DUMMY_DIED& message);
    void processPetChange(const MSG_BROADCAST_ROLE_CHANGE_PET& message);

    void setPlayerInfo(LandPlayer* player, const ObjectEnter& record);
    void setItemInfo(LandItem* item, const ObjectEnter& record);
    LandPlayer* enterPlayer(const ObjectEnter& record);
    // For a player who has just come to this screen of a fight: the hero and the monsters that this client drives.
    void reportLegs() const;
    void enterItem(const ObjectEnter& record);
    void enterMonster(LandMonster* monster, const MonsterInfo& record);
    void enterDummy(const DummyInfo& record);
    void sendGameStatus(bool pause);
    // Tells the server whether the fight is paused or held, when that is not what it heard last.
    void tellWhetherPaused();

    bool IsShowPlayer(const LandPlayer* player) const;
    void setShowPlayer(LandPlayer* player, bool present);

    void onSceneStart();
    void onSceneEnd();
    void onHeroPetChange();
    LandPet* addHeroPet();

    int m_shownPlayerCount = 0;
    bool m_fightHeld = false;
    // What the server heard last. It forgets a pause when the connection goes or the hero leaves the screen.
    bool m_toldPaused = false;
};
