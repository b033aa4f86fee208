// The currency bar: gold, diamonds, vouchers and stamina, with the buttons that top them up. Put the stub
// "layout/resinfo/res_info.xml" into the layout, and give the window the member `ModuleResInfo m_currencyBar{root()};`.
#pragma once

#include "app/ModuleID.h"
#include "game/common/Views.h"
#include "logic/Event.h"

class ModuleResInfo {
public:
    enum ViewId {
        kGold = 1000000,
        kBuyGold = 1000001,
        kDiamonds = 2000000,
        kBuyDiamonds = 2000001,
        kGiftGold = 3000000,
        kStamina = 4000000,
        kBuyStamina = 4000001,
    };

    // Only the mall needs to name itself.
    explicit ModuleResInfo(View* root, ModuleID ownerModuleId = MODULE_NULL);

    void updateRoleResource() const;

    // The bar of the stub in that tree, or null.
    static View* barIn(const Views& views);

    static void quickBuyGold();
    static void quickBuyEnergy();

private:
    void initViews(ModuleID ownerModuleId) const;

    Views m_views;
    Subscriptions m_subscriptions;
};
