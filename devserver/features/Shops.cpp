// The diamond shop and the shops of NPCs. Purchase limits start afresh each day.
#include "data/TableSet.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Guilds.h"
#include "devserver/features/Tasks.h"
#include "net/messages/ShopMessages.h"

#include <algorithm>
#include <map>
#include <optional>

namespace devserver {
namespace {

// Bounds a single request. It also keeps the products of price and count small, and a request
// above it is answered as if the goods did not exist.
constexpr int kMostAtOnce = 9999;

// The last three fields have defaults, so a catalogue row may stop after the price: such goods are
// plain, at full price and without a daily limit. A row that needs a limit must spell out the mark
// and the discount before it.
struct Listing {
    int id;
    E_DIAMOND_SHOP_TYPE tab;
    E_PROPS_TYPE kind;
    int typeId;
    int price;
    GoodsMark mark = kGoodsPlain;
    int discount = 0;
    int limit = 0;

    // Both the list sent to the client and the price charged by mallOffer come from this record,
    // so a discount is worked out in one place.
    GoodsDataInDiamondShop record() const {
        return {GoodsDataInDiamondShop::packFlags(tab, kind, mark), discount, limit, id, price, typeId};
    }
};

// Ids must be unique, since mallOffer takes the first match and the daily counts are kept by id.
// The same goods may stand in several tabs under different ids: item 31 is 41 at a price of 20 and
// 63 at 25.
constexpr Listing kCatalogue[] = {
    {1, kShopTab1, kPropsItem, 1, 15},
    {2, kShopTab1, kPropsItem, 2, 40, kGoodsNew},
    {3, kShopTab1, kPropsItem, 3, 100, kGoodsPlain, 10, 5},
    {4, kShopTab1, kPropsItem, 12, 20},
    {5, kShopTab1, kPropsItem, 42, 200, kGoodsHot, 25, 3},
    {6, kShopTab1, kPropsEquip, 60000403, 480},
    {7, kShopTab1, kPropsItem, 13, 180},
    {8, kShopTab1, kPropsItem, 71, 60, kGoodsNew},
    {9, kShopTab1, kPropsSundry, 103, 10},
    {21, kShopTab2, kPropsSundry, 1, 1},
    {22, kShopTab2, kPropsSundry, 2, 5, kGoodsHot},
    {23, kShopTab2, kPropsSundry, 3, 30},
    {24, kShopTab2, kPropsSundry, 4, 25},
    {25, kShopTab2, kPropsItem, 22, 260, kGoodsPlain, 20, 2},
    {26, kShopTab2, kPropsSundry, 202, 18},
    {41, kShopTab3, kPropsItem, 31, 20},
    {42, kShopTab3, kPropsItem, 32, 160, kGoodsHot, 15},
    {43, kShopTab3, kPropsSundry, 1001, 8},
    {44, kShopTab3, kPropsSundry, 2001, 8},
    {45, kShopTab3, kPropsSundry, 3001, 8},
    {46, kShopTab3, kPropsSundry, 4001, 8},
    {47, kShopTab3, kPropsSundry, 5001, 8},
    {48, kShopTab3, kPropsSundry, 6001, 8},
    {49, kShopTab3, kPropsSundry, 7001, 8},
    {50, kShopTab3, kPropsSundry, 8001, 8},
    {61, kShopTabGiftGold, kPropsItem, 2, 40},
    {62, kShopTabGiftGold, kPropsItem, 21, 35},
    {63, kShopTabGiftGold, kPropsItem, 31, 25, kGoodsNew},
    {64, kShopTabGiftGold, kPropsItem, 41, 80, kGoodsPlain, 0, 3},
    {65, kShopTabGiftGold, kPropsSundry, 201, 3},
};

// One piece of goods and its price, from either kind of shop.
struct Offer {
    E_PROPS_TYPE kind{};
    int typeId = 0;
    // How many may be bought in a day, with 0 for no limit.
    int limit = 0;
    std::int64_t gold = 0;
    std::int64_t diamonds = 0;
    // Whether gift gold may stand in for diamonds, as far as it goes.
    bool takesGiftGold = false;
    SundryStack sundries;
    std::int64_t contribution = 0;
};

// The day is stored beside the counts so that counts from an earlier day can be told from today's.
struct Purchases {
    std::int64_t day = 0;
    std::map<std::uint32_t, int> countByGoods;
};

class Shops : public Feature {
public:
    explicit Shops(Server& server) : Feature(server) {
        handle(&Shops::onList);
        handle(&Shops::onBuy);
    }

    void keep(Role& role, Archive& archive) override {
        Purchases& purchases = role.change<Purchases>();
        archive(purchases.day, purchases.countByGoods);
    }

private:
    void onList(Role& role, const MSG_REQUEST_GOODS_LIST& request) {
        MSG_REQUEST_GOODS_LIST_R reply;
        for (const Listing& listing : kCatalogue) {
            if (listing.tab == request.tab) {
                reply.add(listing.record());
            }
        }
        role.send(reply);
    }

    void onBuy(Role& role, const MSG_BUY_GOODS_IN_SHOP& request) {
        const auto goodsId = static_cast<int>(request.goodsId);
        // Shop 0 is the diamond shop, and any other number is the id of an NPC.
        const auto offer = request.shopId == 0 ? mallOffer(goodsId) : npcOffer(request.shopId, goodsId);
        const int count = request.count;
        // A count of 0 is let through on purpose: it buys nothing and asks how many are left.
        if (!offer || count < 0 || count > kMostAtOnce) {
            return role.send(MSG_BUY_GOODS_IN_SHOP_R{.result = kBuyNoSuchGoods, .goodsId = request.goodsId});
        }
        // A reference into the stored map, created as 0 for goods not bought today. sell raises
        // it, so the remaining number sent below already includes this purchase.
        int& bought = purchasesToday(role).countByGoods[request.goodsId];
        const int result = count == 0 ? int{kBuyLimitReported} : sell(role, *offer, count, bought);
        // One successful request is one step of the task, whatever its count, and purchases from
        // NPCs do not count.
        if (result == kResultOk && request.shopId == 0) {
            server().feature<Tasks>().advance(role, kTargetMallPurchases);
        }
        // With a limit of 5 and 3 bought, 2 remain. Goods without a limit have 0 here, and the
        // maximum keeps the result from going negative once some are bought.
        role.send(MSG_BUY_GOODS_IN_SHOP_R{
            .result = result, .goodsId = request.goodsId, .remaining = std::max(0, offer->limit - bought)});
    }

    static std::optional<Offer> mallOffer(int goodsId) {
        const auto* listing = std::ranges::find(kCatalogue, goodsId, &Listing::id);
        if (listing == std::end(kCatalogue)) {
            return std::nullopt;
        }
        return Offer{.kind = listing->kind,
                     .typeId = listing->typeId,
                     .limit = listing->limit,
                     .diamonds = listing->record().unitPrice(),
                     .takesGiftGold = listing->tab == kShopTabGiftGold};
    }

    std::optional<Offer> npcOffer(int npcId, int goodsId) const {
        const auto* npc = server().tables().findRow<CDatasetNpcData>(npcId);
        const auto* goods = server().tables().findRow<CDatasetShopData>(goodsId);
        // The goods must belong to the shop of the NPC that was named, or a client could pair any
        // goods id with any NPC.
        if (!npc || !goods || goods->shopNumber != npc->shopNumber) {
            return std::nullopt;
        }
        // Diamonds stay at 0 and takesGiftGold at false, so goods from an NPC are paid for in
        // gold, sundries and contribution only.
        return Offer{.kind = goods->propKind,
                     .typeId = goods->typeId,
                     .limit = goods->purchaseLimit,
                     .gold = goods->goldPrice,
                     .sundries = goods->sundryPrice,
                     .contribution = goods->contributionPrice};
    }

    Purchases& purchasesToday(Role& role) const { return server().clock().ofToday(role.change<Purchases>()); }

    // Every test comes before the first change. The goods are handed over before the charge, so a
    // full bag costs nothing, and the count rises last, so a refused purchase uses up none of the
    // limit.
    int sell(Role& role, const Offer& offer, int count, int& bought) const {
        // A request is met whole or not at all: with a limit of 5 and 3 bought, asking for 3 more
        // is refused although 2 are left.
        if (offer.limit > 0 && bought + count > offer.limit) {
            return kBuySoldOut;
        }
        if (const int result = judgeFunds(role, offer, count); result != kResultOk) {
            return result;
        }
        if (!server().feature<Bag>().give(role, PropStack{offer.kind, offer.typeId, count})) {
            return kBuyBagFull;
        }
        charge(role, offer, count);
        bought += count;
        return kResultOk;
    }

    // The part of a diamond price that gift gold pays. For two pieces at 40 and a purse of 50 gift
    // gold it is 50, which leaves 30 to pay in diamonds. judgeFunds and charge must both use it,
    // or the sum tested would differ from the sum taken.
    static std::int64_t giftGoldShare(const Role& role, const Offer& offer, int count) {
        return offer.takesGiftGold ? std::min(role.get(kAttrGiftGold), offer.diamonds * count) : 0;
    }

    int judgeFunds(const Role& role, const Offer& offer, int count) const {
        if (role.get(kAttrGold) < offer.gold * count ||
            role.get(kAttrDiamonds) < offer.diamonds * count - giftGoldShare(role, offer, count)) {
            return kBuyLacksMoney;
        }
        // Widened to 64 bits before multiplying. An offer without a sundry price needs 0 pieces
        // and passes.
        if (Bag::count(role, kPropsSundry, offer.sundries.id) < std::int64_t{offer.sundries.count} * count) {
            return kBuyLacksSundry;
        }
        if (server().feature<Guilds>().contributionOf(role) < offer.contribution * count) {
            return kBuyLacksContribution;
        }
        return kResultOk;
    }

    void charge(Role& role, const Offer& offer, int count) const {
        // Worked out once before the loop, because spending the gift gold lowers the balance that
        // the share is computed from.
        const std::int64_t giftGold = giftGoldShare(role, offer, count);
        for (const auto& [money, amount] : {std::pair{kAttrGold, offer.gold * count},
                                            {kAttrGiftGold, giftGold},
                                            {kAttrDiamonds, offer.diamonds * count - giftGold}}) {
            // Currencies that the offer does not use come out as 0 and are left alone.
            if (amount > 0) {
                role.spend(money, amount);
            }
        }
        if (offer.sundries.count > 0) {
            server().feature<Bag>().take(role, {kPropsSundry, offer.sundries.id, offer.sundries.count * count});
        }
        if (offer.contribution > 0) {
            server().feature<Guilds>().spendContribution(role, static_cast<int>(offer.contribution * count));
        }
    }
};

const FeatureRegistration<Shops> registration(Phase::Progress);

} // namespace
} // namespace devserver
