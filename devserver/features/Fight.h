// Who fights on one map instance, and in what condition. Read it with `instance.state<Fight>()`; Referee changes it.
#pragma once

#include "battle/rule/BuffRule.h"
#include "devserver/core/Role.h"
#include "devserver/core/ServerClock.h"
#include "net/records/AttributeRecords.h"
#include "net/records/MapRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

struct CDatasetEnemyData;

namespace devserver {

struct HeldBuff {
    const CDatasetBuff_effectData* row = nullptr;
    std::uint32_t seed = 0;
    int stacks = 1;
    int workedStacks = 0; // how many it had when it last worked
    double secondsLeft = 0;
    double cooldown = 0;
};

// A hero, a monster or a dummy.
struct Fighter {
    static constexpr int kHeroSide = 0;

    std::uint64_t id = 0;
    MAP_OBJECT_TYPE_ENUM kind = kObjectMonster;
    int side = kHeroSide;

    Role* role = nullptr;                     // of a hero
    const CDatasetEnemyData* enemy = nullptr; // of a monster
    int entranceId = 0;                       // of a monster
    std::optional<DummyInfo> dummy;

    // A hero's are its role's, so read these three through the functions below.
    int ownLevel = 0;
    RoleFightAttribute ownAttributes;
    Position ownPosition;

    std::map<int, HeldBuff> buffs; // by type
    double recoveredMana = 0;      // of a hero, and not yet credited

    int level() const { return role ? role->level() : ownLevel; }
    RoleFightAttribute attributes() const { return role ? role->fightAttributes() : ownAttributes; }
    Position position() const { return role ? role->position : ownPosition; }
    bool isAlive() const { return attributes().hp > 0; }
    // Whether the heroes must defeat it: not an ally, a trap or a barrel.
    bool isFoe() const;
    BuffFactors factors() const;
};

// A client reports the buff that a blow gives before the blow itself, which must not yet feel it.
struct AwaitedBuff {
    std::uint64_t receiverId = 0;
    const CDatasetBuff_effectData* row = nullptr;
    std::uint32_t seed = 0;
};

struct Fight {
    std::map<std::uint64_t, Fighter> fighters; // by id; the dead stay, and a hero that has left counts as one
    std::vector<AwaitedBuff> awaitedBuffs;
    // By the server's clock, from when the one hero here paused the fight until she goes on.
    std::optional<ServerClock::Duration> pausedSince;
    bool ended = false;

    Fighter* find(std::uint64_t id);
    int livingFoes() const;
};

} // namespace devserver
