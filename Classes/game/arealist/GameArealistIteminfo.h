// An area's details: what it asks for and may drop, with the buttons to enter it or to sweep it without a fight.
#pragma once

#include "game/common/GameWindow.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <string>

class GameArealistIteminfo : public GameWindow, public IGuideComponent {
public:
    GameArealistIteminfo();
    ~GameArealistIteminfo() override;

    void onOpen() override;

    void setAreaInfo(ArealistCache::ArealistInfo area, bool guildMode);
    std::string getInstanceName() const override { return "GameArealistIteminfo"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

private:
    void showAreaItemInfo();
    void showSweepState() const;
    void showAreaDrop() const;
    void enableSweeps(bool enabled) const;
    bool hasNoEntryLeft() const;

    void enter();
    bool decideEnterCondition() const;
    void startBattle();
    void travel();

    // The client text that says why the hero may not sweep this area at all, or 0.
    int sweepObstacle() const;
    void decideSweepCondition(int times);
    void sweep(int times);

    ArealistCache::ArealistInfo m_area;
    const CDatasetAreaData* m_row = nullptr; // null until an area is shown
    int m_freeSweeps = 0;
    bool m_guildMode = false;
};
