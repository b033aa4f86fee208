// The picker, in which the player chooses one prop from the bag. It announces the choice by an event and closes:
//
//     open<GameCommodity>(MODULE_COMMODITY)->setUseMode(GameCommodity::CommodityUseMode::All);
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "logic/EventArgs.h"
#include "logic/logicProp/PropCommon.h"

#include <cstdint>
#include <vector>

class PropCard;

// The choice, as the chat module's event carries it.
struct AdjunctEventArgs : EventArgs {
    AdjunctEventArgs(std::uint64_t uid, const PropCommon* prop) : uid(uid), prop(prop) {}

    std::uint64_t uid;
    const PropCommon* prop; // only while the event fires
};

class GameCommodity : public GameWindow {
public:
    enum ViewId { kDetails = 1, kGrid = 2, kClose = 3, kConfirm = 4, kCard = 200 };
    enum class CommodityUseMode { Unbound = 0, All = 1 };

    GameCommodity();
    ~GameCommodity() override;

    void setUseMode(CommodityUseMode mode);

    // Announces the choice as GlobalEventSet::kPropChosen, and not on the chat module.
    bool globalChoice = false;

private:
    const PropCommon* propAt(int position) const;
    void fillCell(Views cell, int position) const;
    void select(int position);
    void updateItemInfo();
    void announceChoice();

    ModuleResInfo m_currencyBar{root()};
    std::vector<PropCommon> m_props;
    int m_selection = 0;
    engine::RefPtr<PropCard> m_card;
};
