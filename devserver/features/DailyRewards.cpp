// The daily sign-in, the rewards for rating and sharing, and the offer service's one sample offer.
#include "data/TableSet.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/Feature.h"
#include "devserver/core/JsonText.h"
#include "devserver/core/Server.h"
#include "devserver/core/WebService.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Hero.h"
#include "engine/io/FileSystem.h"
#include "net/messages/RoleMessages.h"

#include <fmt/format.h>

namespace devserver {
namespace {

constexpr int kRefused = 1;
constexpr int kDays = 30;
constexpr int kAppraisalDiamonds = 50;
// Used in three ways: as the route, as the path below the content folder and as the end of the
// picture's URL in the offer.
constexpr const char* kOfferPicture = "/offer/lantern_lane.png";

class DailyRewards : public Feature {
public:
    explicit DailyRewards(Server& server) : Feature(server) {
        handle(&DailyRewards::onSignIn);
        handle(&DailyRewards::onAppraised);
        handle(&DailyRewards::onClaimAppraisal);
        server.web().route("/offer", [this](const WebRequest& request) { return WebReply{offer(request).str()}; });
        server.web().route(kOfferPicture, [&server](const WebRequest&) {
            // Read anew for each request; a file that cannot be read gives an empty body.
            return WebReply{engine::readFile(server.options().contentFolder + kOfferPicture).value_or("")};
        });
    }

private:
    JsonText offer(const WebRequest& request) const {
        const std::string host = fmt::format("http://{}:{}", request.localAddress, server().web().port());
        return JsonText::object(
            {{"error", 0},
             {"result", JsonText::object({{"content", "Try Lantern Lane, a puzzle for quiet evenings."},
                                          {"img", host + kOfferPicture},
                                          {"target_app_sign", "org.example.lanternlane"},
                                          {"click_url", "http://example.org/lantern-lane"}})}});
    }

    bool give(Role& role, const CDatasetSign_rewardData& reward) {
        switch (reward.kind) {
        case SignRewardKind::Gold: role.add(kAttrGold, reward.count); return true;
        case SignRewardKind::GiftGold: role.add(kAttrGiftGold, reward.count); return true;
        case SignRewardKind::Experience: server().feature<Hero>().gainExperience(role, reward.count); return true;
        // A kind without a case of its own is cast to E_PROPS_TYPE, so its number must mean the
        // same in both enums. Only this branch can fail, since it depends on the bag.
        default:
            return server().feature<Bag>().give(
                role, PropStack{static_cast<E_PROPS_TYPE>(reward.kind), reward.typeId, reward.count});
        }
    }

    void onSignIn(Role& role, const MSG_GET_SIGN_REWARD&) {
        // Turns the stored day into the next one of a 30-day cycle: 0 gives 1, 29 gives 30, and 30
        // starts again at 1.
        const int day = static_cast<int>(role.get(kAttrSignInDays) % kDays) + 1;
        const auto* reward = server().tables().findRow<CDatasetSign_rewardData>(day);
        // give() is tested last because it changes the role: it must not run for a second sign-in
        // on the same day or without a reward row. If it fails, neither attribute is set, so the
        // player can try again that day.
        if (ServerClock::dayOf(role.get(kAttrLastSignInTime)) == server().clock().today() || !reward ||
            !give(role, *reward)) {
            return role.send(MSG_GET_SIGN_REWARD_R{.result = kRefused});
        }
        role.set({{kAttrSignInDays, day}, {kAttrLastSignInTime, server().clock().seconds()}});
        role.send(MSG_GET_SIGN_REWARD_R());
    }

    void onAppraised(Role& role, const MSG_SET_APPRAISE_STAR& request) {
        // Only these two flags are let in, so a client cannot use this request to set the
        // reward-taken bits, which share the attribute.
        if (request.flag == kAppraiseRated || request.flag == kAppraiseShared) {
            role.set(kAttrAppraiseFlags, role.get(kAttrAppraiseFlags) | request.flag);
        }
    }

    void onClaimAppraisal(Role& role, const MSG_RECEIVE_APPRAISE_STAR_REWARD& request) {
        const std::int64_t flags = role.get(kAttrAppraiseFlags);
        // A claim names the taken bit and counts only if the matching deed bit is set. The taken
        // bit is then stored, so the same claim made again adds no diamonds.
        const bool earned = (request.flag == kAppraiseRatingRewardTaken && (flags & kAppraiseRated)) ||
                            (request.flag == kAppraiseSharingRewardTaken && (flags & kAppraiseShared));
        if (earned && !(flags & request.flag)) {
            role.add(kAttrDiamonds, kAppraisalDiamonds);
            role.set(kAttrAppraiseFlags, flags | request.flag);
        }
    }
};

const FeatureRegistration<DailyRewards> registration(Phase::Progress);

} // namespace
} // namespace devserver
