// An owned prop together with the two table rows that describe it. Screens work on these, and treat one that is not
// valid as absent. They are values; the rows are only borrowed, and live until exit.
#pragma once

#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "net/records/ItemRecords.h"

#include <string>

template <class Save, class Data, class Res>
struct BaseGrid {
    using SaveInfo = Save;

    BaseGrid() = default;
    explicit BaseGrid(const Save& info) : m_info(info) { init(); }

    static const Data* QueryBase(int typeId) { return findRow<Data>(typeId); }
    static const Res* QueryResBase(int resId) { return findRow<Res>(resId); }

    // Looks the rows up again, after a change of the record's type id.
    void init() {
        m_pBase = QueryBase(m_info.typeId);
        m_pResBase = m_pBase ? QueryResBase(m_pBase->iconId) : nullptr;
        m_bValid = m_pResBase != nullptr;
    }

    std::string iconPath() const { return m_bValid ? m_pResBase->path() : std::string(); }

    Save m_info{};
    const Data* m_pBase = nullptr;
    const Res* m_pResBase = nullptr;
    bool m_bValid = false; // both rows were found
};

struct ItemGrid : BaseGrid<ItemSaveInfo, CDatasetItemData, CDatasetRes_itemData> {
    static constexpr E_PROPS_TYPE kKind = kPropsItem;

    using BaseGrid::BaseGrid;
};

struct SundryGrid : BaseGrid<SundriesSaveInfo, CDatasetSundriesData, CDatasetRes_sundriesData> {
    static constexpr E_PROPS_TYPE kKind = kPropsSundry;

    using BaseGrid::BaseGrid;
};
