// New pieces, and what the worn ones do for their owner.
#include "data/EquipRules.h"
#include "data/TableSet.h"
#include "data/records/ForgeRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/FightBonus.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace devserver {
namespace {

// Creates pieces of equipment, puts them on and works out what the worn ones are worth. A new
// piece comes from newPiece with its extras rolled, and wear moves it into its slot and ends in
// refreshEquipment, which renews the fight attributes and, if the weapon looks different, what
// others see. Worn and spare pieces share one list and differ only in their location. Set bonuses
// are not stored but counted afresh from the worn pieces when they are asked for.
constexpr E_EQUIP_TYPE kSlots[] = {kEquipWeapon, kEquipHelmet, kEquipArmour, kEquipBoots, kEquipNecklace, kEquipRing};

// Something of every kind, with cells to spare for what the veteran goes on to win.
const std::vector<PropStack> kVeteranProps = {
    {kPropsEquip, 11000504, 1}, {kPropsEquip, 11000402, 1}, {kPropsEquip, 12000403, 1}, {kPropsEquip, 15000302, 1},
    {kPropsEquip, 20000504, 1}, {kPropsEquip, 20000301, 1}, {kPropsEquip, 30000504, 1}, {kPropsEquip, 30000202, 1},
    {kPropsEquip, 40000404, 1}, {kPropsEquip, 50000403, 1}, {kPropsEquip, 60000404, 1}, {kPropsEquip, 60000101, 1},

    {kPropsItem, 1, 24},        {kPropsItem, 2, 8},         {kPropsItem, 3, 2},         {kPropsItem, 11, 15},
    {kPropsItem, 12, 5},        {kPropsItem, 13, 1},        {kPropsItem, 21, 6},        {kPropsItem, 22, 3},
    {kPropsItem, 31, 4},        {kPropsItem, 32, 2},        {kPropsItem, 41, 3},        {kPropsItem, 42, 2},

    {kPropsSundry, 1, 240},     {kPropsSundry, 2, 600},     {kPropsSundry, 3, 300},     {kPropsSundry, 4, 10},
    {kPropsSundry, 11, 37},     {kPropsSundry, 12, 12},     {kPropsSundry, 101, 80},    {kPropsSundry, 102, 30},
    {kPropsSundry, 103, 20},    {kPropsSundry, 201, 50},    {kPropsSundry, 202, 10},    {kPropsSundry, 1001, 12},
    {kPropsSundry, 1003, 2},    {kPropsSundry, 2001, 9},    {kPropsSundry, 3002, 5},    {kPropsSundry, 4005, 1},
};

int wornOf(const Role& role, const CDatasetEquip_setData& set) {
    int worn = 0;
    // Both lists hold type ids parted by bars. A listed piece counts only if that very type is
    // worn in its slot.
    for (const OptionalText* list : {&set.commonPieces, &set.careerPieces}) {
        for (const int typeId : numbersOf(*list, '|')) {
            const EquipSaveInfo* piece = Bag::wornIn(role, equip_rules::slotOf(typeId));
            worn += piece && piece->typeId == typeId;
        }
    }
    return worn;
}

BaseAttributes bonusOf(const CDatasetEquip_setData& set, int worn) {
    BaseAttributes bonus;
    for (const EquipSetTier& tier : set.tiers) {
        // Each tier that is reached adds its bonus on top of the lower ones: with 4 pieces worn,
        // tiers for 2 and 4 both count and one for 6 does not. A tier that needs 0 pieces is an
        // unused entry.
        if (tier.piecesNeeded <= 0 || worn < tier.piecesNeeded) {
            continue;
        }
        std::string pairs = tier.bonuses;
        // Makes one flat list of types and values: 1-50|2-30 becomes 1, 50, 2, 30. A dash is a
        // separator here, so a value cannot be negative.
        std::ranges::replace(pairs, '-', '|');
        const std::vector<int> numbers = numbersOf(pairs, '|');
        // Stops before a last number that has no partner.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            equip_rules::addAttribute(bonus, numbers[i], numbers[i + 1]);
        }
    }
    return bonus;
}

} // namespace

namespace {

// Finds the record by location and by the slot that its type id belongs to. One template serves
// both wornIn overloads.
template <class Equips>
auto* wornAmong(Equips& equips, E_EQUIP_TYPE slot) {
    const auto found = std::ranges::find_if(equips, [slot](const EquipSaveInfo& piece) {
        return piece.location == PropLocation::Worn && equip_rules::slotOf(piece.typeId) == slot;
    });
    return found != equips.end() ? &*found : nullptr;
}

} // namespace

const EquipSaveInfo* Bag::wornIn(const Role& role, E_EQUIP_TYPE slot) {
    return wornAmong(of(role).equips, slot);
}

EquipSaveInfo* Bag::wornIn(Role& role, E_EQUIP_TYPE slot) {
    return wornAmong(of(role).equips, slot);
}

AttrTypeValueSSB Bag::rollExtraAttribute(const CDatasetEquipData& row) {
    std::vector<const CDatasetAddition_attributeData*> choices;
    for (const auto& choice : server().tables().allRows<CDatasetAddition_attributeData>()) {
        // The level must match exactly. A piece whose level has no rows gets an empty attribute.
        if (choice.equipLevel == row.requiredLevel) {
            choices.push_back(&choice);
        }
    }
    if (choices.empty()) {
        return {};
    }
    std::mt19937& random = server().random();
    const auto& choice = *choices[random() % choices.size()];
    // The four weights add up to 100, so the first band comes up in 40 of 100 rolls and the last
    // in 10.
    const IntRange band = choice.bands[std::discrete_distribution<std::size_t>({40, 30, 20, 10})(random)];
    // The distribution needs its upper end to be no lower than its lower one. A band with the ends
    // reversed, such as 5 to 3, gives 5.
    return {choice.attributeType, std::uniform_int_distribution(band.min, std::max(band.min, band.max))(random)};
}

// A piece has one extra attribute for each quality above white.
EquipSaveInfo Bag::newPiece(const Role& role, const CDatasetEquipData& row) {
    EquipSaveInfo piece = equip_rules::plainPiece(row);
    piece.uid = server().newId();
    piece.ownerId = role.id();
    auto& extras = piece.attribute.extraAttribute.attributes;
    // Two qualities above white make two extras. The array's size goes into the bound because
    // generate_n does not check where it writes.
    const std::size_t count = wire::boundedCount(row.quality - kQualityWhite, extras.size());
    // The rolls are independent of each other, so one piece may have the same attribute type
    // twice.
    std::generate_n(extras.begin(), count, [&] { return rollExtraAttribute(row); });
    piece.attribute.extraAttributeCount = count;
    return piece;
}

// Of the highest level, then of the best colour, within the two limits.
const CDatasetEquipData* Bag::bestPiece(EDT_CAREER career, E_EQUIP_TYPE slot, int level, E_EQUIP_COLOR color) const {
    const CDatasetEquipData* best = nullptr;
    for (const auto& row : server().tables().allRows<CDatasetEquipData>()) {
        const bool fits = row.slot == slot && (row.career == kCareerNone || row.career == career) &&
                          row.requiredLevel <= level && row.color <= color;
        // Level is compared before colour, and the comparison is strict, so the first of two equal
        // rows is kept. The result is null if nothing fits.
        if (fits && (!best || std::tie(row.requiredLevel, row.color) > std::tie(best->requiredLevel, best->color))) {
            best = &row;
        }
    }
    return best;
}

void Bag::dress(Role& role, int typeId) {
    if (const auto* row = server().tables().findRow<CDatasetEquipData>(typeId)) {
        // Goes round add and addPiece, so there is no check for room, no message and no gained
        // signal. The new record is handed to wear by reference and must not be moved by further
        // growth of the list before that is done.
        wear(role, of(role).equips.emplace_back(newPiece(role, *row)), *row);
    }
}

void Bag::dressAll(Role& role, E_EQUIP_COLOR color) {
    for (const E_EQUIP_TYPE slot : kSlots) {
        if (const auto* row = bestPiece(role.career(), slot, role.level(), color)) {
            dress(role, row->id);
        }
    }
}

// The two pieces change places, as they do in the client's list.
void Bag::wear(Role& role, EquipSaveInfo& piece, const CDatasetEquipData& row) {
    // Looked up before the new piece is marked as worn, or the search could find the new piece
    // itself.
    EquipSaveInfo* previous = wornIn(role, row.slot);
    piece.location = PropLocation::Worn;
    // Putting a piece on binds it under any rule but Never.
    piece.bound = piece.bound || row.binding != EquipBinding::Never;
    // The second test covers a piece that is already worn, which would otherwise be sent back to
    // the bag.
    if (previous && previous != &piece) {
        previous->location = PropLocation::Bag;
        // The records trade contents, so from here on piece refers to the old equipment, now in
        // the bag, and the new one sits where the old one was.
        std::swap(*previous, piece);
    }
    refreshEquipment(role);
}

void Bag::refreshEquipment(Role& role) {
    server().feature<Hero>().refreshFightAttributes(role);

    const EquipSaveInfo* piece = wornIn(role, kEquipWeapon);
    const RoleWeaponView weapon =
        piece ? RoleWeaponView{piece->typeId, piece->attribute.intensifyLevel()} : RoleWeaponView{};
    // Others are told only if the type or the intensify level differs, so changing a ring causes
    // no broadcast. A role without a weapon has the default look.
    if (weapon.equipTypeId != role.weapon.equipTypeId || weapon.intensifyLevel != role.weapon.intensifyLevel) {
        role.weapon = weapon;
        role.markChanged();
        server().feature<Maps>().showLooks(role);
    }
}

std::vector<int> Bag::setBuffTriggers(const Role& role) const {
    std::vector<int> triggers;
    for (const auto& set : server().tables().allRows<CDatasetEquip_setData>()) {
        // The career list counts as one piece however many types it names: 4 common pieces and a
        // career list of 3 make a whole set of 5.
        const auto whole = std::ssize(numbersOf(set.commonPieces, '|')) + !isNone(set.careerPieces);
        if (set.buffTriggerId != 0 && wornOf(role, set) == whole) {
            triggers.push_back(set.buffTriggerId);
        }
    }
    return triggers;
}

void Bag::addFightBonus(const Role& role, RoleFightAttribute& total) {
    TableSet& tables = server().tables();
    for (const EquipSaveInfo& piece : of(role).equips) {
        const auto* row = tables.findRow<CDatasetEquipData>(piece.typeId);
        // Spare pieces and those without a row add nothing.
        if (row && piece.location == PropLocation::Worn) {
            addTo(total, equip_rules::totalAttributes(tables, *row, piece.attribute));
        }
    }
    // Goes through all sets, since none is recorded as worn. One without a tier reached adds an
    // empty bonus.
    for (const auto& set : tables.allRows<CDatasetEquip_setData>()) {
        addTo(total, bonusOf(set, wornOf(role, set)));
    }
}

void Bag::onVeteranCreated(Role& role) {
    // These pieces are worn at once and fill no cells, so the whole bag is free for the props that
    // follow.
    dressAll(role, kGradePurple);
    // One at a time, so that other content leaves out only what it lacks.
    for (const PropStack& prop : kVeteranProps) {
        give(role, prop);
    }
}

} // namespace devserver
