/*
 * Drives the forge and wash windows by taps against a test server and compares three things: the
 * requests that arrive, the piece the server keeps and the piece the client shows. A test first
 * prepares the hammer and the veteran's purse, then opens a window through openForge, then taps
 * and waits. Where chance would decide, it either answers in the server's place or rewrites the
 * server's odds. The single-try button doubles as the sign of a run in progress, since it stays
 * disabled until the run has ended.
 */
#include "app/ui/base/ClipNode.h"
#include "data/TableSet.h"
#include "data/records/ForgeRecords.h"
#include "engine/render/Image.h"
#include "game/common/DialogCommon.h"
#include "game/forge/EquipWashRefine.h"
#include "game/forge/ForgeWindow.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "logic/logicProp/LogicProp.h"
#include "scene/ModuleManager.h"
#include "tests/game/backpack/BagTest.h"

#include <gmock/gmock.h>

#include <utility>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int kWhetstone = 2;
constexpr int kStarShard = 3;
// Row ids of the legendary hammer's level 0.
constexpr int kLevelZero = 405000;

class ForgeTest : public BagTest {
protected:
    // The piece as the server keeps it, which a test may change before the client enters.
    // shownHammer() looks up the client's copy by uid on each call, so the two agree only once a
    // reply has been taken in.
    EquipAttribute& hammer() { return piece(kLegendaryHammer).attribute; }
    const EquipAttribute& shownHammer() {
        return LogicProp::getSingleton()->getEquipByID(piece(kLegendaryHammer).uid)->attribute;
    }

    // Enters the town itself, so whatever the window should open on, such as the hammer's level,
    // gold or diamonds, is set before this call.
    void openForge(PropOperateView::ViewId button) {
        enterTown(veteran());
        openDialog(kPropsEquip, kLegendaryHammer);
        tap(button);
        settle();
    }

    // The server's own row, for odds that leave nothing to chance.
    CDatasetStar_levelupData& serverStarRow(int id) {
        // The tables hand out const rows; the cast lets a test edit one in place. The edit holds
        // for later requests until it is set back, and the id must name an existing row.
        return const_cast<CDatasetStar_levelupData&>(*server().tables().findRow<CDatasetStar_levelupData>(id));
    }
    // Odds count in thousandths: 1000 makes an outcome certain and 0 rules it out. With both at 0
    // the try neither raises nor lowers the level.
    void setServerOdds(int id, int success, int downgrade) {
        serverStarRow(id).successOdds = success;
        serverStarRow(id).downgradeOdds = downgrade;
    }
    // The results in the order in which they were sent, so the size of the list also tells how
    // many tries the server has answered.
    std::vector<int> starResults() {
        std::vector<int> results;
        for (const auto& reply : server().log().sent<MSG_EQUIP_STAR_LEVELUP_R>()) {
            results.push_back(reply.result);
        }
        return results;
    }

    void waitForButtons() {
        waitUntil([&] { return view(ForgeWindow::kOnce)->isEnabled(); });
    }
};

TEST_F(ForgeTest, ARunSendsOneRequestForEachPlayedOutcomeUntilARefusal) {
    hammer().intensifyCode = kLevelZero + 11;
    openForge(PropOperateView::kIntensify);
    EXPECT_EQ(textOf(ForgeWindow::kSuccessOdds), "Success:    61.5%");
    screenshot("forge_intensify");

    // The server's own handler stays silent from here on, so each outcome below is exactly the one
    // that the test sends.
    server().router().withhold<MSG_EQUIP_UPGRAGE>();
    tap(ForgeWindow::kTenTimes);
    // Each result is paired with the level shown after it. From 11, a success gives 12, a kept
    // level stays at 12, a lost one falls to 11, and the refusal leaves 11.
    const std::pair<int, int> answers[] = {
        {kResultOk, 12}, {kResultForgeLevelKept, 12}, {kResultForgeLevelLost, 11}, {kResultForgeLacksMaterials, 11}};
    std::size_t sent = 0;
    for (const auto& [result, level] : answers) {
        ++sent;
        ASSERT_TRUE(waitUntil([&] { return server().log().received<MSG_EQUIP_UPGRAGE>().size() == sent; }));
        EXPECT_FALSE(view(ForgeWindow::kOnce)->isEnabled());
        // The reply carries a result but no level, so the level checked below is the one that the
        // client works out for itself.
        veteran().send(MSG_EQUIP_UPGRAGE_R{.result = result, .equipId = piece(kLegendaryHammer).uid});
        // Still the same count just after the reply: the next request waits until this outcome has
        // been played.
        EXPECT_THAT(requests<MSG_EQUIP_UPGRAGE>(), SizeIs(sent));
        EXPECT_EQ(shownHammer().intensifyLevel(), level);
    }
    // Time enough for another request to show up if the refusal had not ended the run. The tap
    // after it then adds exactly one, the fifth.
    stepSeconds(3);
    tap(ForgeWindow::kOnce);
    EXPECT_THAT(requests<MSG_EQUIP_UPGRAGE>(), SizeIs(sent + 1));
}

TEST_F(ForgeTest, ARunStopsWhenTheGoldIsGone) {
    // A try is paid for from the row of the level it aims at, so rows 1 to 3 add up to the price
    // of the first three tries from level 0. The fourth finds no gold and opens the quick-buy
    // window instead of sending a request.
    int gold = 0;
    for (int level = 1; level <= 3; ++level) {
        gold += server().tables().findRow<CDatasetUpgradeData>(kLevelZero + level)->goldCost;
    }
    veteran().set(kAttrGold, gold);
    openForge(PropOperateView::kIntensify);
    tap(ForgeWindow::kTenTimes);
    waitUntil([&] { return isOpen(MODULE_QUICK_BUY); });
    EXPECT_THAT(requests<MSG_EQUIP_UPGRAGE>(), SizeIs(3));
    EXPECT_EQ(hammer().intensifyLevel(), 3);
    EXPECT_EQ(veteran().get(kAttrGold), 0);
}

TEST_F(ForgeTest, MissingWhetstonesArePaidInDiamonds) {
    pack({{kPropsEquip, kLegendaryHammer, 1}, {kPropsSundry, kWhetstone, 1}});
    hammer().intensifyCode = kLevelZero + 4;
    veteran().set(kAttrDiamonds, 10);
    openForge(PropOperateView::kIntensify);
    tap(ForgeWindow::kOnce);
    EXPECT_THAT(textOf(GameQuickBuy::kPrompt), HasSubstr("4 diamonds"));
    tap(GameQuickBuy::kConfirm);
    waitUntilClosed(MODULE_QUICK_BUY);
    // Confirming the purchase also goes on with the try: without a second tap the button is busy,
    // the level goes from 4 to 5, and 10 - 4 = 6 diamonds remain.
    EXPECT_FALSE(view(ForgeWindow::kOnce)->isEnabled());
    waitForButtons();
    EXPECT_EQ(shownHammer().intensifyLevel(), 5);
    EXPECT_EQ(veteran().get(kAttrDiamonds), 6);
}

TEST_F(ForgeTest, TheTopLevelSendsNothing) {
    hammer().intensifyCode = kLevelZero + 20;
    openForge(PropOperateView::kIntensify);
    tap(ForgeWindow::kOnce);
    // At the last level there is no next price to show, and the tap is turned down with a toast
    // before anything reaches the server.
    EXPECT_FALSE(isShown(ForgeWindow::kCostArea));
    EXPECT_THAT(toasts(), Contains(HasSubstr("any further")));
    EXPECT_THAT(requests<MSG_EQUIP_UPGRAGE>(), IsEmpty());
}

// Whether the view's letters show through the nearest clip around it, as last drawn: a fifth of a line's box is the
// room above and below its letters.
bool showsWhole(const View& view) {
    const engine::Rect box = view.getNode()->getWorldBoundingBox();
    for (const engine::Node* node = view.getNode()->getParent(); node; node = node->getParent()) {
        // The search ends at the first enabled clip going outwards; clips further out are not
        // looked at.
        if (const auto* clip = dynamic_cast<const ClipNode*>(node); clip && clip->isClipEnabled()) {
            // Only the height counts. For a box 20 high, at least 16 must lie inside the clip.
            return clip->getClipRect().intersection(box).size().height >= 0.8f * box.size().height;
        }
    }
    return true;
}

TEST_F(ForgeTest, TheGainPaidForShowsInTheBoxOfLevels) {
    enterTown(veteran());
    for (const auto& [button, gain] : {std::pair{PropOperateView::kIntensify, "Attack    308 + 16"},
                                       std::pair{PropOperateView::kRiseStar, "Attack    308 + 8"}}) {
        SCOPED_TRACE(gain);
        openDialog(kPropsEquip, kLegendaryHammer);
        tap(button);
        settle();
        const View* line = findText(gain);
        ASSERT_NE(line, nullptr);
        drawFrame(); // which places the clips
        EXPECT_TRUE(showsWhole(*line));
        // The second pass starts again from the bag's dialog, with no window of the first one left
        // in front of it.
        ModuleManager::getSingleton()->closeAll();
        settle();
    }
}

TEST_F(ForgeTest, ARunOfStarsCrossesIntoTheNextTier) {
    hammer().starCode = kLevelZero + 6;
    veteran().set(kAttrGold, 10'000'000);
    openForge(PropOperateView::kRiseStar);
    screenshot("forge_rise_star");
    // Each request gets this same success, so the odds play no part and ten tries lead from star 6
    // to star 16.
    server().router().answer<MSG_EQUIP_STAR_LEVELUP>(
        MSG_EQUIP_STAR_LEVELUP_R{.result = kResultOk, .equipId = piece(kLegendaryHammer).uid});
    tap(ForgeWindow::kTenTimes);
    waitForButtons();
    EXPECT_THAT(requests<MSG_EQUIP_STAR_LEVELUP>(), SizeIs(10));
    EXPECT_EQ(shownHammer().starLevel(), 16);
    // The odds of the tier reached must read as a whole number, with no decimal point.
    EXPECT_THAT(textOf(ForgeWindow::kDowngradeOdds), testing::Not(HasSubstr(".")));
}

TEST_F(ForgeTest, TheServersStarOutcomesArePlayedInARunUntilItRefuses) {
    constexpr int kStarSeven = kLevelZero + 7;
    constexpr int kNoSuchSundry = 99;
    hammer().starCode = kStarSeven;
    veteran().set(kAttrGold, 10'000'000);
    // From star 7 the first try reads the row of star 8 and is certain to succeed; the second
    // reads the row of star 9 and keeps the level.
    setServerOdds(kStarSeven + 1, 1000, 0);
    setServerOdds(kStarSeven + 2, 0, 0);
    openForge(PropOperateView::kRiseStar);
    tap(ForgeWindow::kTenTimes);

    // The next request waits for the card's effect, which leaves time to change the odds.
    const auto waitForReply = [&](std::size_t count, int level) {
        // A failed assertion here leaves only the lambda, not the test.
        ASSERT_TRUE(waitUntil([&] { return starResults().size() == count; }));
        step(3);
        EXPECT_EQ(shownHammer().starLevel(), level);
        // The button is still disabled between replies, which shows that the run goes on by
        // itself.
        EXPECT_FALSE(view(ForgeWindow::kOnce)->isEnabled());
    };
    waitForReply(1, 8);
    stepSeconds(0.4f);
    screenshot("forge_star_raised");
    waitForReply(2, 8);
    // The third try aims at star 9 again and now has to lose a level, 8 to 7. The fourth aims at
    // star 8, whose row still promises success.
    setServerOdds(kStarSeven + 2, 0, 1000);
    waitForReply(3, 7);
    // Only the server's row names a sundry that nobody has, so the client still sends its fifth
    // request and learns of the lack from the reply.
    serverStarRow(kStarSeven + 2).materials[0].id = kNoSuchSundry;
    waitForReply(4, 8);
    waitForButtons();
    EXPECT_EQ(shownHammer().starLevel(), 8);
    EXPECT_EQ(starResults(), (std::vector<int>{kResultOk, kResultForgeLevelKept, kResultForgeLevelLost, kResultOk,
                                               kResultForgeLacksMaterials}));
    stepSeconds(3);
    EXPECT_THAT(requests<MSG_EQUIP_STAR_LEVELUP>(), SizeIs(5));
    screenshot("forge_rise_star_refused");

    // With the material back and success certain, one more try takes the hammer from 8 to 9: a
    // refusal does not block later tries.
    serverStarRow(kStarSeven + 2).materials[0].id = kStarShard;
    setServerOdds(kStarSeven + 2, 1000, 0);
    tap(ForgeWindow::kOnce);
    waitForButtons();
    EXPECT_EQ(shownHammer().starLevel(), 9);
}

TEST_F(ForgeTest, AWashKeepsLockedLinesAndAsksOnceAboutDiamonds) {
    using Wash = EquipWashRefine;
    openForge(PropOperateView::kRefine);
    const std::int64_t diamonds = veteran().get(kAttrDiamonds);
    const std::int64_t lockedValue = hammer().extraAttribute.attributes[1].value;
    screenshot("forge_wash_idle");

    tap(Wash::kFirstLock + 1);
    tap(Wash::kWash);
    EXPECT_THAT(textOf(DialogCommon::kMessage), HasSubstr("10 diamonds"));
    tap(DialogCommon::kRightButton);
    const auto washes = requests<MSG_EQUIP_REFINE_REQ>();
    ASSERT_THAT(washes, SizeIs(1));
    // One flag for each line: 1 washes it and 0 leaves it locked, here the second.
    EXPECT_THAT(washes[0].refine, ElementsAre(1, 0, 1));
    EXPECT_EQ(textOf(Wash::kFirstRolled + 1), "Locked");
    screenshot("forge_wash");

    const std::string rolled = textOf(Wash::kFirstRolled);
    tap(Wash::kKeep);
    waitUntil([&] { return !isShown(Wash::kKeep); });
    EXPECT_EQ(textOf(Wash::kFirstValue), rolled);
    EXPECT_EQ(shownHammer().extraAttribute.attributes[1].value, lockedValue);

    // No question comes this time. The second wash costs 10 diamonds like the first, hence 20 in
    // all.
    tap(Wash::kWash);
    stepSeconds(1);
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 20);
    // Leaving with a rolled result undecided asks first; agreeing sends a decision of 0, which
    // drops the roll, where the keep button sent 1.
    pressBack();
    tap(DialogCommon::kRightButton);
    waitUntilClosed(MODULE_WASH_REFINE);
    const auto decisions = requests<MSG_EQUIP_REFINE_CONFIRM>();
    ASSERT_THAT(decisions, SizeIs(2));
    EXPECT_EQ(decisions[0].keep, 1);
    EXPECT_EQ(decisions[1].keep, 0);
}

// A piece has room for three lines whatever number it gives.
TEST_F(ForgeTest, AWashReadsNoMoreThanThreeLines) {
    using Wash = EquipWashRefine;
    hammer().extraAttributeCount = 9;
    openForge(PropOperateView::kRefine);
    tap(Wash::kWash);
    // The keep button appears once the roll has come back. A count of 9 still gives a request of
    // three flags.
    ASSERT_TRUE(waitUntil([&] { return isShown(Wash::kKeep); }));
    EXPECT_TRUE(isShown(Wash::kFightChange));
    EXPECT_THAT(requests<MSG_EQUIP_REFINE_REQ>().back().refine, ElementsAre(1, 1, 1));
}

TEST_F(ForgeTest, APieceWithAllLinesLockedCannotBeWashed) {
    // With a single line there is no second lock to show, and locking the first leaves nothing to
    // wash.
    hammer().extraAttributeCount = 1;
    openForge(PropOperateView::kRefine);
    EXPECT_FALSE(isShown(EquipWashRefine::kFirstLock + 1));
    tap(EquipWashRefine::kFirstLock);
    EXPECT_FALSE(view(EquipWashRefine::kWash)->isEnabled());
}

} // namespace
