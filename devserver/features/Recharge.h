// The store that the desktop shell sells from, where everything is free, and what recharging earns: VIP levels with
// their packs, the first-recharge gift and the month card.
#pragma once

#include "devserver/core/Feature.h"
#include "devserver/core/WebService.h"

struct MSG_RECEIVE_RECHARGE_GIFT;
struct MSG_RECEIVE_VIP_GIFT;
struct MSG_RECHARGE_INFO;
struct MSG_ROLE_RECEIVE_MONTH_CARD;

namespace devserver {

class Recharge : public Feature {
public:
    explicit Recharge(Server& server);

    // As after a payment. False for an item that the store does not have.
    bool credit(Role& role, int storeItemId);

    void onWorldCreated() override;
    void keep(Role& role, Archive& archive) override;

private:
    WebReply onPurchase(const WebRequest& request);
    void onHistory(Role& role, const MSG_RECHARGE_INFO& request);
    void onClaimPack(Role& role, const MSG_RECEIVE_VIP_GIFT&);
    void onClaimFirstGift(Role& role, const MSG_RECEIVE_RECHARGE_GIFT&);
    void onClaimCardGift(Role& role, const MSG_ROLE_RECEIVE_MONTH_CARD&);
    int vipLevelAt(std::int64_t rechargeTotal) const;
};

} // namespace devserver
