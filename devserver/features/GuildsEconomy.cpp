// A guild's facilities and areas, and what its members give and take.
#include "devserver/features/Guilds.h"

#include "data/TableSet.h"
#include "data/records/GuildRecords.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "logic/logicGuild/GuildRules.h"

#include <algorithm>
#include <map>

namespace devserver {
namespace {

using Logged = GuildRecordSaveInfo::Kind;

constexpr int kGoldPerContribution = 100;
// A gift in diamonds is turned into gold first and then into contribution. At these two rates each
// diamond adds 400 to the funds and 4 to the giver's contribution.
constexpr int kGoldPerDiamond = 400;

// The counts mean something only together with their day. Read and raise them through todayOf,
// which passes them by the clock first, and not straight from the role.
struct GuildDay {
    std::int64_t day = 0;
    int goldDonations = 0;
    int diamondDonations = 0;
    std::map<int, int> boughtByShopRow;
};

GuildDay& todayOf(Role& role, const ServerClock& clock) {
    return clock.ofToday(role.change<GuildDay>());
}

// While no facility has an upgrade time, all tie at 0 and the first one comes back. Its wait is
// then counted from 0 and is long over. The result is the guild's own facility and not a copy, so
// onEndWait can clear the time through it.
GuildFacilityInfo& lastUpgraded(Guild& guild) {
    return *std::ranges::max_element(guild.facilities, {},
                                     [](const auto& facility) { return facility.upgradeTime.get(); });
}

} // namespace

// Null when the table has no row for this kind and level. waitSeconds takes that as no wait,
// onUpgrade as a refusal.
const CDatasetFacilityData* Guilds::facilityRow(int kind, int level) {
    const auto rows = server().tables().allRows<CDatasetFacilityData>();
    const auto found =
        std::ranges::find_if(rows, [=](const auto& row) { return row.kind == kind && row.level == level; });
    return found == rows.end() ? nullptr : &*found;
}

int Guilds::waitSeconds(const GuildFacilityInfo& facility) {
    // The wait stands in the row that was paid for, one level below the present one: a facility
    // that has just reached 4 waits as long as its row for level 3 says.
    const auto* row = facilityRow(facility.kind, facility.level - 1);
    return row ? row->upgradeCooldownSeconds : 0;
}

// A cost comes in as a negative amount. Nothing here keeps the funds from falling below zero, so
// onUpgrade compares them with the cost beforehand.
void Guilds::addFunds(Guild& guild, std::int64_t amount) {
    changed(guild);
    guild.info.funds += amount;
    tellAttribute(guild, GuildAttribute::Kind::Funds, static_cast<std::int64_t>(guild.info.funds));
}

void Guilds::onFacilities(Role& role, const MSG_GUILD_FACILITY_INFO&) {
    if (const Guild* guild = of(role)) {
        role.send(MSG_GUILD_FACILITY_INFO_R().assign(guild->facilities));
    }
}

void Guilds::onUpgrade(Role& role, const MSG_UPGRADE_GUILD_FACILITY& request) {
    Guild* guild = withRight(role, &CDatasetProfessionData::canUpgradeFacilities);
    if (!guild) {
        return;
    }
    const auto facility =
        std::ranges::find_if(guild->facilities, [&](const auto& own) { return own.facilityId == request.facilityId; });
    // The row of the present level holds the cost of rising from it. An unknown facility id leaves
    // it null, and the test below then returns before the iterator is used.
    const auto* row = facility == guild->facilities.end() ? nullptr : facilityRow(facility->kind, facility->level);
    const GuildFacilityInfo& last = lastUpgraded(*guild);
    const std::int64_t now = server().clock().seconds();
    // The null test must stay first, since the others read the row. With a wait of 600 seconds
    // after an upgrade at 1000, a request at 1599 is refused and one at 1600 may pass. A refusal
    // sends no reply.
    if (!row || row->level >= guild::kTopLevel || static_cast<std::int64_t>(guild->info.funds) < row->upgradeCost ||
        now < last.upgradeTime + waitSeconds(last) ||
        !guild::mayRise(row->kind, [&](int kind) { return guild->levelOf(kind); })) {
        return;
    }
    changed(*guild);
    // Afterwards the facility that rises is the only one with a time. lastUpgraded cannot pick an
    // older one, and clearing that single time in onEndWait ends the wait for the whole guild.
    for (GuildFacilityInfo& other : guild->facilities) {
        other.upgradeTime = 0;
    }
    ++facility->level;
    facility->upgradeTime = now;
    tell(*guild, MSG_GUILD_FACILITY_ATTRIBUTE{.facilityId = facility->facilityId,
                                              .attribute = {GuildFacilityAttribute::Kind::Upgraded, facility->level}});
    // The row still describes the level before the rise, so this is the same cost that was checked
    // above.
    addFunds(*guild, -row->upgradeCost);
    // The guild's level is a copy of the first facility's. onExchange reads the copy to decide
    // which shops are open, so both have to rise together.
    if (row->kind == kFacilityFirst) {
        guild->info.summary.level = facility->level;
        tellAttribute(*guild, GuildAttribute::Kind::Level, facility->level);
    }
    record(*guild, Logged::Upgraded, role.name, row->kind);
}

void Guilds::onEndWait(Role& role, const MSG_CLEAR_GUILD_FACILITY_COOL_TIME&) {
    Guild* guild = of(role);
    GuildFacilityInfo* last = guild ? &lastUpgraded(*guild) : nullptr;
    // Any member may pay, as no right is asked for. The price is worked out from the full wait and
    // the seconds already gone.
    if (!last || !role.spend(kAttrDiamonds, guild::priceToEndWait(waitSeconds(*last),
                                                                  server().clock().seconds() - last->upgradeTime))) {
        return role.send(MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R{.result = kGuildRefused});
    }
    changed(*guild);
    last->upgradeTime = 0;
    tell(*guild, MSG_GUILD_FACILITY_ATTRIBUTE{.facilityId = last->facilityId,
                                              .attribute = {GuildFacilityAttribute::Kind::WaitCleared}});
    role.send(MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R());
}

int Guilds::judgeAreaEntry(const Role& role, int areaId) {
    Guild* guild = of(role);
    // A role without a guild gets the same answer as one that joined too recently. The null test
    // also has to come before the member is looked up.
    if (!guild || server().clock().seconds() - guild->member(role.id())->saved.joinTime < guild::kProbationSeconds) {
        return kGuildOnProbation;
    }
    // A row opens its area from its own id upwards: a guild area at level 3 lets members into the
    // areas of rows 1, 2 and 3.
    const auto opensIt = [&](const auto& level) {
        return level.areaId == areaId && level.id <= guild->levelOf(kFacilityGuildArea);
    };
    return std::ranges::any_of(server().tables().allRows<CDatasetGuild_lvData>(), opensIt) ? int{kResultOk}
                                                                                           : kGuildAreaLocked;
}

void Guilds::onEnterArea(Role& role, const MSG_ENTER_GUILD_AREA& request) {
    role.send(MSG_ENTER_GUILD_AREA_R{.result = judgeAreaEntry(role, request.areaId)});
}

void Guilds::onDonationCounts(Role& role, const MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME&) {
    const GuildDay& today = todayOf(role, server().clock());
    role.send(MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R{.goldDonations = today.goldDonations,
                                                       .diamondDonations = today.diamondDonations});
}

void Guilds::onDonate(Role& role, const MSG_GUILD_MEMBER_CONTRIBUTE& request) {
    Guild* guild = of(role);
    GuildDay& today = todayOf(role, server().clock());
    // Only the sign of the requested gold counts. It chooses the currency, while the amount comes
    // from the rules.
    const bool inGold = request.gold > 0;
    const int amount = inGold ? guild::kGoldDonation : guild::kDiamondDonation;
    int& made = inGold ? today.goldDonations : today.diamondDonations;
    // Spending stands last because it takes the money: a role without a guild, or one at its daily
    // limit, is turned away without paying.
    if (!guild || made >= guild::kDonationsPerDay || !role.spend(inGold ? kAttrGold : kAttrDiamonds, amount)) {
        return;
    }
    ++made;
    changed(*guild);
    const int worth = inGold ? amount : amount * kGoldPerDiamond;
    GuildMemberSaveInfo& member = guild->member(role.id())->saved;
    // Both figures grow by the same amount, but only the first goes down again, in
    // spendContribution.
    member.contribution += worth / kGoldPerContribution;
    member.totalContribution += worth / kGoldPerContribution;
    addFunds(*guild, worth);
    tellMember(*guild, role.id(), GuildMemberAttribute::Kind::Contribution, member.contribution);
    tellMember(*guild, role.id(), GuildMemberAttribute::Kind::TotalContribution, member.totalContribution);
    record(*guild, inGold ? Logged::GaveGold : Logged::GaveDiamonds, role.name, amount);
}

int Guilds::contributionOf(const Role& role) {
    Guild* guild = of(role);
    return guild ? guild->member(role.id())->saved.contribution.get() : 0;
}

void Guilds::spendContribution(Role& role, int amount) {
    if (Guild* guild = of(role)) {
        changed(*guild);
        GuildMemberSaveInfo& member = guild->member(role.id())->saved;
        member.contribution -= amount;
        tellMember(*guild, role.id(), GuildMemberAttribute::Kind::Contribution, member.contribution);
    }
}

void Guilds::onExchange(Role& role, const MSG_EXCHANGE_GUILD_GOOD& request) {
    Guild* guild = of(role);
    const auto* offer = server().tables().findRow<CDatasetShopData>(request.shopRowId);
    // This reads the offer and the guild without a test of its own. It is safe to run only after
    // both null checks in the condition below, so their order matters.
    const auto sellsIt = [&](const auto& level) {
        return level.shopNumber == offer->shopNumber && level.id <= guild->info.summary.level;
    };
    if (!guild || !offer || std::ranges::none_of(server().tables().allRows<CDatasetGuild_lvData>(), sellsIt)) {
        return role.send(MSG_EXCHANGE_GUILD_GOOD_R{.result = kGuildRefused, .shopRowId = request.shopRowId});
    }
    // Indexing adds a count of 0 for a row not bought today. A std::map leaves its elements in
    // place, so the reference outlasts later insertions.
    int& bought = todayOf(role, server().clock()).boughtByShopRow[offer->id];
    GuildMemberSaveInfo& member = guild->member(role.id())->saved;
    // The limit and the price are tested before anything is handed over, and the charge comes
    // after the goods. If the bag refuses, neither the count nor the contribution has moved.
    const auto buyOne = [&]() -> int {
        if (bought >= offer->purchaseLimit) {
            return kGuildGoodSoldOut;
        }
        if (member.contribution < offer->contributionPrice) {
            return kGuildContributionShort;
        }
        if (!server().feature<Bag>().give(role, PropStack{offer->propKind, offer->typeId, 1})) {
            return kGuildRefused;
        }
        ++bought;
        spendContribution(role, offer->contributionPrice);
        return kResultOk;
    };
    // A count of 0 buys nothing and just asks for the stock: with a limit of 5 and 2 bought today,
    // the reply says 3.
    const int result = request.count > 0 ? buyOne() : kResultOk;
    role.send(
        MSG_EXCHANGE_GUILD_GOOD_R{.result = result, .shopRowId = offer->id, .stock = offer->purchaseLimit - bought});
}

void Guilds::keep(Role& role, Archive& archive) {
    GuildDay& day = role.change<GuildDay>();
    // The day is kept beside the counts, so that they can still be matched to it after a restart.
    archive(day.day, day.goldDonations, day.diamondDonations, day.boughtByShopRow);
}

} // namespace devserver
