// A role's star souls: the compass and its five stars, the storage, the slots, feeding and the exchange.
#include "data/StarSoulRules.h"
#include "data/TableSet.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Hero.h"
#include "net/messages/StarSoulMessages.h"

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

using SoulRow = CDatasetStar_soul_infoData;

// Storage places at the start. Only stored souls take one; drawn and worn souls don't.
constexpr int kFirstCapacity = 12;
constexpr int kVeteranStones = 400;
constexpr int kJunkPercent = 30; // under the first two stars
constexpr int kJunkGold = 100;
// The chance that a draw lights the next star; the remaining 55 in 100 fall back to star 1.
constexpr int kClimbPercent = 45;

// Pairs each attribute type with the field of the fight attributes it raises. A type without a
// pair here adds nothing to a role.
constexpr std::pair<int, I32 RoleFightAttribute::*> kBonusFields[] = {
    {soul::kHp, &RoleFightAttribute::maxHp},        {soul::kCritical, &RoleFightAttribute::critical},
    {soul::kMp, &RoleFightAttribute::maxMp},        {soul::kAttack, &RoleFightAttribute::attack},
    {soul::kDefence, &RoleFightAttribute::defence}, {soul::kHit, &RoleFightAttribute::hit},
    {soul::kDodge, &RoleFightAttribute::dodge},     {soul::kMpRecovery, &RoleFightAttribute::mpRecovery},
};

// What a role keeps between messages. Every soul is in one list whatever its place, and junk
// exists only as a number, though each piece fills a compass place like a drawn soul.
struct Astrology {
    std::vector<StarSoulSaveInfo> souls;
    int junk = 0;
    int stones = 0;
    int star = 1;
    int capacity = kFirstCapacity;
    std::int64_t day = 0; // of the next two
    int purpleUsed = 0;
    bool autoDrawUsed = false;

    int count(StarSoulPlace place) const {
        return static_cast<int>(std::ranges::count(souls, place, [](const auto& held) { return held.place.get(); }));
    }
    bool hasRoom() const { return count(StarSoulPlace::Stored) < capacity; }
    // The pointer goes into the list, so it is good only until a soul is added or erased.
    StarSoulSaveInfo* find(std::uint64_t id) {
        const auto held = std::ranges::find(souls, id, [](const auto& record) { return record.soulId.get(); });
        return held == souls.end() ? nullptr : &*held;
    }
    StarSoulSaveInfo* find(std::uint64_t id, StarSoulPlace place) {
        StarSoulSaveInfo* held = find(id);
        return held && held->place == place ? held : nullptr;
    }
};

// Place and slot change together: onEquip looks for the soul to replace by its slot number alone,
// and 0 stands for no slot.
void store(StarSoulSaveInfo& record) {
    record.place = StarSoulPlace::Stored;
    record.slot = 0;
}

// A soul is drawn onto the compass, looted into the storage, and from there worn, taken off or fed
// to another soul. An exchange puts one straight into the storage. Whatever can change a worn soul
// ends by having Hero refresh the fight attributes, which brings in addFightBonus.
class StarSouls : public Feature {
public:
    explicit StarSouls(Server& server) : Feature(server) {
        handle(&StarSouls::onDraw);
        handle(&StarSouls::onAutoDraw);
        handle(&StarSouls::onPurple);
        handle(&StarSouls::onLoot);
        handle(&StarSouls::onEquip);
        handle(&StarSouls::onTakeOff);
        handle(&StarSouls::onTransfer);
        handle(&StarSouls::onUnlock);
        handle(&StarSouls::onExchange);
        handle(&StarSouls::onCheckIn);
        handle(&StarSouls::onCheckOut);
    }

    void onVeteranCreated(Role& role) override { of(role).stones = kVeteranStones; }

    void onEnterGame(Role& role) override {
        const Astrology& state = of(role);
        role.send(MSG_ROLE_ASTROLOGY_INFO{.info = {.storageSlots = state.capacity,
                                                   .placeholderCount = state.junk,
                                                   .starStones = state.stones,
                                                   .activationLevel = state.star}});
        role.sendPages(MSG_ROLE_ALL_STARSOUL_INFO{}, state.souls);
        sendLimits(role);
    }

    // Reads the state directly instead of through of(), because the role is const here and worn
    // souls don't depend on the day. A soul that isn't worn, or has no row, goes through the
    // attributes of a default row, which spares the loop a null check.
    void addFightBonus(const Role& role, RoleFightAttribute& total) override {
        for (const StarSoulSaveInfo& record : role.state<Astrology>().souls) {
            const SoulRow* row = record.place == StarSoulPlace::Equipped ? rowOf(record) : nullptr;
            for (const StarSoulAttribute& attribute : row ? row->attributes : SoulRow{}.attributes) {
                for (const auto& [bit, field] : kBonusFields) {
                    total.*field = total.*field + (attribute.typeBit == bit ? attribute.value : 0);
                }
            }
        }
    }

    void keep(Role& role, Archive& archive) override {
        Astrology& held = of(role);
        archive(held.souls, held.junk, held.stones, held.star, held.capacity, held.day, held.purpleUsed,
                held.autoDrawUsed);
    }

private:
    // The way to the state for everything that may change it or that reads the daily counters. A
    // new day is noticed on the first access, so no timer has to reset them.
    Astrology& of(Role& role) const {
        Astrology& state = role.change<Astrology>();
        if (server().clock().turnDay(state.day)) {
            state.purpleUsed = 0;
            state.autoDrawUsed = false;
        }
        return state;
    }

    template <class Record>
    const Record* row(int id) const {
        return server().tables().findRow<Record>(id);
    }
    // Null when the tables have no row for that type and level; callers check for it.
    const SoulRow* rowOf(const StarSoulSaveInfo& record) const {
        return row<SoulRow>(soul::rowId(record.typeId, record.level));
    }
    // The remainder runs from 0 to 99, so 45 percent holds for 0 to 44, and 0 percent never holds.
    bool chance(unsigned percent) const { return server().random()() % 100 < percent; }

    void sendLimits(Role& role) const {
        role.send(
            MSG_ASTROLOGY_LIMIT_DATA{.autoDraw = of(role).autoDrawUsed ? 1 : 0, .purpleUsed = of(role).purpleUsed});
    }

    void lightStar(Role& role, int star) const {
        of(role).star = star;
        role.send(MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC{.activationLevel = star});
    }

    // Doesn't look for room; callers do that first. Adding to the list may move it, so no pointer
    // from find() may be used after this call.
    void give(Role& role, int type, StarSoulPlace place) const {
        of(role).souls.push_back({.soulId = server().newId(), .typeId = type, .place = place, .level = 1});
        role.send(MSG_GAIN_STAR_SOUL{.soul = of(role).souls.back()});
    }

    // 0 for junk. A higher star gives a better quality.
    int rollType(int star) const {
        // The star's number serves as the quality, lowered by one in half of the draws. Star 3
        // aims at quality 3 or 2, and the clamp keeps star 1 from falling below white.
        const int quality = std::clamp(star - (chance(50) ? 1 : 0), int{kQualityWhite}, int{kQualityOrange});
        std::vector<int> types;
        for (const SoulRow& candidate : server().tables().allRows<SoulRow>()) {
            // Rows of higher levels are left out, as they would enter the same type again and
            // raise its odds.
            if (candidate.level == 1 && candidate.quality == quality) {
                types.push_back(candidate.type);
            }
        }
        // An empty list has to count as junk, or the remainder below would divide by zero.
        const bool junk = types.empty() || (star <= 2 && chance(kJunkPercent));
        return junk ? 0 : types[server().random()() % types.size()];
    }

    void onDraw(Role& role, const MSG_ASTROLOGY_REQUEST&) {
        Astrology& state = of(role);
        const auto* star = row<CDatasetAstrology_activation_infoData>(state.star);
        const bool full = state.count(StarSoulPlace::Drawn) + state.junk >= soul::kCompassPlaces;
        // The order matters: a full compass is found first, so no gold is taken for a draw that
        // can't take place.
        if (full || !role.spend(kAttrGold, star ? star->goldCost : 0)) {
            role.send(MSG_ASTROLOGY_REQUEST_R{.result = full ? kStarCompassFull : kStarLacksGold});
            return;
        }
        if (const int type = rollType(state.star); type != 0) {
            role.send(MSG_ASTROLOGY_REQUEST_R{.kind = StarDrawKind::Soul, .soulTypeId = type});
            give(role, type, StarSoulPlace::Drawn);
        } else {
            ++state.junk;
            role.send(MSG_ASTROLOGY_REQUEST_R{.kind = StarDrawKind::Placeholder});
        }
        // Has to come before the star changes, since the stones are as many as the number of the
        // star that was drawn under.
        if (state.star >= soul::kPurpleStar) {
            state.stones += state.star;
            role.send(MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE{.stones = state.star});
        }
        // The top star has no next one and always goes back to 1.
        lightStar(role, state.star < soul::kTopStar && chance(kClimbPercent) ? state.star + 1 : 1);
    }

    void onAutoDraw(Role& role, const MSG_AUTO_ASTROLOG_REQ&) {
        of(role).autoDrawUsed = true;
        onDraw(role, {});
    }

    void onPurple(Role& role, const MSG_ASTROLOGY_PUPLE_STAR_ACTIVATE&) {
        const auto* vip = row<CDatasetRechargeData>(static_cast<int>(role.get(kAttrVipLevel)));
        // Without a row for the VIP level there are no free uses. Paid uses raise the same
        // counter: with 2 free a day, the third and later ones cost diamonds.
        const bool free = vip && of(role).purpleUsed < vip->dailyPurpleDraws;
        // Diamonds are spent only when the star is still below purple and no free use is left.
        // Otherwise nothing is charged, and a refusal gets no answer.
        if (of(role).star < soul::kPurpleStar && (free || role.spend(kAttrDiamonds, soul::kPurpleStarDiamonds))) {
            ++of(role).purpleUsed;
            lightStar(role, soul::kPurpleStar);
        }
    }

    void onLoot(Role& role, const MSG_ASTROLOGY_GET_LOOT& request) {
        Astrology& state = of(role);
        MSG_ASTROLOGY_GET_LOOT_R reply{};
        for (const U64& id : request.entries()) {
            // Room is counted afresh for each soul. With 11 of 12 places taken and two souls asked
            // for, the first is stored and the second is reported as not fitting.
            if (StarSoulSaveInfo* drawn = state.find(id, StarSoulPlace::Drawn); drawn && state.hasRoom()) {
                store(*drawn);
            } else {
                // Only souls that stayed behind are listed, and the result of the whole reply is
                // that of the last of them.
                reply.result = drawn ? kStarStorageFull : kStarRefused;
                reply.add({.result = reply.result, .soulId = id});
            }
        }
        // All junk is sold whichever souls were asked for: 3 pieces bring 300 gold, and the count
        // returns to 0.
        role.add(kAttrGold, std::exchange(state.junk, 0) * kJunkGold);
        role.send(reply);
    }

    void onEquip(Role& role, const MSG_EQUIP_STARSOUL& request) {
        StarSoulSaveInfo* stored = of(role).find(request.soulId, StarSoulPlace::Stored);
        const auto* slot = row<CDatasetAstrology_equip_slot_unlockData>(request.slot);
        if (!stored || !slot || !soul::isUnlocked(*slot, role.level(), static_cast<int>(role.get(kAttrVipLevel)))) {
            return;
        }
        // Must run before the new soul gets its slot, or it would be put back as well. No room is
        // needed: the new soul leaves a place in the storage for the old one.
        for (StarSoulSaveInfo& worn : of(role).souls) {
            if (worn.slot == slot->id) {
                store(worn);
            }
        }
        stored->place = StarSoulPlace::Equipped;
        stored->slot = request.slot;
        server().feature<Hero>().refreshFightAttributes(role);
    }

    void onTakeOff(Role& role, const MSG_UNEQUIP_STARSOUL& request) {
        // Unlike a swap, this adds a soul to the storage, so it needs a free place; without one
        // the soul stays on.
        if (StarSoulSaveInfo* worn = of(role).find(request.soulId, StarSoulPlace::Equipped);
            worn && of(role).hasRoom()) {
            store(*worn);
            server().feature<Hero>().refreshFightAttributes(role);
        }
    }

    // Any answer makes the client drop the food it offered, so a soul that is not the role's gets none: the food
    // stays on both sides, and nothing on the client waits for the answer.
    void onTransfer(Role& role, const MSG_SOUL_TRANSFER& request) {
        Astrology& state = of(role);
        if (!state.find(request.soulId)) {
            return;
        }
        int gain = 0;
        for (const std::uint64_t id : request.entries()) {
            // Only stored souls are eaten, and never the one being fed. An id sent twice counts
            // once, because the soul is gone by the second time.
            if (const auto* food = state.find(id, StarSoulPlace::Stored); food && id != request.soulId.get()) {
                // Food passes on the experience it has gathered plus the worth of its row: 20
                // gathered and a row worth 50 give 70.
                gain += food->experience + (rowOf(*food) ? rowOf(*food)->feedExperience : 0);
                state.souls.erase(state.souls.begin() + (food - state.souls.data()));
            }
        }
        // Looked up again because erasing food shifts the souls behind it. It is still there, as
        // the loop skips its id.
        StarSoulSaveInfo& fed = *state.find(request.soulId);
        grow(fed, gain);
        role.send(MSG_SOUL_TRANSFER_R{.soulId = fed.soulId, .level = fed.level.get(), .experience = fed.experience});
        server().feature<Hero>().refreshFightAttributes(role);
    }

    // Goes through the level table once, and each row can raise the soul by one level. Several
    // levels in one call therefore need the rows of a quality in rising order. With steps of 100
    // and 200, a level 1 soul holding 250 reaches level 2 and keeps 150.
    void grow(StarSoulSaveInfo& record, int gain) const {
        record.experience = record.experience + gain;
        for (const auto& step : server().tables().allRows<CDatasetStar_soul_level_up_infoData>()) {
            // Read anew for each step, since the level may just have risen.
            const SoulRow* now = rowOf(record);
            // Where the next id has no row the soul rises no further, and its experience stays
            // with it.
            if (now && step.quality == now->quality && step.level == now->level && row<SoulRow>(now->id + 1) &&
                record.experience >= step.nextLevelExperience) {
                record.experience = record.experience - step.nextLevelExperience;
                record.level = record.level + 1;
            }
        }
    }

    void onUnlock(Role& role, const MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE& request) {
        using Capacity = CDatasetAstrology_storage_slot_unlockData;
        // A reference, so the assignment below changes the role's state, and the reply carries the
        // capacity in force whether or not it grew.
        int& capacity = of(role).capacity;
        const auto* wanted = row<Capacity>(request.storageSlots);
        int result = kResultOk;
        // A row's id is the capacity it grants, so a request for the present size or less is
        // refused before any diamonds are spent.
        if (!wanted || wanted->id <= capacity) {
            result = kStarRefused;
        } else if (role.spend(kAttrDiamonds, soul::storagePrice(row<Capacity>(capacity), wanted))) {
            capacity = wanted->id;
        } else {
            result = kStarLacksDiamonds;
        }
        role.send(MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R{.result = result, .storageSlots = capacity});
    }

    void onExchange(Role& role, const MSG_STAR_STONE_TRANSFER& request) {
        Astrology& state = of(role);
        const auto* offer = row<CDatasetStar_soul_transferData>(request.soulTypeId);
        // Room is checked before the price, so stones are taken only when the soul can be stored.
        if (!offer || !state.hasRoom()) {
            role.send(MSG_STAR_STONE_TRANSFER_R{.result = offer ? kStarStorageFull : kStarRefused});
        } else if (state.stones < offer->starStonePrice) {
            role.send(MSG_STAR_STONE_TRANSFER_R{.result = kStarLacksStones});
        } else {
            state.stones -= offer->starStonePrice;
            role.send(MSG_STAR_STONE_TRANSFER_R{});
            give(role, offer->id, StarSoulPlace::Stored);
        }
    }

    // The day or the VIP level may have changed since the login.
    void onCheckIn(Role& role, const MSG_ASTROLOGY_CHECK_IN&) { sendLimits(role); }
    // Nothing is kept for an open compass.
    void onCheckOut(Role&, const MSG_ASTROLOGY_CHECK_OUT&) {}
};

// Building this object brings the feature in; the class is in an unnamed namespace, so other files
// can't name it.
const FeatureRegistration<StarSouls> registration(Phase::Belongings);

} // namespace
} // namespace devserver
