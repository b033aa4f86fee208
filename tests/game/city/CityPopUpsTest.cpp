#include "tests/game/city/CityTest.h"

namespace {

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

class PopUpsTest : public CityTest {
protected:
    void SetUp() override { allowPopUps(); }
    int now() { return static_cast<int>(server().clock().seconds()); }
};

} // namespace

TEST_F(PopUpsTest, TheFirstRechargeOfferLeadsOnToAnUnclaimedMonthCard) {
    veteran().set(kAttrLastSignInTime, now());
    veteran().set(kAttrRechargeTotal, 0);
    veteran().set(kAttrMonthCardEnd, now() + kDay);
    veteran().set(kAttrLastMonthCardGift, now() - 8 * kHour); // at 02:00 today
    ASSERT_TRUE(enterTown(veteran()));
    waitUntil([&] { return isOpen(MODULE_FIRST_RECHARGE); });
    settle();
    closeWindow(MODULE_FIRST_RECHARGE);
    EXPECT_TRUE(isOpen(MODULE_MONTH_CARD_REWARD));
}

TEST_F(CityTest, ARechargeOffersItsGiftAndTakingThatRemovesTheButton) {
    ASSERT_TRUE(enterTown(veteran()));
    ASSERT_EQ(moduleIn(3005), MODULE_FIRST_RECHARGE);
    setAttribute(kAttrFirstRechargeGift, 1);
    setAttribute(kAttrRechargeTotal, 60);
    EXPECT_TRUE(isOpen(MODULE_FIRST_RECHARGE));
    setAttribute(kAttrFirstRechargeGift, 0);
    EXPECT_EQ(moduleIn(3005), MODULE_NULL);
}
