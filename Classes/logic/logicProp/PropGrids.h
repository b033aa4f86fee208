// An owned prop together with its data row and its icon row: what windows show and act on. These are values, and one
// that is not valid is treated as absent.
#pragma once

#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "net/records/ItemRecords.h"

#include <array>
#include <string>

template <class Save, class Data, class Res>
class BaseGrid {
public:
    BaseGrid() = default;
    explicit BaseGrid(const Save& info) : m_info(info) { init(); }

    static const Data* QueryBase(int typeId) { return findRow<Data>(typeId); }
    static const Res* QueryResBase(int resId) { return findRow<Res>(resId); }

    // Looks the rows up again, after a change of m_info.
    void init() {
        m_pBase = QueryBase(m_info.typeId);
        m_pResBase = m_pBase ? QueryResBase(m_pBase->iconId) : nullptr;
        m_bValid = m_pResBase != nullptr;
    }

    std::string iconPath() const { return m_bValid ? m_pResBase->path() : std::string(); }

    Save m_info{};
    const Data* m_pBase = nullptr;
    const Res* m_pResBase = nullptr;
    bool m_bValid = false; // Both rows were found.
};

using ItemGrid = BaseGrid<ItemSaveInfo, CDatasetItemData, CDatasetRes_itemData>;
using SundryGrid = BaseGrid<SundriesSaveInfo, CDatasetSundriesData, CDatasetRes_sundriesData>;

class EquipmentGrid : public BaseGrid<EquipSaveInfo, CDatasetEquipData, CDatasetRes_equipData> {
public:
    static constexpr std::size_t kMaxSetItems = 5;

    EquipmentGrid() = default;
    explicit EquipmentGrid(const EquipSaveInfo& info);

    // Works out the members below anew.
    void initEquipSet(int typeId);

    const CDatasetEquip_setData* m_pSetData = nullptr; // Null for a piece of no set.
    std::array<int, kMaxSetItems> m_setItems{};        // The set's common pieces, then zeros.
    int m_careerItem = 0;                              // The set's weapon for the owner's career, or 0.
    int m_setItemCount = 0;                            // Of the two together: the whole set.
};
