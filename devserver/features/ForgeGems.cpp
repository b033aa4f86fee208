// The forge's holes and gems. None of these requests has a reply of its own.
#include "data/EquipRules.h"
#include "data/ForgeRules.h"
#include "data/TableSet.h"
#include "data/records/ForgeRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Forge.h"

namespace devserver {

using namespace forge_rules;

namespace {

// Looks the id up among the sundries and gives null both for an unknown id and for a sundry of
// another kind, so callers test one pointer.
const CDatasetSundriesData* findGem(TableSet& tables, int typeId) {
    const auto* row = tables.findRow<CDatasetSundriesData>(typeId);
    return row && row->kind == SundryKind::Gem ? row : nullptr;
}

// Null unless that hole of the piece is open.
I32* findHole(EquipSaveInfo* piece, int hole) {
    // The index comes from a request and may be negative, so it is compared as a signed number
    // before the cast. With two holes open, 0 and 1 pass, while -1 and 2 give null.
    const bool open = piece && hole >= 0 && hole < std::ssize(equip_rules::openHoles(piece->attribute));
    return open ? &piece->attribute.gamData[static_cast<std::size_t>(hole)] : nullptr;
}

// The client's blend and convert pages wait for a change of the sundries, so a refusal repeats a stack's count.
void sendNoChange(Role& role) {
    if (const auto& sundries = Bag::of(role).sundries; !sundries.empty()) {
        role.send(MSG_SUNDRIES_QUANTITY_CHANGE{.sundryId = sundries.front().uid, .count = sundries.front().count});
    }
}

} // namespace

void Forge::onOpenHole(Role& role, const MSG_EQUIP_OPEN_HOLE& request) {
    EquipSaveInfo* piece = Bag::findEquip(role, request.equipId);
    const auto* row = piece ? server().tables().findRow<CDatasetEquipData>(piece->typeId) : nullptr;
    if (!row || equip_rules::openHoles(piece->attribute).size() == EquipAttribute::kMaxGems) {
        return;
    }
    // The punch item is tried first. Diamonds are charged when that take fails, and the hole opens
    // once either has paid.
    if (server().feature<Bag>().take(role, {kPropsSundry, row->holePunchId, 1}) ||
        role.spend(kAttrDiamonds, kHolePunchPrice)) {
        piece->attribute.openHoles = piece->attribute.openHoles + 1;
    }
}

void Forge::onInlay(Role& role, const MSG_EQUIP_GEM_MOSAIC& request) {
    TableSet& tables = server().tables();
    EquipSaveInfo* piece = Bag::findEquip(role, request.equipId);
    I32* hole = findHole(piece, request.hole);
    const SundriesSaveInfo* stack = Bag::findSundry(role, request.gemId);
    const auto* gem = stack ? findGem(tables, stack->typeId) : nullptr;
    // A hole above 0 already holds a gem's type id and is not overwritten. The null check on the
    // hole also covers the piece, so its typeId can be read in the last test.
    if (!hole || *hole > 0 || !gem ||
        !allowsGemKind(tables.findRow<CDatasetRuby_limitData>(equip_rules::slotOf(piece->typeId)), gemKind(gem->id))) {
        return;
    }
    *hole = gem->id;
    piece->bound = true;
    server().feature<Bag>().takeById(role, request.gemId);
    server().feature<Bag>().refreshEquipment(role);
}

void Forge::onRemoveGem(Role& role, const MSG_EQUIP_GEM_REMOVE& request) {
    I32* hole = findHole(Bag::findEquip(role, request.equipId), request.hole);
    // The lookup doubles as the test that the hole is filled, since no gem row means there is
    // nothing to remove.
    const auto* gem = hole ? findGem(server().tables(), *hole) : nullptr;
    if (!gem) {
        return;
    }
    Bag& bag = server().feature<Bag>();
    const PropStack returned{kPropsSundry, gem->id, 1};
    // A gem that the bag has no room for stays in its hole, where the next login shows it.
    if (bag.canGive(role, {&returned, 1}) && role.spend(kAttrGold, gem->removeGoldCost)) {
        *hole = 0;
        bag.give(role, returned);
        bag.refreshEquipment(role);
    }
}

// Gems of one kind have consecutive ids by level, so the material is the id just below the result.
// A count of 2 takes twice kGemsPerBlend of the lower gem and makes 2.
void Forge::onBlend(Role& role, const MSG_GEM_SYNTHESIS& request) {
    const auto* result = findGem(server().tables(), request.gemTypeId);
    const int count = request.count;
    if (!result || !exchangeGems(role, {kPropsSundry, result->id - 1, count * kGemsPerBlend},
                                 {kPropsSundry, result->id, count}, kAttrGold, result->blendGoldCost)) {
        sendNoChange(role);
    }
}

// Swaps gems one for one within a level, at the price in the source gem's row. Both rows come from
// the same table, so equal pointers mean the same gem.
void Forge::onConvert(Role& role, const MSG_GEM_CONVERSION& request) {
    const SundriesSaveInfo* stack = Bag::findSundry(role, request.gemId);
    const auto* source = stack ? findGem(server().tables(), stack->typeId) : nullptr;
    const auto* target = findGem(server().tables(), request.targetTypeId);
    const bool fits = source && target && source != target && gemLevel(source->id) == gemLevel(target->id);
    if (!fits || !exchangeGems(role, {kPropsSundry, source->id, request.count},
                               {kPropsSundry, target->id, request.count}, kAttrDiamonds, source->convertDiamondCost)) {
        sendNoChange(role);
    }
}

bool Forge::exchangeGems(Role& role, const PropStack& given, const PropStack& made, EDT_ATTRIBUTE money,
                         int unitPrice) {
    Bag& bag = server().feature<Bag>();
    // Spending comes last because it is the first step that changes anything. Room is judged while
    // the given gems are still in the bag. The price is widened first: 3,000 each for 1,000,000
    // gems is 3,000,000,000, too much for a 32-bit int.
    if (made.count <= 0 || Bag::count(role, kPropsSundry, given.typeId) < given.count ||
        !bag.canGive(role, {&made, 1}) || !role.spend(money, std::int64_t{unitPrice} * made.count)) {
        return false;
    }
    bag.take(role, given);
    bag.give(role, made);
    return true;
}

} // namespace devserver
