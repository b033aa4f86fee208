// The auction house. Goods and proceeds travel by mail, so a full bag or an absent seller loses nothing.
#include "data/TableSet.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Mail.h"
#include "net/AuctionCodes.h"
#include "net/messages/AuctionMessages.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace devserver {
namespace {

// Runs a market of lots priced in diamonds, held in one map that all roles share. Requests search,
// offer, cancel and buy; list puts a lot into the map, and onBuy, onCancel and onTick take it out.
// Goods from a lot that leaves go through deliver, to the buyer after a sale, or to the seller, if
// one is found, after a cancellation or a lapse. The house's samples sit in the same map, and
// stockSamples renews them when a role lists a category or asks for a reference price.
constexpr int kMailWon = 2;
constexpr int kMailUnsold = 4;
constexpr int kFeeDivisor = 20; // the client works the fee out the same way
constexpr int kLeastFee = 5;
constexpr RoleId kHouse = 0; // sells the sample lots
constexpr int kSampleLots = 23;
constexpr int kSampleMaterials = 3;
// The position of an amount is also its lot category: stockSamples casts the index to the enum and
// deliver indexes back with the category. Reordering the amounts would change what existing gold
// lots pay out.
constexpr std::array kGoldAmounts{10'000, 50'000, 100'000, 500'000, 1'000'000, 5'000'000};
// Turns an amount into a price in diamonds: 10,000 gold costs 10 and 5,000,000 costs 5,000.
constexpr int kGoldPerDiamond = 1000;

// What searching and sorting need from a table row, whichever table it comes from. The defaults
// stand for a lot without a row.
struct Traits {
    std::string name;
    int level = 0;
    int color = 0;
    int quality = 0;
};

// The map owns the goods on offer. By the time a role's lot is listed they have left its bag, so
// an entry must not be erased without handing them on through deliver.
class Auctions : public Feature {
public:
    explicit Auctions(Server& server) : Feature(server) {
        handle(&Auctions::onList);
        handle(&Auctions::onDetails);
        handle(&Auctions::onOwnLots);
        handle(&Auctions::onOffer);
        handle(&Auctions::onCancel);
        handle(&Auctions::onBuy);
        handle(&Auctions::onOpenSlot);
        handle(&Auctions::onReferencePrice);
    }

    void onTick(double) override {
        const std::int64_t now = server().clock().seconds();
        // The letter is written inside the predicate because the lot is gone once erase_if has
        // dropped it. If no seller is found, the lot is dropped without a letter.
        const auto ended = std::erase_if(m_lots, [&](const auto& entry) {
            const bool expired = now - entry.second.startTime.get() >= kAuctionSeconds;
            if (Role* seller = expired ? server().accounts().findRole(entry.second.sellerId.get()) : nullptr) {
                deliver(*seller, entry.second, kMailUnsold);
            }
            return expired;
        });
        if (ended > 0) {
            worldChanged();
        }
    }

    // The restocking time is kept beside the lots. If it started again from 0, the next look would
    // add a second set of samples to those already kept.
    void keepWorld(Archive& archive) override { archive(m_lots, m_nextStocking); }

private:
    // The house restocks once a day, when somebody looks.
    void stockSamples() {
        // The time starts at 0, so the first look stocks at once. The wait is as long as a lot
        // lasts, so by the next restocking the former samples are old enough for onTick to remove.
        if (server().clock().seconds() < m_nextStocking) {
            return;
        }
        m_nextStocking = server().clock().seconds() + kAuctionSeconds;
        for (int i = 0; i < kSampleLots; ++i) {
            // The type ids go round 1, 2, 3 while count and price climb. For i = 4 that is type 2,
            // a count of 5 and a price 4 above the least.
            list({.category = kAuctionGem,
                  .prop = {.typeId = 1 + i % kSampleMaterials},
                  .count = 1 + i,
                  .price = kAuctionLeastPrice + i});
        }
        for (std::size_t i = 0; i < kGoldAmounts.size(); ++i) {
            list(
                {.category = static_cast<E_AUCTION_OBJECT>(i), .count = 1, .price = kGoldAmounts[i] / kGoldPerDiamond});
        }
        for (const auto& row : server().tables().allRows<CDatasetEquipData>()) {
            if (row.color == kGradeGreen) {
                list({.category = auctionCategoryOf(row),
                      .prop = {.typeId = row.id},
                      .count = 1,
                      .price = kAuctionLeastPrice + row.requiredLevel});
            }
        }
    }

    // Overwrites the id, the seller and the start time, so callers fill in only the goods and the
    // price. Taking the goods from a role's bag is the caller's task and comes first.
    void list(AuctionInfo lot, RoleId seller = kHouse) {
        lot.auctionId = server().newId();
        lot.sellerId = seller;
        lot.startTime = static_cast<int>(server().clock().seconds());
        m_lots[lot.auctionId] = lot;
    }

    template <class Record>
    Traits traitsFrom(int typeId) const {
        const auto* row = server().tables().findRow<Record>(typeId);
        Traits traits = row ? Traits{row->name, row->requiredLevel, row->color} : Traits{};
        // Only some record types have a quality column. For the others this branch is discarded at
        // compile time and quality stays 0.
        if constexpr (requires { row->quality; }) {
            traits.quality = row ? row->quality : 0;
        }
        return traits;
    }

    Traits traitsOf(const AuctionInfo& lot) const {
        switch (propKindOf(lot.category)) {
        case kPropsEquip: return traitsFrom<CDatasetEquipData>(lot.prop.typeId);
        case kPropsItem: return traitsFrom<CDatasetItemData>(lot.prop.typeId);
        case kPropsSundry: return traitsFrom<CDatasetSundriesData>(lot.prop.typeId);
        default: return {};
        }
    }

    // The number is the least level, and the flags are the colours from white upwards.
    bool matches(const AuctionInfo& lot, const AuctionSearchInfo& search) const {
        const Traits traits = traitsOf(lot);
        // A colour below white turns into a huge unsigned number, which fails the size check below
        // instead of indexing out of range. One step above white is index 1, the second flag.
        const auto color = static_cast<std::size_t>(traits.color - kGradeWhite);
        // With no flag set the colour is not tested at all, so lots without a table row can still
        // be found.
        const bool anyColor = std::ranges::all_of(search.filters, [](auto flag) { return flag == 0; });
        return traits.name.find(search.name.view()) != std::string::npos && traits.level >= search.level &&
               (anyColor || (color < search.filters.size() && search.filters[color] != 0));
    }

    int sortKey(const AuctionInfo& lot, E_AUCTION_SORT sort) const {
        switch (sort) {
        case kAuctionSortLevel: return traitsOf(lot).level;
        case kAuctionSortQuality: return traitsOf(lot).quality;
        case kAuctionSortTime: return lot.startTime;
        default: return lot.price;
        }
    }

    void onList(Role& role, const MSG_AUCTION_INFO_LIST& request) {
        stockSamples();
        std::vector<U64> ids;
        for (const auto& [id, lot] : m_lots) {
            if (lot.category.get() == request.category.get() && matches(lot, request.search)) {
                ids.push_back(id);
            }
        }
        // Ascending by the chosen key. The ids come out of the map in order and the sort is
        // stable, so lots with equal keys stay in order of id.
        std::ranges::stable_sort(ids, {}, [&](U64 id) { return sortKey(m_lots.at(id), request.sort); });
        role.sendPages(MSG_AUCTION_INFO_LIST_R{}, ids);
        // Sent whatever the search found, so a search without a match is answered too.
        role.send(MSG_AUCTION_INFO_LIST_R{});
    }

    void onDetails(Role& role, const MSG_GET_AUCTION_INFO& request) {
        MSG_GET_AUCTION_INFO_R reply{};
        for (const U64& id : request.entries()) {
            // An id whose lot has been sold or has lapsed since the list was sent is left out of
            // the reply.
            if (const auto lot = m_lots.find(id); lot != m_lots.end()) {
                reply.add(lot->second);
            }
        }
        role.send(reply);
    }

    // Also the count of used slots, which offer compares with what the role may have.
    MSG_ROLE_AUCTION_INFO_R lotsOf(const Role& role) const {
        MSG_ROLE_AUCTION_INFO_R reply{};
        for (const auto& [id, lot] : m_lots) {
            if (lot.sellerId.get() == role.id()) {
                reply.add(lot);
            }
        }
        return reply;
    }

    void onOwnLots(Role& role, const MSG_ROLE_AUCTION_INFO&) { role.send(lotsOf(role)); }
    void onOffer(Role& role, const MSG_AUCTION& request) { role.send(MSG_AUCTION_R{.result = offer(role, request)}); }

    void onBuy(Role& role, const MSG_BUY_AUCTION& request) {
        role.send(MSG_BUY_AUCTION_R{.result = buy(role, request.auctionId), .auctionId = request.auctionId});
    }

    // The category stays kAuctionOther for what cannot be sold.
    AuctionInfo describe(const Role& role, std::uint64_t uid) const {
        AuctionInfo lot{.category = kAuctionOther};
        // A bound prop fits none of the branches and keeps the starting category. A worn piece
        // does pass here; takeById refuses it later.
        if (const auto* piece = Bag::findEquip(role, uid); piece && !piece->bound) {
            const auto* row = server().tables().findRow<CDatasetEquipData>(piece->typeId);
            lot.category = row ? auctionCategoryOf(*row) : kAuctionOther;
            lot.prop = {.typeId = piece->typeId, .attribute = piece->attribute};
        } else if (const auto* sundry = Bag::findSundry(role, uid); sundry && !sundry->bound) {
            const auto* row = server().tables().findRow<CDatasetSundriesData>(sundry->typeId);
            lot.category = row ? auctionCategoryOf(*row) : kAuctionOther;
            lot.prop.typeId = sundry->typeId;
        } else if (const auto* item = Bag::findItem(role, uid); item && !item->bound) {
            lot.category = kAuctionItem;
            lot.prop.typeId = item->typeId;
        }
        return lot;
    }

    int offer(Role& role, const MSG_AUCTION& request) {
        if (lotsOf(role).count >= role.get(kAttrAuctionSlots)) {
            return kAuctionNoFreeSlot;
        }
        if (role.get(kAttrGold) < kAuctionDeposit) {
            return kAuctionLacksGold;
        }
        AuctionInfo lot = describe(role, request.prop.uid);
        const E_PROPS_TYPE kind = propKindOf(lot.category);
        // A piece of equipment is one of a kind, so the requested count is ignored for it.
        lot.count = kind == kPropsEquip ? 1 : request.count.get();
        lot.price = request.price;
        // Taking the goods comes last in the chain, so an offer that fails an earlier test leaves
        // the bag untouched. It also refuses a count larger than the stack.
        if (kind == kPropsNone || lot.count < 1 || lot.price < kAuctionLeastPrice ||
            !server().feature<Bag>().takeById(role, request.prop.uid, lot.count)) {
            return kAuctionBadOffer;
        }
        role.add(kAttrGold, -kAuctionDeposit);
        list(lot, role.id());
        return kResultOk;
    }

    int buy(Role& buyer, std::uint64_t auctionId) {
        const auto found = m_lots.find(auctionId);
        if (found == m_lots.end()) {
            return kAuctionLotGone;
        }
        // A copy, because erasing the entry below destroys the original while deliver and pay
        // still need it.
        const AuctionInfo lot = found->second;
        if (lot.sellerId.get() == buyer.id()) {
            return kAuctionOwnLot;
        }
        // Payment comes before the lot is touched, so a buyer who is short of diamonds leaves it
        // on sale.
        if (!buyer.spend(kAttrDiamonds, lot.price)) {
            return kAuctionLacksDiamonds;
        }
        m_lots.erase(found);
        deliver(buyer, lot, kMailWon);
        if (Role* seller = server().accounts().findRole(lot.sellerId.get())) {
            pay(*seller, lot);
        }
        return kResultOk;
    }

    void pay(Role& seller, const AuctionInfo& lot) {
        const int price = lot.price;
        // The text holds kind, type id, count and the full price, joined by dashes, while the
        // attachment holds the price less the fee.
        Letter letter{.templateId = kMailSold,
                      .text = fmt::format("{}-{}-{}-{}", static_cast<int>(propKindOf(lot.category)),
                                          lot.prop.typeId.get(), lot.count.get(), price)};
        // A twentieth, but at least 5: a price of 200 pays out 190, and a price of 60 pays out 55
        // because 60 / 20 is only 3. The division rounds down, so the fee first exceeds 5 at a
        // price of 120.
        letter.attachment.diamonds = price - std::max(kLeastFee, price / kFeeDivisor);
        server().feature<Mail>().post(seller, letter);
        seller.send(MSG_AUCTION_SOLD{.sellerId = lot.sellerId, .auctionId = lot.auctionId});
    }

    void deliver(Role& role, const AuctionInfo& lot, int templateId) {
        // For gold the category picks the amount, and templateId plays no part.
        Letter letter = lot.category.get() <= kAuctionGoldLast
                            ? Letter::withGold(kGoldAmounts[lot.category.get()], "the auction house")
                            : Letter::withProp({propKindOf(lot.category), lot.prop.typeId, lot.count}, templateId);
        // Carries the piece's own attributes along, so that it does not arrive as a plain one of
        // its type.
        letter.attachment.attribute = lot.prop.attribute;
        server().feature<Mail>().post(role, letter);
    }

    void onCancel(Role& role, const MSG_CANCEL_AUCTION& request) {
        const auto lot = m_lots.find(request.auctionId);
        // Somebody else's lot gets the same answer as one that no longer exists.
        if (lot == m_lots.end() || lot->second.sellerId.get() != role.id()) {
            return role.send(MSG_CANCEL_AUCTION_R{.result = kAuctionLotGone});
        }
        deliver(role, lot->second, kMailUnsold);
        m_lots.erase(lot);
        role.send(MSG_CANCEL_AUCTION_R{});
    }

    void onOpenSlot(Role& role, const MSG_OPEN_AUCTION_GRID&) {
        // The row is that of the slot to be opened: a role with 3 slots looks up row 4. No row
        // means that there are no more to buy.
        const auto* row =
            server().tables().findRow<CDatasetAuctionData>(static_cast<int>(role.get(kAttrAuctionSlots)) + 1);
        // The row is tested first, since spend reads its price. The reply then tells the two
        // failures apart by the same pointer.
        if (!row || !role.spend(kAttrGold, row->goldPrice)) {
            return role.send(MSG_OPEN_AUCTION_GRID_R{.result = row ? kAuctionLacksGold : kAuctionNoFreeSlot});
        }
        role.add(kAttrAuctionSlots, 1);
        role.send(MSG_OPEN_AUCTION_GRID_R{});
    }

    // That of the cheapest lot of the kind.
    void onReferencePrice(Role& role, const MSG_AUCTION_REFERENCE_PRICE& request) {
        stockSamples();
        int price = 0;
        for (const auto& [id, lot] : m_lots) {
            // A price of 0 means that no lot has matched yet. If none does, the reply falls back
            // to the least price.
            if (lot.category.get() == request.category.get() && lot.prop.typeId.get() == request.typeId.get() &&
                (price == 0 || lot.price < price)) {
                price = lot.price;
            }
        }
        role.send(MSG_AUCTION_REFERENCE_PRICE_R{
            .category = request.category, .typeId = request.typeId, .price = std::max(price, kAuctionLeastPrice)});
    }

    std::map<std::uint64_t, AuctionInfo> m_lots;
    std::int64_t m_nextStocking = 0;
};

const FeatureRegistration<Auctions> registration(Phase::Social);

} // namespace
} // namespace devserver
