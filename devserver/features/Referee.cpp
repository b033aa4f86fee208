// The referee's roll of fighters: how they come and go, and their health. RefereeReports.cpp hears the clients.
#include "devserver/features/Referee.h"

#include "data/MonsterRules.h"
#include "data/TableSet.h"
#include "data/records/HeroRecords.h"
#include "data/records/MonsterRecords.h"
#include "data/records/SkillRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/FightBuffs.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Skills.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace devserver {
namespace {

constexpr int kEnemySide = 1;
// The client counts recovery up by itself, so it is confirmed only now and then.
constexpr double kManaPerUpdate = 5;

MAP_OBJECT_TYPE_ENUM kindOf(EnemyType type) {
    switch (type) {
    case EnemyType::Ally: return kObjectFriendlyMonster;
    case EnemyType::Breakable:
    case EnemyType::NamedBreakable:
    case EnemyType::BreakableGoal: return kObjectBreakable;
    default: return kObjectMonster;
    }
}

int sideOf(TableSet& tables, const CDatasetEnemyData& enemy) {
    const auto* display = monster::displayOf(tables, enemy);
    if (enemy.type == EnemyType::Ally) {
        return Fighter::kHeroSide;
    }
    return display ? display->side : kEnemySide;
}

RoleFightAttribute attributesOf(TableSet& tables, const CDatasetEnemyData& enemy, int level, int screenId) {
    BaseAttributes base = enemy.attributes;
    const auto* wave = enemy.level == 0 ? tables.findRow<CDatasetCfg_default_waveData>(screenId) : nullptr;
    if (wave && wave->attributeGroup != 0) {
        for (const auto& row : tables.allRows<CDatasetNumeral_enemyData>()) {
            if (row.group == wave->attributeGroup && row.type == enemy.type && row.levels.contains(level)) {
                base = row.attributes;
            }
        }
    }
    return base.fightAttributes();
}

MonsterInfo infoOf(const Fighter& monster) {
    return {.entranceId = monster.entranceId,
            .typeId = monster.enemy->id,
            .objectId = monster.id,
            .x = monster.ownPosition.x,
            .y = monster.ownPosition.y};
}

template <class Message>
Message healthOf(const Fighter& fighter) {
    Message message{.objectId = fighter.id};
    message.add({kAttrHp, fighter.ownAttributes.hp});
    return message;
}

void setHealth(const MapInstance& instance, Fighter& fighter, std::int64_t wanted) {
    const std::int64_t hp = std::max<std::int64_t>(std::min<std::int64_t>(wanted, fighter.attributes().maxHp), 0);
    if (fighter.role) {
        fighter.role->set(kAttrHp, hp);
        return;
    }
    fighter.ownAttributes.hp = hp;
    if (fighter.dummy) {
        instance.broadcast(healthOf<MSG_DUMMY_ATTRIBUTE_CHANGE>(fighter));
    } else {
        instance.broadcast(healthOf<MSG_MONSTER_ATTR_CHANGED>(fighter));
    }
}

// All that a blow on or by it is rolled from. A client would give a monster without a level of its own that of its own
// hero, which need not be the level that the monster has here.
MSG_MONSTER_ATTR_CHANGED figuresOf(const Fighter& monster) {
    MSG_MONSTER_ATTR_CHANGED message{.objectId = monster.id};
    message.add({static_cast<EDT_ATTRIBUTE>(kMonsterLevel), monster.ownLevel});
    for (const FightAttributeField& field : kFightAttributeFields) {
        message.add({static_cast<EDT_ATTRIBUTE>(opponentIdOf(field.attribute)), monster.ownAttributes.*field.member});
    }
    return message;
}

template <class Message, class Entry>
Message withOne(Message message, const Entry& entry) {
    message.add(entry);
    return message;
}

void showTo(Role& role, const Fighter& fighter) {
    if (fighter.enemy) {
        role.send(withOne(MSG_MONSTER_GENERATED_IN_SCENE{}, infoOf(fighter)));
        role.send(figuresOf(fighter));
    } else if (fighter.dummy) {
        role.send(withOne(MSG_DUMMY_GENERATE_IN_SCENE{}, *fighter.dummy));
        role.send(healthOf<MSG_DUMMY_ATTRIBUTE_CHANGE>(fighter));
    }
}

// Also called before a spawn, since the feature that spawns may hear of an arrival first.
void admitArrivals(const MapInstance& instance) {
    Fight& fight = instance.state<Fight>();
    for (Role* role : instance.roles()) {
        if (Referee::fighterOf(*role)) {
            continue;
        }
        fight.fighters[role->id()] = {.id = role->id(), .kind = kObjectPlayer, .role = role};
        for (const auto& [id, fighter] : fight.fighters) {
            if (fighter.isAlive()) {
                showTo(*role, fighter);
            }
        }
    }
}

void onRoleArrived(Role&, const MapInstance& instance) {
    if (!instance.isTown()) {
        admitArrivals(instance);
    }
}

Role* firstRoleOf(const MapInstance& instance) {
    return instance.roles().empty() ? nullptr : instance.roles().front();
}

// The level of a monster without one of its own: the lowest of the heroes here, and of those on their way here, whose
// clients still load the map as the first wave comes. Every window rolls the monster's blows from the figures sent from
// here, so it has one level for all, and the lowest lets the least of the heroes meet the monsters that the stage
// offers her; the others can bear them.
int levelForAll(const MapInstance& instance) {
    int lowest = 0;
    for (const auto* roles : {&instance.roles(), &instance.arriving()}) {
        for (const Role* role : *roles) {
            if (!role->isAway() && (lowest == 0 || role->level() < lowest)) {
                lowest = role->level();
            }
        }
    }
    return std::max(lowest, 1);
}

const FeatureRegistration<Referee> registration(Phase::World);

} // namespace

Referee::Referee(Server& server) : Feature(server) {
    handle(&Referee::onUseSkill);
    handle(&Referee::onHit);
    handle(&Referee::onBuffGained);
    handle(&Referee::onBuffWorked);
    handle(&Referee::onPause);

    Maps& maps = server.feature<Maps>();
    m_subscriptions.push_back(maps.roleArrived.connect(onRoleArrived));
    m_subscriptions.push_back(
        maps.roleLeft.connect([this](Role& role, MapInstance& instance) { onRoleLeft(role, instance); }));
    m_subscriptions.push_back(maps.objectMoved.connect(onObjectMoved));
}

// Coming and going

// Its entry stays, since whoever made the role leave may be in the middle of a blow.
void Referee::onRoleLeft(Role& role, MapInstance& instance) {
    Fight& fight = instance.state<Fight>();
    if (Fighter* hero = fight.find(role.id())) {
        hero->role = nullptr;
        endPause(instance);
    }
}

// The client can no longer say when it goes on, and may come back to a fight that runs. The others' windows see the
// hero leave, and her buffs end there, so they end here too, as they do in her window once it is back.
void Referee::onConnectionLost(Role& role) {
    Fighter* hero = fighterOf(role);
    if (!hero) {
        return;
    }
    MapInstance& instance = *Maps::instanceOf(role);
    hero->buffs.clear();
    std::erase_if(instance.state<Fight>().awaitedBuffs,
                  [&](const AwaitedBuff& buff) { return buff.receiverId == hero->id; });
    endPause(instance);
}

// What went down a line that had gone silent before the server gave it up is lost with it: a wave that came, a death.
// The client back on a new one is shown the fight as it stands, as on its entry; it keeps what it holds already, which
// is put where the server has it, and what died meanwhile dies there.
void Referee::onReconnected(Role& role) {
    if (!fighterOf(role)) {
        return;
    }
    std::vector<ObjectVelocityPostion> places;
    std::vector<U64> deadMonsters;
    std::vector<U64> deadDummies;
    for (const auto& [id, fighter] : Maps::instanceOf(role)->state<Fight>().fighters) {
        // The heroes, here or gone, are the map's and their own clients' to tell.
        if (!fighter.enemy && !fighter.dummy) {
            continue;
        }
        if (fighter.isAlive()) {
            showTo(role, fighter);
            places.push_back({.objectId = id,
                              .x = static_cast<std::int16_t>(fighter.ownPosition.x),
                              .y = static_cast<std::int16_t>(fighter.ownPosition.y)});
        } else if (fighter.dummy) {
            deadDummies.emplace_back(id);
        } else if (fighter.enemy) {
            deadMonsters.emplace_back(id);
        }
    }
    role.sendPages(MSG_OBJECT_MOVE{}, places);
    role.sendPages(MSG_MONSTER_DIED{.killed = 1}, deadMonsters);
    role.sendPages(MSG_DUMMY_DIED{}, deadDummies);
}

void Referee::endPause(MapInstance& instance) {
    auto& since = instance.state<Fight>().pausedSince;
    if (since) {
        const ServerClock::Duration held = server().clock().elapsed() - *std::exchange(since, std::nullopt);
        pauseEnded.emit(instance, std::min(held, kLongestPause));
    }
}

void Referee::onObjectMoved(MapInstance& instance, const ObjectVelocityPostion& move) {
    if (Fighter* fighter = instance.state<Fight>().find(move.objectId)) {
        fighter->ownPosition = instance.place(move.x, move.y);
    }
}

Fighter* Referee::fighterOf(const Role& role) {
    const MapInstance* instance = Maps::instanceOf(role);
    Fighter* fighter = instance ? instance->state<Fight>().find(role.id()) : nullptr;
    return fighter && fighter->role ? fighter : nullptr;
}

std::vector<std::uint64_t> Referee::spawnMonsters(MapInstance& instance, std::span<const MonsterSpawn> spawns) {
    admitArrivals(instance);
    TableSet& tables = server().tables();
    const int heroLevel = levelForAll(instance);
    std::vector<const Fighter*> spawned;
    std::vector<MonsterInfo> infos;
    for (const MonsterSpawn& spawn : spawns) {
        const auto* enemy = tables.findRow<CDatasetEnemyData>(spawn.enemyId);
        if (!enemy) {
            continue;
        }
        const int level = enemy->level != 0 ? enemy->level : heroLevel;
        const Fighter monster{.id = server().newId(),
                              .kind = kindOf(enemy->type),
                              .side = sideOf(tables, *enemy),
                              .enemy = enemy,
                              .entranceId = spawn.entranceId,
                              .ownLevel = level,
                              .ownAttributes = attributesOf(tables, *enemy, level, instance.screenId()),
                              .ownPosition = instance.place(spawn.x, spawn.y)};
        spawned.push_back(&(instance.state<Fight>().fighters[monster.id] = monster));
        infos.push_back(infoOf(monster));
    }
    instance.broadcastPages(MSG_MONSTER_GENERATED_IN_SCENE{}, infos);
    std::vector<std::uint64_t> ids;
    for (const Fighter* monster : spawned) {
        instance.broadcast(figuresOf(*monster));
        ids.push_back(monster->id);
    }
    return ids;
}

DummyInfo Referee::dummyOf(const Role& role) const {
    DummyInfo dummy{.summary = role.summary(),
                    .attributes = role.fightAttributes(),
                    .weapon = role.weapon,
                    .fashionId = role.fashionId,
                    .fightPower = role.fightPower()};
    dummy.attributes.hp = dummy.attributes.maxHp;
    dummy.attributes.mp = dummy.attributes.maxMp;
    for (const SkillInfoSSB& skill : Skills::equipped(role)) {
        dummy.skills.add(skill);
    }
    for (const int triggerId : server().feature<Bag>().setBuffTriggers(role)) {
        dummy.buffTriggers.add(triggerId);
    }
    return dummy;
}

std::uint64_t Referee::spawnDummy(MapInstance& instance, DummyInfo dummy) {
    admitArrivals(instance);
    const std::uint64_t id = server().newId();
    const bool inArena = instance.screen().type == ScreenType::Arena;
    dummy.objectId = id;
    instance.state<Fight>().fighters[id] = {.id = id,
                                            .kind = inArena ? kObjectArenaDummy : kObjectExpeditionDummy,
                                            .side = kEnemySide,
                                            .dummy = dummy,
                                            .ownLevel = dummy.summary.level,
                                            .ownAttributes = dummy.attributes,
                                            .ownPosition = instance.place(dummy.x, dummy.y)};
    instance.broadcast(withOne(MSG_DUMMY_GENERATE_IN_SCENE{}, dummy));
    return id;
}

void Referee::dismissMonsters(MapInstance& instance) {
    std::vector<U64> ids;
    for (auto& [id, fighter] : instance.state<Fight>().fighters) {
        if (fighter.enemy && fighter.isAlive()) {
            fighter.ownAttributes.hp = 0;
            fighter.buffs.clear();
            ids.emplace_back(id);
        }
    }
    instance.broadcastPages(MSG_MONSTER_DIED{.killed = 0}, ids);
}

// Health and mana

void Referee::hurt(MapInstance& instance, Fighter& victim, int amount, const Fighter* source) {
    if (!victim.isAlive() || instance.state<Fight>().ended) {
        return;
    }
    setHealth(instance, victim, std::int64_t{victim.attributes().hp} - amount);
    if (!victim.isAlive()) {
        die(instance, victim, source);
    }
}

void Referee::die(MapInstance& instance, Fighter& victim, const Fighter* source) {
    // Counted before anything that the death sets off, so that only one death is the last.
    const bool lastFoe = victim.isFoe() && instance.state<Fight>().livingFoes() == 0;
    Role* hero = victim.role;
    FightBuffs(*this, instance).afterDeath(victim);
    if (hero) {
        heroDied.emit(instance, *hero);
    } else if (victim.dummy) {
        instance.broadcast(withOne(MSG_DUMMY_DIED{}, victim.id));
        dummyDied.emit(instance, victim);
    } else if (victim.enemy) {
        instance.broadcast(withOne(MSG_MONSTER_DIED{.killed = 1}, victim.id));
        monsterDied.emit(instance, victim, source && source->role ? source->role : firstRoleOf(instance));
    }
    if (lastFoe) {
        foesDefeated.emit(instance);
    }
}

void Referee::restore(MapInstance& instance, Fighter& fighter, int hp, int mp) {
    if (!fighter.isAlive()) {
        return;
    }
    const RoleFightAttribute now = fighter.attributes();
    if (hp > 0) {
        setHealth(instance, fighter, std::int64_t{now.hp} + hp);
    }
    // Only heroes pay for their casts.
    if (mp > 0 && fighter.role) {
        fighter.role->set(kAttrMp, std::min<std::int64_t>(std::int64_t{now.mp} + mp, now.maxMp));
    }
}

void Referee::giveBuff(MapInstance& instance, Fighter& fighter, int buffId) {
    if (const auto* row = server().tables().findRow<CDatasetBuff_effectData>(buffId)) {
        const auto seed = static_cast<std::uint32_t>(server().random()());
        instance.broadcastToPresent(MSG_BUFFER_BROADCAST{
            .target = {.kind = fighter.kind, .objectId = fighter.id}, .buffId = buffId, .seed = seed});
        FightBuffs(*this, instance).gain(fighter, *row, seed, 0);
    }
}

void Referee::onTick(double seconds) {
    for (MapInstance* instance : server().feature<Maps>().instances()) {
        Fight& fight = instance->state<Fight>();
        grantAwaited(*instance, nullptr, 0);
        if (fight.pausedSince && server().clock().elapsed() - *fight.pausedSince >= kLongestPause) {
            endPause(*instance);
        }
        if (fight.pausedSince) {
            continue;
        }
        for (auto& [id, fighter] : fight.fighters) {
            FightBuffs::age(fighter, seconds);
            if (fighter.role) {
                recoverMana(*instance, fighter, seconds);
            }
        }
    }
}

void Referee::recoverMana(MapInstance& instance, Fighter& hero, double seconds) {
    const auto rows = server().tables().allRows<CDatasetSpirit_recoverData>();
    const RoleFightAttribute now = hero.attributes();
    if (rows.empty() || now.mp >= now.maxMp || !hero.isAlive()) {
        hero.recoveredMana = 0;
        return;
    }
    const double intervalMs =
        std::min<double>(rows.front().maxInterval, rows.front().dividend / std::max<double>(now.mpRecovery, 1));
    hero.recoveredMana += intervalMs > 0 ? seconds * 1000 / intervalMs : 0;
    if (hero.recoveredMana >= std::min<double>(kManaPerUpdate, now.maxMp - now.mp)) {
        const auto points = static_cast<int>(std::min<double>(hero.recoveredMana, now.maxMp));
        hero.recoveredMana -= points;
        restore(instance, hero, 0, points);
    }
}

} // namespace devserver
