/*
 * Shows one of three lists of players and lets the user choose a single row. A tab copies its list
 * into m_rows and drops the choice, a tap on a row stores that row's card in m_chosen, and the
 * confirm button passes the stored name and id to the mail window.
 */
#include "game/friends/GameFriendsList.h"

#include "game/mail/GameMail.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

namespace {
constexpr int kLayout = 10000091;
constexpr int kRowLayout = 10000092;
enum TextId { kMailToSelfText = 40036, kNobodyChosenText = 40037 };

const ModuleRegistration<GameFriendsList> registration(MODULE_FRIENDSLIST);
} // namespace

GameFriendsList::GameFriendsList() : GameWindow(kLayout, kBackKeyCloses) {
    closeOnTap(kClose);
    onTap(kConfirm, [this] { confirmChoice(); });
    for (const FriednsViewType list : {kFriendsView, kAroundView, kRecentView}) {
        onTap(list, [this, list] { updateList(list); });
    }
    setItems(
        kList, kRowLayout, [this] { return static_cast<int>(m_rows.size()); },
        [this](Views row, int i) { fillRow(row, i); });
    // Comes after setItems, because it ends by refreshing the list that is set up there.
    updateList(kFriendsView);
}

void GameFriendsList::updateList(FriednsViewType list) {
    selectOnly({kFriendsView, kAroundView, kRecentView}, list);
    // Copies, so that the row chosen stays the player it showed while the lists change under the picker.
    m_rows = socialRows(list);
    // The chosen player may be missing from the new list, so a choice never outlives a change of
    // tab.
    m_chosen.reset();
    refreshList(kList);
}

void GameFriendsList::fillRow(Views row, int position) {
    const RoleNameCard& card = m_rows[position].card;
    row.setText(kRowButton, describeRole(card));
    row.setSelected(kRowButton, !m_chosen || m_chosen->roleId != card.roleId);
    // The card is captured by value, so a tap picks the player the row was drawn for. The whole
    // list is refreshed because the row chosen before changes too.
    row.onTap(kRowButton, [this, card] {
        m_chosen = card;
        refreshList(kList);
    });
}

void GameFriendsList::confirmChoice() {
    if (!m_chosen) {
        // Returns before close(), so the picker stays open for a choice; the other paths end by
        // closing it.
        return toastText(kNobodyChosenText);
    }
    if (m_chosen->roleId == LogicHeroData::getSingleton()->roleId) {
        toastText(kMailToSelfText);
    } else if (auto* mail = open<GameMail>(MODULE_MAIL)) {
        mail->writeTo(m_chosen->name.view(), m_chosen->roleId);
    }
    close();
}
