// The guild window's first pane: bulletin, information sheet and purpose, with the ways to the other guild windows.
#pragma once

#include "game/guild/PaneBae_GameGuild.h"

class GameGuildBaseinfo : public PaneBae_GameGuild {
public:
    GameGuildBaseinfo();

private:
    void bindButtons();
    void followGuild();

    void showTabFocus(int tab);
    void showBulletin() const;
    void showPurpose() const;
    void updateGuildInfo() const;
    void showFunds() const;
    void onGetGuildDetail() const;
    void onMemberInfo() const;

    static void publishBulletin();
    static void openGuildAreas();
};
