/*
 * Fills the set part of an equipment card. A static entry point first shows or hides the set and
 * buff areas, and stops there for a piece without a set. Otherwise it makes a section object that
 * lives for that one call and works out up front whether the piece is worn and how many pieces of
 * the set count. The header, tiers and buff use that count, while the piece names are checked one
 * by one.
 */
#include "game/backpack/checkitem/EquipSetSection.h"

#include "app/ui/base/ViewGroup.h"
#include "data/EquipRules.h"
#include "data/records/SkillRecords.h"
#include "game/common/AttributeList.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/LogicSet.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace {

enum TextId { kTierText = 50162, kInactiveText = 50163 };

// One name view for each regular item of the set, and one for the career item that
// createSetItemName puts in front.
constexpr std::size_t kPieceNameCount = EquipmentGrid::kMaxSetItems + 1;
constexpr std::size_t kMaxTierBonuses = 3;

constexpr engine::Color3B kSetColor{0x01, 0xad, 0x01};
constexpr engine::Color3B kPresentColor{0xef, 0x9e, 0x01};
constexpr engine::Color3B kActiveColor{0x00, 0xcc, 0xff};
constexpr engine::Color3B kInactiveColor{0x87, 0x87, 0x87};
constexpr std::string_view kActiveMark = "||00CCFF||";
constexpr std::string_view kInactiveMark = "||878787||";

} // namespace

std::vector<EquipSetSection::Bonus> EquipSetSection::bonusesOf(const EquipSetTier& tier) {
    std::vector<std::string> entries;
    LogicSet::parseVerticalLine(tier.bonuses, entries);
    // Cuts off entries past the third but never pads a shorter list.
    entries.resize(std::min(entries.size(), kMaxTierBonuses));

    std::vector<Bonus> bonuses;
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        LogicSet::parseHorizontalLine(entry, fields);
        // An entry may have fewer than two fields; the resize makes both indexes below valid and
        // drops surplus fields.
        fields.resize(2);
        if (const int type = StringUtil::toInt(fields[0]); type > 0) {
            bonuses.push_back({static_cast<EDT_ATTRIBUTE>(type), StringUtil::toInt(fields[1])});
        }
    }
    return bonuses;
}

const CDatasetBuff_triggerData* EquipSetSection::buffOf(const CDatasetEquip_setData* set) {
    // Null also comes back when the id is positive but has no row, and show then hides the buff
    // views.
    return set && set->buffTriggerId > 0 ? findRow<CDatasetBuff_triggerData>(set->buffTriggerId) : nullptr;
}

void EquipSetSection::show(Views card, const EquipmentGrid& piece, GameContext* lines) {
    const CDatasetEquip_setData* set = piece.m_pSetData;
    // Visibility is set both ways, because a refresh can give the same card another piece.
    for (const int id : {kSetLink, kSetArea}) {
        card.setVisible(id, set != nullptr);
    }
    for (const int id : {kBuffLink, kBuffLinkIcon, kBuffArea}) {
        card.setVisible(id, buffOf(set) != nullptr);
    }
    // The section object reads m_pSetData without a check, so it must not be made for a piece
    // without a set.
    if (!set) {
        return;
    }
    const EquipSetSection section(card, piece);
    section.showHeader();
    section.createSetItemName();
    // Tiers take consecutive view ids: the third one fills 1048.
    int listId = kFirstTier;
    for (const EquipSetTier& tier : set->tiers) {
        section.createSetAtt(lines, listId++, tier);
    }
    section.showBuff();
}

// m_wornCount is worked out from m_worn, so the header has to keep declaring m_worn before it. The
// piece is held by reference and must outlive the section.
EquipSetSection::EquipSetSection(Views card, const EquipmentGrid& piece)
    : Views(card), m_piece(piece), m_worn(PropUtil::isEquipOnBody(piece)),
      m_wornCount(m_worn ? LogicSet::getSingleton()->getBodySetAmount(piece.m_info.ownerId, piece.m_pSetData->id) : 1) {
}

void EquipSetSection::showHeader() const {
    const std::string& name = m_piece.m_pSetData->name;
    // With 2 of 5 pieces worn, the name comes out in orange, followed by a green (2/5).
    setText(kSetHeader, fmt::format("||EF9E01||{}||01AD01||({}/{})", name, m_wornCount, m_piece.m_setItemCount));
    setText(kSetName, name);
    setTextColor(kSetName, kSetColor);
}

void EquipSetSection::createSetItemName() const {
    std::vector<int> pieces(m_piece.m_setItems.begin(), m_piece.m_setItems.end());
    if (m_piece.m_careerItem > 0) {
        pieces.insert(pieces.begin(), m_piece.m_careerItem);
    }
    // Padding with zeros gives each name view an entry, so the loop hides those that have no piece
    // to name.
    pieces.resize(kPieceNameCount);

    int id = kFirstPieceName;
    for (const int typeId : pieces) {
        setVisible(id, typeId > 0);
        if (typeId > 0) {
            setText(id, PropUtil::getPropName(kPropsEquip, typeId));
            setTextColor(id, isPresent(typeId) ? kPresentColor : kInactiveColor);
        }
        ++id;
    }
}

// The piece on the card counts as present even when it is not worn. For the hero's own piece,
// another type is present only if this piece is worn and the slot of that type holds exactly that
// type. For another owner, PropertiesLogic has to be showing that role and have the type.
bool EquipSetSection::isPresent(int typeId) const {
    const EquipSaveInfo& info = m_piece.m_info;
    if (typeId == info.typeId) {
        return true;
    }
    if (info.ownerId == LogicHeroData::getSingleton()->roleId) {
        const EquipmentGrid* worn = LogicProp::getSingleton()->getWornEquip(equip_rules::slotOf(typeId));
        return m_worn && worn && worn->m_info.typeId == typeId;
    }
    const PropertiesLogic* properties = PropertiesLogic::getSingleton();
    return properties->isShownRole(info.ownerId) && properties->getEquipSaveInfo(typeId);
}

void EquipSetSection::createSetAtt(GameContext* lines, int listId, const EquipSetTier& tier) const {
    const AttributeList list(lines, get<ViewGroup>(listId));
    if (tier.piecesNeeded <= 0) {
        return;
    }
    // Without the test of m_worn, a tier that needs one piece would light up for an unworn piece,
    // whose count is 1.
    const bool active = m_worn && m_wornCount >= tier.piecesNeeded;
    list.addTitle(fmt::format("{}({}/{}){}", clientText(kTierText), tier.piecesNeeded, m_piece.m_setItemCount,
                              active ? "" : clientText(kInactiveText)),
                  active ? kSetColor : kInactiveColor);
    for (const auto& [type, value] : bonusesOf(tier)) {
        list.addLine(fmt::format("{}{}    {}", active ? kActiveMark : kInactiveMark, attributeName(type), value));
    }
}

void EquipSetSection::showBuff() const {
    const CDatasetBuff_triggerData* buff = buffOf(m_piece.m_pSetData);
    if (!buff) {
        return;
    }
    // Only the complete set lights the buff: 5 of 5 does, 4 of 5 does not. The first test keeps 0
    // of 0 from passing as complete.
    const bool whole = m_wornCount > 0 && m_wornCount == m_piece.m_setItemCount;
    for (const int id : {kBuffLink, kBuffName}) {
        setText(id, buff->name);
        setTextColor(id, whole ? kActiveColor : kInactiveColor);
    }
    setImage(kBuffLinkIcon, buff->icon);
    setImage(kBuffIcon, buff->icon);
    setText(kBuffDescription, buff->description);
}
