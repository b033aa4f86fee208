// The window of the hero's own guild: five tabs, each of which builds its pane anew.
#pragma once

#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <memory>

class PaneBae_GameGuild;

class GameGuildPlan : public GameWindow {
public:
    GameGuildPlan();
    ~GameGuildPlan() override;

    bool onBackKeyClose() override;

private:
    void showTabFocus(int tab);

    ModuleResInfo m_currencyBar{root()};
    std::unique_ptr<PaneBae_GameGuild> m_pane;
};
