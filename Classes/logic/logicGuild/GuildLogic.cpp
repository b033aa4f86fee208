// The server's guilds, and the record of the hero's own.
#include "logic/logicGuild/GuildLogic.h"

#include "logic/logicGuild/GuildPages.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <iterator>

namespace {

// Handlers registered in init() turn each guild message into stored state and then fire an event
// for the windows; the request methods only send, and their results come back through those
// handlers. List pages gather in m_guildList, which setSearchCondition() filters into
// m_searchGuilds, so a search covers the whole list only after setSearchListTag() has led to
// kListComplete. Browsing and that bulk fetch share one reply handler, told apart by
// m_searchPagesAwaited. The hero's own guild is m_guildInfo, where guild id 0 means that there is
// none.
constexpr int kNoGuildFoundTip = 202;
constexpr int kNameTakenText = 40161;
constexpr int kTooManyApplicantsText = 40239;

} // namespace

void GuildLogic::init() {
    registeFunc(&GuildLogic::broadcastGuildList);
    registeFunc(&GuildLogic::broadcastGuildCreate);
    registeFunc(&GuildLogic::broadcastGuildDetail);
    registeFunc(&GuildLogic::broadcastApplyToGuild);
    registeFunc(&GuildLogic::broadcastGuildInfo);
    registeFunc(&GuildLogic::broadcastGuildAttribute);
    // The message type is spelled out because this handler takes no parameter from which it could
    // be deduced.
    registeFunc<MSG_GUILD_DISMISS>(&GuildLogic::broadcastGuildDismiss);
    registeFunc(&GuildLogic::broadcastPurposeAttribute);
    registeFunc(&GuildLogic::broadcastBulletinAttribute);
    registeFunc(&GuildLogic::broadcastGuildMemberInfo);
    registeFunc(&GuildLogic::broadcastGuildMemberAttribute);
    registeFunc(&GuildLogic::broadcastMemberJoin);
    registeFunc(&GuildLogic::broadcastMemberLeave);
    registeFunc(&GuildLogic::broadcastMemberRemove);
    registeFunc(&GuildLogic::broadcastApplyList);
    registeFunc(&GuildLogic::broadcastNewApplyRecord);
    registeFunc(&GuildLogic::broadcastApplyJoinResult);
    registeFunc(&GuildLogic::broadcastFacilityInfo);
    registeFunc(&GuildLogic::broadcastFacilityAttribute);
    registeFunc(&GuildLogic::broadcastCleanCD);
    registeFunc(&GuildLogic::broadcastEnterGuildArea);
    registeFunc(&GuildLogic::broadcastRecord);
    registeFunc(&GuildLogic::broadcastNewGuildRecord);
    registeFunc(&GuildLogic::broadcastExchange);
    registeFunc(&GuildLogic::broadcastContributeTimes);
}

void GuildLogic::reset() {
    m_guildInfo = {};
    m_applications.clear();
    m_stockByShopRow.clear();
    m_guildList.clear();
    m_listStale = true;
    // At 0, the next page to arrive is taken for a browsed one and shown.
    m_searchPagesAwaited = 0;
}

std::uint64_t GuildLogic::heroId() {
    return LogicHeroData::getSingleton()->roleId;
}

// The list and the search

void GuildLogic::requestGuildList(int page) {
    sendMsg(MSG_GUILD_LIST{.heroId = heroId(), .page = page});
}

void GuildLogic::broadcastGuildList(const MSG_GUILD_LIST_R& reply) {
    for (const GuildSummary& guild : reply.entries()) {
        // Pages can be fetched more than once, by browsing and again for a search. A guild already
        // known by its id is not added twice and keeps the summary seen first.
        if (std::ranges::none_of(m_guildList, [&](const auto& known) { return known.guildId == guild.guildId; })) {
            m_guildList.push_back(guild);
        }
    }
    // The pages that a search fetches are not shown, so they leave the shown page alone.
    if (m_searchPagesAwaited == 0) {
        m_guildPage.assign(reply.entries().begin(), reply.entries().end());
        fireEvent(kListPageArrived, EventListInfo(reply.pageCount, static_cast<int>(m_guildPage.size())));
    } else if (--m_searchPagesAwaited == 0) {
        // Replies are counted, not matched to page numbers, so they may come in any order. After a
        // fetch of 3 pages the count goes 2, 1, 0, and the event fires with the third reply.
        fireEvent(kListComplete, EventListInfo(reply.pageCount));
    }
}

void GuildLogic::setSearchListTag(int pageCount) {
    // With no pages no reply would come to fire kListComplete, and a waiting search would hang, so
    // it fires at once. The list stays marked stale.
    if (pageCount <= 0) {
        return fireEvent(kListComplete, EventListInfo(0));
    }
    // Cleared when the pages are asked for, not when they are in: until kListComplete, a list that
    // is not stale can still be partial.
    m_listStale = false;
    // Set before the first request goes out, so that every reply is counted.
    m_searchPagesAwaited = pageCount;
    for (int page = 1; page <= pageCount; ++page) {
        requestGuildList(page);
    }
}

// Each character of the text must occur somewhere in the name; order and repeats do not matter.
// "ba" and "bb" both match "abc", while "ad" does not. A text without characters matches every
// name.
bool GuildLogic::hadCharacter(std::string_view name, std::string_view text) {
    // Whole characters, not bytes: two Chinese characters may share every byte but their order.
    return std::ranges::all_of(StringUtil::charactersOf(text),
                               [&](std::string_view character) { return name.find(character) != name.npos; });
}

void GuildLogic::setSearchCondition(std::string_view text) {
    m_searchGuilds.clear();
    std::ranges::copy_if(m_guildList, std::back_inserter(m_searchGuilds),
                         [&](const GuildSummary& guild) { return hadCharacter(guild.name, text); });
    if (m_searchGuilds.empty()) {
        toastTip(kNoGuildFoundTip);
    }
    const int pages = guild::pagesFor(m_searchGuilds.size());
    // The same page count fills both page fields, and the middle 0 is the count of guilds in a
    // page, which is not given here.
    fireEvent(m_searchGuilds.empty() ? kSearchMissed : kSearchFound, EventListInfo(pages, 0, pages));
}

// The result is a view into m_searchGuilds, good only until the next setSearchCondition().
GuildLogic::Guilds GuildLogic::getSearchPerPageGuild(int page) const {
    return guild::pageOf(m_searchGuilds, page);
}

void GuildLogic::requestGuildDetail(std::uint64_t guildId) {
    if (guildId != 0) {
        sendMsg(MSG_GUILD_DETAIL{.heroId = heroId(), .guildId = guildId});
    }
}

void GuildLogic::broadcastGuildDetail(const MSG_GUILD_DETAIL_R& reply) {
    // One detail is kept, the last to arrive; the event carries the guild id so that a listener
    // can tell whose it is.
    m_guildDetail = reply.detail;
    fireEvent(kDetailArrived, EventGuildDetail(reply.guildId));
}

// Joining, founding and leaving

void GuildLogic::requestApplyToGuild(std::uint64_t guildId) {
    sendMsg(MSG_APPLY_JOIN_GUILD{.heroId = heroId(), .guildId = guildId});
}

void GuildLogic::broadcastApplyToGuild(const MSG_APPLY_JOIN_GUILD_R& reply) {
    // This refusal gets a toast besides the kApplyFailed event, which follows for every result but
    // success.
    if (reply.result == kGuildTooManyApplicants) {
        toastText(kTooManyApplicantsText);
    }
    fireEvent(reply.result == kResultOk ? kApplied : kApplyFailed, EventApply(reply.result));
}

void GuildLogic::requestCreateGuild(std::string_view name, std::string_view declaration) {
    // Name and declaration are kept because broadcastGuildCreate() builds the new guild's record
    // from them. m_proclamation also serves as the draft of the bulletin.
    m_createName = name;
    m_proclamation = declaration;
    sendMsg(MSG_CREATE_GUILD{.name = name, .declaration = declaration});
}

void GuildLogic::broadcastGuildCreate(const MSG_CREATE_GUILD_R& reply) {
    if (reply.result != kResultOk) {
        if (reply.result == kGuildNameTaken) {
            toastText(kNameTakenText);
        }
        return fireEvent(kFoundingFailed);
    }
    // The whole record is replaced, so fields not named here, such as funds and bulletin, fall
    // back to their defaults and nothing of an earlier guild remains. The hero is the one member.
    m_guildInfo = {.summary = {.guildId = reply.guildId, .name = m_createName, .level = 1, .memberCount = 1},
                   .declaration = m_proclamation,
                   .fightPower = LogicHeroData::getSingleton()->getFightNum()};
    m_contribution = m_totalContribution = 0;
    requestModityApplyCondition({});
    fireEvent(kFounded);
}

void GuildLogic::requestGuildDismiss() {
    sendMsg(MSG_DISMISS_GUILD{.heroId = heroId()});
}

void GuildLogic::requestLeaveFromGuild() {
    sendMsg(MSG_LEAVE_GUILD{.heroId = heroId()});
}

void GuildLogic::leaveGuild() {
    // Clearing the id is enough for hasGuild() to turn false. The other fields keep their old
    // values until another guild's record replaces them, so check hasGuild() before reading them.
    m_guildInfo.summary.guildId = 0;
    fireEvent(kLeftGuild);
}

// The hero's guild

void GuildLogic::broadcastGuildInfo(const MSG_GUILD_INFO& message) {
    m_guildInfo = message.guild;
    // The draft starts from the current bulletin; a draft not yet sent is overwritten.
    m_proclamation = message.guild.bulletin.view();
    m_contribution = message.contribution;
    m_totalContribution = message.totalContribution;
    fireMemberEvent(kGuildArrived);
}

void GuildLogic::broadcastGuildAttribute(const MSG_GUILD_ATTRIBUTE& message) {
    using enum GuildAttribute::Kind;
    const I64 value = message.attribute.value;
    // One number serves every kind: JoinMinLevel with 30 sets minLevel to 30. A kind not listed
    // changes nothing, but kGuildChanged still fires.
    switch (message.attribute.kind.get()) {
    case Level: m_guildInfo.summary.level = value; break;
    case Funds: m_guildInfo.funds = value; break;
    case FightPower: m_guildInfo.fightPower = value; break;
    case JoinFlag: m_guildInfo.joinConditions.flag = value; break;
    case JoinMinLevel: m_guildInfo.joinConditions.minLevel = value; break;
    case JoinMinFightPower: m_guildInfo.joinConditions.minFightPower = value; break;
    }
    fireEvent(kGuildChanged);
}

void GuildLogic::requestModityApplyCondition(const GuildJoinConfigure& conditions) {
    sendMsg(MSG_MODIFY_GUILD_JOIN_CONFIGURE{.heroId = heroId(), .conditions = conditions});
}

// Changes the local draft only; requestModityBulletin() is what sends a text.
void GuildLogic::setTempProclamation(std::string_view text) {
    m_proclamation = text;
    fireEvent(kDraftChanged);
}

// The record is not touched here. The new text lands in it through broadcastBulletinAttribute(),
// as a new declaration does through broadcastPurposeAttribute().
void GuildLogic::requestModityBulletin(std::string_view text) {
    sendMsg(MSG_MODIFY_GUILD_BULLETIN{.heroId = heroId(), .bulletin = text});
}

void GuildLogic::broadcastBulletinAttribute(const MSG_GUILD_BULLETIN& message) {
    m_guildInfo.bulletin = message.bulletin;
    fireEvent(kBulletinChanged);
}

void GuildLogic::requestModityPurpose(std::string_view text) {
    sendMsg(MSG_MODIFY_GUILD_DECALARATION{.heroId = heroId(), .declaration = text});
}

void GuildLogic::broadcastPurposeAttribute(const MSG_GUILD_DECALARATION& message) {
    m_guildInfo.declaration = message.declaration;
    fireEvent(kPurposeChanged);
}
