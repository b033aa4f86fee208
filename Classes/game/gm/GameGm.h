// The game master's console: pick a command, fill in its arguments and send it. No player's button leads here.
#pragma once

#include "game/common/GameWindow.h"

class GameGm : public GameWindow {
public:
    GameGm();

private:
    int rowCount() const;
    void fillRow(Views row, int index) const;
    void pick(int index);
    void setTaskMode(bool taskMode);
    void send() const;

    int m_selectedRow = 0;
    bool m_taskMode = false; // the list shows the hero's accepted tasks in place of the commands
};
