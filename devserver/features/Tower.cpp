// The tower: each floor is a stage, and a role may enter only the one above the last that it cleared in this climb.
#include "data/TableSet.h"
#include "data/records/MonsterRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Contests.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Stages.h"
#include "net/messages/TowerMessages.h"

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

// Floors 1 to 10 are the first group, 11 to 20 the second. A climb starts at the first floor of a
// group.
constexpr int kFloorsPerGroup = 10;
constexpr int kContinuesPerDay = 2;
constexpr int kLeastExpAward = 100;
// The least experience that onExpAward() gives, whatever the best floor.
constexpr int kVeteranFloor = 19;
constexpr int kVeteranSeconds = 74;

void sendInfo(Role& role) {
    role.send(MSG_TOWER_INFO{.info = role.change<Climb>().info});
}

// Runs on Climb::info.climbFloor, the last floor cleared in this climb; the floor to enter is the
// one after it. onEnter() sets it to start a climb, onContinue() goes on from it, and Stages'
// passed signal moves it up through onFloorCleared(). The requests to enter or continue are
// answered with the whole info, whether they succeeded or not, so the client falls back in line
// after a refusal.
class Tower : public Feature {
public:
    explicit Tower(Server& server) : Feature(server) {
        handle(&Tower::onEnter);
        handle(&Tower::onContinue);
        handle(&Tower::onFloorAward);
        handle(&Tower::onExpAward);

        auto& stages = server.feature<Stages>();
        stages.addEntryRule([this](const Role& role, const CDatasetAreaData& area) -> int {
            const auto* next = nextFloorOf(role);
            // Areas of other kinds pass. A tower area passes only as the next floor, so climbFloor
            // must be right before Stages::enter() is called.
            return area.kind != AreaKind::Tower || (next && next->areaId == area.id) ? int{kResultOk}
                                                                                     : int{Stages::kResultNoEntry};
        });
        m_entered = stages.entered.connect([&server](Role& role, const CDatasetAreaData&) {
            // Stamped for every stage entered, not just tower floors; onFloorCleared() measures
            // the time from the latest entry.
            role.change<Climb>().floorStart = server.clock().seconds();
        });
        m_passed = stages.passed.connect([this](Role& role, const CDatasetAreaData& area, int) {
            if (area.kind == AreaKind::Tower) {
                onFloorCleared(role);
            }
        });
    }

    void onVeteranCreated(Role& role) override {
        // With both at 19, the floor awards up to there count as taken. Floors 1 and 11 are open
        // as starts, and floor 20 is the first that beats the record.
        role.change<Climb>() = {.info = {.floorAwardTakenUpTo = kVeteranFloor, .bestFloor = kVeteranFloor},
                                .bestSeconds = kVeteranSeconds};
    }

    void onEnterGame(Role& role) override {
        auto& climb = role.change<Climb>();
        // The day's continues and the experience award are renewed at the first entry of a new
        // day, before the info is sent.
        if (server().clock().turnDay(climb.day)) {
            climb.info.continuesLeft = kContinuesPerDay;
            climb.info.rankAwardTaken = 0;
        }
        sendInfo(role);
    }

    void keep(Role& role, Archive& archive) override {
        Climb& climb = role.change<Climb>();
        archive(climb.info, climb.bestSeconds, climb.floorStart, climb.day);
    }

private:
    // Null above the last floor of the table, which enterNextFloor() takes as a refusal.
    const CDatasetBabelData* nextFloorOf(const Role& role) const {
        return server().tables().findRow<CDatasetBabelData>(role.state<Climb>().info.climbFloor + 1);
    }

    // Works only from a town, so a role inside a stage can't jump to another floor.
    bool enterNextFloor(Role& role) {
        const MapInstance* instance = Maps::instanceOf(role);
        const auto* floor = nextFloorOf(role);
        return floor && instance && instance->isTown() &&
               server().feature<Stages>().enter(role, floor->areaId) == kResultOk;
    }

    void onEnter(Role& role, const MSG_ENTER_TOWER& request) {
        TowerInfo& info = role.change<Climb>().info;
        const int below = request.floor - 1;
        // Floor 11 gives below = 10: a multiple of ten, and allowed once the best floor is 10 or
        // more. Floor 1 gives 0 and is always allowed; floor 12 gives 11 and is refused.
        if (below >= 0 && below % kFloorsPerGroup == 0 && below <= info.bestFloor) {
            // Moved before entering, because both nextFloorOf() and the entry rule read it. A
            // failed entry puts the old value back, so the climb under way is not lost.
            const I16 before = std::exchange(info.climbFloor, below);
            if (!enterNextFloor(role)) {
                info.climbFloor = before;
            }
        }
        sendInfo(role);
    }

    void onContinue(Role& role, const MSG_FOLLOW_CHALLENGE_TOWER&) {
        TowerInfo& info = role.change<Climb>().info;
        const auto* floor = nextFloorOf(role);
        // Costs diamonds only when no free continue is left. With no next floor the price is 0,
        // but enterNextFloor() then fails and nothing is used up.
        const int price = floor && info.continuesLeft <= 0 ? floor->continueDiamondCost : 0;
        if (role.get(kAttrDiamonds) >= price && enterNextFloor(role)) {
            // Paid after the entry has succeeded, so a refused one costs neither diamonds nor a
            // continue.
            role.spend(kAttrDiamonds, price);
            info.continuesLeft = std::max(info.continuesLeft - 1, 0);
        }
        sendInfo(role);
    }

    void onFloorCleared(Role& role) {
        auto& climb = role.change<Climb>();
        const int floor = climb.info.climbFloor + 1;
        climb.info.climbFloor = floor;
        if (floor > climb.info.bestFloor) {
            climb.info.bestFloor = floor;
            // The time belongs to the best floor: clearing a lower or equal one again leaves it
            // alone, even when faster.
            climb.bestSeconds = static_cast<int>(server().clock().seconds() - climb.floorStart);
            if (floor % kFloorsPerGroup == 0) {
                server().broadcast(
                    MSG_BROADCAST_ROLE_TOWER_PASSED_INFO{.playerName = role.summary().name, .floor = floor});
            }
        }
        sendInfo(role);
    }

    void onFloorAward(Role& role, const MSG_TOWER_FLOOR_AWARD&) {
        TowerInfo& info = role.change<Climb>().info;
        for (const auto& floor : server().tables().allRows<CDatasetBabelData>()) {
            const auto drops = server().tables().allRows<CDatasetDrop_rateData>();
            const auto drop = std::ranges::find(drops, floor.dropGroup, &CDatasetDrop_rateData::group);
            // With awards taken up to 10 and a best floor of 13, this pays floors 11, 12 and 13. A
            // floor whose drop group has no row gives nothing.
            if (floor.id > info.floorAwardTakenUpTo && floor.id <= info.bestFloor && drop != drops.end()) {
                server().feature<Stages>().giveDrop(role, *drop);
            }
        }
        // Moved up to the best floor, so a repeated request finds no floor left to pay.
        info.floorAwardTakenUpTo = info.bestFloor;
        role.send(MSG_TOWER_FLOOR_AWARD_R{.awardedFloor = info.bestFloor.get()});
    }

    void onExpAward(Role& role, const MSG_TOWER_EXP_AWARD&) {
        TowerInfo& info = role.change<Climb>().info;
        // Marks the award as taken and tests the old value in one step. A best floor of 19 gives
        // 19 * 19 = 361 experience, one of 5 gives 100 instead of 25.
        if (std::exchange(info.rankAwardTaken, 1) != 1) {
            server().feature<Hero>().gainExperience(role, std::max(info.bestFloor * info.bestFloor, kLeastExpAward));
        }
    }

    engine::Subscription m_entered;
    engine::Subscription m_passed;
};

const FeatureRegistration<Tower> registration(Phase::Progress);

} // namespace
} // namespace devserver
