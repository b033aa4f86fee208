// The lists, and what comes into and leaves the bag. The operations on equipment are in LogicPropEquipment.cpp.
#include "logic/logicProp/LogicProp.h"

#include "data/EquipRules.h"
#include "data/records/ForgeRecords.h"
#include "engine/core/Log.h"
#include "game/common/LoadingDialog.h"
#include "game/common/PriceCheck.h"
#include "landbattle/entity/LandItemTips.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/PropUtil.h"
#include "net/messages/RoleMessages.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// Keeps the bag as three vectors of records (equipment, items, sundries) that server messages fill
// and change, and sends the requests to use, sell and buy. A page or gain passes the table check
// first, then enters its vector, and only then are events, toasts and gain effects raised, so a
// listener can already look the uid up. Count changes of items and sundries share one template,
// and sales share one price check. Changes to the equipment end in fireEventEquipUpdate, which
// rebuilds what is worn from the same vector. The helpers up to showUseOutcome do the searching,
// the summaries and the messages to the player.
enum Tip {
    kGoldGainedTip = 103,
    kStackGrewTip = 105,
    kEquipGainedTip = 106,
    kStackShrankTip = 109,
    kUsedUpTip = 110,
    kCannotSellTip = 133,
    kStaminaRefilledTip = 147,
    kStaminaGainedTip = 1206,
    kPetGainedTip = 1759,
    kStaminaBoughtTip = 1760,
};
// A text id for toastText, not a tip id for toastTip, so it stands apart from the enum.
constexpr int kTempVipRunningText = 50167;
// Item type ids, as isUsableNoviceGift compares them with the type of a gained stack.
constexpr IntRange kNoviceGifts{311, 317};

// From the result of a use request to the tip that explains it. Lack of gold and a running
// temporary VIP are missing here because showUseRefusal answers them in another way.
const std::map<int, int> kUseRefusalTips = {
    {kUseNoSuchItem, 135},   {kUseLevelTooLow, 136}, {kUseWrongCareer, 137},   {kUseNotUsable, 138},
    {kUseEquipBagFull, 139}, {kUseItemBagFull, 140}, {kUseSundryBagFull, 141}, {kUseLacksDiamonds, 101},
    {kUseStaminaFull, 142},  {kUseTooManyPets, 143}, {kUseAlreadyOwned, 144},  {kUseVipTooLow, 145},
};

// Works on const and non-const vectors alike: auto* takes its constness from the records. The
// pointer leads into the vector, so it holds only until a record is added or erased. Null when no
// record has the uid.
template <class Records>
auto* findByUid(Records& records, std::uint64_t uid) {
    const auto found = std::ranges::find_if(records, [uid](const auto& record) { return record.uid == uid; });
    return found != records.end() ? &*found : nullptr;
}

template <class Record>
bool eraseByUid(std::vector<Record>& records, std::uint64_t uid) {
    // The search gives a pointer, but erase wants an iterator. The distance from data() is the
    // index: for the third record it is 2, which makes begin() + 2.
    const Record* record = findByUid(records, uid);
    if (record) {
        records.erase(records.begin() + (record - records.data()));
    }
    // Only tells whether there was a record. After the erase the pointer no longer leads to the
    // one that was searched for, so it must not be read.
    return record != nullptr;
}

// Null for no record, too.
template <class Row, class Record>
const Row* rowOf(const Record* record) {
    return record ? findRow<Row>(record->typeId) : nullptr;
}

// A record of a type that the tables lack comes from a faulty server or a content that does not match it: the bag goes
// on without it, and the log says so.
template <class Row, class Record>
bool isKnown(const Record& record) {
    if (findRow<Row>(record.typeId)) {
        return true;
    }
    // The casts turn the wrapped fields of the record into plain numbers for the log.
    engine::logWarning("skipped a stack of the bag: type {} of stack {} is not in the tables",
                       static_cast<int>(record.typeId), static_cast<std::uint64_t>(record.uid));
    return false;
}

// Appends and never clears, so a list may come in several pages. It is reset() that empties the
// vectors before another bag is loaded.
template <class Row, class Record>
void addKnown(std::vector<Record>& records, std::span<const Record> page) {
    std::ranges::copy_if(page, std::back_inserter(records), [](const Record& record) { return isKnown<Row>(record); });
}

// Needs a valid grid, since it reads the base row without a check. Holes and gems stay at their
// defaults; the equipment version of summarise fills them in.
template <class Grid>
PropCommon summaryOf(const Grid& grid, E_PROPS_TYPE kind, int count) {
    return {.uid = grid.m_info.uid,
            .iconPath = grid.iconPath(),
            .count = count,
            .bound = grid.m_info.bound != 0,
            .kind = kind,
            .title = grid.m_pBase->name,
            .name = grid.m_pBase->name,
            .typeId = grid.m_info.typeId};
}

// Grid has to be named by the caller, as it can't be deduced; Stack follows from the vector. Adds
// to `out` without clearing it, so that getAllBagProps can collect three lists in one vector.
template <class Grid, class Stack>
void summarise(const std::vector<Stack>& stacks, E_PROPS_TYPE kind, bool skipBound, std::vector<PropCommon>& out) {
    for (const Stack& stack : stacks) {
        if (const Grid grid(stack); grid.m_bValid && !(skipBound && stack.bound)) {
            out.push_back(summaryOf(grid, kind, stack.count));
        }
    }
}

// Equipment has its own version because a piece has no count, and its title, holes and gems come
// from its attributes.
void summarise(const std::vector<EquipSaveInfo>& pieces, bool skipBound, std::vector<PropCommon>& out) {
    for (const EquipSaveInfo& piece : pieces) {
        // The base grid alone is enough for the summary; the set that EquipmentGrid adds is not
        // used here.
        const EquipmentGrid::BaseGrid grid(piece);
        // The level row supplies a part of the title, so a piece without one is left out just like
        // a piece with an invalid grid.
        const auto* level = findRow<CDatasetUpgradeData>(piece.attribute.intensifyCode);
        if (!grid.m_bValid || !level || (skipBound && piece.bound)) {
            continue;
        }
        // The reference leads into `out` and is good only until the next piece is added.
        PropCommon& summary = out.emplace_back(summaryOf(grid, kPropsEquip, 1));
        // With the name "Sword" and the level name "+3" the title becomes "[Sword+3]", while
        // `name` stays "Sword".
        summary.title = "[" + summary.name + level->name + "]";
        summary.holeCount = static_cast<std::int16_t>(equip_rules::openHoles(piece.attribute).size());
        // Copies every gem place, empty ones too, so gemIds must have at least as many places as
        // gamData.
        std::ranges::copy(piece.attribute.gamData, summary.gemIds.begin());
    }
}

// A result that is neither handled here nor in the map shows nothing.
void showUseRefusal(int result) {
    if (result == kUseLacksGold) {
        offerGold();
    } else if (result == kUseTempVipRunning) {
        toastText(kTempVipRunningText);
    } else if (const auto tip = kUseRefusalTips.find(result); tip != kUseRefusalTips.end()) {
        toastTip(tip->second);
    }
}

// Runs after the general "used up" toast and adds what the item brought, read from its table row
// and not from the reply. Kinds without a case add nothing.
void showUseOutcome(const CDatasetItemData& item) {
    switch (item.kind) {
    case ItemKind::Stamina:
        if (item.stamina > 0) {
            toastTip(kStaminaGainedTip, item.stamina);
        }
        break;
    case ItemKind::StaminaRefill: toastTip(kStaminaRefilledTip); break;
    case ItemKind::Gold:
        if (item.gold > 0) {
            toastTip(kGoldGainedTip, item.gold);
            PropUtil::showGainMoneyEffect(kAttrGold, item.gold);
        }
        break;
    // Both packs announce each content on its own. Places with an id of 0 or less are unused and
    // skipped. These calls don't go through checkToShowGainPropEffect, so neither its pause flag
    // nor its set of windows is consulted.
    case ItemKind::SundryPack:
    case ItemKind::GemPack:
        for (const SundryStack& content : item.contents) {
            if (content.id > 0) {
                PropUtil::showGainPropEffect(kPropsSundry, content.id);
            }
        }
        break;
    case ItemKind::PetEgg: toastTip(kPetGainedTip, item.name); break;
    default: break;
    }
}

} // namespace

// A new handler needs its line here as well as its declaration. Those for intensifying, stars,
// refining and attribute updates are defined in LogicPropEquipment.cpp.
void LogicProp::init() {
    registeFunc(&LogicProp::onItemList);
    registeFunc(&LogicProp::onUseItemR);
    registeFunc(&LogicProp::onGainItem);
    registeFunc(&LogicProp::onItemQuantityChange);
    registeFunc(&LogicProp::onEquipList);
    registeFunc(&LogicProp::onGainEquip);
    registeFunc(&LogicProp::onLostEquip);
    registeFunc(&LogicProp::onSundriesList);
    registeFunc(&LogicProp::onGainSundry);
    registeFunc(&LogicProp::onSundryQuantityChange);
    registeFunc(&LogicProp::onIntensifyEquipR);
    registeFunc(&LogicProp::onRiseStarEquipR);
    registeFunc(&LogicProp::onQuickBuyGoldR);
    registeFunc(&LogicProp::onQueryRoleBuyGoldCountR);
    registeFunc(&LogicProp::onEquipRefineR);
    registeFunc(&LogicProp::onUpdateEquipAttribute);
}

// The vectors must be emptied before the lists arrive again: addKnown only appends, so records
// left over would stand there twice.
void LogicProp::reset() {
    m_equips.clear();
    m_items.clear();
    m_sundries.clear();
    m_bodyEquips.clear();
    m_gainEffectWindows.clear();
    m_betterEquipFound = false;
    m_noviceGiftUsable = false;
}

// Queries

const EquipSaveInfo* LogicProp::getEquipByID(std::uint64_t uid) const {
    return findByUid(m_equips, uid);
}

// The writable twin of getEquipByID, for the class's own changes to a piece.
EquipSaveInfo* LogicProp::findEquip(std::uint64_t uid) {
    return findByUid(m_equips, uid);
}

const ItemSaveInfo* LogicProp::getItemByID(std::uint64_t uid) const {
    return findByUid(m_items, uid);
}

const SundriesSaveInfo* LogicProp::getSundryByID(std::uint64_t uid) const {
    return findByUid(m_sundries, uid);
}

// Looks through all three lists, as the caller gives no kind. A piece of equipment counts as 1, an
// unknown uid as 0.
int LogicProp::getCountByUid(std::uint64_t uid) const {
    if (const ItemSaveInfo* item = getItemByID(uid)) {
        return item->count;
    }
    if (getEquipByID(uid)) {
        return 1;
    }
    const SundriesSaveInfo* sundry = getSundryByID(uid);
    return sundry ? sundry->count.get() : 0;
}

void LogicProp::getAllBagProps(std::vector<PropCommon>& out, bool skipBound) const {
    summarise(m_equips, skipBound, out);
    summarise<ItemGrid>(m_items, kPropsItem, skipBound, out);
    summarise<SundryGrid>(m_sundries, kPropsSundry, skipBound, out);
}

// Adds up all stacks of the type: two of 30 and 12 give 42. It builds the summaries of the whole
// bag for each call, so keep it out of tight loops.
int LogicProp::getCountByTypeid(E_PROPS_TYPE kind, int typeId, bool skipBound) const {
    std::vector<PropCommon> props;
    getAllBagProps(props, skipBound);
    std::int64_t count = 0;
    for (const PropCommon& prop : props) {
        // The conditional takes in the whole comparison, so a prop of another kind or type adds 0.
        count += prop.kind == kind && prop.typeId == typeId ? prop.count : 0;
    }
    // The sum runs in 64 bits and is capped at the largest int, so that many full stacks can't
    // turn it negative.
    return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

// 0 stands for an unknown uid or kind; checkToShowGainPropEffect relies on that.
int LogicProp::typeIdOf(E_PROPS_TYPE kind, std::uint64_t uid) const {
    const auto typeOf = [](const auto* record) { return record ? record->typeId.get() : 0; };
    switch (kind) {
    case kPropsEquip: return typeOf(getEquipByID(uid));
    case kPropsItem: return typeOf(getItemByID(uid));
    case kPropsSundry: return typeOf(getSundryByID(uid));
    default: return 0;
    }
}

// The range is tested first, so other items don't cost a table search. A null row makes the answer
// false before the level is read.
bool LogicProp::isUsableNoviceGift(int typeId) const {
    const auto* item = kNoviceGifts.contains(typeId) ? findRow<CDatasetItemData>(typeId) : nullptr;
    return item && LogicHeroData::getSingleton()->getLevel() >= item->requiredLevel;
}

bool LogicProp::deleteProp(E_PROPS_TYPE kind, std::uint64_t uid) {
    switch (kind) {
    case kPropsEquip: return eraseByUid(m_equips, uid);
    case kPropsItem: return eraseByUid(m_items, uid);
    case kPropsSundry: return eraseByUid(m_sundries, uid);
    default: return false;
    }
}

// Lists, gains and losses

void LogicProp::onItemList(const MSG_ITEM_LIST& page) {
    addKnown<CDatasetItemData>(m_items, page.entries());
}

void LogicProp::onSundriesList(const MSG_SUNDRIES_LIST& page) {
    addKnown<CDatasetSundriesData>(m_sundries, page.entries());
}

void LogicProp::onEquipList(const MSG_EQUIP_LIST& page) {
    addKnown<CDatasetEquipData>(m_equips, page.entries());
    // Worn pieces come in the same list as the rest, so what is worn has to be rebuilt after each
    // page.
    fireEventEquipUpdate();
}

void LogicProp::onGainItem(const MSG_GAIN_ITEM& message) {
    const ItemSaveInfo& stack = message.item;
    if (!isKnown<CDatasetItemData>(stack)) {
        return;
    }
    // Stored before anything is announced: listeners get only the uid, and
    // checkToShowGainPropEffect finds the type by looking in this list.
    m_items.push_back(stack);
    fireEvent(kItemGained, ULLONGAgrs(stack.uid));
    fireStacksChanged(kPropsItem, stack.uid);
    checkToShowGainPropEffect(kPropsItem, stack.uid);

    if (const auto* row = rowOf<CDatasetItemData>(&stack)) {
        toastTip(kStackGrewTip, row->name, stack.count);
        // Set anew by each gained item, so an ordinary item gained after a gift turns the flag off
        // again.
        m_noviceGiftUsable = isUsableNoviceGift(stack.typeId);
        if (m_noviceGiftUsable) {
            fireEvent(kNoviceGiftGained);
        }
    }
}

void LogicProp::onGainSundry(const MSG_GAIN_SUNDRIES& message) {
    const SundriesSaveInfo& stack = message.sundry;
    if (!isKnown<CDatasetSundriesData>(stack)) {
        return;
    }
    m_sundries.push_back(stack);
    fireEvent(kSundryGained, ULLONGAgrs(stack.uid));
    fireStacksChanged(kPropsSundry, stack.uid);
    checkToShowGainPropEffect(kPropsSundry, stack.uid);

    if (const auto* row = rowOf<CDatasetSundriesData>(&stack)) {
        toastTip(kStackGrewTip, row->name, stack.count);
        // Gems and equipment chips have an event of their own on top of the general one for
        // sundries.
        if (row->kind == SundryKind::Gem) {
            fireEvent(kGemGained);
        } else if (row->kind == SundryKind::EquipChip) {
            fireEvent(kEquipChipGained);
        }
    }
}

void LogicProp::onGainEquip(const MSG_GAIN_EQUIP& message) {
    const EquipSaveInfo& piece = message.equip;
    if (!isKnown<CDatasetEquipData>(piece)) {
        return;
    }
    m_equips.push_back(piece);
    fireEvent(kEquipGained, ULLONGAgrs(piece.uid));
    // Has to come before the check for a better piece, which compares with the worn pieces that
    // this call rebuilds.
    fireEventEquipUpdate();
    checkToShowGainPropEffect(kPropsEquip, piece.uid);

    if (const auto* row = rowOf<CDatasetEquipData>(&piece)) {
        toastTip(kEquipGainedTip, PropUtil::getColorStr(row->color), row->name);
        LandItemTips::create(row->id, kObjectEquipDrop);
    }
}

void LogicProp::onLostEquip(const MSG_LOST_EQUIP& message) {
    // The row belongs to the tables and not to the record, so its name and colour can still be
    // shown after the record is deleted. An unknown uid ends here without an event.
    if (const auto* row = rowOf<CDatasetEquipData>(getEquipByID(message.equipId))) {
        deleteProp(kPropsEquip, message.equipId);
        fireEventEquipUpdate();
        toastTip(kUsedUpTip, PropUtil::getColorStr(row->color), row->name);
    }
}

// `count` is the new total, not the difference. Record is named by the caller to choose the table;
// Stack is deduced.
template <class Record, class Stack>
void LogicProp::changeQuantity(E_PROPS_TYPE kind, std::vector<Stack>& stacks, std::uint64_t uid, int count) {
    Stack* stack = findByUid(stacks, uid);
    const Record* row = rowOf<Record>(stack);
    // An unchanged total is dropped silently. If onUseItemR has already taken a stack from 5 to 4,
    // a message with the total 4 causes no second toast.
    if (!row || count < 0 || count == stack->count) {
        return;
    }
    // exchange stores the new total and hands back the old one: from 5 to 8 gives 3, from 5 to 2
    // gives -3. The 64 bits keep the difference from overflowing.
    const std::int64_t change = std::int64_t{count} - std::exchange(stack->count, count);
    if (change > 0) {
        fireEvent(kind == kPropsItem ? kItemGained : kSundryGained, ULLONGAgrs(uid));
        checkToShowGainPropEffect(kind, uid);
    } else if (count == 0) {
        // From here on `stack` must not be used. The lines below need only the uid, the row and
        // the change.
        deleteProp(kind, uid);
    }
    fireStacksChanged(kind, uid);
    toastTip(change > 0 ? kStackGrewTip : kStackShrankTip, row->name, std::abs(change));
}

void LogicProp::onItemQuantityChange(const MSG_ITEM_QUANTITY_CHANGE& message) {
    changeQuantity<CDatasetItemData>(kPropsItem, m_items, message.itemId, message.count);
}

void LogicProp::onSundryQuantityChange(const MSG_SUNDRIES_QUANTITY_CHANGE& message) {
    changeQuantity<CDatasetSundriesData>(kPropsSundry, m_sundries, message.sundryId, message.count);
}

// Every kind but kPropsItem is reported as sundries, so equipment must go through
// fireEventEquipUpdate instead.
void LogicProp::fireStacksChanged(E_PROPS_TYPE kind, std::uint64_t uid) {
    fireEvent(kind == kPropsItem ? kItemsChanged : kSundriesChanged, ULLONGAgrs(uid));
}

void LogicProp::checkToShowGainPropEffect(E_PROPS_TYPE kind, std::uint64_t uid) {
    // A pause also skips the check for better equipment, so isBetterEquipFound keeps its earlier
    // answer until a later check.
    if (m_pauseGainEffect) {
        return;
    }
    if (kind == kPropsEquip && !LogicMap::getSingleton()->isInCity()) {
        checkGainBetterEquip();
    }
    // The effect needs both a prop that is still in the bag and at least one window that has
    // registered for it.
    if (const int typeId = typeIdOf(kind, uid); typeId != 0 && !m_gainEffectWindows.empty()) {
        PropUtil::showGainPropEffect(kind, typeId);
    }
}

// Using and selling

void LogicProp::reqUseItem(std::uint64_t uid, bool paid) {
    sendMsg(MSG_USE_ITEM{.itemId = uid, .paid = paid});
}

void LogicProp::onUseItemR(const MSG_USE_ITEM_R& reply) {
    if (reply.result != kResultOk) {
        showUseRefusal(reply.result);
        return;
    }
    // The reply carries no new count, so the one used item is taken off here.
    ItemSaveInfo* stack = findByUid(m_items, reply.itemId);
    const auto* item = rowOf<CDatasetItemData>(stack);
    if (!item) {
        return;
    }
    if (stack->count > 1) {
        --stack->count;
    } else {
        deleteProp(kPropsItem, reply.itemId);
        // The last one has been used, so the window must not stay open on a stack that is gone.
        ModuleManager::getSingleton()->closeModule(MODULE_PROP_CHECK);
    }
    fireStacksChanged(kPropsItem, reply.itemId);
    toastTip(kUsedUpTip, PropUtil::getColorStr(item->color), item->name);
    showUseOutcome(*item);
}

// Only looks up the price and sends. The stack keeps its count until a quantity message changes
// it.
void LogicProp::reqSellItem(std::uint64_t uid, int count) {
    if (const auto* row = rowOf<CDatasetItemData>(getItemByID(uid))) {
        sell(MSG_SELL_ITEM{.itemId = uid, .count = count}, row->sellPrice, count);
    }
}

void LogicProp::reqSellSundries(std::uint64_t uid, int count) {
    if (const auto* row = rowOf<CDatasetSundriesData>(getSundryByID(uid))) {
        sell(MSG_SELL_SUNDRIES{.sundryId = uid, .count = count}, row->sellPrice, count);
    }
}

void LogicProp::reqSellEquip(std::uint64_t uid) {
    const EquipSaveInfo* piece = getEquipByID(uid);
    // The price is filled in by the call and read only if that succeeds. A piece is sold whole,
    // hence the count of 1.
    if (EquipPrice price; piece && PropUtil::getEquipSellPrice(*piece, price)) {
        sell(MSG_SELL_EQUIP{.equipId = uid}, price.m_gold, 1);
    }
}

// The common end of all three sales. A unit price of 0 or less marks a prop that can't be sold,
// and then nothing is sent.
void LogicProp::sell(const _SMNET& request, int unitPrice, int count) {
    if (unitPrice <= 0) {
        toastTip(kCannotSellTip);
        return;
    }
    sendMsg(request);
    // Shown at once, without waiting for an answer. The product is taken in 64 bits: 50,000 *
    // 99,999 is 4,999,950,000, more than an int can hold.
    toastTip(kGoldGainedTip, std::int64_t{unitPrice} * count);
}

// Purchases

void LogicProp::reqOpenGrids(E_PROPS_TYPE bag, int cells) {
    sendMsg(MSG_OPEN_BAG_GRID{.bag = bag, .openCells = cells});
}

void LogicProp::reqQuickBuySP() {
    sendMsg(MSG_QUICK_BUY_SP{});
    toastTip(kStaminaBoughtTip);
}

// The loading dialog stays up until onQuickBuyGoldR, which hides it whatever the result.
void LogicProp::reqQuickBuyGold(QuickBuyCurrency currency) {
    sendMsg(MSG_QUICK_BUY_GOLD{.currency = currency});
    LoadingDialogManager::getInstance()->showDialog();
}

void LogicProp::onQuickBuyGoldR(const MSG_QUICK_BUY_GOLD_R& reply) {
    if (reply.result == kResultOk) {
        // Counted here so that the number is right without another query; the reply to a query
        // replaces it with the server's own.
        ++m_goldBuyCount;
        fireEvent(kGoldBought);
    }
    LoadingDialogManager::getInstance()->hideDialog();
}

void LogicProp::reqQueryRoleBuyGoldCount() {
    sendMsg(MSG_QUERY_ROLE_BUY_GOLD_COUNT{});
}

void LogicProp::onQueryRoleBuyGoldCountR(const MSG_QUERY_ROLE_BUY_GOLD_COUNT_R& reply) {
    m_goldBuyCount = reply.purchasesToday;
    fireEvent(kGoldBuyCountArrived);
}

GainEffectScope::GainEffectScope(const ModuleBase* window) : m_window(window) {
    LogicProp::getSingleton()->registerGainEffect(window);
}

GainEffectScope::~GainEffectScope() {
    // A window may be destroyed after LogicProp at shutdown, and there is then no set to leave. If
    // reset() has already emptied the set, the erase does nothing.
    if (LogicProp::exists()) {
        LogicProp::getSingleton()->unRegisterGainEffect(m_window);
    }
}
