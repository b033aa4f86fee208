// The world map behind a town's world portal: a page for each region, whose cities the hero can travel to. An auto-run
// that names a city travels on by itself.
#pragma once

#include "app/ui/widget/HorizontalPager.h"
#include "game/common/GameWindow.h"
#include "logic/logicArea/ArealistCache.h"

class WorldCloud;

class GameWorldmap : public GameWindow, private HorizontalPager::ScrollListener {
public:
    GameWorldmap();

    void onOpen() override;
    void onClose() override;

private:
    class WorldAdapter;

    void autoTask();
    void chooseCity(const ArealistCache::CityInfo& city);
    void showMapNameByReigonID(int region);
    void updateTurnPageBtn(int page);

    void onScrollStart(HorizontalPager*) override;
    void onScrolling(HorizontalPager*, float delta) override;
    void onScrollEnd(HorizontalPager*) override;

    HorizontalPager* m_pager;
    WorldCloud* m_clouds;
    int m_shownRegion = 0;
};
