/*
 * Changes attributes on the server's role and checks what the client's LogicHeroData makes of
 * them: stored values, events and toasts. One test follows the three kinds of money, the other a
 * temporary VIP level up to its end.
 */
#include "logic/logicHero/LogicHeroData.h"

#include "tests/support/WorldTest.h"

#include <utility>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

class LogicHeroDataTest : public WorldTest {
protected:
    static LogicHeroData& data() { return *LogicHeroData::getSingleton(); }

    // Sets the value on the server's side and runs three steps, so the client has handled it
    // before the next line.
    void set(EDT_ATTRIBUTE attribute, std::int64_t value) {
        veteran().set(attribute, value);
        step(3);
    }

    Subscriptions m_subscriptions;
};

TEST_F(LogicHeroDataTest, MoneyChangesAreAnnouncedWithTheirSize) {
    veteran().set({{kAttrGold, 500}, {kAttrDiamonds, 40}, {kAttrGiftGold, 10}});
    enterTown(veteran());
    EXPECT_EQ(data().gold, 500u);
    EXPECT_EQ(data().getLevel(), veteran().level());
    EXPECT_EQ(hero().getHp(), veteran().get(kAttrHp));

    std::vector<std::pair<int, int>> changes;
    // Relies on the rise and fall events having consecutive ids from kGoldRose to kGiftGoldFell.
    for (int event = LogicHeroData::kGoldRose; event <= LogicHeroData::kGiftGoldFell; ++event) {
        m_subscriptions.add(&data(), event, [&](const INTArgs& args) { changes.emplace_back(args.type, args.value); });
    }
    // This is 4294967746, whose low 32 bits are 450 again. The change goes unannounced, yet the
    // stored gold must keep its full width.
    constexpr std::int64_t kSameLowBits = 450 + (std::int64_t{1} << 32);
    set(kAttrGold, 450);
    set(kAttrGold, kSameLowBits);
    set(kAttrDiamonds, 47);
    set(kAttrGiftGold, 15);
    set(kAttrGiftGold, 10);

    // Gold 500 to 450 is a fall of 50, diamonds 40 to 47 a rise of 7, and gift gold goes 10, 15,
    // 10.
    EXPECT_THAT(changes, ElementsAre(Pair(LogicHeroData::kGoldFell, 50), Pair(LogicHeroData::kDiamondsRose, 7),
                                     Pair(LogicHeroData::kGiftGoldRose, 5), Pair(LogicHeroData::kGiftGoldFell, 5)));
    EXPECT_EQ(data().gold, kSameLowBits);
    EXPECT_THAT(toasts(), testing::Contains(HasSubstr("5 vouchers")).Times(1));
    EXPECT_FALSE(data().processAttr(200, 1));
}

TEST_F(LogicHeroDataTest, ATemporaryVipLevelCountsUntilItsEndIsAnnounced) {
    veteran().set(kAttrVipLevel, 3);
    enterTown(veteran());
    int endings = 0;
    m_subscriptions.add(&data(), LogicHeroData::kTempVipEnded, [&] { ++endings; });

    set(kAttrTempVipLevel, 5);
    // The temporary level has no end time yet, so the lasting level 3 still counts.
    EXPECT_EQ(data().getActivateViplv(), 3);
    set(kAttrTempVipEnd, server().clock().seconds() + 4);
    EXPECT_EQ(data().getActivateViplv(), 5);
    EXPECT_NEAR(data().getVipTempleftTime(), 4, 1);

    // Well past the end four seconds away, so a repeated announcement would show as a second
    // ending.
    stepSeconds(8);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(data().getActivateViplv(), 3);
    EXPECT_EQ(data().getVipTempleftTime(), 0);
    EXPECT_THAT(toasts(), testing::Contains(HasSubstr("VIP has ended")));
}

} // namespace
