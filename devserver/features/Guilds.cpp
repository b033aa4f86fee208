// The guilds themselves and their membership.
#include "devserver/features/Guilds.h"

#include "data/TableSet.h"
#include "data/records/GuildRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Inspection.h"
#include "devserver/features/Stages.h"
#include "logic/logicGuild/GuildPages.h"
#include "logic/logicGuild/GuildRules.h"

#include <algorithm>

namespace devserver {
namespace {

using Logged = GuildRecordSaveInfo::Kind;
using MemberChange = GuildMemberAttribute::Kind;

// Reaching this limit turns new applicants away, while a full record list drops its oldest entry.
constexpr std::size_t kMaxApplications = 32;
constexpr std::size_t kMaxRecords = 64;

const FeatureRegistration<Guilds> registration(Phase::Social);

// Makes a test usable on both members and applications, since both keep the role's id under saved.
auto hasRoleId(RoleId roleId) {
    return [roleId](const auto& entry) { return entry.saved.roleId == roleId; };
}

// Gives kPostNone for a role outside the guild, so callers can compare posts without a null check.
E_GUILD_POST postIn(Guild& guild, RoleId roleId) {
    const GuildMemberInfo* member = guild.member(roleId);
    return member ? member->saved.post.get() : kPostNone;
}

} // namespace

// The pointer leads into the guild's own list, so writing through it changes the guild. It must
// not be used after remove has erased that member.
GuildMemberInfo* Guild::member(RoleId roleId) {
    const auto found = std::ranges::find_if(members, hasRoleId(roleId));
    return found == members.end() ? nullptr : &*found;
}

Guilds::Guilds(Server& server) : Feature(server) {
    handle(&Guilds::onList);
    handle(&Guilds::onDetail);
    handle(&Guilds::onCreate);
    handle(&Guilds::onDismiss);
    handle(&Guilds::onLeave);
    handle(&Guilds::onApply);
    handle(&Guilds::onAnswer);
    handle(&Guilds::onExpel);
    handle(&Guilds::onAppoint);
    handle(&Guilds::onGrantTitle);
    handle(&Guilds::onBulletin);
    handle(&Guilds::onPurpose);
    handle(&Guilds::onConditions);
    handle(&Guilds::onMembers);
    handle(&Guilds::onApplications);
    handle(&Guilds::onRecords);
    handle(&Guilds::onFacilities);
    handle(&Guilds::onUpgrade);
    handle(&Guilds::onEndWait);
    handle(&Guilds::onDonate);
    handle(&Guilds::onDonationCounts);
    handle(&Guilds::onExchange);
    handle(&Guilds::onEnterArea);
}

// Hooks the guilds into two other features: role descriptions gain the guild's name, and entering
// an area of the guild kind is judged here. Other areas pass this rule unchecked.
void Guilds::onWorldCreated() {
    createSamples();
    m_describing =
        server().feature<Inspection>().describing.connect([this](const Role& role, MSG_ONLINE_ROLE_INFO_R& reply) {
            if (const Guild* guild = of(role)) {
                reply.guildName = guild->info.summary.name;
            }
        });
    server().feature<Stages>().addEntryRule([this](const Role& role, const CDatasetAreaData& area) {
        return area.kind == AreaKind::Guild ? judgeAreaEntry(role, area.id) : kResultOk;
    });
}

// Finding and telling

Guild* Guilds::of(const Role& role) {
    // Membership is read from the member lists alone, as the role holds no link to its guild. The
    // first guild that lists the role is the answer, so a role must be in one guild at most;
    // onCreate and onApply refuse a role that already has one.
    const auto found = std::ranges::find_if(m_guilds, [&](Guild& guild) { return guild.member(role.id()) != nullptr; });
    return found == m_guilds.end() ? nullptr : &*found;
}

Guild* Guilds::named(std::string_view name) {
    const auto found =
        std::ranges::find(m_guilds, name, [](const Guild& guild) { return guild.info.summary.name.view(); });
    return found == m_guilds.end() ? nullptr : &*found;
}

Guild* Guilds::find(std::uint64_t guildId) {
    const auto found = std::ranges::find(m_guilds, guildId, &Guild::id);
    return found == m_guilds.end() ? nullptr : &*found;
}

// The right is a pointer to a column of the post's table row, so one function serves each kind of
// permission. Null means no guild, no row for the post, or a zero in that column.
Guild* Guilds::withRight(const Role& role, Right right) {
    Guild* guild = of(role);
    const auto* post = guild ? server().tables().findRow<CDatasetProfessionData>(postIn(*guild, role.id())) : nullptr;
    return post && post->*right != 0 ? guild : nullptr;
}

// Receivers are picked by the member list at the moment of the call. Whether a message goes out
// before or after a change of members therefore decides if the joining or leaving role gets it.
void Guilds::tell(const Guild& guild, const _SMNET& message) {
    server().broadcast(message,
                       [&](const Role& role) { return std::ranges::any_of(guild.members, hasRoleId(role.id())); });
}

void Guilds::tellAttribute(const Guild& guild, GuildAttribute::Kind kind, std::int64_t value) {
    tell(guild, MSG_GUILD_ATTRIBUTE{.attribute = {kind, value}});
}

void Guilds::tellMember(const Guild& guild, RoleId roleId, MemberChange kind, std::int64_t value) {
    tell(guild, MSG_GUILD_MEMBER_ATTRIBUTE{.memberId = roleId, .attribute = {kind, value}});
}

// The role must already be a member, because its entry is used without a null check.
void Guilds::sendGuild(Role& role, Guild& guild) {
    const GuildMemberSaveInfo& own = guild.member(role.id())->saved;
    role.send(MSG_GUILD_INFO{
        .guild = guild.info, .contribution = own.contribution, .totalContribution = own.totalContribution});
}

void Guilds::record(Guild& guild, Logged kind, std::string_view name, int value) {
    changed(guild);
    // With 64 records the oldest goes first, so the list stays at 64 after the new one is added.
    if (guild.records.size() == kMaxRecords) {
        guild.records.erase(guild.records.begin());
    }
    guild.records.push_back({{.kind = kind, .value = value, .time = server().clock().seconds()}, name});
    tell(guild, MSG_NEW_GUILD_RECORD{.record = guild.records.back()});
}

// Members coming and going

void Guilds::onEnterGame(Role& role) {
    if (Guild* guild = of(role)) {
        sendGuild(role, *guild);
        setOnline(role, true);
    }
}

void Guilds::onLeaveGame(Role& role) {
    setOnline(role, false);
}

void Guilds::setOnline(Role& role, bool online) {
    if (Guild* guild = of(role)) {
        changed(*guild);
        GuildMemberInfo& member = *guild->member(role.id());
        member.online = online;
        // A logout time of 0 goes with being online; otherwise it holds the moment the role left.
        member.logoutTime = online ? 0 : server().clock().seconds();
        tellMember(*guild, role.id(), MemberChange::Online, online);
    }
}

void Guilds::onAttributeChanged(Role& role, const AttributeChange& change) {
    // Other attributes yield a null guild and end here. The member entry holds its own copy of the
    // level, which has to follow the role's.
    if (Guild* guild = change.attribute == kAttrLevel ? of(role) : nullptr) {
        changed(*guild);
        guild->member(role.id())->level = change.after;
        tellMember(*guild, role.id(), MemberChange::Level, change.after);
    }
}

Guild& Guilds::create(std::string_view name, std::string_view declaration) {
    // The guilds live in a std::list, so adding or removing others does not move this one and the
    // pointers in m_pieces stay good.
    Guild& guild = m_guilds.emplace_back();
    // A piece left empty at the end is taken again; the guilds' pieces stay in the order of their making.
    if (m_pieces.empty() || m_pieces.back())
        m_pieces.push_back(nullptr);
    m_pieces.back() = &guild;
    guild.piece = m_pieces.size() - 1;
    changed(guild);
    guild.info = {.summary = {.guildId = server().newId(), .name = name, .level = 1}, .declaration = declaration};
    // Facility kinds are numbered upwards from kFacilityFirst. The first starts at level 1 and the
    // rest at 0.
    int kind = kFacilityFirst;
    for (GuildFacilityInfo& facility : guild.facilities) {
        facility = {.facilityId = server().newId(), .kind = kind, .level = kind == kFacilityFirst ? 1 : 0};
        ++kind;
    }
    return guild;
}

void Guilds::join(Guild& guild, Role& role, E_GUILD_POST post) {
    changed(guild);
    // Joining one guild withdraws the role's applications everywhere, this guild included, and the
    // members there are told. That is why a pending application belongs to a role without a guild.
    for (Guild& other : m_guilds) {
        if (std::erase_if(other.applications, hasRoleId(role.id())) > 0) {
            changed(other);
            tell(other, MSG_APPLY_JOIN_GUILD_RESULT{.applicantId = role.id()});
        }
    }
    const std::int64_t now = server().clock().seconds();
    const GuildMemberInfo member{.saved = {.roleId = role.id(), .joinTime = now, .post = post},
                                 .online = role.isPlaying(),
                                 .name = role.name,
                                 .career = role.career(),
                                 .level = role.level(),
                                 .fightPower = role.fightPower(),
                                 .logoutTime = role.isPlaying() ? 0 : now};
    // Sent and recorded before the newcomer is added, so the old members hear of it and the
    // newcomer does not. The newcomer gets the whole guild from sendGuild below.
    tell(guild, MSG_NEW_GUILD_MEMBER{.member = member});
    record(guild, Logged::Joined, role.name);
    guild.members.push_back(member);
    guild.info.summary.memberCount = guild.members.size();
    guild.info.fightPower += member.fightPower;
    // A founder's client builds the guild from the reply.
    if (post != kPostLeader) {
        sendGuild(role, guild);
    }
}

void Guilds::leave(Role& role) {
    if (Guild* guild = of(role)) {
        // Has to come before remove, or the leaving role would no longer be among the receivers.
        tell(*guild, MSG_GUILD_MEMBER_LEAVE{.memberId = role.id()});
        remove(*guild, role.id(), Logged::Left);
    }
}

// The role must be a member, since the entry is read unchecked.
void Guilds::remove(Guild& guild, RoleId roleId, Logged why) {
    changed(guild);
    // A copy, because the name and the fight power are needed after the entry is erased. The
    // guild's total drops by the power held in the entry, not by the role's present power.
    const GuildMemberInfo member = *guild.member(roleId);
    std::erase_if(guild.members, hasRoleId(roleId));
    guild.info.summary.memberCount = guild.members.size();
    guild.info.fightPower -= member.fightPower;
    record(guild, why, member.name);
}

void Guilds::onCreate(Role& role, const MSG_CREATE_GUILD& request) {
    if (named(request.name)) {
        return role.send(MSG_CREATE_GUILD_R{.result = kGuildNameTaken});
    }
    // Spending stands last in the chain, so a role that has a guild or sent an empty name loses no
    // gold. The taken name is tested earlier because it has a result code of its own.
    if (of(role) || request.name.empty() || !role.spend(kAttrGold, guild::kFoundingGold)) {
        return role.send(MSG_CREATE_GUILD_R{.result = kGuildRefused});
    }
    Guild& guild = create(request.name, request.declaration);
    join(guild, role, kPostLeader);
    role.send(MSG_CREATE_GUILD_R{.guildId = guild.id()});
}

void Guilds::onDismiss(Role& role, const MSG_DISMISS_GUILD&) {
    // A leader can dismiss the guild once nobody else is left in it. Other requests are dropped
    // without a reply.
    if (Guild* guild = of(role); guild && postIn(*guild, role.id()) == kPostLeader && guild->members.size() == 1) {
        // The member list chooses the receivers, so this must go out while the guild still exists.
        tell(*guild, MSG_GUILD_DISMISS());
        dismiss(*guild);
    }
}

void Guilds::dismiss(Guild& guild) {
    changed(guild);
    // The place is emptied, not erased, so later guilds keep their piece numbers. From A, B, C,
    // dismissing B leaves A, empty, C; dismissing C then trims both places at the end and leaves
    // A.
    m_pieces[guild.piece] = nullptr;
    while (!m_pieces.empty() && !m_pieces.back())
        m_pieces.pop_back();
    // Compares addresses to remove exactly this guild. The reference is dead afterwards, so
    // callers must not touch the guild again.
    m_guilds.remove_if([&guild](const Guild& other) { return &other == &guild; });
}

void Guilds::onLeave(Role& role, const MSG_LEAVE_GUILD&) {
    // A leader cannot walk out; the post has to be handed over or the guild dismissed first.
    if (Guild* guild = of(role); guild && postIn(*guild, role.id()) != kPostLeader) {
        leave(role);
    }
}

void Guilds::onExpel(Role& role, const MSG_KICK_GUILD_MEMBER& request) {
    Guild* guild = withRight(role, &CDatasetProfessionData::canExpel);
    // An id from outside the guild has kPostNone here, and remove needs a real member, so this
    // relies on mayExpel refusing that post.
    if (guild && guild::mayExpel(postIn(*guild, role.id()), postIn(*guild, request.memberId))) {
        tell(*guild, MSG_GUILD_MEMBER_BE_KICK{.memberId = request.memberId});
        remove(*guild, request.memberId, Logged::Expelled);
    }
}

// Applications

bool Guilds::isFull(const Guild& guild) {
    // A guild level without a table row counts as full, so nobody is let in without a known limit.
    const auto* level = server().tables().findRow<CDatasetGuild_lvData>(guild.info.summary.level);
    return !level || std::ssize(guild.members) >= level->maxMembers;
}

// The first check that fails gives the reason, so a full guild is reported before a low level.
// With 31 applications waiting another is accepted; with 32 it is refused.
int Guilds::judgeApplication(const Guild& guild, const Role& role) {
    if (isFull(guild)) {
        return kGuildFull;
    }
    if (std::ranges::any_of(guild.applications, hasRoleId(role.id()))) {
        return kGuildAlreadyApplied;
    }
    if (role.level() < guild.info.joinConditions.minLevel) {
        return kGuildLevelTooLow;
    }
    if (role.fightPower() < guild.info.joinConditions.minFightPower) {
        return kGuildPowerTooLow;
    }
    return guild.applications.size() < kMaxApplications ? int{kResultOk} : kGuildTooManyApplicants;
}

void Guilds::onApply(Role& role, const MSG_APPLY_JOIN_GUILD& request) {
    Guild* guild = find(request.guildId);
    const int result = guild && !of(role) ? judgeApplication(*guild, role) : kGuildRefused;
    // The answer is sent before any joining, so the applicant hears the result ahead of the
    // guild's data. A result of kResultOk also proves that the guild was found.
    role.send(MSG_APPLY_JOIN_GUILD_R{.result = result});
    if (result != kResultOk) {
        return;
    }
    // With this flag set the role joins at once and no application is stored.
    if (guild->info.joinConditions.flag) {
        return join(*guild, role);
    }
    changed(*guild);
    guild->applications.push_back({{.roleId = role.id()}, role.name, role.career(), role.level(), role.fightPower()});
    tell(*guild, MSG_NEW_GUILD_APPLY_JOIN_INFO{.application = guild->applications.back()});
}

void Guilds::onAnswer(Role& role, const MSG_APPLY_JOIN_GUILD_REPLY& request) {
    Guild* guild = withRight(role, &CDatasetProfessionData::canHandleApplications);
    // Erasing doubles as the check that the application exists, so a second answer to the same one
    // does nothing. It is gone whether accepted or refused.
    if (!guild || std::erase_if(guild->applications, hasRoleId(request.applicantId)) == 0) {
        return;
    }
    changed(*guild);
    tell(*guild, MSG_APPLY_JOIN_GUILD_RESULT{.applicantId = request.applicantId});
    Role* applicant = server().accounts().findRole(request.applicantId.get());
    // The guild may have filled up since the role applied, so room is checked again.
    if (request.accepted && applicant && !isFull(*guild)) {
        join(*guild, *applicant);
    }
}

// Posts and titles

void Guilds::setPost(Guild& guild, GuildMemberInfo& member, E_GUILD_POST post) {
    changed(guild);
    member.saved.post = post;
    tellMember(guild, member.saved.roleId, MemberChange::Post, post);
}

void Guilds::onAppoint(Role& role, const MSG_MODIFY_GUILD_MEMBER_POST& request) {
    Guild* guild = withRight(role, &CDatasetProfessionData::canAppoint);
    GuildMemberInfo* target = guild ? guild->member(request.memberId) : nullptr;
    const E_GUILD_POST post = request.post;
    // Posts count downwards in rank from kPostLeader to kPostMember. Nobody can appoint
    // themselves.
    if (!target || post < kPostLeader || post > kPostMember || request.memberId == role.id()) {
        return;
    }
    const E_GUILD_POST own = postIn(*guild, role.id());
    // A leader passing on the leadership skips the usual judgement of appointments. Anyone else
    // naming a leader still goes through it.
    const bool handsOver = own == kPostLeader && post == kPostLeader;
    if (!handsOver && guild::judgeAppointment(own, target->saved.post, post) != guild::Appointment::Allowed) {
        return;
    }
    if (post != kPostMember) {
        // The named holder steps down before the places are counted. With one place and its holder
        // named, the count falls from 1 to 0 and the target fits. The holder's post is compared so
        // that an unrelated member is not demoted.
        if (GuildMemberInfo* holder = guild->member(request.holderId); holder && holder->saved.post == post) {
            setPost(*guild, *holder, kPostMember);
        }
        const auto* level = server().tables().findRow<CDatasetGuild_lvData>(guild->info.summary.level);
        const auto holders =
            std::ranges::count_if(guild->members, [post](const auto& other) { return other.saved.post == post; });
        // The leader's places are at index 0, so the post is shifted by kPostLeader. Plain
        // membership has no such limit and skips this block.
        if (!level || holders >= level->postSlots[post - kPostLeader]) {
            return;
        }
    }
    setPost(*guild, *target, post);
}

void Guilds::onGrantTitle(Role& role, const MSG_MODIFY_GUILD_MEMBER_TITLE& request) {
    Guild* guild = withRight(role, &CDatasetProfessionData::canGrantTitles);
    GuildMemberInfo* target = guild ? guild->member(request.memberId) : nullptr;
    if (!target || request.title < kHonorFirst || request.title > kHonorLast) {
        return;
    }
    // A title has one holder in a guild, so the present one must be found and cleared before it is
    // granted again.
    const auto holder =
        std::ranges::find_if(guild->members, [&](const auto& other) { return other.saved.title == request.title; });
    // An id of 0 stands for no holder.
    const RoleId holderId = holder == guild->members.end() ? 0 : holder->saved.roleId.get();
    if (!guild::mayGrantTitle(postIn(*guild, role.id()), target->saved.post, postIn(*guild, holderId),
                              holderId == role.id())) {
        return;
    }
    changed(*guild);
    // If the target already holds this title, it is cleared here and set again below.
    if (holderId != 0) {
        holder->saved.title = kHonorNone;
        tellMember(*guild, holderId, MemberChange::Title, kHonorNone);
    }
    target->saved.title = request.title;
    tellMember(*guild, request.memberId, MemberChange::Title, request.title.get());
}

// Texts and conditions

void Guilds::onBulletin(Role& role, const MSG_MODIFY_GUILD_BULLETIN& request) {
    Guild* guild = withRight(role, &CDatasetProfessionData::canEditBulletin);
    // The price is one diamond per member, so 25 members cost 25. The right is tested first, and a
    // role without it is not charged.
    if (guild && role.spend(kAttrDiamonds, std::ssize(guild->members))) {
        changed(*guild);
        guild->info.bulletin = request.bulletin;
        tell(*guild, MSG_GUILD_BULLETIN{.bulletin = request.bulletin});
    }
}

void Guilds::onPurpose(Role& role, const MSG_MODIFY_GUILD_DECALARATION& request) {
    if (Guild* guild = withRight(role, &CDatasetProfessionData::canEditPurpose)) {
        changed(*guild);
        guild->info.declaration = request.declaration;
        tell(*guild, MSG_GUILD_DECALARATION{.declaration = request.declaration});
    }
}

void Guilds::onConditions(Role& role, const MSG_MODIFY_GUILD_JOIN_CONFIGURE& request) {
    // Goes by rank instead of a table right: the leader and the vice leaders may change the
    // conditions. As the role was found in this guild, postIn is not answering for an outsider.
    if (Guild* guild = of(role); guild && postIn(*guild, role.id()) <= kPostViceLeader) {
        changed(*guild);
        guild->info.joinConditions = request.conditions;
        // Each condition is its own attribute message, so all three are sent even if one alone
        // changed.
        tellAttribute(*guild, GuildAttribute::Kind::JoinFlag, request.conditions.flag);
        tellAttribute(*guild, GuildAttribute::Kind::JoinMinLevel, request.conditions.minLevel);
        tellAttribute(*guild, GuildAttribute::Kind::JoinMinFightPower, request.conditions.minFightPower);
    }
}

// Lists

void Guilds::onList(Role& role, const MSG_GUILD_LIST& request) {
    // Copies each summary in list order, then sends the requested page with the number of pages.
    std::vector<GuildSummary> summaries;
    for (const Guild& guild : m_guilds) {
        summaries.push_back(guild.info.summary);
    }
    role.send(MSG_GUILD_LIST_R{.pageCount = guild::pagesFor(summaries.size())}.assign(
        guild::pageOf(summaries, request.page)));
}

void Guilds::onDetail(Role& role, const MSG_GUILD_DETAIL& request) {
    const Guild* guild = find(request.guildId);
    if (!guild) {
        return;
    }
    // If no leader is found, the reply carries an empty name.
    const auto leader =
        std::ranges::find_if(guild->members, [](const auto& member) { return member.saved.post == kPostLeader; });
    // The rank is one more than the number of stronger guilds, so equals share a place: powers of
    // 900, 700 and 700 rank 1, 2 and 2.
    const auto stronger = std::ranges::count_if(
        m_guilds, [&](const Guild& other) { return other.info.fightPower > guild->info.fightPower; });
    role.send(MSG_GUILD_DETAIL_R{.guildId = guild->id(),
                                 .detail = {guild->id(), leader == guild->members.end() ? RoleName() : leader->name,
                                            guild->info.fightPower, guild->info.declaration, stronger + 1}});
}

void Guilds::onMembers(Role& role, const MSG_GUILD_MEMBER_INFO&) {
    if (Guild* guild = of(role)) {
        changed(*guild);
        // Brings the member's stored name up to date before the list goes out, which is why a mere
        // query marks the guild as changed.
        guild->member(role.id())->name = role.name;
        role.sendPages(MSG_GUILD_MEMBER_INFO_R{.totalMembers = guild->members.size()}, guild->members);
    }
}

void Guilds::onApplications(Role& role, const MSG_GUILD_APPLY_JOIN_INFO&) {
    // Any member may read the applications; answering them needs a right of its own.
    if (const Guild* guild = of(role)) {
        role.sendPages(MSG_GUILD_APPLY_JOIN_INFO_R(), guild->applications);
    }
}

void Guilds::onRecords(Role& role, const MSG_GUILD_RECORD_INFO&) {
    if (const Guild* guild = of(role)) {
        role.sendPages(MSG_GUILD_RECORD_INFO_R(), guild->records);
    }
}

// Saving and loading share this one sequence, so both follow the same order of fields. The piece
// number is left out because loading assigns it anew.
void keepFields(Archive& archive, Guild& guild) {
    archive(guild.info, guild.members, guild.applications, guild.records, guild.facilities);
}

// Saves or loads one piece, written as a list of no guild or one. An index past the end, or an
// emptied place, is written as an empty list.
void Guilds::keepWorldPiece(std::size_t index, Archive& archive) {
    std::list<Guild> listed;
    if (!archive.reading()) {
        if (index < m_pieces.size() && m_pieces[index])
            listed.push_back(*m_pieces[index]);
        archive(listed);
        return;
    }
    archive(listed);
    // The pieces come back in order, each guild to a piece of its own.
    if (index == 0) {
        // Piece 0 starts a fresh load, so it has to be read before the others or it would wipe
        // them.
        m_guilds.clear();
        m_pieces.clear();
    }
    if (listed.empty())
        m_pieces.push_back(nullptr);
    while (!listed.empty()) {
        // Moves the node without copying the guild, so the address stored in m_pieces just below
        // stays valid.
        m_guilds.splice(m_guilds.end(), listed, listed.begin());
        m_guilds.back().piece = m_pieces.size();
        m_pieces.push_back(&m_guilds.back());
    }
}

} // namespace devserver
