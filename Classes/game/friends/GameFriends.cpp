/*
 * Shows the hero's friends, nearby players, recent contacts, blacklist and a search result as
 * tabs, and acts on a chosen player. Rows are copied from the social logic into m_rows and drawn
 * from there; events from the friend, mail, chat and team logic refresh them. Choosing a row
 * stores the card in m_target and swaps the list for the action buttons, while m_list still names
 * the tab that the player came from. The actions depend on both, and updateListTab leads back to
 * the list.
 */
#include "game/friends/GameFriends.h"

#include "game/common/Hints.h"
#include "game/mail/GameMail.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"
#include "util/PlayerUtil.h"

#include <fmt/format.h>

#include <utility>

namespace {
constexpr int kLayout = 10000089;
constexpr int kRowLayout = 10000090;
// Names without a number count on from the one above, so kAroundText is 40019 and kInviteText
// 40032. A name put in between would shift the texts after it.
enum TextId {
    kFriendsText = 40018,
    kAroundText,
    kRecentText,
    kBlacklistText,
    kMailText,
    kSignatureTooLongText,
    kSignatureSavedText,
    kSignatureRefusedText,
    kAddText,
    kDeleteText,
    kBlockText,
    kPardonText,
    kWriteText,
    kInspectText,
    kInviteText,
    kPlayerLeftText = 40120,
    kNotCaptainText = 40147,
    kAskDeleteText,
    kAskBlockText,
    kAskAddText = 40152,
    kSearchSelfText = 40185
};
enum TipId { kNoNameTip = 951, kInviteOfflineTip = 955, kInspectOfflineTip = 956 };
constexpr int kMaxSignatureLength = 24;
constexpr int kMaxNameLength = 25;
constexpr unsigned kMailTwinkle = 2;
constexpr engine::Color3B kOnlineColor{0xF3, 0xE4, 0x7F};
constexpr engine::Color3B kOfflineColor{0x70, 0x70, 0x70};
// These values serve as view ids of the tabs and as indexes into m_rows.
constexpr FriednsViewType kLists[] = {kFriendsView, kAroundView, kRecentView, kBlacklistView, kSearchView};

// A button's label has its own view, 500 above the button: button 7 has label 507.
constexpr int labelOf(int button) {
    return 500 + button;
}

FriendLogic& logic() {
    return *FriendLogic::getSingleton();
}

const ModuleRegistration<GameFriends> registration(MODULE_FRIENDS);
} // namespace

GameFriends::GameFriends() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kMailbox, [] { open(MODULE_MAIL); });
    onTap(kSearch, [this] { search(); });
    // Choosing a player leaves m_list alone, so this returns to the list that the choice was made
    // in.
    onTap(kBack, [this] { updateListTab(m_list); });
    onTap(kReload, [this] { reloadAll(); });
    const std::pair<ViewId, Action> actions[] = {
        {kInvite, &GameFriends::inviteOrPardon}, {kInspect, &GameFriends::inspect},
        {kWrite, &GameFriends::writeMail},       {kBefriend, &GameFriends::toggleFriendship},
        {kBlock, &GameFriends::block},           {kChat, &GameFriends::chat}};
    for (const auto& entry : actions) {
        // All six go through act, which first checks that a nearby player is still there.
        onTap(entry.first, [this, action = entry.second] { act(action); });
    }
    if (auto* field = get<EditTextView>(kSearchField)) {
        field->setMaxLength(kMaxNameLength);
    }
    // The lists need their row callbacks before reloadAll fills them.
    for (const FriednsViewType list : kLists) {
        initList(list);
    }
    showHero();
    subscribeAll();
    reloadAll();
}

void GameFriends::showHero() {
    const LandHero* hero = LogicHeroData::hero();
    auto* signature = get<EditTextView>(kSignature);
    // Without a hero the fields stay as they are and the signature gets no edit listener.
    if (!hero || !signature) {
        return;
    }
    setText(kName, hero->getName());
    setNumber(kLevel, hero->getLevel());
    setImage(kPortrait, PlayerUtil::getFacePicByCareer(hero->getCareer(), kSocialPortraitSize));
    signature->setMaxLength(kMaxSignatureLength);
    signature->setOnEditListener(this);
    signature->setText(hero->getSignature());
}

void GameFriends::initList(FriednsViewType list) {
    onTap(list, [this, list] { updateListTab(list); });
    // Both callbacks read m_rows when called, so replacing the rows and refreshing the list is
    // enough to redraw it.
    setItems(
        listOf(list), kRowLayout, [this, list] { return static_cast<int>(m_rows[list].size()); },
        [this, list](Views row, int i) { fillRow(row, list, i); });
    // A tap on the row beside its button chooses the player as the button does.
    onItemTap(listOf(list), [this, list](int position) {
        if (position >= 0 && position < std::ssize(m_rows[list])) {
            updateInteration(m_rows[list][static_cast<std::size_t>(position)]);
        }
    });
}

void GameFriends::subscribeAll() {
    // A new or changed contact redraws the nearby list only: the recent list follows at its next showing.
    for (const int event : {FriendLogic::kContactRecorded, FriendLogic::kContactSignatureChanged}) {
        subscribe(&logic(), event, [this] { refreshRows(kAroundView); });
    }
    subscribe(&logic(), FriendLogic::kAroundChanged, [this] {
        refreshTabData();
        refreshRows(kAroundView);
    });
    subscribe(&logic(), FriendLogic::kOnlineChanged, [this] {
        refreshTabData();
        refreshRows(m_list);
    });
    // Going through updateListTab also closes the action buttons, whose texts depend on the
    // relation that has just changed.
    subscribe(&logic(), FriendLogic::kRelationChanged, [this] { updateListTab(m_list); });
    subscribe(&logic(), FriendLogic::kSignatureAccepted, {&GameFriends::onSignatureAccepted, this});
    subscribe(&logic(), FriendLogic::kSignatureRefused, [] { toastText(kSignatureRefusedText); });
    for (const int event : {MailLogic::kMailArrived, MailLogic::kRead, MailLogic::kDeleted}) {
        subscribe(MailLogic::getSingleton(), event, {&GameFriends::refreshMailLabel, this});
    }
    subscribe(LogicChat::getSingleton(), LogicChat::kConversationRead, [this] { updateListTab(m_list); });
    subscribe(LogicTeam::getSingleton(), LogicTeam::kCreated, [this] {
        if (m_pendingInvitee != 0) {
            // The exchange clears the invitee along with sending the invitation, so a team created
            // later doesn't invite the same player again.
            LogicTeam::getSingleton()->onInviteJoinTeam(std::exchange(m_pendingInvitee, 0));
        }
    });
}

// The lists

void GameFriends::fillRow(Views row, FriednsViewType list, int position) {
    const SocialRow& entry = m_rows[list][position];
    // Nearby players who aren't online get an empty text but keep their row. The other lists show
    // them in grey instead.
    const bool known = list != kAroundView || entry.online;
    row.setText(kRowText, !known ? "" : list == kBlacklistView ? entry.card.name.str() : describeRole(entry.card));
    if (list != kAroundView) {
        row.setTextColor(kRowText, entry.online ? kOnlineColor : kOfflineColor);
    }
    // The entry is captured by value, so the button still acts on the player it was drawn for
    // after m_rows has been replaced.
    row.onTap(kRowButton, [this, entry] { updateInteration(entry); });
}

void GameFriends::refreshTabData() {
    const std::pair<FriednsViewType, TextId> tabs[] = {{kFriendsView, kFriendsText},
                                                       {kAroundView, kAroundText},
                                                       {kRecentView, kRecentText},
                                                       {kBlacklistView, kBlacklistText}};
    for (const auto& [list, textId] : tabs) {
        // The friends tab shows online and total, such as 3/10 in the brackets; the others show
        // the total alone.
        const std::string online = list == kFriendsView ? fmt::format("{}/", logic().getOnlineFriendsCount()) : "";
        setText(labelOf(list), fmt::format("{}({}{})", clientText(textId), online, socialRows(list).size()));
    }
    refreshMailLabel();
}

void GameFriends::refreshRows(FriednsViewType list) {
    // Search rows come from the search's callback, so there is nothing to reload them from here.
    if (list != kSearchView) {
        m_rows[list] = socialRows(list);
        refreshList(listOf(list));
    }
}

void GameFriends::reloadAll() {
    refreshTabData();
    for (const FriednsViewType list : {kBlacklistView, kAroundView, kRecentView}) {
        refreshRows(list);
    }
    // The friends list is missing from the loop above because this call refreshes it.
    updateListTab(kFriendsView);
}

void GameFriends::refreshMailLabel() {
    const MailLogic& mail = *MailLogic::getSingleton();
    // Personal and system mail are added up: 3 and 2 show as 5. At 0 the highlight stops
    // twinkling.
    const int unread = mail.getInboxMailCount(true) + mail.getSysInboxMailCount(true);
    setText(kMailLabel, fmt::format("{}({})", clientText(kMailText), unread));
    setTwinkling(get<BlinkBox>(kMailHighlight), unread > 0, kMailTwinkle);
}

void GameFriends::updateListTab(FriednsViewType list) {
    m_list = list;
    for (const FriednsViewType each : kLists) {
        setSelected(each, each == list);
        setVisible(areaOf(each), each == list);
    }
    // Any change of tab, even to the same one, drops back from the action buttons to the list.
    setVisible(kActions, false);
    setVisible(kSearchArea, list == kSearchView);
    if (list != kSearchView) {
        setText(kSearchField, "");
    }
    refreshTabData();
    refreshRows(list);
}

void GameFriends::search() {
    const std::string name = getText(kSearchField);
    if (name.empty()) {
        return toastTip(kNoNameTip);
    }
    // An empty name and the hero's own are turned away before a search is started.
    if (name == LogicHeroData::getSingleton()->getName()) {
        return toastText(kSearchSelfText);
    }
    m_search.start(name, kSearchForFriends, [this](const RoleNameCard& card) {
        // A result replaces the last one, so the list holds a single row.
        m_rows[kSearchView] = {{card, logic().isSearchOnline()}};
        refreshList(listOf(kSearchView));
    });
}

// The hero's signature

void GameFriends::onEditModeEnd(EditTextView*) {
    const std::string signature = getText(kSignature);
    // The size is in bytes, so a character encoded in three bytes counts as three, and eight of
    // them fill the limit of 24.
    if (std::ssize(signature) > kMaxSignatureLength) {
        toastText(kSignatureTooLongText);
        // Drawing the hero again puts the stored signature back into the field.
        return showHero();
    }
    logic().requestSignSet(signature);
}

void GameFriends::onSignatureAccepted() {
    toastText(kSignatureSavedText);
    if (LandHero* hero = LogicHeroData::hero()) {
        // The hero's own record changes after the server has accepted, so a refused text isn't
        // stored. The text is read from the field at that moment.
        hero->setSignature(getText(kSignature));
    }
}

// The chosen player

void GameFriends::updateInteration(const SocialRow& target) {
    m_target = target.card;
    // For a blacklisted player the other five buttons are hidden, and the invite button stays
    // under the pardon text.
    const bool blocked = logic().isBlackList(m_target.roleId);
    setVisible(areaOf(m_list), false);
    setVisible(kActions, true);
    setText(kTargetName, m_target.name.view());
    for (const ViewId button : {kInspect, kWrite, kBefriend, kBlock, kChat}) {
        setVisible(button, !blocked);
    }
    setText(labelOf(kInvite), clientText(blocked ? kPardonText : kInviteText));
    setText(labelOf(kInspect), clientText(kInspectText));
    setText(labelOf(kWrite), clientText(kWriteText));
    setText(labelOf(kBefriend), clientText(logic().isFriends(m_target.roleId) ? kDeleteText : kAddText));
    setText(labelOf(kBlock), clientText(kBlockText));
}

void GameFriends::act(Action action) {
    // A nearby player may have left between the choice and the tap. The list is then shown again
    // and the action isn't run.
    if (m_list == kAroundView && !FriendLogic::cardOfPlayerInView(m_target.roleId)) {
        toastText(kPlayerLeftText);
        return updateListTab(m_list);
    }
    (this->*action)();
}

bool GameFriends::isTargetOfflineFriend() const {
    const auto known = logic().getRecentInfoByID(m_target.roleId);
    // This holds for the friends tab alone; a player chosen elsewhere, or one without a recent
    // record, doesn't count as offline here.
    return m_list == kFriendsView && known && !known->online;
}

void GameFriends::inviteOrPardon() {
    LogicTeam& team = *LogicTeam::getSingleton();
    // The blacklist must be tested first, as the same button then means pardon. From the search
    // tab it opens the player's properties.
    if (logic().isBlackList(m_target.roleId)) {
        logic().requestUpdateSocial(m_target.roleId, kRelationNone);
    } else if (m_list == kSearchView) {
        inspect();
    } else if (isTargetOfflineFriend()) {
        toastTip(kInviteOfflineTip);
    } else if (!team.haveTeam()) {
        // An invitation needs a team, so the player is remembered until the team logic reports one
        // created.
        m_pendingInvitee = m_target.roleId;
        open(MODULE_CREATE_TEAM);
    } else if (team.isCaptain()) {
        team.onInviteJoinTeam(m_target.roleId);
    } else {
        toastText(kNotCaptainText);
    }
}

void GameFriends::inspect() {
    if (isTargetOfflineFriend()) {
        return toastTip(kInspectOfflineTip);
    }
    showRoleProperties(m_target.roleId);
}

void GameFriends::writeMail() {
    if (auto* mail = open<GameMail>(MODULE_MAIL)) {
        mail->writeTo(m_target.name.view(), 0);
    }
}

void GameFriends::toggleFriendship() {
    if (logic().isFriends(m_target.roleId)) {
        return askToRelate(kAskDeleteText, kRelationNone);
    }
    askToRelate(kAskAddText, kRelationFriend);
}

void GameFriends::block() {
    askToRelate(kAskBlockText, kRelationBlacklisted);
}

void GameFriends::chat() {
    LogicChat::getSingleton()->setChatobjectNameCard(m_target);
    // The card is handed over first, so the chat view opens with its partner already set.
    LogicChat::getSingleton()->setChatObjectIdAndOpenView(m_target.roleId);
}

void GameFriends::askToRelate(int textId, E_ROLE_RELATION relation) {
    // The id is copied when the question is asked, so the answer applies to that player even if
    // m_target changes in the meantime.
    const auto relate = [roleId = m_target.roleId.get(), relation] { logic().requestUpdateSocial(roleId, relation); };
    ask({.message = clientText(textId), .right = {{.action = relate, .green = true}}});
}
