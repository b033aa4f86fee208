// The store itself: finding, giving and taking. Requests are in BagRequests.cpp, what is worn in BagEquipment.cpp.
#include "devserver/features/Bag.h"

#include "data/EquipRules.h"
#include "data/TableSet.h"
#include "devserver/core/Server.h"

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

// Keeps three lists for each role, one record per piece of equipment and one per stack of items or
// sundries. Giving runs in two passes: canGive works out whether everything fits, and only then
// does add change the lists. Taking by type looks up the holdings and goes through takeById for
// each of them. Changes are sent to the client first and then announced through the gained and
// lost signals.
constexpr E_PROPS_TYPE kKinds[] = {kPropsEquip, kPropsItem, kPropsSundry};

// Serves const and mutable lists alike. The pointer leads into the vector, so adding or erasing
// records can leave it dangling.
template <class Records>
auto* findByUid(Records& records, std::uint64_t uid) {
    const auto found = std::ranges::find_if(records, [uid](const auto& record) { return record.uid == uid; });
    return found != records.end() ? &*found : nullptr;
}

// Calls `use` with the item stacks or the sundry stacks, which may be changed when the role may.
template <class SomeRole, class Use>
auto withStacks(SomeRole& role, E_PROPS_TYPE kind, Use use) {
    // Whatever is not an item counts as a sundry here, so callers must deal with equipment
    // beforehand. Both calls of use must return the same type.
    return kind == kPropsItem ? use(Bag::of(role).items) : use(Bag::of(role).sundries);
}

void sendNew(Role& role, const ItemSaveInfo& stack) {
    role.send(MSG_GAIN_ITEM{.item = stack});
}

void sendNew(Role& role, const SundriesSaveInfo& stack) {
    role.send(MSG_GAIN_SUNDRIES{.sundry = stack});
}

void sendCount(Role& role, const ItemSaveInfo& stack) {
    role.send(MSG_ITEM_QUANTITY_CHANGE{.itemId = stack.uid, .count = stack.count});
}

void sendCount(Role& role, const SundriesSaveInfo& stack) {
    role.send(MSG_SUNDRIES_QUANTITY_CHANGE{.sundryId = stack.uid, .count = stack.count});
}

template <class Stack>
int roomIn(const Stack& stack, int typeId, bool bound, int stackSize) {
    // Bound and unbound props never share a stack. A stack already above the limit has room 0, not
    // a negative amount that would spoil the sums.
    return stack.typeId == typeId && (stack.bound != 0) == bound ? std::max(0, stackSize - stack.count) : 0;
}

template <class Stack>
void addToStacks(Server& server, Role& role, std::vector<Stack>& stacks, PropStack prop, bool bound, int stackSize) {
    // Part-filled stacks are topped up before new ones are opened. With a limit of 10 and a stack
    // of 7, giving 25 adds 3 there and then opens stacks of 10, 10 and 2.
    for (Stack& stack : stacks) {
        if (const int part = std::min(prop.count, roomIn(stack, prop.typeId, bound, stackSize)); part > 0) {
            stack.count += part;
            prop.count -= part;
            sendCount(role, stack);
        }
    }
    // The stack size must be at least 1, or this loop would not end. canGive makes sure of that by
    // refusing props whose size is 0.
    for (; prop.count > 0; prop.count -= stackSize) {
        stacks.push_back({.uid = server.newId(),
                          .ownerId = role.id(),
                          .typeId = prop.typeId,
                          .count = std::min(prop.count, stackSize),
                          .location = PropLocation::Bag,
                          .bound = bound});
        sendNew(role, stacks.back());
    }
}

// The type id of the stack, or 0 when there is none that holds so many.
template <class Stack>
int takeFromStack(Role& role, std::vector<Stack>& stacks, std::uint64_t uid, int count) {
    Stack* stack = findByUid(stacks, uid);
    if (!stack || stack->count < count) {
        return 0;
    }
    // Copied now, because the erasure below invalidates the pointer.
    const int typeId = stack->typeId;
    stack->count -= count;
    // Sent before the empty stack is erased, so the client hears of a count of 0 when the stack is
    // used up.
    sendCount(role, *stack);
    std::erase_if(stacks, [](const Stack& held) { return held.count == 0; });
    return typeId;
}

// The uid and the count of every stack or spare piece of that type.
std::vector<std::pair<std::uint64_t, int>> holdings(const Role& role, E_PROPS_TYPE kind, int typeId) {
    std::vector<std::pair<std::uint64_t, int>> held;
    if (kind == kPropsEquip) {
        for (const EquipSaveInfo& piece : Bag::of(role).equips) {
            if (piece.typeId == typeId && piece.location == PropLocation::Bag) {
                held.emplace_back(piece.uid, 1);
            }
        }
    } else if (kind == kPropsItem || kind == kPropsSundry) {
        withStacks(role, kind, [&](const auto& stacks) {
            for (const auto& stack : stacks) {
                if (stack.typeId == typeId) {
                    held.emplace_back(stack.uid, stack.count);
                }
            }
        });
    }
    // A copy of ids and counts, not references, so take can remove stacks while it walks through
    // the result.
    return held;
}

std::int64_t roomInStacks(const Role& role, const PropStack& prop, bool bound, int stackSize) {
    std::int64_t room = 0;
    if (prop.kind != kPropsEquip) {
        withStacks(role, prop.kind, [&](const auto& stacks) {
            for (const auto& stack : stacks) {
                room += roomIn(stack, prop.typeId, bound, stackSize);
            }
        });
    }
    return room;
}

bool isEmpty(const PropStack& prop) {
    return prop.typeId == 0 || prop.count <= 0;
}

const FeatureRegistration<Bag> registration(Phase::Belongings);

} // namespace

const EquipSaveInfo* Bag::findEquip(const Role& role, std::uint64_t uid) {
    return findByUid(of(role).equips, uid);
}

EquipSaveInfo* Bag::findEquip(Role& role, std::uint64_t uid) {
    return findByUid(of(role).equips, uid);
}

const ItemSaveInfo* Bag::findItem(const Role& role, std::uint64_t uid) {
    return findByUid(of(role).items, uid);
}

ItemSaveInfo* Bag::findItem(Role& role, std::uint64_t uid) {
    return findByUid(of(role).items, uid);
}

const SundriesSaveInfo* Bag::findSundry(const Role& role, std::uint64_t uid) {
    return findByUid(of(role).sundries, uid);
}

SundriesSaveInfo* Bag::findSundry(Role& role, std::uint64_t uid) {
    return findByUid(of(role).sundries, uid);
}

int Bag::count(const Role& role, E_PROPS_TYPE kind, int typeId) {
    int total = 0;
    for (const auto& [uid, held] : holdings(role, kind, typeId)) {
        // Stacks of the same type add up, whether bound or not.
        total += held;
    }
    return total;
}

int Bag::freeCells(const Role& role, E_PROPS_TYPE kind) {
    const Belongings& owned = of(role);
    const auto inBag = [](const EquipSaveInfo& piece) { return piece.location == PropLocation::Bag; };
    // A stack fills one cell however many it holds, and a worn piece fills none.
    const std::int64_t free = kind == kPropsEquip
                                  ? role.get(kAttrEquipBagSize) - std::ranges::count_if(owned.equips, inBag)
                              : kind == kPropsItem ? role.get(kAttrItemBagSize) - std::ssize(owned.items)
                                                   : role.get(kAttrSundryBagSize) - std::ssize(owned.sundries);
    // A role may hold more than its bag size, for instance 32 in 30 cells. That counts as no room.
    return static_cast<int>(std::max<std::int64_t>(free, 0));
}

// 0 for a prop without a row.
int Bag::stackSizeOf(const PropStack& prop) const {
    TableSet& tables = server().tables();
    // A row with a stack size below 1 is treated as 1, which leaves 0 to mean that there is no
    // row.
    const auto sizeOf = [](const auto* row) { return row ? std::max(row->stackSize, 1) : 0; };
    switch (prop.kind) {
    case kPropsEquip: return tables.findRow<CDatasetEquipData>(prop.typeId) ? 1 : 0;
    case kPropsItem: return sizeOf(tables.findRow<CDatasetItemData>(prop.typeId));
    case kPropsSundry: return sizeOf(tables.findRow<CDatasetSundriesData>(prop.typeId));
    default: return 0;
    }
}

bool Bag::canGive(const Role& role, std::span<const PropStack> props, bool bound) const {
    // Entries of the same type are added up first, because they compete for the same room. With
    // room for 3 left in a stack, two entries of 3 would each seem to fit, but together they need
    // another cell.
    std::map<std::pair<E_PROPS_TYPE, int>, std::int64_t> totals;
    for (const PropStack& prop : props) {
        if (!isEmpty(prop)) {
            totals[{prop.kind, prop.typeId}] += prop.count;
        }
    }
    std::map<E_PROPS_TYPE, std::int64_t> cells;
    for (const auto& [key, total] : totals) {
        const PropStack prop{key.first, key.second};
        const int stackSize = stackSizeOf(prop);
        if (stackSize == 0) {
            return false;
        }
        const std::int64_t overflow = std::max<std::int64_t>(0, total - roomInStacks(role, prop, bound, stackSize));
        // Rounds up to whole cells: an overflow of 22 with a stack size of 10 needs 3.
        cells[prop.kind] += (overflow + stackSize - 1) / stackSize;
    }
    // A kind that is not being given gets an entry of 0 here, which passes. A list of nothing but
    // empty entries can therefore be given.
    return std::ranges::all_of(kKinds, [&](E_PROPS_TYPE kind) { return cells[kind] <= freeCells(role, kind); });
}

bool Bag::give(Role& role, std::span<const PropStack> props, bool bound) {
    if (!canGive(role, props, bound)) {
        return false;
    }
    for (const PropStack& prop : props) {
        if (!isEmpty(prop)) {
            add(role, prop, bound);
        }
    }
    return true;
}

// Only for props that canGive has accepted: the row is used without a check. Stacks announce the
// whole amount once, while equipment is announced piece by piece through addPiece.
void Bag::add(Role& role, const PropStack& prop, bool bound) {
    if (prop.kind != kPropsEquip) {
        withStacks(role, prop.kind,
                   [&](auto& stacks) { addToStacks(server(), role, stacks, prop, bound, stackSizeOf(prop)); });
        gained.emit(role, prop);
        return;
    }
    const auto& row = *server().tables().findRow<CDatasetEquipData>(prop.typeId);
    for (int i = 0; i < prop.count; ++i) {
        EquipSaveInfo piece = newPiece(role, row);
        piece.bound = bound || row.binding == EquipBinding::OnPickUp;
        addPiece(role, piece);
    }
}

bool Bag::giveEquip(Role& role, int typeId, const EquipAttribute& attribute, bool bound) {
    const PropStack prop{kPropsEquip, typeId, 1};
    if (isEmpty(prop) || !canGive(role, {&prop, 1})) {
        return false;
    }
    // The attributes are stored as handed in, where add would roll new ones through newPiece.
    addPiece(role, {.uid = server().newId(),
                    .ownerId = role.id(),
                    .typeId = typeId,
                    .location = PropLocation::Bag,
                    .bound = bound,
                    .attribute = attribute});
    return true;
}

void Bag::addPiece(Role& role, const EquipSaveInfo& piece) {
    of(role).equips.push_back(piece);
    role.send(MSG_GAIN_EQUIP{.equip = piece});
    gained.emit(role, PropStack{kPropsEquip, piece.typeId, 1});
}

bool Bag::take(Role& role, const PropStack& prop) {
    // The total is checked before anything is removed, which is what makes the taking all or
    // nothing.
    if (prop.count < 0 || count(role, prop.kind, prop.typeId) < prop.count) {
        return false;
    }
    int left = prop.count;
    for (const auto& [uid, held] : holdings(role, prop.kind, prop.typeId)) {
        // Taking 12 from stacks of 5 and 10 removes 5 and then 7. Once nothing is left to take,
        // part is 0 and takeById declines without a change.
        if (const int part = std::min(left, held); takeById(role, uid, part)) {
            left -= part;
        }
    }
    return true;
}

bool Bag::takeById(Role& role, std::uint64_t uid, int count) {
    if (count <= 0) {
        return false;
    }
    Belongings& owned = of(role);
    PropStack taken{.count = count};
    // A worn piece, or a count other than 1, goes to the other branch. Its id is in neither stack
    // list, so the call returns false.
    if (const EquipSaveInfo* piece = findEquip(role, uid);
        piece && piece->location == PropLocation::Bag && count == 1) {
        // The type is noted before the erasure, after which piece no longer points to this record.
        taken = {kPropsEquip, piece->typeId, 1};
        owned.equips.erase(owned.equips.begin() + (piece - owned.equips.data()));
        role.send(MSG_LOST_EQUIP{.equipId = uid});
    } else {
        taken.kind = findItem(role, uid) ? kPropsItem : kPropsSundry;
        taken.typeId =
            withStacks(role, taken.kind, [&](auto& stacks) { return takeFromStack(role, stacks, uid, count); });
    }
    // Type 0 means that nothing was taken, so nothing is announced. Listeners run after the lists
    // have been changed.
    if (taken.typeId != 0) {
        lost.emit(role, taken);
    }
    return taken.typeId != 0;
}

void Bag::onEnterGame(Role& role) {
    const Belongings& owned = of(role);
    role.sendPages(MSG_EQUIP_LIST{}, owned.equips);
    role.sendPages(MSG_ITEM_LIST{}, owned.items);
    role.sendPages(MSG_SUNDRIES_LIST{}, owned.sundries);
}

void Bag::keep(Role& role, Archive& archive) {
    Belongings& owned = of(role);
    // The bag sizes are not among these; freeCells reads them from the role's attributes.
    archive(owned.equips, owned.items, owned.sundries);
}

} // namespace devserver
