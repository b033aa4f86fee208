/*
 * Parses the piece lists of the set rows once, in init, and answers from that cache which set a
 * type id belongs to and how much of a set a role wears. The count has two sources: the worn slots
 * of LogicProp for the hero, and the piece list held by PropertiesLogic for the role on show. The
 * buff query compares that count with the set size stored in each worn grid. Before init and after
 * destory the cache is empty, so lookups give null or 0.
 */
#include "logic/logicProp/LogicSet.h"

#include "data/EquipRules.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "util/StringUtil.h"

#include <algorithm>

namespace {

constexpr char kListSeparator = '|';
constexpr char kPairSeparator = '-';

bool holds(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

void LogicSet::init() {
    m_setRows.clear();
    for (const auto& row : allRows<CDatasetEquip_setData>()) {
        // Keeps the address of the table row, so the rows must stay in place as long as this cache
        // is used.
        m_setRows.push_back({&row, piecesOf(row.commonPieces), piecesOf(row.careerPieces)});
    }
}

void LogicSet::parseVerticalLine(std::string_view text, std::vector<std::string>& out) {
    StringUtil::splitstr(text, kListSeparator, out);
}

void LogicSet::parseHorizontalLine(std::string_view text, std::vector<std::string>& out) {
    StringUtil::splitstr(text, kPairSeparator, out);
}

std::vector<int> LogicSet::piecesOf(std::string_view list) {
    return numbersOf(list, kListSeparator);
}

const CDatasetEquip_setData* LogicSet::getEquipSetDataByTypeID(int typeId) const {
    // The first match in table order wins. A set with six common pieces would not fit
    // EquipmentGrid::m_setItems, so it is found through its career pieces only.
    const auto found = std::ranges::find_if(m_setRows, [typeId](const SetRow& set) {
        return holds(set.careerPieces, typeId) ||
               (set.commonPieces.size() <= EquipmentGrid::kMaxSetItems && holds(set.commonPieces, typeId));
    });
    return found != m_setRows.end() ? found->data : nullptr;
}

int LogicSet::getBodySetAmount(std::uint64_t roleId, int setId) const {
    const auto set = std::ranges::find(m_setRows, setId, [](const SetRow& row) { return row.data->id; });
    if (set == m_setRows.end()) {
        return 0;
    }
    // Asked first, so the hero is counted from the live slots even while PropertiesLogic shows the
    // hero too.
    if (roleId == LogicHeroData::getSingleton()->roleId) {
        return countOnHero(*set);
    }
    return PropertiesLogic::getSingleton()->isShownRole(roleId) ? countOnShownRole(*set) : 0;
}

int LogicSet::countOnHero(const SetRow& set) {
    const LogicProp* props = LogicProp::getSingleton();
    const auto isWorn = [props](int typeId) {
        const EquipmentGrid* worn = props->getWornEquip(equip_rules::slotOf(typeId));
        return worn && worn->m_info.typeId == typeId;
    };
    // The career pieces are alternatives for one slot, so they add at most 1: a listed weapon and
    // three worn common pieces make 4.
    const EquipmentGrid* weapon = props->getWornEquip(kEquipWeapon);
    return (weapon && holds(set.careerPieces, weapon->m_info.typeId)) +
           static_cast<int>(std::ranges::count_if(set.commonPieces, isWorn));
}

int LogicSet::countOnShownRole(const SetRow& set) {
    int count = 0;
    for (const EquipSaveInfo& piece : PropertiesLogic::getSingleton()->getRole().equips) {
        count += holds(set.careerPieces, piece.typeId) + holds(set.commonPieces, piece.typeId);
    }
    return count;
}

void LogicSet::getBodyEquipBuffVec(std::vector<int>& out) const {
    const std::uint64_t heroId = LogicHeroData::getSingleton()->roleId;
    for (const auto& [slot, piece] : LogicProp::getSingleton()->getBodyEquipData()) {
        const CDatasetEquip_setData* set = piece.m_pSetData;
        // Several worn pieces lead to the same set, and the search in out keeps its trigger from
        // being added again. It also comes before the count, which is the costlier test.
        if (set && set->buffTriggerId != 0 && !holds(out, set->buffTriggerId) &&
            getBodySetAmount(heroId, set->id) == piece.m_setItemCount) {
            out.push_back(set->buffTriggerId);
        }
    }
}
