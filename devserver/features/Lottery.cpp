// The five lotteries. Kind n draws from award set n, and the rarer an award's frame, the rarer the award.
#include "data/TableSet.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "net/messages/LotteryMessages.h"

#include <map>
#include <random>
#include <vector>

namespace devserver {
namespace {

constexpr int kKinds = 5;
// A win of this frame kind is announced to everybody.
constexpr int kGrandFrame = 2;

// Each role has one of these, and keep archives it. A kind gets its entry, with a count of 0, the
// first time drawsToday looks it up.
struct Draws {
    std::int64_t day = 0;
    std::map<int, int> countByKind;
};

struct Payment {
    EDT_ATTRIBUTE money;
    DrawResult whenShort;
};

// Pairs the money to charge with the result that tells the client it has too little of it. A
// currency other than gold and gift gold is charged as diamonds.
Payment paymentIn(LotteryCurrency currency) {
    switch (currency) {
    case LotteryCurrency::Gold: return {kAttrGold, kDrawLacksGold};
    case LotteryCurrency::GiftGold: return {kAttrGiftGold, kDrawLacksGiftGold};
    default: return {kAttrDiamonds, kDrawLacksDiamonds};
    }
}

// The number of tickets that an award gets in pickAward. In a set with one award of each weight
// there are 1 + 4 + 10 = 15 tickets, so the grand one comes up once in 15 draws on average.
int weightOf(const CDatasetAwardData& award) {
    return award.frameKind == kGrandFrame ? 1 : award.frameKind > 0 ? 4 : 10;
}

class Lottery : public Feature {
public:
    explicit Lottery(Server& server) : Feature(server) {
        handle(&Lottery::onSets);
        handle(&Lottery::onDraw);
    }

    void keep(Role& role, Archive& archive) override {
        Draws& draws = role.change<Draws>();
        archive(draws.day, draws.countByKind);
    }

private:
    void onSets(Role& role, const MSG_GET_LOTTERY_ID&) {
        MSG_GET_LOTTERY_ID_R reply;
        for (int kind = 1; kind <= kKinds; ++kind) {
            reply.add({.kind = kind, .awardSetId = kind, .timesUsed = drawsToday(role, kind)});
        }
        role.send(reply);
    }

    // The award is picked before draw checks the role, and counts for nothing unless the result is
    // kResultOk. A missing rule row or an empty award set gives kDrawRefused, and awardId stays 0
    // on a refusal.
    void onDraw(Role& role, const MSG_START_LOTTERY& request) {
        const auto* rules = server().tables().findRow<CDatasetBingoData>(request.kind);
        const auto* award = pickAward(request.kind);
        const int result = rules && award ? draw(role, *rules, *award) : kDrawRefused;
        const int awardId = result == kResultOk ? award->id : 0;
        role.send(MSG_START_LOTTERY_R{
            .awardId = awardId, .result = result, .kind = request.kind, .timesUsed = drawsToday(role, request.kind)});
        if (result == kResultOk && award->frameKind == kGrandFrame) {
            server().broadcast(MSG_BROADCAST_LOTTERT_AWARD_INFO{.playerName = role.name, .awardId = awardId});
        }
    }

    int draw(Role& role, const CDatasetBingoData& rules, const CDatasetAwardData& award) const {
        const Payment payment = paymentIn(rules.currency);
        // A reference into the role's own count, so that the increment at the end is what the
        // reply then reports.
        int& draws = drawsToday(role, rules.id);
        if (role.get(kAttrVipLevel) < rules.requiredVipLevel) {
            return kDrawLacksVipLevel;
        }
        // A limit of 0 or less means no limit. With a limit of 3, counts 0, 1 and 2 pass and the
        // fourth draw is refused.
        if (rules.dailyDraws > 0 && draws >= rules.dailyDraws) {
            return kDrawsUsedUp;
        }
        if (role.get(payment.money) < rules.price) {
            return payment.whenShort;
        }
        // Giving comes before paying, so a prize that the bag does not accept costs neither money
        // nor a draw.
        if (!server().feature<Bag>().give(role, award.prize)) {
            return kDrawRefused;
        }
        role.spend(payment.money, rules.price);
        ++draws;
        return kResultOk;
    }

    const CDatasetAwardData* pickAward(int awardSet) const {
        std::vector<const CDatasetAwardData*> tickets;
        for (const auto& award : server().tables().allRows<CDatasetAwardData>()) {
            if (award.awardSet == awardSet) {
                tickets.insert(tickets.end(), weightOf(award), &award);
            }
        }
        if (tickets.empty()) {
            return nullptr;
        }
        // The distribution includes both of its bounds, hence the - 1. The check for an empty list
        // has to come first, or the upper bound would wrap around.
        return tickets[std::uniform_int_distribution<std::size_t>(0, tickets.size() - 1)(server().random())];
    }

    int& drawsToday(Role& role, int kind) const {
        return server().clock().ofToday(role.change<Draws>()).countByKind[kind];
    }
};

const FeatureRegistration<Lottery> registration(Phase::Progress);

} // namespace
} // namespace devserver
