/*
 * Plants sign-in, recharge and month card attributes on the server's role, enters the town, and
 * checks which windows open unasked and which one follows when a window is closed. Times are
 * seconds of the server's clock. PopUpsTest allows pop-ups before each of its scenarios, while the
 * recharge gift scenario runs on plain CityTest and changes the attributes after entry.
 */
#include "game/city/CityPopUps.h"
#include "engine/io/Settings.h"
#include "net/messages/RoleMessages.h"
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
    // A sign-in made today keeps the sign-in window out of the chain; when it is a day old, as in
    // the new day scenario, that window comes before the recharge offer.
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
    // The recharge total stays at 60, so the slot empties because the gift is gone, not because
    // the recharge is.
    setAttribute(kAttrFirstRechargeGift, 0);
    EXPECT_EQ(moduleIn(3005), MODULE_NULL);
}

TEST_F(PopUpsTest, OnANewDayTheNewsLeadsToTheSignInAndThatToTheFirstRechargeOffer) {
    veteran().set(kAttrLastSignInTime, now() - kDay);
    veteran().set(kAttrRechargeTotal, 0);
    ASSERT_TRUE(enterTown(veteran()));
    waitUntil([&] { return isOpen(MODULE_DAILY_SIGN_IN); });
    EXPECT_FALSE(isOpen(MODULE_FIRST_RECHARGE));
    EXPECT_EQ(requests<MSG_QUERY_ROLE_BUY_GOLD_COUNT>().size(), 1u);
    settle();
    closeWindow(MODULE_DAILY_SIGN_IN);
    EXPECT_TRUE(isOpen(MODULE_FIRST_RECHARGE));
    closeWindow(MODULE_FIRST_RECHARGE);

    loadMap(kHomeScreen, 600, 120, kCityScene);
    EXPECT_FALSE(isOpen(MODULE_DAILY_SIGN_IN)) << "once a process";
}

TEST_F(PopUpsTest, TheLivenessWindowIntroducesItselfOnceAtLevelEleven) {
    ASSERT_TRUE(enterAtLevel(10));
    settle();
    // Closes whichever of the three windows is up, one per turn, so that only the level change
    // below can bring up the next one.
    while (isOpen(MODULE_FIRST_RECHARGE) || isOpen(MODULE_DAILY_SIGN_IN) || isOpen(MODULE_MONTH_CARD_REWARD)) {
        pressBack();
        settle();
    }
    setAttribute(kAttrLevel, 11);
    ASSERT_TRUE(isOpen(MODULE_LIVENESS));
    closeWindow(MODULE_LIVENESS);
    setAttribute(kAttrLevel, 12);
    EXPECT_FALSE(isOpen(MODULE_LIVENESS));
    EXPECT_TRUE(engine::Settings::instance().getBool(CityPopUps::kLivenessShownKey));
}
