// The window that rolls a piece's extra attributes anew. Lines can be locked, and a roll is shown beside the present
// values until it is kept or dropped.
#pragma once

#include "data/ForgeRules.h"
#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "logic/logicProp/EquipmentGrid.h"

#include <bitset>
#include <span>

class EquipView;

class EquipWashRefine : public GameWindow {
public:
    enum ViewId {
        kClose = 1,
        kCardHolder = 2,
        kFightPower = 3,
        kFightArrow = 4,
        kFightChange = 5,
        kFirstLock = 6, // one for each line, as are the next two
        kFirstValue = 9,
        kFirstRolled = 12,
        kCostIcon = 15,
        kCostAmount = 16,
        kWash = 17,
        kKeep = 18,
        kIdleNote = 20,
    };

    EquipWashRefine();
    ~EquipWashRefine() override;

    // Only the first piece is drawn at once.
    void setEquipGrid(const EquipmentGrid& piece);
    bool onBackKeyClose() override;

private:
    std::span<const AttrTypeValueSSB> lines() const;

    void showAll();
    void showLine(std::size_t line) const;
    void updateCost();
    void updateFight() const;

    void toggleLock(std::size_t line);
    void wash();
    void sendWash();
    void closeOrAsk();
    void onEquipsChanged();

    EquipmentGrid m_grid;
    ExtraAttributeInfo m_rolled{};
    bool m_pending = false; // from a wash until the piece changes
    std::bitset<ExtraAttributeInfo::kCapacity> m_locks;
    forge_rules::WashPrice m_cost;
    bool m_askOnce = true;
    ModuleResInfo m_currencyBar{root()};
    engine::RefPtr<EquipView> m_card;
};
