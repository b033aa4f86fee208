/*
 * Runs a small web store and hands out the rewards that recharging unlocks. A purchase request is
 * checked against the role's account and passed to credit(), which adds the diamonds, writes the
 * history and raises the recharge total, VIP level and gift flags. The claim handlers later read
 * those role attributes to decide whether a gift is due, and mark it as taken once it has been
 * given. The two sides meet only in the role's state, so a change to what credit() sets must be
 * matched in the claims.
 */
#include "devserver/features/Recharge.h"

#include "data/TableSet.h"
#include "data/records/PropRecords.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/JsonText.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "logic/logicPayment/StoreItemKind.h"
#include "logic/logicVip/VipRules.h"
#include "net/messages/RechargeMessages.h"
#include "net/messages/RoleMessages.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace devserver {
namespace {

constexpr int kCardDays = 30;
constexpr int kClockSlackSeconds = 60;
constexpr int kTrialVipLevel = 5;

// The price is text, so that it is listed exactly as written. `amount` counts towards the recharge
// total, while `bonus` adds only diamonds.
struct StoreItem {
    int id;
    const char* name;
    const char* price;
    int amount;
    int bonus;
    StoreItemKind kind;
};

constexpr StoreItem kStore[] = {
    {1, "Handful of diamonds", "0.99", 60, 0, kStorePack},
    {2, "Pouch of diamonds", "4.99", 300, 30, kStorePack},
    {3, "Bag of diamonds", "9.99", 600, 90, kStoreHotPack},
    {4, "Casket of diamonds", "19.99", 1200, 240, kStorePack},
    {5, "Chest of diamonds", "49.99", 3000, 750, kStorePack},
    {6, "Hoard of diamonds", "99.99", 6000, 2100, kStoreBestPack},
    {7, "Month card", "4.99", 300, 0, kStoreMonthCard},
};

struct History {
    std::vector<RechargeInfo> newestFirst;
};

WebReply listItems(const WebRequest&) {
    std::vector<JsonText> items;
    for (const StoreItem& item : kStore) {
        items.push_back(JsonText::object({{"id", item.id},
                                          {"name", item.name},
                                          {"price", item.price},
                                          {"currency", "USD"},
                                          {"amount", item.amount},
                                          {"bonus", item.bonus},
                                          {"kind", static_cast<int>(item.kind)}}));
    }
    return {JsonText::array(items).str()};
}

const FeatureRegistration<Recharge> registration(Phase::Progress);

} // namespace

Recharge::Recharge(Server& server) : Feature(server) {
    server.web().route("/store/items", listItems);
    server.web().route("/store/purchase", [this](const WebRequest& request) { return onPurchase(request); });
    handle(&Recharge::onHistory);
    handle(&Recharge::onClaimPack);
    handle(&Recharge::onClaimFirstGift);
    handle(&Recharge::onClaimCardGift);
}

void Recharge::onWorldCreated() {
    server().feature<Bag>().setItemUse(ItemKind::TemporaryVip, [this](Role& role, const CDatasetItemData&, bool) {
        // Sets the end instead of adding to it, so a second item used during a trial restarts the
        // day and doesn't add another. The role's bought VIP level is left alone.
        role.set(
            {{kAttrTempVipLevel, kTrialVipLevel}, {kAttrTempVipEnd, server().clock().seconds() + vip::kSecondsPerDay}});
        return int{kResultOk};
    });
}

WebReply Recharge::onPurchase(const WebRequest& request) {
    Accounts& accounts = server().accounts();
    // Text that isn't a number becomes id 0. An unknown role and a wrong key get the same answer.
    Role* role = accounts.findRole(RoleId{std::strtoull(request.parameter("role").c_str(), nullptr, 10)});
    if (!role || !accounts.authenticate(role->account().id, request.parameter("key"))) {
        return {.status = kHttpForbidden};
    }
    const std::string itemId = request.parameter("item");
    // Compares the ids as text, so "7" finds the month card but "07" or "7x" finds nothing.
    const auto* item = std::ranges::find(kStore, itemId, [](const StoreItem& one) { return std::to_string(one.id); });
    return {.status = item != std::end(kStore) && credit(*role, item->id) ? kHttpOk : kHttpNotFound};
}

// Returns false, with nothing changed, for an unknown item. For a new role that buys item 3,
// diamonds rise by 600 + 90 = 690, while the history and the recharge total take 600. The
// first-gift flag goes up only when the total was 0 before, so later purchases don't bring back a
// claimed gift. The VIP level can rise here but not fall.
bool Recharge::credit(Role& role, int storeItemId) {
    const auto* item = std::ranges::find(kStore, storeItemId, &StoreItem::id);
    if (item == std::end(kStore)) {
        return false;
    }
    const bool isCard = item->kind == kStoreMonthCard;
    const std::int64_t now = server().clock().seconds();
    const std::int64_t totalBefore = role.get(kAttrRechargeTotal);
    const std::int64_t total = totalBefore + item->amount;

    auto& history = role.change<History>().newestFirst;
    history.insert(history.begin(),
                   {.time = now, .amount = item->amount, .kind = isCard ? vip::kBoughtCard : vip::kBoughtDiamonds});

    // The total comes last: the client reacts to it, and reads the others then.
    role.set({{kAttrDiamonds, role.get(kAttrDiamonds) + item->amount + item->bonus},
              {kAttrVipLevel, std::max<std::int64_t>(role.get(kAttrVipLevel), vipLevelAt(total))},
              {kAttrFirstRechargeGift, totalBefore == 0 ? 1 : role.get(kAttrFirstRechargeGift)},
              {kAttrRechargeTotal, total}});
    // A card bought while another runs adds its 30 days to the current end: with 10 days left it
    // runs for 40. After a lapse it counts from the present, less the slack.
    if (isCard) {
        // A day that has begun counts whole, so a new card starts a little early lest a slow clock show a day more.
        const std::int64_t start = std::max(now - kClockSlackSeconds, role.get(kAttrMonthCardEnd));
        role.set(kAttrMonthCardEnd, start + kCardDays * vip::kSecondsPerDay);
    }
    return true;
}

// Takes the id of the last row whose threshold is reached, so the rows must be in rising order.
// With thresholds of 100, 500 and 1000, a total of 600 gives the id of the second row; below 100
// the level is 0.
int Recharge::vipLevelAt(std::int64_t rechargeTotal) const {
    int level = 0;
    for (const auto& row : server().tables().allRows<CDatasetRechargeData>()) {
        if (row.totalRecharge <= rechargeTotal) {
            level = row.id;
        }
    }
    return level;
}

void Recharge::onHistory(Role& role, const MSG_RECHARGE_INFO& request) {
    const auto& history = role.state<History>().newestFirst;
    const std::size_t perPage = MSG_RECHARGE_INFO_R::capacity();
    // Pages count from 1. A page of 0 or less starts at the end of the history, and a page past
    // the end starts beyond it; either way the loop adds nothing and an empty reply is sent.
    const std::size_t first = request.page > 0 ? (request.page - 1) * perPage : history.size();
    MSG_RECHARGE_INFO_R reply;
    for (std::size_t i = first; i < std::min(first + perPage, history.size()); ++i) {
        reply.add(history[i]);
    }
    role.send(reply);
}

void Recharge::onClaimPack(Role& role, const MSG_RECEIVE_VIP_GIFT&) {
    // Packs are claimed one level at a time and in order: a role at VIP 3 that has had pack 1 gets
    // pack 2 now and pack 3 with its next claim. The new level is stored only if the bag took the
    // pack, so a failed claim can be repeated.
    const int level = static_cast<int>(role.get(kAttrVipPackLevel)) + 1;
    if (level <= role.get(kAttrVipLevel) &&
        server().feature<Bag>().give(role, PropStack{kPropsItem, vip::packItemOf(level), 1})) {
        role.set(kAttrVipPackLevel, level);
    }
}

void Recharge::onClaimFirstGift(Role& role, const MSG_RECEIVE_RECHARGE_GIFT&) {
    TableSet& tables = server().tables();
    const auto campaigns = tables.allRows<CDatasetCampaignData>();
    // The role's career picks the campaign, and the campaign names the row of gifts. If either is
    // missing, nothing is given and the flag stays up for a later claim.
    const auto campaign = std::ranges::find(campaigns, role.career(), &CDatasetCampaignData::career);
    const auto* row =
        campaign != campaigns.end() ? tables.findRow<CDatasetRes_campaignData>(campaign->giftId) : nullptr;
    if (row && role.get(kAttrFirstRechargeGift) != 0 && server().feature<Bag>().give(role, row->gifts)) {
        role.set(kAttrFirstRechargeGift, 0);
    }
}

void Recharge::onClaimCardGift(Role& role, const MSG_ROLE_RECEIVE_MONTH_CARD&) {
    // Shifts the time so that a gift day begins at the turn and not at midnight. Were the turn
    // five hours after midnight, a claim at 04:00 would still count for the day before.
    const auto dayOf = [](std::int64_t seconds) { return ServerClock::dayOf(seconds - vip::kDayTurnSeconds); };
    const std::int64_t now = server().clock().seconds();
    const auto* gift = server().tables().findRow<CDatasetParameterData>(vip::kMonthCardParameter);
    // One gift for each such day while the card runs, its last second included. Days without a
    // claim aren't made up for, as a claim pays a single amount and stores only its own time.
    if (gift && now <= role.get(kAttrMonthCardEnd) && dayOf(now) != dayOf(role.get(kAttrLastMonthCardGift))) {
        role.add(kAttrDiamonds, gift->amount);
        role.set(kAttrLastMonthCardGift, now);
    }
}

void Recharge::keep(Role& role, Archive& archive) {
    archive(role.change<History>().newestFirst);
}

} // namespace devserver
