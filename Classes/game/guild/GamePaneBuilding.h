// The guild window's buildings on two pages, the wait before the next upgrade, and the panel that upgrades one.
#pragma once

#include "app/ui/widget/HorizontalPager.h"
#include "game/guild/PaneBae_GameGuild.h"

#include <memory>

// Acts on one building at a time and relies on its owner to hide it.
class GamePaneUpgradeBuilding : public PaneBae_GameGuild {
public:
    GamePaneUpgradeBuilding();

    // Call this before showing the panel: the question and the upgrade act on the kind set here.
    void updateBuildInfo(int kind);
    bool onBackKeyClicked() override;

private:
    void askToUpgrade();
    void upgrade() const;

    // 0 until updateBuildInfo runs; the pages number kinds from 1.
    int m_kind = 0;
};

class GamePaneBuilding : public PaneBae_GameGuild, private HorizontalPager::ScrollListener {
public:
    GamePaneBuilding();
    ~GamePaneBuilding() override;

    // Has to come before the first tap on a building, as the panel is added to its parent only
    // once.
    void setPaneParentVG(View* windowRoot) override { m_panelParent = windowRoot; }
    bool onBackKeyClicked() override;

private:
    void onScrollStart(HorizontalPager* pager) override;
    void onScrollEnd(HorizontalPager* /*pager*/) override { updateTurnBtn(); }

    void updateTurnBtn() const;
    void updateGuildResource() const;
    void updateBuildings() const;
    void fillPage(Views page, int index);
    void fillBuilding(Views page, int cellId, int kind);
    void showUpgradePanel(int kind);
    void askToEndWait();

    // Not owned.
    View* m_panelParent;
    // Null until a building is first tapped, then kept and only hidden.
    std::unique_ptr<GamePaneUpgradeBuilding> m_upgradePanel;
};
