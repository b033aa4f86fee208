// Picks a mail's recipient among friends, players nearby and recent contacts, and hands it to the mail window.
#pragma once

#include "game/common/GameWindow.h"
#include "game/friends/SocialRows.h"

#include <optional>

class GameFriendsList : public GameWindow {
public:
    enum ViewId { kConfirm = 4, kClose = 5, kList = 6, kRowButton = 100 };

    GameFriendsList();

private:
    void updateList(FriednsViewType list);
    void fillRow(Views row, int position);
    void confirmChoice();

    std::vector<SocialRow> m_rows;
    std::optional<RoleNameCard> m_chosen;
};
