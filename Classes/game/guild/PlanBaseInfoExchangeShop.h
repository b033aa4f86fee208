// The guild's shop, which sells for contribution. Each guild level adds goods, and the next level's show locked.
#pragma once

#include "game/common/GameWindow.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicProp/LogicProp.h"

#include <vector>

class PlanBaseInfoExchangeShop : public GameWindow {
public:
    PlanBaseInfoExchangeShop();

private:
    const GuildLogic::GuildCommodity* selectedGood() const;
    void fillCell(Views cell, int position) const;
    void clickItemToCheckStatus(int cell);
    void updateCommodityStatus();
    void exchange() const;
    void onExchangeFailed(const EventExchange& event);

    GainEffectScope m_gainEffect{this};
    std::vector<GuildLogic::GuildCommodity> m_goods;
    int m_selectedCell = 0;
};
