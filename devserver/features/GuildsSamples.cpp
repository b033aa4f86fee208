// The guilds that a new world starts with. The veteran leads the first.
#include "devserver/features/Guilds.h"

#include "devserver/core/Server.h"

#include <iterator>

namespace devserver {
namespace {

// The number of names sets the number of guilds: 23, of which the first is the veteran's and the
// other 22 are made in a loop.
constexpr const char* kGuildNames[] = {"Ironwatch",  "Dawnguard",  "Mosshollow", "Nightjars", "Embercourt", "Saltwind",
                                       "Thornwall",  "Greycloaks", "Starfall",   "Foxfire",   "Highmarch",  "Deepdelve",
                                       "Stormcrows", "Goldleaf",   "Frostborn",  "Lanterns",  "Redwater",   "Oakheart",
                                       "Wayfarers",  "Bellringer", "Ashwalkers", "Tidecall",  "Quillguard"};

// The veteran's guild takes exactly as many members as there are names. A larger count would
// repeat a name within one guild.
constexpr const char* kMemberNames[] = {
    "Brannoc", "Isolde", "Fenwick", "Maeve", "Torvald",  "Sunniva", "Garrick", "Odile", "Hamish", "Yrsa",  "Lucan",
    "Petra",   "Osric",  "Linnea",  "Cadoc", "Rosalind", "Emrys",   "Thyra",   "Joss",  "Nerys",  "Ulric", "Vesna"};

constexpr const char* kPurposes[] = {"We hold the road so that others may walk it.",
                                     "Good company, full tankards, no one left behind.",
                                     "Every stage, three stars, no excuses."};

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMonth = 30 * 24 * kHour;

} // namespace

// The guild must be the one made last, since its place at the end of m_guilds decides where its
// names begin. The second guild starts with the second name, and so on round the list.
void Guilds::addSampleMembers(Guild& guild, int count, E_GUILD_POST firstPost) {
    const std::int64_t now = server().clock().seconds();
    for (int i = 0; i < count; ++i) {
        const int level = 48 - i;
        // The remainder scatters the amounts, so that they don't simply fall with the level. For
        // 22 members the first four have given 4000, 500, 266 and 181. The divisor is at least 1.
        const int given = 4000 / (1 + i * 7 % count);
        // The first three members get firstPost and the two posts numbered after it. Logout times
        // spread out quickly: 1, 4, 13 and 28 hours ago for the first four.
        const GuildMemberInfo member{.saved = {.roleId = server().newId(),
                                               .joinTime = now - kMonth,
                                               .post = i < 3 ? firstPost + i : kPostMember,
                                               .contribution = given / 2,
                                               .totalContribution = given},
                                     .name = kMemberNames[(m_guilds.size() - 1 + i) % std::size(kMemberNames)],
                                     .career = kPlayableCareers[i % std::size(kPlayableCareers)],
                                     .level = level,
                                     .fightPower = level * 137,
                                     .logoutTime = now - (1 + 3 * i * i) * kHour};
        guild.members.push_back(member);
        guild.info.fightPower += member.fightPower;
    }
    guild.info.summary.memberCount = guild.members.size();
}

void Guilds::createSamples() {
    Role& veteran = server().accounts().veteran();
    Guild& own = create(kGuildNames[0], kPurposes[0]);
    // The sample members start one post lower here, because the veteran takes the lead.
    addSampleMembers(own, std::size(kMemberNames), kPostViceLeader);
    join(own, veteran, kPostLeader);
    // Needs the entry that join has just made. It is replaced whole, which moves the joining a
    // month back.
    own.member(veteran.id())->saved = {.roleId = veteran.id(),
                                       .joinTime = server().clock().seconds() - kMonth,
                                       .post = kPostLeader,
                                       .contribution = 1200,
                                       .totalContribution = 3600};
    // Has to match the level given to the first facility below, as onUpgrade keeps the two equal.
    own.info.summary.level = 3;
    own.info.funds = 250'000;
    own.info.bulletin = "Muster at the Warden's Gate tonight. Bring potions.";
    for (GuildFacilityInfo& facility : own.facilities) {
        // Apart from the first, facilities of an odd kind start at level 2 and those of an even
        // kind at 1.
        facility.level = facility.kind == kFacilityFirst ? 3 : 1 + facility.kind % 2;
    }
    record(own, GuildRecordSaveInfo::Kind::GaveGold, kMemberNames[0], 5000);

    for (int i = 1; i < std::ssize(kGuildNames); ++i) {
        Guild& guild = create(kGuildNames[i], kPurposes[i % std::size(kPurposes)]);
        // Sizes run from 3 to 15 without following the order: guilds 1, 2 and 3 get 8, 13 and 5
        // members.
        addSampleMembers(guild, 3 + i * 5 % 13, kPostLeader);
        // Nobody is there to answer an application.
        guild.info.joinConditions = {.flag = true, .minLevel = i % 4 == 0 ? 30 : 0};
    }
}

} // namespace devserver
