// An owned piece of equipment with its table rows, and the set to which it belongs.
#pragma once

#include "data/EquipRules.h"
#include "logic/logicProp/BaseGrid.h"

#include <array>
#include <cstddef>

struct EquipmentGrid : BaseGrid<EquipSaveInfo, CDatasetEquipData, CDatasetRes_equipData> {
    static constexpr E_PROPS_TYPE kKind = kPropsEquip;
    static constexpr std::size_t kMaxSetItems = 5;

    EquipmentGrid() = default;
    explicit EquipmentGrid(const EquipSaveInfo& info);

    // A type id is slot * 10,000,000 + career * 1,000,000 + a number; one of 0 or less has neither.
    static constexpr E_EQUIP_TYPE slotOf(int typeId) { return equip_rules::slotOf(typeId); }
    static constexpr EDT_CAREER careerOf(int typeId) { return EDT_CAREER(equip_rules::careerOf(typeId)); }

    void initEquipSet(int typeId);

    bool isWorn() const { return m_info.location == PropLocation::Worn; }
    bool hasGem() const;
    // These two need a valid grid.
    bool canBearStars() const;
    // The row id, in the intensify and star tables, of that level of this piece.
    int forgeCode(int level) const;

    const CDatasetEquip_setData* m_pSetData = nullptr; // null outside any set
    std::array<int, kMaxSetItems> m_setItems{};        // the type ids of the common pieces; 0 for an empty place
    int m_careerItem = 0;                              // the set's weapon for the owner's career, or 0
    int m_setItemCount = 0;                            // of both together
};
