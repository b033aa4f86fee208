// Referees the fights. Clients report casts, touches and buffs; this rolls each blow with their own rule, keeps every
// fighter's health, and says who has died. It shows monsters and dummies to whoever arrives later.
#pragma once

#include "devserver/core/Feature.h"
#include "devserver/features/Fight.h"
#include "devserver/features/MapInstance.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <span>
#include <vector>

struct CDatasetSkillData;
struct MSG_BUFFER_BROADCAST;
struct MSG_BUFFER_CD_PASSED;
struct MSG_FIGHT_STATE_OPERATION;
struct MSG_HIT_BY_SKILL;
struct MSG_USE_SKILL;

namespace devserver {

struct MonsterSpawn {
    int enemyId = 0;
    int x = 0;
    int y = 0;
    int entranceId = 0; // a row of cfg_refresh_list.csv, or 0 to appear at once
};

class Referee : public Feature {
public:
    explicit Referee(Server& server);

    // Gives their ids, without those of unknown enemies. Monsters without a level take the lowest of the roles here, so
    // call it no sooner than Maps::roleArrived.
    std::vector<std::uint64_t> spawnMonsters(MapInstance& instance, std::span<const MonsterSpawn> spawns);
    // An opponent with that role's looks, attributes and skills, at full health. Change what you like and spawn it.
    DummyInfo dummyOf(const Role& role) const;
    // Gives it an id of its own, and returns that.
    std::uint64_t spawnDummy(MapInstance& instance, DummyInfo dummy);
    // The living monsters vanish, and no signal is emitted for them.
    void dismissMonsters(MapInstance& instance);
    // A pause counts for this long at most, and then lapses.
    static constexpr ServerClock::Duration kLongestPause = std::chrono::minutes(10);
    // Ends a pause here, if there is one, and tells pauseEnded how long it lasted.
    void endPause(MapInstance& instance);

    // From now on nobody is hurt here.
    static void endFight(MapInstance& instance) { instance.state<Fight>().ended = true; }

    // Null for a role that is not in a fight.
    static Fighter* fighterOf(const Role& role);
    // Both do nothing for the dead. To revive a hero, set its role's health.
    void hurt(MapInstance& instance, Fighter& victim, int amount, const Fighter* source = nullptr);
    void restore(MapInstance& instance, Fighter& fighter, int hp, int mp);
    // A row of buff_effect.csv, as from a pick-up. Every client is told.
    void giveBuff(MapInstance& instance, Fighter& fighter, int buffId);

    // The clients have been told of the death. The role is the killer's, else the first here, else null.
    engine::Signal<MapInstance&, const Fighter&, Role*> monsterDied;
    engine::Signal<MapInstance&, const Fighter&> dummyDied;
    engine::Signal<MapInstance&, Role&> heroDied;
    // After monsterDied or dummyDied, when that was the last living foe: time for the next wave, or the win.
    engine::Signal<MapInstance&> foesDefeated;
    // How long the pause that has just ended held the fight, up to kLongestPause.
    engine::Signal<MapInstance&, ServerClock::Duration> pauseEnded;
    // The attacker, the target and the damage, which has yet to be taken.
    engine::Signal<MapInstance&, const Fighter&, const Fighter&, int> blowLanded;

    void onTick(double seconds) override;
    void onConnectionLost(Role& role) override;
    void onReconnected(Role& role) override;

private:
    void onRoleLeft(Role& role, MapInstance& instance);
    static void onObjectMoved(MapInstance& instance, const ObjectVelocityPostion& move);
    void die(MapInstance& instance, Fighter& victim, const Fighter* source);
    void recoverMana(MapInstance& instance, Fighter& hero, double seconds);

    void onUseSkill(Role& role, const MSG_USE_SKILL& report);
    void onHit(Role& role, const MSG_HIT_BY_SKILL& report);
    void onBuffGained(Role& role, const MSG_BUFFER_BROADCAST& report);
    void onBuffWorked(Role& role, const MSG_BUFFER_CD_PASSED& report);
    void onPause(Role& role, const MSG_FIGHT_STATE_OPERATION& request);

    void strike(MapInstance& instance, Fighter& attacker, Fighter& target, const CDatasetSkillData& skill,
                std::uint32_t serial);
    void grantAwaited(MapInstance& instance, const Fighter* receiver, int damage);

    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace devserver
