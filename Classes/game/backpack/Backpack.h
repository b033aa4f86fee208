// The bag window: the hero beside a grid of its props, with a tab for each of the three bags and one for them all.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/backpack/HeroPane.h"
#include "game/common/GainNotices.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "logic/logicGuide/IGuideComponent.h"

#include <map>
#include <string>

class BagAdapter;
struct BagProp;

class Backpack : public GameWindow, public IGuideComponent {
public:
    // A tab, by the id of its button.
    enum XmlId { kEquipTab = 9, kItemTab = 10, kSundryTab = 11, kAllTab = 12 };

    // The hero's views are those of HeroPane.
    enum ViewId {
        kClose = 1,
        kBulkSell = 23,
        kGrid = 36,
        kTabMenu = 37,
        kTabMenuArrow = 38,
        kCurrentTab = 39,
        kProperties = 40,
        kOwnButton = 41,
        kPets = 42,
    };

    Backpack();
    ~Backpack() override;

    void onOpen() override;
    std::string getInstanceName() const override { return "Backpack"; }
    View* getGuideView(int viewId) const override { return find(viewId); }

    void clickMenuItem(XmlId tab);

private:
    void bindButtons();
    void subscribeToChanges();
    void initBackpack();

    void updateMenu() const;
    void showCurrentTab() const;
    void toggleTabMenu() const;

    void onCellTapped(int index);
    void lockGrid(bool locked);
    static void openProp(const BagProp& prop);
    void openEmptyGrid(E_PROPS_TYPE kind, int index) const;

    void openBulkSell() const;
    void openProperties();

    HeroPane m_heroPane{root()};
    ModuleResInfo m_currencyBar{root()};
    GainNotices m_gainNotices{this};
    // Each is made at the first visit of its tab.
    std::map<XmlId, engine::RefPtr<BagAdapter>> m_adapters;
    XmlId m_tab = kAllTab;
};
