/*
 * Adds to a piece of equipment the set it belongs to: the pieces common to all careers and the one
 * weapon that fits its owner's career. The constructor fills this in after the base has looked up
 * the table rows.
 */
#include "logic/logicProp/EquipmentGrid.h"

#include "data/EquipRules.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicSet.h"
#include "logic/logicProp/PropertiesLogic.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLowestLevelWithStars = 40;

int careerOfOwner(const EquipSaveInfo& piece) {
    const PropertiesLogic* properties = PropertiesLogic::getSingleton();
    return properties->isShownRole(piece.ownerId) ? properties->getRole().summary.career.get()
                                                  : LogicHeroData::getSingleton()->getCareer();
}

// A weapon counts as its own career piece. For other pieces the set's weapon for the owner's
// career is chosen, or 0 if it has none.
int careerPieceOf(const CDatasetEquip_setData& set, const EquipSaveInfo& piece) {
    if (equip_rules::slotOf(piece.typeId) == kEquipWeapon) {
        return piece.typeId;
    }
    const std::vector<int> weapons = LogicSet::piecesOf(set.careerPieces);
    const auto weapon = std::ranges::find(weapons, careerOfOwner(piece), equip_rules::careerOf);
    return weapon != weapons.end() ? *weapon : 0;
}

} // namespace

EquipmentGrid::EquipmentGrid(const EquipSaveInfo& info) : BaseGrid(info) {
    initEquipSet(info.typeId);
}

void EquipmentGrid::initEquipSet(int typeId) {
    m_pSetData = LogicSet::getSingleton()->getEquipSetDataByTypeID(typeId);
    // Cleared before the early return, so that a piece without a set keeps nothing from an earlier
    // call.
    m_setItems = {};
    m_careerItem = 0;
    m_setItemCount = 0;
    if (!m_pSetData) {
        return;
    }
    const std::vector<int> common = LogicSet::piecesOf(m_pSetData->commonPieces);
    const std::size_t stored = std::min(common.size(), kMaxSetItems);
    std::copy_n(common.begin(), stored, m_setItems.begin());
    m_careerItem = careerPieceOf(*m_pSetData, m_info);
    // Three common pieces stored and a career piece found make 4.
    m_setItemCount = static_cast<int>(stored) + (m_careerItem != 0);
}

bool EquipmentGrid::hasGem() const {
    return std::ranges::any_of(m_info.attribute.gamData, [](int gemId) { return gemId > 0; });
}

// Needs m_pBase, which is null for a type id that the tables lack.
bool EquipmentGrid::canBearStars() const {
    return m_pBase->color >= kGradeOrange && m_pBase->requiredLevel >= kLowestLevelWithStars;
}

int EquipmentGrid::forgeCode(int level) const {
    return equip_rules::forgeCode(*m_pBase, level);
}
