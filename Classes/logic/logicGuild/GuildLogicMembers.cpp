// The members of the hero's guild, their posts and titles, and those who ask to join.
#include "logic/logicGuild/GuildLogic.h"

#include "data/Tables.h"
#include "data/records/GuildRecords.h"
#include "data/records/HeroRecords.h"
#include "logic/logicGuild/GuildPages.h"
#include "logic/logicGuild/GuildRules.h"
#include "util/CommonTexts.h"
#include "util/PlayerUtil.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A further applicant pushes out the one at the front of the list, see broadcastNewApplyRecord.
constexpr std::size_t kMaxApplications = 32;
constexpr int kLeaderPostTip = 220;
constexpr int kRankTooLowTip = 221;

// The lambda is generic, so the same test serves members and applications: both keep the id in
// `saved.roleId`.
auto hasRoleId(std::uint64_t roleId) {
    return [roleId](const auto& entry) { return entry.saved.roleId == roleId; };
}

// Smaller keys come first.
std::array<std::int64_t, 5> orderKey(const GuildMemberInfo& member, bool byContribution) {
    // 0 for those online and 1 for the rest, so that everyone online comes before everyone
    // offline, whatever their posts.
    const std::int64_t offline = member.online == 0;
    const std::int64_t post = member.saved.post.get();
    const std::int64_t level = member.level;
    if (byContribution) {
        // Negated values put the larger figure first. They are widened before the minus so that no
        // narrower type has to hold the result.
        return {offline, -std::int64_t{member.saved.totalContribution}, post, -level, member.saved.joinTime};
    }
    // Two online members of the same post with contributions 300 and 500 get keys that differ at
    // -300 and -500. The second is smaller, so the bigger contributor leads. Remaining ties go to
    // the higher level, then to whoever joined earlier.
    return {offline, post, -std::int64_t{member.saved.contribution}, -level, member.saved.joinTime};
}

// Gives each member the first empty slot that has the same value of `field`.
template <class Field>
void fillSlots(std::vector<GuildMemberInfo>& slots, GuildLogic::Members members, Field GuildMemberSaveInfo::*field) {
    // Members are taken in list order, so the current sort decides who gets a slot when several
    // match. A member for whom no slot is left, or whose value has none, is passed over.
    for (const GuildMemberInfo& member : members) {
        // A role id of 0 marks a slot as empty. Copying a member in overwrites it, which is what
        // sends the next member with the same value on to the next slot.
        const auto slot = std::ranges::find_if(slots, [&](const GuildMemberInfo& candidate) {
            return candidate.saved.roleId == 0 && candidate.saved.*field == member.saved.*field;
        });
        if (slot != slots.end()) {
            *slot = member;
        }
    }
}

template <class Record>
std::string nameOfRow(int id) {
    // An id without a row gives an empty name, so callers need no check of their own.
    const Record* row = findRow<Record>(id);
    return row ? row->name : std::string();
}

} // namespace

// The list

void GuildLogic::requestMemberInfo() {
    m_members.clear();
    m_memberPagesReceived = 0;
    sendMsg(MSG_GUILD_MEMBER_INFO{.heroId = heroId()});
}

// Pages of an earlier request may still arrive after the list was emptied, so members are counted, not pages.
void GuildLogic::broadcastGuildMemberInfo(const MSG_GUILD_MEMBER_INFO_R& reply) {
    // Once the list is full, late pages are dropped here. They would otherwise sort the list and
    // announce its arrival a second time.
    if (std::ssize(m_members) >= reply.totalMembers) {
        return;
    }
    for (const GuildMemberInfo& member : reply.entries()) {
        if (!ifSameGuildMember(member.saved.roleId)) {
            m_members.push_back(member);
        }
    }
    ++m_memberPagesReceived;
    if (std::ssize(m_members) >= reply.totalMembers) {
        sortMembers(false);
        // Hands over the number of pages taken and sets the counter back to 0 in one step: after
        // three pages the event carries 3.
        fireEvent(kMembersArrived, EventMemberInfo(std::exchange(m_memberPagesReceived, 0), reply.totalMembers));
    }
}

// Reorders the one shared list in place. Pointers from findMember and spans from the page getters
// then show other members, so neither may be kept across a call. Being stable, the sort leaves
// members with equal keys in their previous order.
void GuildLogic::sortMembers(bool byContribution) {
    std::ranges::stable_sort(m_members, {},
                             [=](const GuildMemberInfo& member) { return orderKey(member, byContribution); });
}

// The event carries the page and member counts as they are now, so change the list and the guild's
// summary before calling this.
void GuildLogic::fireMemberEvent(Event event) {
    fireEvent(event, EventMemberInfo(getPageCount(), m_guildInfo.summary.memberCount));
}

// The pointer leads into m_members and holds only until that list is next changed or sorted.
const GuildMemberInfo* GuildLogic::findMember(std::uint64_t roleId) const {
    const auto found = std::ranges::find_if(m_members, hasRoleId(roleId));
    return found == m_members.end() ? nullptr : &*found;
}

// kPostNone covers everyone who is not in the list, and before the list has arrived that includes
// the hero.
E_GUILD_POST GuildLogic::postOf(std::uint64_t roleId) const {
    const GuildMemberInfo* member = findMember(roleId);
    return member ? member->saved.post.get() : kPostNone;
}

bool GuildLogic::checkIfOnline(std::uint64_t roleId) const {
    const GuildMemberInfo* member = findMember(roleId);
    return member && member->online != 0;
}

// True once the hero has been a member for the whole probation: someone who joined at second
// 1,000,000 passes from 1,086,400 on. While the list does not hold the hero the answer is false.
bool GuildLogic::is24Hour() const {
    const GuildMemberInfo* hero = findMember(heroId());
    return hero && hero->saved.joinTime <= TimeUtil::getServerSeconds() - guild::kProbationSeconds;
}

// Whole pages of the members held, and one more while the guild's member count does not fill its last page: before
// the list arrives that is the one page it will begin with.
int GuildLogic::getPageCount() const {
    // If a page held 10 members, a guild of 23 would give 0 + 1 = 1 before the list arrives and 2
    // + 1 = 3 with all of them held.
    const int count = m_guildInfo.summary.memberCount;
    return static_cast<int>(m_members.size()) / kPageSize + (count % kPageSize != 0 ? 1 : 0);
}

// Pages count from 1, and one out of range is empty. The span views m_members without copying, so
// use it before the list changes.
GuildLogic::Members GuildLogic::getPerPageMemberList(int page) const {
    return guild::pageOf(m_members, page);
}

// The list stays in order of contribution afterwards, and plain getPerPageMemberList calls follow
// it until something sorts by post again, such as the next attribute change.
GuildLogic::Members GuildLogic::getPerPageMemberListByContri(int page) {
    sortMembers(true);
    return getPerPageMemberList(page);
}

// Changes

void GuildLogic::broadcastGuildMemberAttribute(const MSG_GUILD_MEMBER_ATTRIBUTE& message) {
    using enum GuildMemberAttribute::Kind;
    const GuildMemberAttribute::Kind kind = message.attribute.kind;
    const I64 value = message.attribute.value;
    // The hero's own two figures are also kept outside the list, so they stay current even when
    // the list has not been requested.
    if (message.memberId == heroId() && kind == Contribution) {
        m_contribution = static_cast<int>(value);
    } else if (message.memberId == heroId() && kind == TotalContribution) {
        m_totalContribution = static_cast<int>(value);
    }
    if (const auto member = std::ranges::find_if(m_members, hasRoleId(message.memberId)); member != m_members.end()) {
        switch (kind) {
        case Career: member->career = value; break;
        case Level: member->level = value; break;
        case Post: member->saved.post = value; break;
        case Title: member->saved.title = value; break;
        case Contribution: member->saved.contribution = value; break;
        case Activity: member->activity = value; break;
        case TotalContribution: member->saved.totalContribution = value; break;
        case Online:
            member->online = value;
            // The message brings only the online value, so the time of logging out is taken from
            // the server clock as the change arrives. It is 0 for as long as the member is online.
            member->logoutTime = member->online ? 0 : TimeUtil::getServerSeconds();
            break;
        }
    }
    // Post, level, contribution and online state are all part of the sort key, so the order is
    // restored before listeners read the pages.
    sortMembers(false);
    fireMemberEvent(kMemberChanged);
}

void GuildLogic::broadcastMemberJoin(const MSG_NEW_GUILD_MEMBER& message) {
    const std::uint64_t roleId = message.member.saved.roleId;
    if (!ifSameGuildMember(roleId)) {
        m_members.push_back(message.member);
    }
    ++m_guildInfo.summary.memberCount;
    // Whoever has joined is no longer waiting for an answer, so the application goes before the
    // event is fired.
    eraseApplication(roleId);
    fireMemberEvent(kMemberJoined);
}

// The count drops even if the list does not hold the member, since it may not have been requested
// yet.
void GuildLogic::removeMember(std::uint64_t roleId) {
    std::erase_if(m_members, hasRoleId(roleId));
    --m_guildInfo.summary.memberCount;
}

void GuildLogic::broadcastMemberLeave(const MSG_GUILD_MEMBER_LEAVE& message) {
    removeMember(message.memberId);
    // The hero's own departure takes another path: leaveGuild runs instead of the kMemberLeft
    // event.
    if (message.memberId == heroId()) {
        return leaveGuild();
    }
    fireMemberEvent(kMemberLeft);
}

// Only asks. The list stays as it is until broadcastMemberRemove brings the server's word.
void GuildLogic::requestRemoveMember(std::uint64_t memberId) {
    sendMsg(MSG_KICK_GUILD_MEMBER{.heroId = heroId(), .memberId = memberId});
}

void GuildLogic::broadcastMemberRemove(const MSG_GUILD_MEMBER_BE_KICK& message) {
    removeMember(message.memberId);
    // The hero too hears only of the expulsion: it says all that leaving would.
    if (message.memberId == heroId()) {
        // Cleared before the event, so that listeners already find the hero without a guild.
        m_guildInfo.summary.guildId = 0;
    }
    fireMemberEvent(kMemberExpelled);
}

// Rights

GuildLogic::Guildjurisdiction GuildLogic::getJurisdiction(std::uint64_t roleId) const {
    // These rights depend on the post alone and come from the data tables. Whether one member may
    // act on another is decided by comparing posts, in the checks below.
    const E_GUILD_POST post = postOf(roleId);
    const auto* row = post == kPostNone ? nullptr : findRow<CDatasetProfessionData>(post);
    if (!row) {
        return {};
    }
    return {.upgradeFacilities = row->canUpgradeFacilities != 0,
            .appoint = row->canAppoint != 0,
            .grantTitles = row->canGrantTitles != 0,
            .expel = row->canExpel != 0,
            .editPurpose = row->canEditPurpose != 0,
            .editBulletin = row->canEditBulletin != 0,
            .handleApplications = row->canHandleApplications != 0};
}

// Membership is tested first because postOf gives kPostNone for strangers, and mayExpel would
// compare that as if it were a rank. A lower number is a higher post, and officers from kPostThird
// to kPostFifth cannot expel one another.
bool GuildLogic::checkIfKick(std::uint64_t memberId) const {
    return ifSameGuildMember(heroId()) && ifSameGuildMember(memberId) &&
           guild::mayExpel(postOf(heroId()), postOf(memberId));
}

// Shows a tip when the rules refuse, so ask when the player acts and not while drawing a window.
// An officer of kPostThird who offers kPostFourth gets RankTooLow, as the two are peers. Someone
// who is not a member is refused without a tip.
bool GuildLogic::checkIfGrantPost(E_GUILD_POST post, std::uint64_t memberId) const {
    if (!ifSameGuildMember(heroId()) || !ifSameGuildMember(memberId)) {
        return false;
    }
    const guild::Appointment verdict = guild::judgeAppointment(postOf(heroId()), postOf(memberId), post);
    if (verdict != guild::Appointment::Allowed) {
        toastTip(verdict == guild::Appointment::LeaderInvolved ? kLeaderPostTip : kRankTooLowTip);
    }
    return verdict == guild::Appointment::Allowed;
}

// A title that nobody has is fine: postOf then yields kPostNone for the holder. An officer may
// pass on a title held in person, but may not take one from a fellow officer.
bool GuildLogic::checkIfGrantTitle(std::uint64_t holderId, std::uint64_t memberId) const {
    return ifSameGuildMember(heroId()) && ifSameGuildMember(memberId) &&
           guild::mayGrantTitle(postOf(heroId()), postOf(memberId), postOf(holderId), holderId == heroId());
}

// Posts and titles

void GuildLogic::requestGrantPosition(std::uint64_t holderId, std::uint64_t memberId, E_GUILD_POST post) {
    sendMsg(MSG_MODIFY_GUILD_MEMBER_POST{.heroId = heroId(), .memberId = memberId, .post = post, .holderId = holderId});
}

void GuildLogic::requestGrantTitle(std::uint64_t holderId, std::uint64_t memberId, EDT_HEAD_HONOR title) {
    sendMsg(
        MSG_MODIFY_GUILD_MEMBER_TITLE{.heroId = heroId(), .memberId = memberId, .title = title, .holderId = holderId});
}

void GuildLogic::preparePositionList() {
    m_postSlots.clear();
    if (const auto* row = findRow<CDatasetGuild_lvData>(m_guildInfo.summary.level)) {
        int post = kPostLeader;
        // The counts belong to consecutive posts from the leader down: 1, 2, 3 make one leader
        // slot, two for the next post and three for the one after.
        for (const int count : row->postSlots) {
            // A negative count would turn into a huge size, hence the max. `post++` is evaluated
            // once for each count, not for each slot, and also for a count of 0, which keeps later
            // counts on their own posts.
            m_postSlots.insert(m_postSlots.end(), static_cast<std::size_t>(std::max(count, 0)),
                               {.saved = {.post = post++}});
        }
    }
    fillSlots(m_postSlots, m_members, &GuildMemberSaveInfo::post);
    fireEvent(kPostSlotsReady);
}

void GuildLogic::prepareTitleList() {
    m_titleSlots.clear();
    // One slot for each title, so a title shows one holder at most.
    for (const auto& row : allRows<CDatasetHead_honorData>()) {
        m_titleSlots.push_back({.saved = {.title = row.id}});
    }
    fillSlots(m_titleSlots, m_members, &GuildMemberSaveInfo::title);
    fireEvent(kTitleSlotsReady);
}

std::string GuildLogic::getPositionName(E_GUILD_POST post) {
    return nameOfRow<CDatasetProfessionData>(post);
}

std::string GuildLogic::getTitleName(EDT_HEAD_HONOR title) {
    return nameOfRow<CDatasetHead_honorData>(title);
}

std::string GuildLogic::getProfessionName(int career) {
    return nameOfRow<CDatasetCareerData>(career);
}

std::string GuildLogic::getFacePicByJob(int career) {
    return PlayerUtil::getFacePicByCareer(career, 0);
}

int GuildLogic::getGuildMaxMemberByLevel(int level) {
    const auto* row = findRow<CDatasetGuild_lvData>(level);
    return row ? row->maxMembers : 0;
}

// Applications

void GuildLogic::requestApplyList() {
    // Emptied at once, so that applications answered in the meantime do not linger beside the new
    // reply.
    m_applications.clear();
    sendMsg(MSG_GUILD_APPLY_JOIN_INFO{.heroId = heroId()});
}

void GuildLogic::broadcastApplyList(const MSG_GUILD_APPLY_JOIN_INFO_R& reply) {
    for (const GuildApplyJoinInfo& application : reply.entries()) {
        // An applicant already listed, for instance through a notice that came before this reply,
        // is replaced by the newer record instead of appearing twice.
        eraseApplication(application.saved.roleId);
        m_applications.push_back(application);
    }
    fireEvent(kApplicationsChanged);
}

void GuildLogic::broadcastNewApplyRecord(const MSG_NEW_GUILD_APPLY_JOIN_INFO& message) {
    // A repeated notice changes nothing: the first record keeps its place and no event is fired.
    if (std::ranges::any_of(m_applications, hasRoleId(message.application.saved.roleId))) {
        return;
    }
    if (m_applications.size() >= kMaxApplications) {
        // New entries go to the back, so the front is the one that has been held longest. With 32
        // held, the next arrival removes it.
        m_applications.erase(m_applications.begin());
    }
    m_applications.push_back(message.application);
    fireEvent(kApplicationsChanged);
}

void GuildLogic::requestApplyAcceptance(bool accept, std::uint64_t applicantId) {
    sendMsg(MSG_APPLY_JOIN_GUILD_REPLY{.heroId = heroId(), .applicantId = applicantId, .accepted = accept});
}

// Fires nothing, because each caller announces the change with an event of its own.
void GuildLogic::eraseApplication(std::uint64_t applicantId) {
    std::erase_if(m_applications, hasRoleId(applicantId));
}

void GuildLogic::removeApplyInfo(std::uint64_t applicantId) {
    eraseApplication(applicantId);
    fireEvent(kApplicationRemoved);
}

void GuildLogic::broadcastApplyJoinResult(const MSG_APPLY_JOIN_GUILD_RESULT& message) {
    eraseApplication(message.applicantId);
    fireEvent(kApplicationAnswered);
}
