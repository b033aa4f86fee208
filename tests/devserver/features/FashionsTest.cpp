#include "net/messages/FashionMessages.h"
#include "tests/support/ServerTest.h"

namespace {

using FashionsTest = ServerTest;

constexpr int kDuskwatch = 101;

// The client knows no refusal of a purchase, so one is answered with what the player already has.
TEST_F(FashionsTest, APurchaseThatCannotBePaidIsAnsweredWithTheDressAsItStands) {
    auto client = ScriptedClient::playing(server(), veteran());
    const auto buy = [&] {
        return client.ask<MSG_PURCHASE_OR_RENEW_DRESS_R>(MSG_PURCHASE_OR_RENEW_DRESS{.typeId = kDuskwatch}).dress;
    };
    veteran().set(kAttrDiamonds, 0);
    const DressSaveInfo none = buy();
    EXPECT_EQ(none.uid, 0u);
    EXPECT_EQ(none.typeId, kDuskwatch);

    veteran().set(kAttrDiamonds, 300);
    const DressSaveInfo bought = buy();
    EXPECT_NE(bought.uid, 0u);
    const DressSaveInfo again = buy();
    EXPECT_EQ(again.uid, bought.uid);
    EXPECT_EQ(again.endTime, bought.endTime);
}

} // namespace
