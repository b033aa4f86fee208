// What monsters leave behind. Each role gets drops of its own, which nobody else sees.

#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "devserver/core/Feature.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/DropRoll.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "devserver/features/Stages.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/MapMessages.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace devserver {
namespace {

enum Result { kResultNoSuchDrop = 1, kResultBagFull };

// A monster's group in drop_rate.csv is kFirstLootGroup + rank * kGroupsPerRank + level / kLevelsPerGroup.
enum Rank { kCommon, kElite, kBoss };
// An elite of level 37 draws from 9000 + 1 * 100 + 37 / 10 = 9103, as do all elites of levels 30
// to 39. Ranks stay apart up to level 999; a common monster of level 1000 would land on the first
// elite group.
constexpr int kFirstLootGroup = 9000;
constexpr int kGroupsPerRank = 100;
constexpr int kLevelsPerGroup = 10;

constexpr unsigned kOrbPercent = 15;
constexpr int kOrbWhole = 99; // The client shows an orb's percentages as parts of this.

struct Drop {
    MAP_OBJECT_TYPE_ENUM kind;
    int typeId; // for gold, the amount
    int count = 1;
};

// Kept in the state of the map instance, by role and then by the object id that the client sends
// to pick a drop up.
struct Ground {
    std::map<RoleId, std::map<std::uint64_t, Drop>> dropsByRole;
};

Rank rankOf(EnemyType type) {
    switch (type) {
    case EnemyType::Boss:
    case EnemyType::GreatBoss:
    case EnemyType::FinalBoss: return kBoss;
    case EnemyType::Elite:
    case EnemyType::Champion:
    case EnemyType::Captain: return kElite;
    default: return kCommon;
    }
}

std::vector<Drop> dropsOf(const CDatasetDrop_rateData& loot) {
    std::vector<Drop> drops{{kObjectGoldDrop, loot.gold}};
    for (const int equipId : loot.equipIds) {
        drops.push_back({kObjectEquipDrop, equipId});
    }
    for (const ItemStack& item : loot.items) {
        drops.push_back({kObjectItemDrop, item.id, item.count});
    }
    for (const SundryStack& sundry : loot.sundries) {
        drops.push_back({kObjectSundryDrop, sundry.id, sundry.count});
    }
    // A 0 stands for no drop. Gold passes the same test because its amount is in typeId: gold 0
    // with equipIds 0 and 501 leaves one drop, 501.
    std::erase_if(drops, [](const Drop& drop) { return drop.typeId == 0; });
    return drops;
}

class Drops : public Feature {
public:
    explicit Drops(Server& server) : Feature(server) { handle(&Drops::onPickUp); }

    void onWorldCreated() override {
        m_deaths = server().feature<Referee>().monsterDied.connect(
            [this](MapInstance& instance, const Fighter& monster, Role*) { onMonsterDied(instance, monster); });
    }

private:
    void onMonsterDied(MapInstance& instance, const Fighter& monster) {
        if (monster.kind == kObjectFriendlyMonster) {
            return;
        }
        // The results come a few seconds after the kill that wins a stage, before a player would think of walking
        // over to what the last wave left: that loot goes straight into the bag.
        const bool last = server().feature<Stages>().isLastWave(instance);
        for (Role* role : instance.roles()) {
            std::vector<Drop> drops = rollDrops(monster);
            if (last) {
                // The predicate hands the drop over as it tests it, and std::erase_if calls it
                // once for each element. What does not fit in the bag stays in `drops` and is
                // scattered like other loot; an orb takes effect at once.
                std::erase_if(drops, [&](const Drop& drop) { return give(*role, instance, drop); });
            }
            scatter(*role, instance, monster, drops);
        }
    }

    // A breakable has no loot row but leaves an orb each time, if the table has one. Another
    // monster rolls for loot and, independently of that, has a 15 in 100 chance of an orb.
    std::vector<Drop> rollDrops(const Fighter& monster) {
        const bool barrel = monster.kind == kObjectBreakable;
        const CDatasetDrop_rateData* loot = barrel ? nullptr : rollLoot(monster);
        std::vector<Drop> drops = loot ? dropsOf(*loot) : std::vector<Drop>();

        const auto orbs = server().tables().allRows<CDatasetScene_spiritData>();
        // The check for an empty table must come first, as the size of `orbs` is a divisor below.
        if (!orbs.empty() && (barrel || server().random()() % 100 < kOrbPercent)) {
            drops.push_back({kObjectSpiritDrop, orbs[server().random()() % orbs.size()].id});
        }
        return drops;
    }

    // Reads monster.enemy, and rollDrops does not call it for a breakable. A group without rows
    // gives null, and then the monster leaves at most an orb.
    const CDatasetDrop_rateData* rollLoot(const Fighter& monster) {
        return rollDropRow(server(), kFirstLootGroup + rankOf(monster.enemy->type) * kGroupsPerRank +
                                         monster.level() / kLevelsPerGroup);
    }

    void scatter(Role& role, MapInstance& instance, const Fighter& monster, const std::vector<Drop>& drops) {
        if (drops.empty()) {
            return;
        }
        const Position place = monster.position();
        std::vector<ObjectEnter> records;
        for (const Drop& drop : drops) {
            // The same id goes into Ground and to the client as the object id, which is how pickUp
            // finds the drop again.
            const std::uint64_t id = server().newId();
            instance.state<Ground>().dropsByRole[role.id()].emplace(id, drop);
            records.push_back({.kind = drop.kind,
                               .typeId = drop.typeId,
                               .motion = {.objectId = id, .x = place.x, .y = place.y},
                               .sourceId = monster.id});
        }
        role.sendPages(MSG_OBJECT_ENTER{.mapId = instance.screenId()}, records);
    }

    void onPickUp(Role& role, const MSG_PICKUP_DROP& request) {
        role.send(MSG_PICKUP_DROP_R{.result = pickUp(role, request.objectId), .objectId = request.objectId});
    }

    int pickUp(Role& role, std::uint64_t id) {
        MapInstance* instance = Maps::instanceOf(role);
        if (!instance) {
            return kResultNoSuchDrop;
        }
        // Only the role's own drops are searched, so the id of another role's drop is answered
        // with kResultNoSuchDrop.
        auto& drops = instance->state<Ground>().dropsByRole[role.id()];
        const auto drop = drops.find(id);
        if (drop == drops.end()) {
            return kResultNoSuchDrop;
        }
        if (!give(role, *instance, drop->second)) {
            return kResultBagFull;
        }
        // Erased only after give() has succeeded: with a full bag the drop stays for another try,
        // and once taken its id is no longer found.
        drops.erase(drop);
        return kResultOk;
    }

    bool give(Role& role, MapInstance& instance, const Drop& drop) {
        Bag& bag = server().feature<Bag>();
        switch (drop.kind) {
        case kObjectEquipDrop: return bag.give(role, {kPropsEquip, drop.typeId, drop.count});
        case kObjectItemDrop: return bag.give(role, {kPropsItem, drop.typeId, drop.count});
        case kObjectSundryDrop: return bag.give(role, {kPropsSundry, drop.typeId, drop.count});
        case kObjectGoldDrop: role.add(kAttrGold, drop.typeId); return true;
        default: useOrb(role, instance, drop.typeId); return true;
        }
    }

    void useOrb(const Role& role, MapInstance& instance, int orbId) {
        Fighter* hero = Referee::fighterOf(role);
        if (!hero) {
            // give() still reports success, so an orb picked up without a fighter is used up
            // without effect.
            return;
        }
        // The id was taken from a row of this same table in rollDrops, so the row is expected to
        // be there.
        const auto& orb = *server().tables().findRow<CDatasetScene_spiritData>(orbId);
        const RoleFightAttribute attributes = hero->attributes();
        Referee& referee = server().feature<Referee>();
        // A flat part plus a share of the maximum: with hp 20, hpPercent 5 and maxHp 1980, it
        // restores 20 + 1980 * 5 / 99 = 120.
        referee.restore(instance, *hero, orb.hp + attributes.maxHp * orb.hpPercent / kOrbWhole,
                        orb.mp + attributes.maxMp * orb.mpPercent / kOrbWhole);
        if (orb.buffId != 0) {
            referee.giveBuff(instance, *hero, orb.buffId);
        }
    }

    engine::Subscription m_deaths;
};

const FeatureRegistration<Drops> registration(Phase::World);

} // namespace
} // namespace devserver
