// What a client asks of its bag. Only the use of an item has a reply, so any other request that is refused is dropped.
#include "data/EquipRules.h"
#include "data/TableSet.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr int kFullStamina = 150;

// Each attribute named here stores the id of a CDatasetPackageData row. A bag type missing from
// this map cannot be enlarged, since onOpenCells drops a request for it.
const std::map<E_PROPS_TYPE, EDT_ATTRIBUTE> kBagSizes = {
    {kPropsEquip, kAttrEquipBagSize},
    {kPropsItem, kAttrItemBagSize},
    {kPropsSundry, kAttrSundryBagSize},
};

bool suits(const Role& role, EDT_CAREER career) {
    return career == kCareerNone || career == role.career();
}

int restoreStamina(Role& role, const CDatasetItemData& item, bool) {
    role.add(kAttrStamina, item.stamina);
    return kResultOk;
}

// Refuses at 150 or more, and then onUseItem keeps the item. Otherwise it sets the value instead
// of adding to it, so a role with 40 ends at 150.
int refillStamina(Role& role, const CDatasetItemData&, bool) {
    if (role.get(kAttrStamina) >= kFullStamina) {
        return kUseStaminaFull;
    }
    role.set(kAttrStamina, kFullStamina);
    return kResultOk;
}

} // namespace

Bag::Bag(Server& server) : Feature(server) {
    handle(&Bag::onUseItem);
    handle(&Bag::onSellItem);
    handle(&Bag::onSellSundries);
    handle(&Bag::onSellEquip);
    handle(&Bag::onDecompose);
    handle(&Bag::onPutOn);
    handle(&Bag::onTakeOff);
    handle(&Bag::onUnbind);
    handle(&Bag::onOpenCells);
    teachItemUses();
}

void Bag::teachItemUses() {
    setItemUse(ItemKind::Stamina, restoreStamina);
    setItemUse(ItemKind::StaminaRefill, refillStamina);
    for (const ItemKind kind : {ItemKind::Chest, ItemKind::Gold, ItemKind::SundryPack, ItemKind::GemPack}) {
        setItemUse(kind, std::bind_front(&Bag::unpack, this));
    }
}

void Bag::onUseItem(Role& role, const MSG_USE_ITEM& request) {
    // `held` points into the role's items and a use may change the bag, so it is not read after
    // use(); the stack is looked up again. `item` is a table row, which the signals below can
    // still use.
    const ItemSaveInfo* held = findItem(role, request.itemId);
    const auto* item = held ? server().tables().findRow<CDatasetItemData>(held->typeId) : nullptr;
    const int result = item ? use(role, *item, request.paid != 0) : kUseNoSuchItem;
    role.send(MSG_USE_ITEM_R{.result = result, .itemId = request.itemId});
    if (result != kResultOk) {
        return;
    }
    // The reply has made the client lower its own stack, so no new count is sent.
    if (ItemSaveInfo* stack = findItem(role, request.itemId)) {
        --stack->count;
    }
    // A stack that has just reached zero goes before the signals are sent, so a listener that
    // looks at the bag sees it as it is after the use.
    std::erase_if(of(role).items, [](const ItemSaveInfo& stack) { return stack.count <= 0; });
    lost.emit(role, PropStack{kPropsItem, item->id, 1});
    itemUsed.emit(role, *item);
}

// Each check returns before anything is changed, and the price is taken last, once the use itself
// has succeeded. A chest refused for want of room therefore costs nothing.
int Bag::use(Role& role, const CDatasetItemData& item, bool paid) {
    const auto itemUse = m_itemUses.find(item.kind);
    // A gold price takes precedence over a diamond one: with useGoldCost 500 and useDiamondCost
    // 20, a paid use costs 500 gold. An unpaid use has cost 0.
    const bool paysGold = item.useGoldCost > 0;
    const EDT_ATTRIBUTE money = paysGold ? kAttrGold : kAttrDiamonds;
    const int cost = !paid ? 0 : paysGold ? item.useGoldCost : item.useDiamondCost;
    if (itemUse == m_itemUses.end()) {
        return kUseNotUsable;
    }
    if (role.level() < item.requiredLevel) {
        return kUseLevelTooLow;
    }
    if (!suits(role, item.career)) {
        return kUseWrongCareer;
    }
    if (role.get(money) < cost) {
        return paysGold ? kUseLacksGold : kUseLacksDiamonds;
    }
    // The use is told that it was paid for only if there was a price, so asking to pay for a chest
    // without one does not raise the colour of its piece.
    const int result = itemUse->second(role, item, cost > 0);
    if (result == kResultOk && cost > 0) {
        role.spend(money, cost);
    }
    return result;
}

// A chest without contents holds one piece of its own colour for the role, or of the next colour when paid for.
int Bag::unpack(Role& role, const CDatasetItemData& item, bool paid) {
    std::vector<PropStack> props;
    // Entries with an id of 0 or less are skipped, so a chest that has only such entries counts as
    // one without contents.
    for (const SundryStack& content : item.contents) {
        if (content.id > 0) {
            props.push_back({kPropsSundry, content.id, content.count});
        }
    }
    if (item.kind == ItemKind::Chest && props.empty()) {
        const auto slot = static_cast<E_EQUIP_TYPE>(kEquipWeapon + server().random()() % kEquipRing);
        const auto* row = bestPiece(role.career(), slot, role.level(), static_cast<E_EQUIP_COLOR>(item.color + paid));
        if (!row || !give(role, {kPropsEquip, row->id, 1})) {
            return kUseEquipBagFull;
        }
    } else if (!give(role, props)) {
        return kUseSundryBagFull;
    }
    // Reached only after the props have been given, so a refused item, which the role keeps, does
    // not pay out its gold.
    if (item.gold > 0) {
        role.add(kAttrGold, item.gold);
    }
    return kResultOk;
}

template <class Record, class Stack>
void Bag::sellStack(Role& role, const Stack* stack, int count) {
    const Record* row = stack ? server().tables().findRow<Record>(stack->typeId) : nullptr;
    if (row && row->sellPrice > 0 && takeById(role, stack->uid, count)) {
        // `stack` may be gone once takeById has run, so only `row` and `count` are read here.
        // Widening the price first keeps the product in 64 bits: 50,000 times 99,999 is about 5
        // billion, more than a 32-bit int holds.
        role.add(kAttrGold, std::int64_t{row->sellPrice} * count);
    }
}

void Bag::onSellItem(Role& role, const MSG_SELL_ITEM& request) {
    sellStack<CDatasetItemData>(role, findItem(role, request.itemId), request.count);
}

void Bag::onSellSundries(Role& role, const MSG_SELL_SUNDRIES& request) {
    sellStack<CDatasetSundriesData>(role, findSundry(role, request.sundryId), request.count);
}

void Bag::onSellEquip(Role& role, const MSG_SELL_EQUIP& request) {
    breakDown(role, request.equipId, false);
}

void Bag::onDecompose(Role& role, const MSG_DECOMPOSE_EQUIP& request) {
    breakDown(role, request.equipId, true);
}

// The client offers this for a worn piece too. Materials are given even to a full bag, since it cannot be told no.
void Bag::breakDown(Role& role, std::uint64_t uid, bool withMaterials) {
    EquipSaveInfo* piece = findEquip(role, uid);
    const auto* row = piece ? server().tables().findRow<CDatasetEquipData>(piece->typeId) : nullptr;
    if (!row) {
        return;
    }
    // The price depends on the piece's own attributes and `worn` on its location, so both are read
    // before the piece is changed and taken.
    const EquipPrice price = equip_rules::sellPrice(server().tables(), *row, piece->attribute);
    const bool worn = piece->location == PropLocation::Worn;
    piece->location = PropLocation::Bag;
    takeById(role, uid);
    role.add(kAttrGold, price.m_gold);
    for (const auto& [id, count] : price.m_materials) {
        const PropStack material{kPropsSundry, id, count};
        if (withMaterials && count > 0 && stackSizeOf(material) > 0) {
            add(role, material, false);
        }
    }
    if (worn) {
        refreshEquipment(role);
    }
}

void Bag::onPutOn(Role& role, const MSG_INSTALL_EQUIP& request) {
    EquipSaveInfo* piece = findEquip(role, request.equipId);
    const auto* row = piece ? server().tables().findRow<CDatasetEquipData>(piece->typeId) : nullptr;
    if (row && suits(role, row->career) && role.level() >= row->requiredLevel) {
        wear(role, *piece, *row);
        // wear() may move pieces about, so the piece is looked up again. The signal carries a
        // copy, which stays valid if a listener changes the bag.
        putOn.emit(role, EquipSaveInfo(*findEquip(role, request.equipId)));
    }
}

void Bag::onTakeOff(Role& role, const MSG_UNINSTALL_EQUIP& request) {
    EquipSaveInfo* piece = findEquip(role, request.equipId);
    if (!piece || piece->location != PropLocation::Worn || freeCells(role, kPropsEquip) == 0) {
        return;
    }
    piece->location = PropLocation::Bag;
    auto& equips = of(role).equips;
    // Moves the piece to the end while those behind it close up: taking off B in A B C D gives A C
    // D B. Afterwards `piece` points to C, so the location has to be set first.
    std::rotate(piece, piece + 1, equips.data() + equips.size());
    refreshEquipment(role);
}

void Bag::onUnbind(Role& role, const MSG_UNBIND_EQUIP& request) {
    EquipSaveInfo* piece = findEquip(role, request.equipId);
    const auto* row = piece ? server().tables().findRow<CDatasetEquipData>(piece->typeId) : nullptr;
    // Spending comes last in the condition: without a row nothing is charged, and if the payment
    // fails the piece stays bound and where it is.
    if (row && role.spend(kAttrDiamonds, equip_rules::unbindCost(server().tables(), *row, piece->attribute))) {
        piece->location = PropLocation::Bag;
        piece->bound = false;
        refreshEquipment(role);
    }
}

void Bag::onOpenCells(Role& role, const MSG_OPEN_BAG_GRID& request) {
    const auto size = kBagSizes.find(request.bag);
    if (size == kBagSizes.end()) {
        return;
    }
    TableSet& tables = server().tables();
    const auto* present = tables.findRow<CDatasetPackageData>(static_cast<int>(role.get(size->second)));
    const auto* wanted = tables.findRow<CDatasetPackageData>(request.openCells);
    // The price of a step is the difference of two totals: going from a total of 100 to one of 250
    // costs 150 diamonds, even across several rows. Only a higher id is accepted, so a bag cannot
    // shrink.
    if (present && wanted && wanted->id > present->id &&
        role.spend(kAttrDiamonds, wanted->totalDiamondCost - present->totalDiamondCost)) {
        role.set(size->second, wanted->id);
    }
}

} // namespace devserver
