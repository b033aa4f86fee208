/*
 * Shows the guild's members a page at a time and acts on the selected one, besides offering the
 * hero a way out of the guild. The constructor requests the list; member events then bring the
 * page count and refresh the buttons and rows. The selection is a row within the current page, so
 * turning the page or losing a member sets it back to 0. Expelling and handing over keep the
 * member's id while their question is open, because rows can shift before it is answered.
 */
#include "game/guild/GamePaneMember.h"

#include "game/guild/GameGrant.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicGuild/GuildLogic.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>

using guild::heroId;
using guild::logic;

namespace {

constexpr int kLayout = 10000111;
constexpr int kRowLayout = 10000112;

enum ViewId {
    kList = 1,
    kPrevious = 2,
    kPageLabel = 3,
    kNext = 4,
    kChat = 5,
    kAppoint = 6,
    kTitle = 7,
    kExpel = 8,
    kLeave = 9,
    kLeaveCaption = 509,
};

enum Text {
    kChatWithSelfText = 40034,
    kLeaveText = 40079,
    kDissolveText = 40080,
    kHandOverText = 40081,
    kDissolveCaption = 40083,
    kHandOverCaption = 40084,
    kLeaveCaptionText = 40085,
    kNobodySelectedText = 40086,
    kAppointSelfText = 40165,
    kHandOverToSelfText = 40171,
    kOnlineText = 40251,
    kHoursAgoText = 40252,
    kDaysAgoText = 40253,
    kMonthsAgoText = 40254,
};

constexpr engine::Color3B kOnlineColor{192, 149, 72};

// A logout time of 0 stands for online. Under a day the text gives hours, under 30 days it gives
// days, then months of 30 days, each rounded down. 600 seconds make 0 hours, raised to 1; 200000
// seconds make 2 days; 45 days make 1 month. A logout time ahead of the server's clock also gives
// 1 hour.
std::string getLoginOutTime(int logoutTime) {
    constexpr std::int64_t kHour = 3600;
    constexpr std::int64_t kDay = 24 * kHour;
    constexpr std::int64_t kMonth = 30 * kDay;
    if (logoutTime == 0) {
        return clientText(kOnlineText);
    }
    const std::int64_t away = TimeUtil::getServerSeconds() - logoutTime;
    if (away < kDay) {
        return clientText(kHoursAgoText, std::max<std::int64_t>(away / kHour, 1));
    }
    return away < kMonth ? clientText(kDaysAgoText, away / kDay) : clientText(kMonthsAgoText, away / kMonth);
}

// Goes by the count in the guild's summary, so it does not depend on which page of members is
// shown.
bool isAlone() {
    return logic()->getGuildInfo().summary.memberCount == 1;
}

} // namespace

GamePaneMember::GamePaneMember()
    : PaneBae_GameGuild(kLayout), m_pages(Views(root()), {kPrevious, kPageLabel, kNext}, [this] { select(0); }) {
    logic()->requestMemberInfo();
    setItems(
        kList, kRowLayout, [this] { return static_cast<int>(logic()->getPerPageMemberList(m_pages.page()).size()); },
        [this](Views row, int position) { decodeMemberInfo(row, position); });
    onItemTap(kList, [this](int row) { select(row); });
    onTapWithMember(kChat, &GamePaneMember::chatWith);
    onTapWithMember(kAppoint, &GamePaneMember::appoint);
    onTapWithMember(kTitle, &GamePaneMember::grantTitle);
    onTapWithMember(kExpel, &GamePaneMember::expel);
    onTap(kLeave, [this] { askToLeave(); });

    // These events keep the selected row, and the page too as long as it still exists; a removal
    // goes back to the first row of page 1.
    for (const int event : {GuildLogic::kMembersArrived, GuildLogic::kMemberJoined, GuildLogic::kMemberChanged}) {
        subscribe(logic(), event, {&GamePaneMember::onUpdateMemberList, this});
    }
    for (const int event : {GuildLogic::kMemberExpelled, GuildLogic::kMemberLeft}) {
        subscribe(logic(), event, {&GamePaneMember::onMemberRemove, this});
    }
}

// Null when the selected row lies past the end of the page, as it does while the list is empty.
const GuildMemberInfo* GamePaneMember::selectedMember() const {
    const auto members = logic()->getPerPageMemberList(m_pages.page());
    return m_selectedRow < std::ssize(members) ? &members[m_selectedRow] : nullptr;
}

void GamePaneMember::select(int row) {
    m_selectedRow = row;
    refreshList(kList);
}

// The member is looked up at the tap and not when the button is bound, so an action gets whoever
// is selected then and need not test for null.
void GamePaneMember::onTapWithMember(int id, MemberAction action) {
    onTap(id, [this, action] {
        if (const GuildMemberInfo* member = selectedMember()) {
            (this->*action)(*member);
        } else {
            toastText(kNobodySelectedText);
        }
    });
}

void GamePaneMember::decodeMemberInfo(Views row, int position) const {
    const GuildMemberInfo& member = logic()->getPerPageMemberList(m_pages.page())[position];
    const bool selected = position == m_selectedRow;
    const engine::Color3B restingColor = member.online ? kOnlineColor : guild::kOfflineColor;
    guild::markRow(row, position, selected);
    guild::fillColumns(row, selected ? guild::kSelectedColor : restingColor,
                       {member.name.str(), GuildLogic::getProfessionName(member.career),
                        GuildLogic::getPositionName(member.saved.post), std::to_string(member.level),
                        getLoginOutTime(member.logoutTime)});
}

// The caption follows the cases of askToLeave: a leader alone dissolves the guild, a leader with
// others hands it over, and any other member leaves. Keep the two in step.
void GamePaneMember::updateMemberPanel() const {
    const auto rights = logic()->getJurisdiction(heroId());
    setVisible(kAppoint, rights.appoint);
    setVisible(kTitle, rights.grantTitles);
    setVisible(kExpel, rights.expel);
    const int leaderCaption = isAlone() ? kDissolveCaption : kHandOverCaption;
    setText(kLeaveCaption, clientText(logic()->bGuildLeader(heroId()) ? leaderCaption : int{kLeaveCaptionText}));
}

void GamePaneMember::onUpdateMemberList(const EventMemberInfo& event) {
    m_pages.setCount(event.pageCount);
    updateMemberPanel();
    refreshList(kList);
}

void GamePaneMember::onMemberRemove(const EventMemberInfo& event) {
    // Moves to page 1 without calling back, so the select below has to refresh the list, and must
    // come after it to read the right page.
    m_pages.rewind(event.pageCount);
    updateMemberPanel();
    select(0);
}

void GamePaneMember::chatWith(const GuildMemberInfo& member) {
    if (member.saved.roleId == heroId()) {
        return toastText(kChatWithSelfText);
    }
    // The chat opens from the search's callback, with the role id on the card that was found for
    // the name.
    m_search.start(member.name.str(), kSearchForChat, [](const RoleNameCard& card) {
        LogicChat::getSingleton()->setChatObjectIdAndOpenView(card.roleId);
    });
}

void GamePaneMember::appoint(const GuildMemberInfo& member) {
    if (member.saved.roleId == heroId()) {
        return toastText(kAppointSelfText);
    }
    GameGrant::show(GameGrant::EuseMode::Post, member);
}

// Unlike appoint, this lets the hero's own row through.
void GamePaneMember::grantTitle(const GuildMemberInfo& member) {
    GameGrant::show(GameGrant::EuseMode::Title, member);
}

void GamePaneMember::expel(const GuildMemberInfo& member) {
    // The row goes back to 0 once the request is sent; otherwise the next tap could act on whoever
    // moves into the old row.
    guild::askToExpel(*this, member, [this] { select(0); });
}

void GamePaneMember::askToLeave() {
    // Until the list is back, a leader would pass for a member.
    if (!logic()->ifSameGuildMember(heroId())) {
        return;
    }
    if (!logic()->bGuildLeader(heroId())) {
        ask(guild::titledQuestion(clientText(kLeaveText), [] { logic()->requestLeaveFromGuild(); }));
    } else if (isAlone()) {
        ask(guild::titledQuestion(clientText(kDissolveText), [] { logic()->requestGuildDismiss(); }));
    } else if (const GuildMemberInfo* successor = selectedMember()) {
        // A leader with other members is asked only if somebody is selected; without a selection
        // the tap does nothing.
        ask(guild::titledQuestion(clientText(kHandOverText), [this, id = successor->saved.roleId] { handOver(id); }));
    }
}

// The hero's own row, which may well be the selected one, is turned down only here, after the
// question. Otherwise this passes on the leader's post and sends no request to leave.
void GamePaneMember::handOver(std::uint64_t successorId) {
    if (successorId == heroId()) {
        toastText(kHandOverToSelfText);
    } else {
        logic()->requestGrantPosition(heroId(), successorId, kPostLeader);
    }
    select(0);
}
