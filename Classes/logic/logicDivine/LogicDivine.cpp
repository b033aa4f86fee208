/*
 * Mirrors the hero's star souls locally and keeps them in step with the server. Requests send a
 * message, replies and broadcasts update m_state, and events tell listeners what changed. A soul's
 * record lies in the drawn, equipped or stored list, while a separate draw list holds what the
 * compass shows, junk included. Collecting takes two steps: requestLootStar notes the ids, and
 * once the server grants them moveLootDataToStroge shifts the records into storage.
 */
#include "logic/logicDivine/LogicDivine.h"

#include "data/StarSoulRules.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"
#include "util/MathUtil.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace {

enum Text { kJunkText = 40259, kStonesGainedText = 40260, kExchangedText = 40279 };

using TextOf = std::pair<int, int>;

// Pairs of a server result code and a client text id. A code without a pair here ends up as the
// fallback text in showErrInfo.
constexpr TextOf kErrorTexts[] = {
    {kStarLacksGold, 40057},   {kStarLacksDiamonds, 40014}, {kStarCompassFull, 40256},
    {kStarStorageFull, 40257}, {kStarLacksStones, 40258},
};

constexpr TextOf kAttributeTexts[] = {
    {soul::kHp, 60051},     {soul::kCritical, 40275},   {soul::kMp, 60052},
    {soul::kAttack, 60049}, {soul::kDefence, 60050},    {soul::kHit, 60053},
    {soul::kDodge, 60054},  {soul::kMpRecovery, 40276}, {soul::kExperience, 40274},
};

// The fallback is returned as it stands and is not looked up as a text id. With kErrorTexts,
// kStarCompassFull gives client text 40256.
std::string lookUpText(std::span<const TextOf> texts, int key, std::string_view fallback) {
    const auto entry = std::ranges::find(texts, key, &TextOf::first);
    return entry == texts.end() ? std::string(fallback) : clientText(entry->second);
}

// Matches on the type alone, whereas getStarParticle builds a row id from type and level. Null
// marks an unknown type, which getStarStorageVec and addDrawnSoul test for.
const CDatasetStar_soul_infoData* rowOfType(int type) {
    return findRowIf<CDatasetStar_soul_infoData>([&](const auto& row) { return row.type == type; });
}

// The iterator points into the given list, so adding to or erasing from that list can invalidate
// it. Compare it with end() before use.
auto findSoul(LogicDivine::Souls& souls, std::uint64_t soulId) {
    return std::ranges::find_if(souls, [&](const StarSoulSaveInfo& held) { return held.soulId == soulId; });
}

// Works on a copy, so the caller may erase or overwrite the source afterwards. Slot 0 stands for
// not being worn.
StarSoulSaveInfo asStored(StarSoulSaveInfo record) {
    record.place = StarSoulPlace::Stored;
    record.slot = 0;
    return record;
}

} // namespace

void LogicDivine::init() {
    registeFunc(&LogicDivine::onRoleAstologyInfoBroadcast);
    registeFunc(&LogicDivine::onRoleAllStarsoulInfoBroadcast);
    registeFunc(&LogicDivine::onStarLoot);
    registeFunc(&LogicDivine::onNewStarBroadcast);
    registeFunc(&LogicDivine::onNewStarDetialBroadcast);
    registeFunc(&LogicDivine::onActivatieLvSyncBroadcast);
    registeFunc(&LogicDivine::onStarLimit);
    registeFunc(&LogicDivine::onTransfer);
    registeFunc(&LogicDivine::onUnlockSpace);
    registeFunc(&LogicDivine::onExchange);
    registeFunc(&LogicDivine::onGetStone);
}

// The pointer leads into equippedSouls and holds only until that list changes.
const StarSoulSaveInfo* LogicDivine::getSoulInSlot(int slot) const {
    const Souls& souls = m_state.equippedSouls;
    const auto worn = std::ranges::find_if(souls, [&](const StarSoulSaveInfo& held) { return held.slot == slot; });
    return worn == souls.end() ? nullptr : &*worn;
}

// Tidies the real list, not a copy, so getFreeStorage does not count the dropped souls either.
const LogicDivine::Souls& LogicDivine::getStarStorageVec() {
    Souls& souls = m_state.storedSouls;
    // Has to run before the sort, whose projection dereferences the row without a check. The
    // stable sort then keeps souls of equal quality in their present order.
    std::erase_if(souls, [](const StarSoulSaveInfo& held) { return !rowOfType(held.typeId); });
    std::ranges::stable_sort(souls, std::greater(),
                             [](const StarSoulSaveInfo& held) { return rowOfType(held.typeId)->quality; });
    return souls;
}

bool LogicDivine::isBeingLooted(std::uint64_t soulId) const {
    return std::ranges::find(m_state.pendingLootIds, soulId) != m_state.pendingLootIds.end();
}

// Compares attribute masks, not type numbers: two different types count as the same when their
// masks are equal in full. A worn soul of an unknown type is passed over.
bool LogicDivine::bSameTypeStarEquiped(int type) const {
    const int mask = soul::attributeMask(rowOfType(type));
    return std::ranges::any_of(m_state.equippedSouls, [&](const StarSoulSaveInfo& worn) {
        const auto* row = rowOfType(worn.typeId);
        return row && soul::attributeMask(row) == mask;
    });
}

// Call it before the change is sent or applied, or the old number is lost and no difference can be
// shown.
void LogicDivine::rememberFightNumber() {
    m_state.fightBefore = LogicHeroData::getSingleton()->getFightNum();
}

std::string LogicDivine::getStarAttrType(int bit) {
    return lookUpText(kAttributeTexts, bit, "");
}

// Gives 0 when the table has no step for that quality and level.
int LogicDivine::getNextLvExp(int level, E_EQUIP_QUALITY quality) {
    const auto* step = findRowIf<CDatasetStar_soul_level_up_infoData>(
        [&](const auto& row) { return row.quality == quality && row.level == level; });
    return step ? step->nextLevelExperience : 0;
}

engine::RefPtr<engine::ParticleSystem> LogicDivine::getStarParticle(int type, int quality, int level,
                                                                    engine::Node* parent) {
    constexpr std::string_view kExtension = ".plist";
    const auto* row = findRow<CDatasetStar_soul_infoData>(soul::rowId(type, level));
    const auto* look = row ? findRow<CDatasetStar_soul_resData>(StringUtil::toInt(row->particleIds)) : nullptr;
    // A failure in either table lookup leaves look null and so particle null. The one check below
    // therefore also guards the later uses of look.
    auto particle = look ? engine::ParticleSystem::fromFile(look->particleFile) : nullptr;
    if (!particle) {
        return nullptr;
    }
    // Cuts the extension off to name the picture: "glow.plist" with quality 3 loads "glow_03.png".
    // The table's file names have to end in that extension.
    const std::string stem = look->particleFile.substr(0, look->particleFile.size() - kExtension.size());
    particle->setTexture(engine::TextureCache::instance().load(fmt::format("{}_{:02}.png", stem, quality)));
    particle->setPositionType(engine::ParticleSystem::PositionType::Parent);
    if (parent) {
        parent->addChild(particle);
    }
    return particle;
}

// The flag decides who applies a granted collect: a listener while the compass is open, onStarLoot
// itself while it is closed.
void LogicDivine::requestCompassOpen() {
    m_state.compassOpen = true;
    sendMsg(MSG_ASTROLOGY_CHECK_IN{});
}

void LogicDivine::requestCompassClose() {
    // Applies a grant that no listener has taken up yet; without a grant it does nothing.
    moveLootDataToStroge();
    // Clearing the flag while testing it means that a second close sends no second check-out.
    if (std::exchange(m_state.compassOpen, false)) {
        sendMsg(MSG_ASTROLOGY_CHECK_OUT{});
    }
}

void LogicDivine::requestNewStar() {
    sendMsg(MSG_ASTROLOGY_REQUEST{});
}

void LogicDivine::requestAutoNewStar() {
    // Set ahead of any answer; the next onStarLimit replaces it with the server's value.
    m_state.autoDraw = true;
    sendMsg(MSG_AUTO_ASTROLOG_REQ{});
}

void LogicDivine::requestPurStar() {
    sendMsg(MSG_ASTROLOGY_PUPLE_STAR_ACTIVATE{});
    // Counted down at once and without a floor; onStarLimit later sets the count afresh.
    --m_state.purpleLeft;
    fireEvent(kPurpleUsed);
}

bool LogicDivine::requestLootStar(std::span<const StarParam> entries) {
    // The list of ids doubles as the mark of a collect under way. It stays filled until
    // moveLootDataToStroge has applied the grant or onStarLoot has handled a refusal.
    if (!m_state.pendingLootIds.empty()) {
        return false;
    }
    MSG_ASTROLOGY_GET_LOOT request{};
    for (const StarParam& entry : entries) {
        request.add(entry.soul.soulId);
        m_state.pendingLootIds.push_back(entry.soul.soulId);
    }
    sendMsg(request);
    return true;
}

void LogicDivine::requestEquipStar(int slot, std::uint64_t soulId) {
    // Slot 0 means "not worn" in the records, so it cannot be a target.
    if (slot == 0) {
        Toast::make("slotNum == 0");
        return;
    }
    rememberFightNumber();
    sendMsg(MSG_EQUIP_STARSOUL{.slot = slot, .soulId = soulId});
    // The lists change before the event fires, so listeners already read the new state.
    moveStrogeDataToEquip(slot, soulId);
    fireEvent(kEquipped, DivineSlotEventArgs(slot));
}

void LogicDivine::requestGetoffStar(std::uint64_t soulId) {
    rememberFightNumber();
    sendMsg(MSG_UNEQUIP_STARSOUL{.soulId = soulId});
    // The argument is evaluated first, so the soul is back in storage when listeners run. The slot
    // is 0 if the soul was not worn.
    fireEvent(kTakenOff, DivineSlotEventArgs(moveEquipDataToStroge(soulId)));
}

void LogicDivine::requestTransfer(std::span<const std::uint64_t> sourceIds, std::uint64_t targetId) {
    MSG_SOUL_TRANSFER request{.soulId = targetId};
    m_state.transferIds.clear();
    // Ids beyond the message's capacity are left out of both lists. transferIds thus names exactly
    // the souls sent, and onTransfer removes no others.
    for (const std::uint64_t id : sourceIds.first(std::min<std::size_t>(sourceIds.size(), request.capacity()))) {
        request.add(id);
        m_state.transferIds.push_back(id);
    }
    sendMsg(request);
}

void LogicDivine::requestUnlockSpace(int capacity) {
    sendMsg(
        MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE{.heroId = LogicHeroData::getSingleton()->roleId, .storageSlots = capacity});
}

void LogicDivine::requestExchangStar(int type, int price) {
    // Kept because onExchange takes the amount from here and not from the reply.
    m_state.stoneExchangeAmount = price;
    sendMsg(MSG_STAR_STONE_TRANSFER{.soulTypeId = type});
}

void LogicDivine::moveLootDataToStroge() {
    // Uses the grant up, so the listener, the closing compass and onStarLoot may all call this and
    // only the first call moves anything.
    if (!std::exchange(m_state.lootGranted, false)) {
        return;
    }
    for (const std::uint64_t id : m_state.pendingLootIds) {
        if (const auto drawn = findSoul(m_state.drawnSouls, id); drawn != m_state.drawnSouls.end()) {
            // The record is copied before the erase that invalidates its iterator. An id without a
            // drawn record is skipped.
            m_state.storedSouls.push_back(asStored(*drawn));
            m_state.drawnSouls.erase(drawn);
        }
    }
    // Must come before the ids are cleared, because isBeingLooted reads them. With soul 7, junk
    // and soul 9 on the compass and only 7 pending, soul 9 remains.
    std::erase_if(m_state.drawList,
                  [this](const StarParam& entry) { return !entry.isSoul() || isBeingLooted(entry.soul.soulId); });
    m_state.pendingLootIds.clear();
    m_state.placeholderCount = 0;
}

void LogicDivine::onRoleAstologyInfoBroadcast(const MSG_ROLE_ASTROLOGY_INFO& message) {
    m_state.storageSlots = message.info.storageSlots;
    m_state.placeholderCount = message.info.placeholderCount;
    m_state.starStones = message.info.starStones;
    m_state.activationLevel = message.info.activationLevel;
    // The server sends only the number of junk pieces, so the entries are made here, at most as
    // many as the compass has places.
    for (int i = 0; i < std::min(m_state.placeholderCount, soul::kCompassPlaces); ++i) {
        addPlaceholder();
    }
}

void LogicDivine::onRoleAllStarsoulInfoBroadcast(const MSG_ROLE_ALL_STARSOUL_INFO& page) {
    for (const StarSoulSaveInfo& record : page.entries()) {
        // A drawn soul is recorded even if the compass has no room to show it. Pages add to the
        // lists and do not replace them.
        keep(record);
        if (record.place == StarSoulPlace::Drawn) {
            addDrawnSoul(record.typeId, record);
        }
    }
}

void LogicDivine::onStarLoot(const MSG_ASTROLOGY_GET_LOOT_R& reply) {
    if (reply.result == kResultOk) {
        // Set before the event, because a listener may call moveLootDataToStroge from within it.
        m_state.lootGranted = true;
        fireEvent(kLooted, DivineErrorEventArgs(kResultOk));
        if (!m_state.compassOpen) {
            moveLootDataToStroge();
        }
        return;
    }
    // A refusal that names souls has picked up the others; one that names none has picked up nothing.
    for (const LootErrorInfo& leftBehind : reply.entries()) {
        // What stays in the list is what was picked up. With 5, 6 and 8 pending and 6 named, 5 and
        // 8 move to storage and 6 stays on the compass.
        std::erase(m_state.pendingLootIds, leftBehind.soulId.get());
    }
    m_state.lootGranted = !reply.entries().empty();
    moveLootDataToStroge();
    // Needed when nothing was granted: the move then returns early and leaves the ids, which would
    // block every later collect.
    m_state.pendingLootIds.clear();
    showErrInfo(reply.result);
}

void LogicDivine::onNewStarBroadcast(const MSG_ASTROLOGY_REQUEST_R& reply) {
    bool added = false;
    if (reply.result != kResultOk) {
        showErrInfo(reply.result);
    } else if (reply.kind == StarDrawKind::Soul) {
        // Added with an empty record, whose id of 0 lets onNewStarDetialBroadcast recognise the
        // entry and fill it in.
        added = addDrawnSoul(reply.soulTypeId, {});
    } else if (reply.kind == StarDrawKind::Placeholder) {
        added = addPlaceholder();
        m_state.placeholderCount += added ? 1 : 0;
    } else {
        return;
    }
    if (added) {
        fireEvent(kDrawn, DivineStateEventArgs(true, m_state.drawList.back()));
    } else {
        // Also reached after a successful reply, when the compass is full or the soul's type is
        // unknown.
        fireEvent(kDrawFailed, DivineStateEventArgs(false));
    }
}

void LogicDivine::onNewStarDetialBroadcast(const MSG_GAIN_STAR_SOUL& message) {
    keep(message.soul);
    if (message.soul.place != StarSoulPlace::Drawn || m_state.drawList.empty()) {
        return;
    }
    // The draw may have added no entry, and then the last one is not this soul's.
    if (StarParam& last = m_state.drawList.back(); last.isSoul() && last.soul.soulId == 0) {
        // Only an entry with id 0 is filled, so a record that has already arrived is not
        // overwritten.
        last.soul = message.soul;
    }
}

void LogicDivine::onActivatieLvSyncBroadcast(const MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC& message) {
    m_state.activationLevel = message.activationLevel;
    fireEvent(kLevelChanged, DivineNextLvEventArgs(m_state.activationLevel));
}

void LogicDivine::onStarLimit(const MSG_ASTROLOGY_LIMIT_DATA& message) {
    m_state.autoDraw = message.autoDraw != 0;
    if (const auto* vip = findRow<CDatasetRechargeData>(LogicHeroData::getSingleton()->getVipLevel())) {
        // With 5 daily draws and 7 used the result is 0, not -2, and a negative used count is
        // taken as 0. Without a row for the VIP level the old number stays.
        m_state.purpleLeft = std::max(0, vip->dailyPurpleDraws - std::max(0, message.purpleUsed.get()));
    }
}

void LogicDivine::onTransfer(const MSG_SOUL_TRANSFER_R& reply) {
    // The target may be worn or stored, so both lists are searched.
    for (Souls* souls : {&m_state.equippedSouls, &m_state.storedSouls}) {
        if (const auto target = findSoul(*souls, reply.soulId); target != souls->end()) {
            target->level = reply.level.get();
            target->experience = reply.experience;
        }
    }
    // Emptying transferIds here keeps a further reply from removing the same souls again. Sources
    // are taken from storage only.
    for (const std::uint64_t id : std::exchange(m_state.transferIds, {})) {
        std::erase_if(m_state.storedSouls, [&](const StarSoulSaveInfo& held) { return held.soulId == id; });
    }
    fireEvent(kTransferred, DivineSwallowEventArgs(reply.soulId, reply.level, reply.experience));
}

void LogicDivine::onUnlockSpace(const MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R& reply) {
    if (reply.result != kResultOk) {
        showErrInfo(reply.result);
        return;
    }
    // The reply carries the new total, not the number of slots added.
    m_state.storageSlots = reply.storageSlots;
    fireEvent(kStorageUnlocked);
}

void LogicDivine::onExchange(const MSG_STAR_STONE_TRANSFER_R& reply) {
    if (reply.result != kResultOk) {
        showErrInfo(reply.result);
        return;
    }
    m_state.starStones -= m_state.stoneExchangeAmount;
    fireEvent(kExchanged);
    toastText(kExchangedText);
}

void LogicDivine::onGetStone(const MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE& message) {
    toastText(kStonesGainedText, message.stones);
    m_state.starStones = MathUtil::addClamped(m_state.starStones, message.stones);
    fireEvent(kStonesGained);
}

bool LogicDivine::addDrawnSoul(int type, const StarSoulSaveInfo& record) {
    const auto* row = rowOfType(type);
    return row && addEntry({.row = *row, .soul = record, .drawKind = StarDrawKind::Soul});
}

bool LogicDivine::addPlaceholder() {
    // Junk has no table row, so a name and the white quality are filled in by hand.
    StarParam junk{.drawKind = StarDrawKind::Placeholder};
    junk.row.name = clientText(kJunkText);
    junk.row.quality = kQualityWhite;
    return addEntry(std::move(junk));
}

bool LogicDivine::addEntry(StarParam entry) {
    if (std::ssize(m_state.drawList) >= soul::kCompassPlaces) {
        return false;
    }
    // Serials start at 1 and are not reused when entries leave the compass, so two otherwise equal
    // pieces of junk can be told apart. Only reset starts them over.
    entry.drawSerial = ++m_state.drawCounter;
    m_state.drawList.push_back(std::move(entry));
    return true;
}

void LogicDivine::keep(const StarSoulSaveInfo& record) {
    switch (record.place.get()) {
    case StarSoulPlace::Drawn: return m_state.drawnSouls.push_back(record);
    case StarSoulPlace::Equipped: return m_state.equippedSouls.push_back(record);
    case StarSoulPlace::Stored: return m_state.storedSouls.push_back(record);
    case StarSoulPlace::None: return;
    }
}

void LogicDivine::moveStrogeDataToEquip(int slot, std::uint64_t soulId) {
    const auto stored = findSoul(m_state.storedSouls, soulId);
    if (stored == m_state.storedSouls.end()) {
        return;
    }
    // Copied first, because both branches below overwrite or erase the stored record.
    StarSoulSaveInfo record = *stored;
    record.place = StarSoulPlace::Equipped;
    record.slot = slot;
    // A worn soul swaps places with the new one, so storage does not grow. If 11 is in slot 2 and
    // 20 is equipped there, 20 takes slot 2 and 11 takes 20's old place in storage with slot 0.
    if (const StarSoulSaveInfo* worn = getSoulInSlot(slot)) {
        *stored = asStored(std::exchange(*findSoul(m_state.equippedSouls, worn->soulId), record));
    } else {
        m_state.storedSouls.erase(stored);
        m_state.equippedSouls.push_back(record);
    }
}

int LogicDivine::moveEquipDataToStroge(std::uint64_t soulId) {
    const auto worn = findSoul(m_state.equippedSouls, soulId);
    if (worn == m_state.equippedSouls.end()) {
        return 0;
    }
    // Slot and record are read before the erase, which invalidates the iterator.
    const int slot = worn->slot;
    m_state.storedSouls.push_back(asStored(*worn));
    m_state.equippedSouls.erase(worn);
    return slot;
}

void LogicDivine::showErrInfo(int code) {
    if (code == kResultOk) {
        return;
    }
    Toast::make(lookUpText(kErrorTexts, code, "Server Error"));
    fireEvent(kErrorShown);
}
