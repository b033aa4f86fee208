// The guild window's event log.
#pragma once

#include "game/guild/PaneBae_GameGuild.h"

class GamePaneRecord : public PaneBae_GameGuild {
public:
    GamePaneRecord();

private:
    void fillRow(Views row, int position) const;

    int m_selectedRow = 0;
};
