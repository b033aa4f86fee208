// The shop of an NPC: its goods by range of level, and the details, price and limit of the selected ones. Whoever
// opens it names the NPC.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "logic/logicProp/LogicProp.h"
#include "net/Codes.h"

class NpcShopAdapter;

class NpcShop : public GameWindow {
public:
    // The shops that the backpack leads to: for tokens, and for equipment chips.
    enum Npc { kTokenExchange = 29, kChipExchange = 999 };

    static void openFor(int npcId);

    NpcShop();
    ~NpcShop() override;

    void setNpcShop(int npcId);
    // The same, turned to the goods that this prop pays for.
    void setNpcShopAndProp(int npcId, E_PROPS_TYPE kind, int typeId);

private:
    void updateMenu();
    void updateMenuByShop() const;
    void updateMenuByLevel();
    void clickMenu() const;
    void clickMenuItem(int id);
    void selectGoods(int position);
    void updatePropView();
    void updatePriceView() const;
    void updateLimitView() const;
    void clickBuy() const;
    void eventGoodLimitChange() const;
    void eventAttrChange() const;

    int m_npcId = 0;
    engine::RefPtr<NpcShopAdapter> m_adapter;
    GameContext m_detailLines;
    ModuleResInfo m_currencyBar{root()};
    GainEffectScope m_gainEffect{this};
};
