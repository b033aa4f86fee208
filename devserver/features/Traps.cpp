// The traps that a screen's rows of cfg_refresh_list.csv place. Each client reports when one has hit its own hero.

#include "battle/rule/TrapRule.h"
#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "devserver/core/Feature.h"
#include "devserver/core/Server.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "net/messages/FightMessages.h"

#include <cstdint>
#include <map>
#include <vector>

namespace devserver {
namespace {

struct Trap {
    int spawnId;
    // Points to the table's row and not to a copy, so it outlives the Trap that holds it.
    const CDatasetScene_trapData* row;
};

struct TrapField {
    // Kept apart from the map, which is also empty when the screen has no traps or all are spent.
    // Without it the next arrival would lay spent traps again.
    bool laid = false;
    std::map<std::uint64_t, Trap> traps; // by object id
};

class Traps : public Feature {
public:
    explicit Traps(Server& server) : Feature(server) { handle(&Traps::onTrigger); }

    // Traps are laid when the first role arrives in an instance. Later arrivals are shown the same
    // objects, less those already spent.
    void onWorldCreated() override {
        m_arrivals = server().feature<Maps>().roleArrived.connect(
            [this](Role& role, MapInstance& instance) { showTraps(role, instance); });
    }

private:
    void lay(TrapField& field, int screenId) {
        field.laid = true;
        for (const auto& spawn : server().tables().allRows<CDatasetCfg_refresh_listData>()) {
            if (spawn.screenId != screenId || spawn.kind != SpawnKind::Trap) {
                continue;
            }
            // A spawn whose type has no trap row is passed over.
            if (const auto* row = server().tables().findRow<CDatasetScene_trapData>(spawn.typeId)) {
                field.traps.emplace(server().newId(), Trap{spawn.id, row});
            }
        }
    }

    void showTraps(Role& role, MapInstance& instance) {
        auto& field = instance.state<TrapField>();
        if (!field.laid) {
            lay(field, instance.screenId());
        }
        std::vector<TrapInfo> records;
        for (const auto& [id, trap] : field.traps) {
            // The typeId sent is the id of the spawn row, not that of the trap row.
            records.push_back({.typeId = trap.spawnId, .objectId = id});
        }
        role.sendPages(MSG_TRAP_GENERATED_IN_SCENE{}, records);
    }

    void onTrigger(Role& role, const MSG_TRAP_TRIGGER& report) {
        MapInstance* instance = Maps::instanceOf(role);
        if (!instance) {
            return;
        }
        auto& traps = instance->state<TrapField>().traps;
        const auto trap = traps.find(report.objectId);
        // An id that is not in the role's own instance, or a trap already spent, is ignored. Two
        // reports of a one-time trap thus do harm once.
        if (trap == traps.end()) {
            return;
        }

        const CDatasetScene_trapData& row = *trap->second.row;
        // A trap without a cast interval works once; one with an interval stays on the field.
        const bool spent = row.castIntervalMs <= 0;
        if (spent) {
            // Ends the iterator `trap`, but `row` belongs to the table and stays good for the
            // lines below.
            traps.erase(trap);
        }
        instance->broadcast(MSG_TRAP_TRIGGER_R{.disappears = spent, .objectId = report.objectId});
        // A list of its own, so the loop does not run over the instance's roles while harm() is at
        // work.
        const std::vector<Role*> victims = row.target == TrapTarget::WholeSide ? instance->roles() : std::vector{&role};
        for (Role* victim : victims) {
            harm(*instance, *victim, row);
        }
    }

    void harm(MapInstance& instance, Role& role, const CDatasetScene_trapData& trap) {
        Fighter* victim = Referee::fighterOf(role);
        // Asked again for each victim: once the fight is marked as ended, the rest of the side
        // loses nothing.
        if (!victim || instance.state<Fight>().ended) {
            return;
        }
        // Both losses are worked out from this one reading, taken before the MP goes down. MP is
        // taken straight from the role's attribute, while HP goes through the Referee.
        const RoleFightAttribute left = victim->attributes();
        const float damageFactor = victim->factors().damageFactor;
        if (trap.mpDamagePercent > 0) {
            role.add(kAttrMp, -trapLoss(left.mp, trap.mpDamagePercent, damageFactor));
        }
        server().feature<Referee>().hurt(instance, *victim, trapLoss(left.hp, trap.hpDamagePercent, damageFactor));
    }

    engine::Subscription m_arrivals;
};

const FeatureRegistration<Traps> registration(Phase::World);

} // namespace
} // namespace devserver
