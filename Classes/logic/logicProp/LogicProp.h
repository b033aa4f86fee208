// The hero's equipment, items and sundries, and every request on them. Wearing, unbinding and the changes of holes and
// gems get no reply, so they take effect here as they are sent.
#pragma once

#include "logic/GlobalEventSet.h"
#include "logic/Logic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/EquipmentGrid.h"
#include "logic/logicProp/PropCommon.h"
#include "net/messages/ItemMessages.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class ModuleBase;
struct MSG_QUERY_ROLE_BUY_GOLD_COUNT_R;
struct MSG_QUICK_BUY_GOLD_R;
enum class QuickBuyCurrency : std::uint8_t;

struct EquipAddAttArgs : EventArgs {
    explicit EquipAddAttArgs(const ExtraAttributeInfo& info) : info(info) {}

    ExtraAttributeInfo info;
};

class LogicProp : public LogicNet<LogicProp> {
public:
    enum Event {
        kItemsChanged = 0,
        kEquipsChanged = 1,
        kSundriesChanged = 2, // ULLONGAgrs: the stack's uid, or 0 when no one stack is meant
        kEquipPutOn = 3,      // INTArgs: its slot
        kForgeAnswered = 4,   // INTArgs: the result of intensifying or of raising a star
        kEquipGained = 5,     // ULLONGAgrs: its uid, as for the next two
        kItemGained = 6,      // a new stack, or one that grew
        kSundryGained = 7,
        kGemGained = 8,
        kHoleOpened = 9,
        kGemRemoved = 10,       // INTArgs: the hole
        kGemInlaid = 11,        // INTArgs: the hole
        kNoviceGiftGained = 12, // one that the hero can open
        kGoldBought = 13,
        kGoldBuyCountArrived = 14,
        kEquipChipGained = 15,
        kRefineOffered = 16, // EquipAddAttArgs
        kEquipTakenOff = 17,
    };

    using BodyEquips = std::map<E_EQUIP_TYPE, EquipmentGrid>;

    // What the hole and gem requests answer, in place of kResultOk, when they send nothing.
    static constexpr int kNotSent = -1;

    void init() override;
    void reset() override;
    void destory() override { reset(); }

    // In order of arrival, worn pieces included. Records move when a list changes: keep uids, not pointers.
    const std::vector<EquipSaveInfo>& getEquips() const { return m_equips; }
    const std::vector<ItemSaveInfo>& getItems() const { return m_items; }
    const std::vector<SundriesSaveInfo>& getSundries() const { return m_sundries; }
    const EquipSaveInfo* getEquipByID(std::uint64_t uid) const;
    const ItemSaveInfo* getItemByID(std::uint64_t uid) const;
    const SundriesSaveInfo* getSundryByID(std::uint64_t uid) const;

    const BodyEquips& getBodyEquipData() const { return m_bodyEquips; }
    // Null for an empty slot.
    const EquipmentGrid* getWornEquip(E_EQUIP_TYPE slot) const;

    int getCountByUid(std::uint64_t uid) const;
    // Both go over worn pieces too, and leave out a prop that lacks one of its rows.
    void getAllBagProps(std::vector<PropCommon>& out, bool skipBound) const;
    int getCountByTypeid(E_PROPS_TYPE kind, int typeId, bool skipBound) const;

    // Tells neither the server nor any window.
    bool deleteProp(E_PROPS_TYPE kind, std::uint64_t uid);

    bool isUsableNoviceGift(int typeId) const;
    // Whether the item that was gained last is one.
    bool isNoviceGiftUsable() const { return m_noviceGiftUsable; }
    // Whether the bag holds a piece that the hero can wear and that beats the worn one.
    bool checkGainBetterEquip();
    // The answer of the last check.
    bool isBetterEquipFound() const { return m_betterEquipFound; }
    // The player has looked into the bag.
    void clearGainHints() { m_betterEquipFound = m_noviceGiftUsable = false; }
    int getGoldBuyCount() const { return m_goldBuyCount; }

    // Gains are shown large while any window asks for it. A window holds a GainEffectScope for that.
    void registerGainEffect(const ModuleBase* window) { m_gainEffectWindows.insert(window); }
    void unRegisterGainEffect(const ModuleBase* window) { m_gainEffectWindows.erase(window); }
    void setPauseGainEffect(bool pause) { m_pauseGainEffect = pause; }
    bool isGainEffectPaused() const { return m_pauseGainEffect; }

    // `paid`: the player accepted the gold or diamonds that the item can be used with.
    void reqUseItem(std::uint64_t uid, bool paid);
    void reqSellItem(std::uint64_t uid, int count);
    void reqSellSundries(std::uint64_t uid, int count);
    void reqSellEquip(std::uint64_t uid);
    // `cells` is how many that bag is to have in all.
    void reqOpenGrids(E_PROPS_TYPE bag, int cells);
    void reqQuickBuySP();
    void reqQuickBuyGold(QuickBuyCurrency currency);
    void reqQueryRoleBuyGoldCount();

    void reqInstallEquip(std::uint64_t uid);
    void reqUninstallEquip(std::uint64_t uid);
    void reqUnBindingEquip(std::uint64_t uid);
    void reqResolveEquip(std::uint64_t uid);
    void reqIntensifyEquip(std::uint64_t uid);
    void reqRiseStar(std::uint64_t uid);
    // A flag for each extra attribute.
    void reqEquipRefine(std::uint64_t uid, bool first, bool second, bool third);
    void reqEquipRefineConfirm(bool keep);
    int reqOpenHole(std::uint64_t uid);
    int reqGemInlay(std::uint64_t equipUid, std::uint64_t gemUid, int hole);
    int reqGemRemove(std::uint64_t equipUid, int hole);
    void reqGemBlend(int gemTypeId, int count);
    void reqGemConvert(std::uint64_t gemUid, int targetTypeId, int count);

    // Gives the hero's figure the worn weapon.
    void updatePlayerEquip();

private:
    void onItemList(const MSG_ITEM_LIST& page);
    void onSundriesList(const MSG_SUNDRIES_LIST& page);
    void onEquipList(const MSG_EQUIP_LIST& page);
    void onUseItemR(const MSG_USE_ITEM_R& reply);
    void onGainItem(const MSG_GAIN_ITEM& message);
    void onGainSundry(const MSG_GAIN_SUNDRIES& message);
    void onGainEquip(const MSG_GAIN_EQUIP& message);
    void onLostEquip(const MSG_LOST_EQUIP& message);
    void onItemQuantityChange(const MSG_ITEM_QUANTITY_CHANGE& message);
    void onSundryQuantityChange(const MSG_SUNDRIES_QUANTITY_CHANGE& message);
    void onQuickBuyGoldR(const MSG_QUICK_BUY_GOLD_R& reply);
    void onQueryRoleBuyGoldCountR(const MSG_QUERY_ROLE_BUY_GOLD_COUNT_R& reply);
    void onIntensifyEquipR(const MSG_EQUIP_UPGRAGE_R& reply);
    void onRiseStarEquipR(const MSG_EQUIP_STAR_LEVELUP_R& reply);
    void onEquipRefineR(const MSG_EQUIP_REFINE_REQ_R& reply);
    void onUpdateEquipAttribute(const MSG_UPDATE_EQUIP_ATTRIBUTE& message);

    EquipSaveInfo* findEquip(std::uint64_t uid);
    template <class Record, class Stack>
    void changeQuantity(E_PROPS_TYPE kind, std::vector<Stack>& stacks, std::uint64_t uid, int count);
    void fireStacksChanged(E_PROPS_TYPE kind, std::uint64_t uid);
    void sell(const _SMNET& request, int unitPrice, int count);
    void checkToShowGainPropEffect(E_PROPS_TYPE kind, std::uint64_t uid);
    int typeIdOf(E_PROPS_TYPE kind, std::uint64_t uid) const;
    bool beatsWornPiece(const EquipSaveInfo& piece) const;
    void announceSocketChange(std::uint64_t gemUid);
    void updateBodyEquipData();
    void fireEventEquipUpdate();

    std::vector<EquipSaveInfo> m_equips;
    std::vector<ItemSaveInfo> m_items;
    std::vector<SundriesSaveInfo> m_sundries;
    BodyEquips m_bodyEquips;
    std::set<const ModuleBase*> m_gainEffectWindows;
    int m_goldBuyCount = 0; // today's
    bool m_betterEquipFound = false;
    bool m_noviceGiftUsable = false;
    bool m_pauseGainEffect = false;
};

// A window's member, `GainEffectScope m_gainEffect{this};`: gains are shown large for as long as the window exists.
class GainEffectScope {
public:
    explicit GainEffectScope(const ModuleBase* window);
    GainEffectScope(const GainEffectScope&) = delete;
    GainEffectScope& operator=(const GainEffectScope&) = delete;
    ~GainEffectScope();

private:
    const ModuleBase* m_window;
};
