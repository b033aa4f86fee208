// The role choice: the account's roles in a list, the chosen one as a figure, and entering, deleting and restoring.
#pragma once

#include "game/common/GameWindow.h"

#include <cstdint>

struct RoleListInfo;

class RoleChose : public GameWindow {
public:
    enum ViewId {
        kDelete = 13,
        kEnter = 15,
        kRestore = 1000,
        kRoleList = 1001,
        kName = 1003,
        kLevel = 1004,
        kFigure = 1005,
        kDeletionNote = 1008,
    };

    RoleChose();

    void onOpen() override;

private:
    const RoleListInfo* selectedRole() const;
    void fillRow(Views row, int position) const;
    void onItemClick(int position);
    void select(int position);
    void followChosenRole();
    void initPlayer();
    void showFigure(const RoleListInfo& role);

    void startGame();
    void createRole();
    void delRole();
    void confirmDelete();
    void restoreRole();

    int m_selectedIndex = -1;
    // A deletion re-sorts the list, and the choice stays with the role.
    std::uint64_t m_selectedRoleId = 0;
};
