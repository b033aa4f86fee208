// The server choice: a group, then one of its lines, each with its load.
#pragma once

#include "game/common/GameWindow.h"

#include <vector>

class ServerChose : public GameWindow {
public:
    enum ViewId {
        kFirstGroup = 1, // to 4
        kLines = 5,
        kLastLine = 7,
        kAutomatic = 9,
        kEnter = 10,
        kPreviousPage = 11,
        kNextPage = 12,
        // One name for each group button, 501 to 504, in the same order as the buttons.
        kFirstGroupName = 501,
    };

    ServerChose();

private:
    static constexpr int kNone = -1;

    void initLayout();
    void followLogin();
    void showPage(int start);
    void setServerIndex(int index);
    void selectLine(int index);
    void fillLine(Views cell, int index) const;
    void enterLine() const;
    void onLinesArrived();
    void onLoggedIn();

    std::vector<int> m_groups;
    // Index in m_groups of the first group on the page, moved by a page at a time.
    int m_pageStart = 0;
    int m_groupIndex = kNone;
    // Index in LogicLogin's current lines, so it is cleared whenever another group is chosen.
    int m_lineIndex = kNone;
};
