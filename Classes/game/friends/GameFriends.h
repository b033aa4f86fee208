// The friends window: five lists of players, the hero's own card, and what can be done with a chosen player.
#pragma once

#include "app/ui/widget/EditTextView.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/common/PlayerSearch.h"
#include "game/friends/SocialRows.h"

#include <map>

// Holds a copied set of rows for each list, the card of one target player and the id of an invitee
// still to be asked. The edit listener is a private base, so only the window's own code can
// register it with its text fields.
class GameFriends : public GameWindow, private EditTextView::OnEditListener {
public:
    // Ids 1 to 5 belong to the tabs, being the values of FriednsViewType, so these begin at 6.
    enum ViewId {
        kName = 6,
        kLevel,
        kSignature,
        kMailbox,
        kClose,
        kSearchField,
        kSearch,
        kReload,
        kInvite,
        kInspect,
        kWrite,
        kBefriend,
        kBlock,
        kBack,
        kSearchArea,
        kPortrait = 40,
        kChat = 188,
        kActions = 300,
        kTargetName = 301,
        kRowText = 400,
        kRowButton = 401,
        kMailLabel = 500,
        kMailHighlight = 10010
    };

    // Gives areas 50, 100, 150, 200 and 250, and each list the id after its area, such as 151 for
    // kRecentView. A new ViewId must keep clear of these.
    static constexpr int areaOf(FriednsViewType list) { return list * 50; }
    static constexpr int listOf(FriednsViewType list) { return areaOf(list) + 1; }

    GameFriends();

    // Closes the properties module whichever role it shows, as the call names only the module.
    void onClose() override { closeRoleProperties(); }

private:
    using Action = void (GameFriends::*)();

    void showHero();
    void initList(FriednsViewType list);
    void subscribeAll();
    void fillRow(Views row, FriednsViewType list, int position);
    void refreshTabData();
    void refreshRows(FriednsViewType list);
    void reloadAll();
    void refreshMailLabel();
    void updateListTab(FriednsViewType list);
    void search();
    void onEditModeEnd(EditTextView* field) override;
    void onSignatureAccepted();

    void updateInteration(const SocialRow& target);
    // An Action takes no arguments, so what it works on has to come from the window's fields.
    void act(Action action);
    bool isTargetOfflineFriend() const;
    void inviteOrPardon();
    void inspect();
    void writeMail();
    void toggleFriendship();
    void block();
    void chat();
    void askToRelate(int textId, E_ROLE_RELATION relation);

    FriednsViewType m_list = kFriendsView;
    std::map<FriednsViewType, std::vector<SocialRow>> m_rows;
    RoleNameCard m_target{};
    std::uint64_t m_pendingInvitee = 0; // invited as soon as the hero has founded a team
    PlayerSearch m_search;
    // root() can be used here because the GameWindow base is constructed before the members.
    ModuleResInfo m_currencyBar{root()};
};
