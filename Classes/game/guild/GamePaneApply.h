// The guild window's list of those who ask to join, and the way to the conditions for joining.
#pragma once

#include "game/guild/PaneBae_GameGuild.h"

class GamePaneApply : public PaneBae_GameGuild {
public:
    GamePaneApply();

private:
    void decodeApplyInfo(Views row, int position) const;
    void onMemberInfo() const;
    void answer(bool accept) const;

    int m_selectedRow = 0;
};
