// The hero's star souls. They are drawn onto the compass, collected into storage, and from there equipped or fed to
// another soul. Equipping, taking off and lighting the purple star have no reply, and so take effect at once.
#pragma once

#include "data/records/StarSoulRecords.h"
#include "engine/core/RefPtr.h"
#include "logic/Logic.h"
#include "net/messages/StarSoulMessages.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
} // namespace engine

// What lies on one place of the compass: a soul, or junk.
struct StarParam {
    CDatasetStar_soul_infoData row;
    StarSoulSaveInfo soul; // empty until the server has sent the drawn soul's record
    StarDrawKind drawKind = StarDrawKind::None;
    int drawSerial = 0;

    bool isSoul() const { return drawKind == StarDrawKind::Soul; }
};

struct DivineStateEventArgs : EventArgs {
    explicit DivineStateEventArgs(bool success, StarParam entry = {}) : success(success), entry(std::move(entry)) {}

    bool success;
    StarParam entry;
};

struct DivineErrorEventArgs : EventArgs {
    explicit DivineErrorEventArgs(int result) : result(result) {}

    int result;
};

struct DivineSlotEventArgs : EventArgs {
    explicit DivineSlotEventArgs(int slot) : slot(slot) {}

    int slot;
};

struct DivineSwallowEventArgs : EventArgs {
    DivineSwallowEventArgs(std::uint64_t soulId, int level, int experience)
        : soulId(soulId), level(level), experience(experience) {}

    std::uint64_t soulId;
    int level;
    int experience;
};

struct DivineNextLvEventArgs : EventArgs {
    explicit DivineNextLvEventArgs(int activationLevel) : activationLevel(activationLevel) {}

    int activationLevel;
};

class LogicDivine : public LogicNet<LogicDivine> {
public:
    enum Event {
        kDrawn = 0,        // DivineStateEventArgs
        kDrawFailed = 1,   // DivineStateEventArgs
        kLevelChanged = 2, // DivineNextLvEventArgs
        kLooted = 3,       // DivineErrorEventArgs; the open compass then calls moveLootDataToStroge
        kStorageUnlocked = 4,
        kEquipped = 5, // DivineSlotEventArgs
        kTakenOff = 6, // DivineSlotEventArgs
        kExchanged = 7,
        kTransferred = 8, // DivineSwallowEventArgs
        kStonesGained = 9,
        kPurpleUsed = 10,
        kErrorShown = 11,
    };

    using Souls = std::vector<StarSoulSaveInfo>;

    void init() override;
    void reset() override { m_state = {}; }

    const std::vector<StarParam>& getDrawList() const { return m_state.drawList; }
    const Souls& getEquippedSouls() const { return m_state.equippedSouls; }
    // Null for an empty slot.
    const StarSoulSaveInfo* getSoulInSlot(int slot) const;
    // The best quality first. Souls of an unknown type are dropped.
    const Souls& getStarStorageVec();
    int getStorageSlots() const { return m_state.storageSlots; }
    int getFreeStorage() { return m_state.storageSlots - static_cast<int>(getStarStorageVec().size()); }
    int getPlaceholderCount() const { return m_state.placeholderCount; }
    int getStarStones() const { return m_state.starStones; }
    int getActivationLevel() const { return m_state.activationLevel; }
    // 0 or less: none of today's free ones is left.
    int getPurpleLeft() const { return m_state.purpleLeft; }
    bool isFreeAutoDrawUsed() const { return m_state.autoDraw; }
    bool isBeingLooted(std::uint64_t soulId) const;
    bool bSameTypeStarEquiped(int type) const;

    // The hero's fight number before the last change of souls.
    unsigned getFightBefore() const { return m_state.fightBefore; }
    void rememberFightNumber();

    // Empty for an unknown bit.
    static std::string getStarAttrType(int bit);
    static int getNextLvExp(int level, E_EQUIP_QUALITY quality);
    // The quality picks the picture. Null when a row is missing.
    static engine::RefPtr<engine::ParticleSystem> getStarParticle(int type, int quality, int level,
                                                                  engine::Node* parent = nullptr);

    void requestCompassOpen();
    void requestCompassClose();
    void requestNewStar();
    void requestAutoNewStar();
    void requestPurStar();
    // Also clears the junk. False, with nothing sent, while an earlier collect is under way.
    bool requestLootStar(std::span<const StarParam> entries);
    void requestEquipStar(int slot, std::uint64_t soulId);
    void requestGetoffStar(std::uint64_t soulId);
    void requestTransfer(std::span<const std::uint64_t> sourceIds, std::uint64_t targetId);
    void requestUnlockSpace(int capacity);
    void requestExchangStar(int type, int price);

    // Applies the collect that the server has granted, once.
    void moveLootDataToStroge();

private:
    struct State {
        std::vector<StarParam> drawList;
        Souls drawnSouls;
        Souls equippedSouls;
        Souls storedSouls;
        std::vector<std::uint64_t> pendingLootIds;
        std::vector<std::uint64_t> transferIds;
        int placeholderCount = 0;
        int starStones = 0;
        int purpleLeft = 0;
        int activationLevel = 0;
        int storageSlots = 0;
        int drawCounter = 0;
        int stoneExchangeAmount = 0;
        unsigned fightBefore = 0;
        bool autoDraw = false;
        bool compassOpen = false;
        bool lootGranted = false;
    };

    void onRoleAstologyInfoBroadcast(const MSG_ROLE_ASTROLOGY_INFO& message);
    void onRoleAllStarsoulInfoBroadcast(const MSG_ROLE_ALL_STARSOUL_INFO& page);
    void onStarLoot(const MSG_ASTROLOGY_GET_LOOT_R& reply);
    void onNewStarBroadcast(const MSG_ASTROLOGY_REQUEST_R& reply);
    void onNewStarDetialBroadcast(const MSG_GAIN_STAR_SOUL& message);
    void onActivatieLvSyncBroadcast(const MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC& message);
    void onStarLimit(const MSG_ASTROLOGY_LIMIT_DATA& message);
    void onTransfer(const MSG_SOUL_TRANSFER_R& reply);
    void onUnlockSpace(const MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R& reply);
    void onExchange(const MSG_STAR_STONE_TRANSFER_R& reply);
    void onGetStone(const MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE& message);

    // Each is false when the compass is full, and the first also for an unknown type.
    bool addDrawnSoul(int type, const StarSoulSaveInfo& record);
    bool addPlaceholder();
    bool addEntry(StarParam entry);
    void keep(const StarSoulSaveInfo& record);
    void moveStrogeDataToEquip(int slot, std::uint64_t soulId);
    // Gives the slot that it left, or 0.
    int moveEquipDataToStroge(std::uint64_t soulId);
    void showErrInfo(int code);

    State m_state;
};
