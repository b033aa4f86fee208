// The screen on which the player picks one of the stages behind a portal, or one of the guild's areas. Open it, then
// set its mode.
#pragma once

#include "game/arealist/ArealistView.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <string>

class GameArealist : public GameWindow, public IGuideComponent, private ArealistView::OnArealistViewClickListener {
public:
    // Opens the window on the group that the cache has prepared.
    static void openNormal();
    // The same for a portal in town, which tells the player when none of its areas is open.
    static void openFromPortal();

    GameArealist();
    ~GameArealist() override;

    void onOpen() override;

    void setNormalAreaMode() { updateLayout(false); }
    void setGuildAreaMode() { updateLayout(true); }
    void onClose() override;
    std::string getInstanceName() const override { return "GameArealist"; }

private:
    void updateLayout(bool guildMode);
    void updateCityName();
    void updateTurnBtn(int page, int pageCount);

    void onCombinationItemClick(int index) override;
    void onScrollStart(int page, int pageCount) override;
    void onScrollEnd(int page, int pageCount, int lastNode) override;
    void onBgShake() override;
    void onStartLight() override;

    ArealistView* m_areaView;
    ModuleResInfo m_resInfo{root()};
    bool m_guildMode = false;
};
