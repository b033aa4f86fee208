// The privileges of every VIP level, ten levels to a page. It opens at the hero's level.
#pragma once

#include "game/common/GameWindow.h"

class GamePrivilege : public GameWindow {
public:
    GamePrivilege();

    void onOpen() override;

private:
    int rowCount() const;
    void fillRow(Views row, int position) const;
    void turnBy(int step);
    // Scrolls to the row at that position on the page.
    void updateList(int topPosition) const;

    int m_privilegePage = 0;
};
