// What a role owns: equipment, items and sundries. Other features give, take and find props here, and the client is
// told of each change. Forging and gems are another feature's.
#pragma once

#include "data/EquipEnums.h"
#include "data/records/PropRecords.h"
#include "devserver/core/Feature.h"
#include "engine/core/Signal.h"
#include "net/messages/ItemMessages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace devserver {

struct Belongings {
    std::vector<EquipSaveInfo> equips; // worn pieces too
    std::vector<ItemSaveInfo> items;
    std::vector<SundriesSaveInfo> sundries;
};

class Bag : public Feature {
public:
    // Gives what the item holds and returns kResultOk, or returns a UseItemResult and changes nothing.
    using ItemUse = std::function<int(Role&, const CDatasetItemData&, bool paid)>;

    explicit Bag(Server& server);

    // Finding. A pointer is null when the role has no such prop, and lasts until it next gains or loses one.

    // Through a role that may be changed, what is found may be changed too, and the store writes it.
    static const Belongings& of(const Role& role) { return role.state<Belongings>(); }
    static Belongings& of(Role& role) { return role.change<Belongings>(); }
    static const EquipSaveInfo* findEquip(const Role& role, std::uint64_t uid);
    static EquipSaveInfo* findEquip(Role& role, std::uint64_t uid);
    static const ItemSaveInfo* findItem(const Role& role, std::uint64_t uid);
    static ItemSaveInfo* findItem(Role& role, std::uint64_t uid);
    static const SundriesSaveInfo* findSundry(const Role& role, std::uint64_t uid);
    static SundriesSaveInfo* findSundry(Role& role, std::uint64_t uid);
    static const EquipSaveInfo* wornIn(const Role& role, E_EQUIP_TYPE slot);
    static EquipSaveInfo* wornIn(Role& role, E_EQUIP_TYPE slot);
    // Worn pieces do not count, and are not taken.
    static int count(const Role& role, E_PROPS_TYPE kind, int typeId);
    static int freeCells(const Role& role, E_PROPS_TYPE kind);

    // Giving: all of it, or nothing when a row is missing or the bag lacks room. Empty entries are passed over.

    bool canGive(const Role& role, std::span<const PropStack> props, bool bound = false) const;
    bool give(Role& role, std::span<const PropStack> props, bool bound = false);
    bool give(Role& role, const PropStack& prop, bool bound = false) { return give(role, {&prop, 1}, bound); }
    // A piece with a past, as from a mail or an auction. It gets a new id.
    bool giveEquip(Role& role, int typeId, const EquipAttribute& attribute, bool bound = false);
    // For a scripted player, who has no client to tell: a new piece, put on at once.
    void dress(Role& role, int typeId);
    // The best piece for each slot that the role can wear, of at most that colour.
    void dressAll(Role& role, E_EQUIP_COLOR color);

    // Taking: all of it, or nothing.

    bool take(Role& role, const PropStack& prop);
    // From one stack, or one piece that is not worn.
    bool takeById(Role& role, std::uint64_t uid, int count = 1);

    // Call it after changing a piece in place: it brings the role's attributes and weapon look up to date.
    void refreshEquipment(Role& role);
    // A value within the bands for the piece's level, of a random type.
    AttrTypeValueSSB rollExtraAttribute(const CDatasetEquipData& row);
    // Of the sets that the role wears whole.
    std::vector<int> setBuffTriggers(const Role& role) const;

    // For the kinds of item that another feature understands: pet eggs, fashions and temporary VIP.
    void setItemUse(ItemKind kind, ItemUse use) { m_itemUses[kind] = std::move(use); }

    engine::Signal<Role&, const PropStack&> gained;
    engine::Signal<Role&, const PropStack&> lost;
    engine::Signal<Role&, const CDatasetItemData&> itemUsed;
    engine::Signal<Role&, const EquipSaveInfo&> putOn;

    void onVeteranCreated(Role& role) override;
    void keep(Role& role, Archive& archive) override;
    void onEnterGame(Role& role) override;
    void addFightBonus(const Role& role, RoleFightAttribute& total) override;

private:
    void onUseItem(Role& role, const MSG_USE_ITEM& request);
    void onSellItem(Role& role, const MSG_SELL_ITEM& request);
    void onSellSundries(Role& role, const MSG_SELL_SUNDRIES& request);
    void onSellEquip(Role& role, const MSG_SELL_EQUIP& request);
    void onDecompose(Role& role, const MSG_DECOMPOSE_EQUIP& request);
    void onPutOn(Role& role, const MSG_INSTALL_EQUIP& request);
    void onTakeOff(Role& role, const MSG_UNINSTALL_EQUIP& request);
    void onUnbind(Role& role, const MSG_UNBIND_EQUIP& request);
    void onOpenCells(Role& role, const MSG_OPEN_BAG_GRID& request);

    void teachItemUses();
    int use(Role& role, const CDatasetItemData& item, bool paid);
    int unpack(Role& role, const CDatasetItemData& item, bool paid);
    const CDatasetEquipData* bestPiece(EDT_CAREER career, E_EQUIP_TYPE slot, int level, E_EQUIP_COLOR color) const;
    void breakDown(Role& role, std::uint64_t uid, bool withMaterials);
    template <class Record, class Stack>
    void sellStack(Role& role, const Stack* stack, int count);

    int stackSizeOf(const PropStack& prop) const;
    void add(Role& role, const PropStack& prop, bool bound);
    EquipSaveInfo newPiece(const Role& role, const CDatasetEquipData& row);
    void addPiece(Role& role, const EquipSaveInfo& piece);
    void wear(Role& role, EquipSaveInfo& piece, const CDatasetEquipData& row);

    std::map<ItemKind, ItemUse> m_itemUses;
};

} // namespace devserver
