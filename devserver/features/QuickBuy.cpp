// Gold and stamina for diamonds or vouchers. The price of gold rises with each purchase of a day.
#include "data/TableSet.h"
#include "data/records/HeroRecords.h"
#include "data/records/PropRecords.h"
#include "devserver/core/Server.h"
#include "net/messages/RoleMessages.h"

namespace devserver {
namespace {

// The client's offers name both figures.
constexpr int kStaminaPrice = 105;
constexpr int kStaminaAmount = 150;
constexpr int kResultRefused = 1;

// The count belongs to the day stored beside it. Reach it through purchasesToday(), which brings
// in the clock, and not directly.
struct GoldPurchases {
    std::int64_t day = 0;
    int count = 0;
};

class QuickBuy : public Feature {
public:
    explicit QuickBuy(Server& server) : Feature(server) {
        handle(&QuickBuy::onBuyStamina);
        handle(&QuickBuy::onBuyGold);
        handle(&QuickBuy::onQueryCount);
    }

    void keep(Role& role, Archive& archive) override {
        GoldPurchases& purchases = role.change<GoldPurchases>();
        archive(purchases.day, purchases.count);
    }

private:
    // Sends no reply of its own; a role that can't pay simply gets no stamina.
    void onBuyStamina(Role& role, const MSG_QUICK_BUY_SP&) {
        if (role.spend(kAttrDiamonds, kStaminaPrice)) {
            role.add(kAttrStamina, kStaminaAmount);
        }
    }

    void onBuyGold(Role& role, const MSG_QUICK_BUY_GOLD& request) {
        role.send(MSG_QUICK_BUY_GOLD_R{.result = buyGold(role, request.currency) ? kResultOk : kResultRefused});
    }

    void onQueryCount(Role& role, const MSG_QUERY_ROLE_BUY_GOLD_COUNT&) {
        role.send(MSG_QUERY_ROLE_BUY_GOLD_COUNT_R{.purchasesToday = purchasesToday(role)});
    }

    bool buyGold(Role& role, QuickBuyCurrency currency) {
        // The price rows are numbered by purchase: the first of the day reads row 1, and after
        // three purchases the next reads row 4. When the rows run out, buying is refused, so the
        // table's length also sets the daily limit.
        const auto* prices = server().tables().findRow<CDatasetQuick_purchaseData>(purchasesToday(role) + 1);
        const auto* level = server().tables().findRow<CDatasetExperienceData>(role.level());
        if (!prices || !level) {
            return false;
        }
        // At most one of the two prices is charged, since the currency is tested before spending.
        // Any other currency counts as unpaid.
        const bool paid = (currency == QuickBuyCurrency::Diamonds && role.spend(kAttrDiamonds, prices->diamondPrice)) ||
                          (currency == QuickBuyCurrency::GiftGold && role.spend(kAttrGiftGold, prices->giftGoldPrice));
        // Only a paid purchase moves the role on to the next price. The amount of gold depends on
        // the role's level, not on the price.
        if (paid) {
            ++purchasesToday(role);
            role.add(kAttrGold, level->goldPerPurchase);
        }
        return paid;
    }

    // Returns a reference into the role's own state, so the increment in buyGold() is what gets
    // kept.
    int& purchasesToday(Role& role) const { return server().clock().ofToday(role.change<GoldPurchases>()).count; }
};

const FeatureRegistration<QuickBuy> registration(Phase::Belongings);

} // namespace
} // namespace devserver
