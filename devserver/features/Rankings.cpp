// The rankings, worked out from all roles whenever one is asked for.
#include "devserver/core/Feature.h"
#include "devserver/core/Server.h"
#include "devserver/features/Contests.h"
#include "net/messages/RankMessages.h"

#include <algorithm>
#include <functional>

namespace devserver {
namespace {

// These values are compared with the kind number in the client's request, so their order matters.
// The tower ranking has its own constant, defined elsewhere.
enum Kind { kWealth = 1, kPower, kLevel, kArena };

// The second value is what ranks, and one of 0 is not ranked.
RankInfo entryOf(const Role& role, int kind) {
    using enum RankInfo::ValueKind;
    const auto entry = [&](RankInfo::ValueKind valueKind, int first, std::int64_t second) {
        return RankInfo{.roleId = role.id(),
                        .name = role.summary().name,
                        .valueKind = valueKind,
                        .firstValue = first,
                        .secondValue = second};
    };
    switch (kind) {
    case kWealth: return entry(Plain, role.level(), role.get(kAttrGold));
    case kPower: return entry(Plain, role.level(), role.fightPower());
    case kLevel: return entry(FirstIsCareer, role.career(), role.level());
    case kArena: return entry(SecondIsArenaLevel, role.level(), role.get(kAttrArenaLevel));
    // Ranked by the best floor; the seconds are only sent along and don't decide between equal
    // floors.
    case kRankKindTower: return entry(Plain, role.state<Climb>().bestSeconds, role.state<Climb>().info.bestFloor);
    default: return {};
    }
}

class Rankings : public Feature {
public:
    explicit Rankings(Server& server) : Feature(server) { handle(&Rankings::onAsked); }

private:
    // Collects the entries above 0, sorts them, then numbers them. The work grows with the number
    // of roles, as nothing is kept between requests.
    void onAsked(Role& role, const MSG_RANK_INFO& request) {
        std::vector<RankInfo> entries;
        for (const Role* other : server().accounts().roles()) {
            if (const RankInfo entry = entryOf(*other, request.kind); entry.secondValue.get() > 0) {
                entries.push_back(entry);
            }
        }
        // Highest first, and equal values keep the order in which the accounts list the roles.
        // They still get different places: values of 50, 80 and 50 come out as 80, 50, 50 at
        // places 1, 2 and 3.
        std::ranges::stable_sort(entries, std::greater{},
                                 [](const RankInfo& entry) { return entry.secondValue.get(); });
        MSG_RANK_INFO_R reply{.heroId = role.id()};
        int place = 0;
        // Runs through all entries, not just those that fit into the reply, so a role far down
        // still learns its place. If the reply held 20, the role in place 35 would get the first
        // 20 entries and a heroPlace of 35. A role that isn't ranked leaves heroPlace at its
        // default.
        for (RankInfo& entry : entries) {
            entry.place = ++place;
            if (entry.roleId == role.id()) {
                reply.heroPlace = place;
            }
            if (place <= static_cast<int>(reply.capacity())) {
                reply.add(entry);
            }
        }
        role.send(reply);
    }
};

const FeatureRegistration<Rankings> registration(Phase::Progress);

} // namespace
} // namespace devserver
