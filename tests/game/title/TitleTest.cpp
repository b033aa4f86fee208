/*
 * Runs the title window and title logic against a development server and checks that the window,
 * the hero in town and the server's role agree while titles are put on, taken off, revoked and
 * timed out. The tests act as the player through taps or LogicTitle, and reach into the server
 * through titles() to grant or revoke. Expiry date formatting is checked apart, without a world.
 */
#include "devserver/features/Titles.h"
#include "game/properties/GameProperties.h"
#include "game/title/GameTitle.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicTitle/LogicTitle.h"
#include "net/messages/TitleMessages.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;

namespace {

constexpr int kWarden = 3;
constexpr int kRisingStar = 21;

class TitleTest : public WorldTest {
protected:
    devserver::Titles& titles() { return server().feature<devserver::Titles>(); }
};

TEST_F(TitleTest, ATitleIsWornTakenOffAndLost) {
    enterTown(veteran());
    // Read before a title is put on, so the check below measures the bonus alone: 200 here would
    // have to become 250.
    const std::int64_t attack = veteran().get(kAttrAttack);
    open(MODULE_PROPERTIES);
    settle();
    tap(GameProperties::kTitles);
    settle();
    EXPECT_FALSE(isOpen(MODULE_PROPERTIES));
    ASSERT_TRUE(isOpen(MODULE_TITLE));
    EXPECT_FALSE(isShown(GameTitle::kSet));
    EXPECT_EQ(textOf(GameTitle::countOf(1)), "(3/4)");
    EXPECT_EQ(textOf(GameTitle::kDescription), clientText(30100)) << "the pane says what to do";
    screenshot("titles_none_worn");

    tap(GameTitle::toggleOf(1));
    tapItem(GameTitle::listOf(1), 2);
    tap(GameTitle::kSet);
    waitUntil([&] { return hero().getTitleId() == kWarden; });
    EXPECT_GT(hero().getTitleHeight(), 0);
    EXPECT_EQ(veteran().get(kAttrAttack), attack + 50);
    screenshot("titles");

    tap(GameTitle::kRemove);
    waitUntil([&] { return hero().getTitleId() == 0; });
    EXPECT_TRUE(isShown(GameTitle::kSet));

    titles().revoke(veteran(), kWarden);
    step(3);
    EXPECT_EQ(textOf(GameTitle::countOf(1)), "(2/4)");
    EXPECT_FALSE(isShown(GameTitle::kSet));
}

TEST_F(TitleTest, ATimedTitleIsTakenOffWhenItRunsOut) {
    // Revoked before entering town, so a Rising Star he already holds cannot stand in for the
    // timed one granted below.
    titles().revoke(veteran(), kRisingStar);
    enterTown(veteran());
    titles().grant(veteran(), kRisingStar, std::chrono::seconds(10));
    LogicTitle::getSingleton()->requestSetTitle(kRisingStar);
    // Seven of the ten seconds pass here and six more below, so the title is still worn now and
    // has run out by second 13.
    stepSeconds(7);
    EXPECT_THAT(toasts(), Contains(HasSubstr("Rising Star")));
    EXPECT_EQ(hero().getTitleId(), kRisingStar);
    screenshot("title_in_town");

    stepSeconds(6);
    const auto sent = requests<MSG_SET_TITLE>();
    // The first request is the test's own; the second, with title 0, is the client taking the
    // title off.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].titleId, 0);
    EXPECT_EQ(hero().getTitleId(), 0);
    EXPECT_FALSE(LogicTitle::getSingleton()->isHasObtainedTitle(kRisingStar));
}

TEST(TitleExpiryTest, AFixedDateIsShownOnlyWhenItIsWhole) {
    EXPECT_EQ(GameTitle::formatFixedExpiry("20141231T235959"), "2014-12-31 23:59:59");
    for (const char* text : {"", "0", "20141231", "2014123T235959", "20141231T2359", "20141231T235959T"}) {
        EXPECT_EQ(GameTitle::formatFixedExpiry(text), "") << text;
    }
}

} // namespace
