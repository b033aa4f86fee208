/*
 * Plays the stage list as a player would, by taps and swipes against the test's own server, and
 * checks the screen, the client's state and the requests it sent. A role stands at a portal, the
 * list opens as pages of four cards, and a card leads to a details window from which the stage is
 * entered or swept. Where timing or content matters, a test withholds a server answer or supplies
 * its own before the tap that asks for it. Steps build on the windows left open by earlier steps,
 * so their order counts.
 */
#include "data/TableSet.h"
#include "data/records/PropRecords.h"
#include "engine/io/FileSystem.h"
#include "game/arealist/ArealistView.h"
#include "game/common/DialogCommon.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "game/tips/PropTips.h"
#include "logic/logicArea/LogicArea.h"
#include "net/messages/MapMessages.h"
#include "scene/ModuleManager.h"
#include "tests/support/StageTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <variant>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

enum ListId { kAreas = 1000, kPreviousPage = 1001, kNextPage = 1002, kEntries = 10003 };
enum DetailsId { kEnter = 2, kName = 3, kSweepFive = 11, kSweepOnce = 12, kFreeSweeps = 14, kFirstDrop = 100001 };
enum SweepId { kSweepClose = 1, kFirstLine = 1000, kFirstCell = 2000 };

class GameArealistTest : public StageTest {
protected:
    ArealistView& list() { return *window(MODULE_AREA).get<ArealistView>(kAreas); }
    // isOpen comes first because list() dereferences what it finds, which needs the window to
    // exist. The same wait serves opening, paging and a swipe that springs back.
    void waitForPage() {
        waitUntil([&] { return isOpen(MODULE_AREA) && list().isSettled(); });
    }
    // An area id other than 0 makes that stage the goal: its details open by themselves if the
    // list contains it.
    void openList(devserver::Role& role, int goalAreaId = 0) {
        standAtPortal(role);
        LogicMap::getSingleton()->doTransmitEx(kStagePortal, goalAreaId);
        waitForPage();
        settle();
    }
    // The record of the card that a tap on the view opens.
    PropTips::Record tipsOf(View* view) {
        tap(view);
        // The cast gives null when there is no module or one of another type. The caller then gets
        // a default record, so tests have to look at the alternative and its fields.
        const auto* tips = dynamic_cast<PropTips*>(ModuleManager::getSingleton()->findModule(MODULE_SHOW_ITEM));
        return tips ? tips->getRecord() : PropTips::Record();
    }
    // A positive distance drags to the right, towards the earlier page. The length decides the
    // outcome: 20 springs back and 120 turns the page.
    void swipe(float distance) {
        drag({480, 90}, {480 + distance, 90});
        waitForPage();
    }
};

TEST_F(GameArealistTest, OpensAtTheLastStageWithinReachAndTurnsPages) {
    openList(veteran());
    EXPECT_EQ(list().getPageCount(), 2);
    // Pages count from 0, and so does the focus within a page: page 1 is the second of two and
    // focus 2 its third card. Entries are asked for by page, hence three requests here.
    EXPECT_EQ(list().getPage(), 1);
    EXPECT_EQ(list().getFocus(), 2);
    EXPECT_EQ(requests<MSG_REMAIN_ENTER_COUNT>().size(), 3u);
    EXPECT_FALSE(isShown(kNextPage));
    screenshot("area_list_last_page");

    swipe(20);
    EXPECT_EQ(list().getPage(), 1);
    swipe(120);
    EXPECT_EQ(list().getPage(), 0);
    EXPECT_EQ(list().getFocus(), 3);
    EXPECT_EQ(Views(list().getNodeView(0)).getText(kEntries), "0 /10");
    EXPECT_FALSE(isShown(kPreviousPage));
    stepSeconds(1.5f);
    screenshot("area_list");
    tap(kNextPage);
    waitForPage();
    EXPECT_EQ(list().getPage(), 1);
}

TEST_F(GameArealistTest, IsNotDrawnUntilTheEntriesAreAnswered) {
    // Without this answer the list must stay undrawn, here for three seconds; the test then sends
    // the count itself.
    server().router().withhold<MSG_REMAIN_ENTER_COUNT>();
    standAtPortal(newHero());
    LogicMap::getSingleton()->doTransmit(kStagePortal);
    stepSeconds(3);
    EXPECT_EQ(findText("Bramble Road"), nullptr);

    player().send(MSG_REMAIN_ENTER_COUNT_R{.areaId = kFirstStage, .entriesLeft = -3});
    waitForPage();
    const EventAreaTimeRetain& last = LogicArea::getSingleton()->lastEntriesLeft;
    EXPECT_EQ(std::pair(last.areaId, last.count), std::pair(kFirstStage, -3));
    EXPECT_EQ(list().getList().size(), 1u);
    // The card counts entries used out of ten. With -3 left it stops at 10 instead of reading 13,
    // and entering is refused.
    EXPECT_EQ(textOf(kEntries), "10 /10");
    tap(list().getNodeView(0));
    screenshot("area_details_new_hero");
    tap(kEnter);
    tap(kSweepOnce);
    // Both refusals come in the order of the taps, and no request to enter has left the client.
    EXPECT_THAT(toasts(), testing::ElementsAre(HasSubstr("No entries"), HasSubstr("Clear this stage")));
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), IsEmpty());
}

// A list of battlefields, whose last page cannot be entered today: that page is drawn first, then the one before it,
// where the last battlefield with entries left is pointed out.
TEST_F(GameArealistTest, TheSearchForAnOpenBattlefieldDrawsEachPageItLooksAt) {
    openList(veteran());
    ArealistCache::AreaList fields = list().getList();
    ASSERT_GE(fields.size(), 6u);
    // Six fields fill page 0 with indices 0 to 3 and leave 4 and 5 on page 1, where the search
    // begins.
    fields.resize(6);
    for (auto& field : fields) {
        // The index comes from the element's address, so the loop variable must be a reference
        // into the vector.
        field.name = "Field " + std::to_string(&field - fields.data());
        field.kind = AreaKind::Guild;
        field.dailyEntries = 3;
        field.minLevel = 1;
    }
    server().router().withhold<MSG_REMAIN_ENTER_COUNT>();
    list().setItem(fields, 0);
    // Answers for the half-open range [from, to), then runs three frames so that the list can act
    // on it.
    const auto answer = [&](std::size_t from, std::size_t to, int left) {
        for (std::size_t i = from; i < to; ++i) {
            player().send(MSG_REMAIN_ENTER_COUNT_R{.areaId = fields[i].areaId, .entriesLeft = left});
        }
        step(3);
    };
    constexpr int kNodeName = 10004;
    const auto nameOf = [&](int node) { return Views(list().getNodeView(node)).getText(kNodeName); };
    answer(4, 6, 0);
    EXPECT_EQ(nameOf(1), fields[5].name) << "the page searched is drawn";
    EXPECT_EQ(list().getPage(), 0) << "and left for the one before it";
    answer(0, 2, 2);
    // Fields 0 and 1 have two entries each while 2 and 3 have none, so the last open one is index
    // 1.
    answer(2, 4, 0);
    waitForPage();
    EXPECT_EQ(list().getPage(), 0);
    EXPECT_EQ(list().getFocus(), 1);
    EXPECT_EQ(nameOf(1), fields[1].name);
    EXPECT_EQ(findText(fields[5].name), nullptr);
    EXPECT_NE(findText(fields[1].name), nullptr);
}

TEST_F(GameArealistTest, AGoalOpensItsDetailsOnceAndShortStaminaOffersMore) {
    // Two points are too few for this stage, so tapping enter brings up the quick purchase
    // instead.
    veteran().set(kAttrStamina, 2);
    openList(veteran(), kSecondStage);
    EXPECT_EQ(textOf(kName), "Howling Glade");
    screenshot("area_details");
    const PropTips::Record drop = tipsOf(view(kFirstDrop));
    const auto* piece = std::get_if<EquipSaveInfo>(&drop);
    ASSERT_TRUE(piece) << "the glade's first drop is a piece";
    EXPECT_EQ(piece->location, PropLocation{});
    EXPECT_EQ(piece->attribute.openHoles, 0) << "a drop's card shows no empty holes";
    EXPECT_EQ(piece->attribute.starCode, 0);
    // A tap in the corner, outside the card, closes it and frees the button beneath.
    tapAt({20, 20});
    tap(kEnter);
    EXPECT_TRUE(isOpen(MODULE_QUICK_BUY));
    tap(GameQuickBuy::kCancel);
    settle();
    pressBack();

    // The goal is spent once its details have opened; turning the page must not bring them back.
    tap(kNextPage);
    waitForPage();
    EXPECT_FALSE(isOpen(MODULE_AREALIST_ITEMINFO));
}

TEST_F(GameArealistTest, AGoalOutsideTheListOpensTheLastStageWithoutItsDetails) {
    constexpr int kElsewhere = 20991;
    openList(veteran(), kElsewhere);
    EXPECT_EQ(list().getPage(), list().getPageCount() - 1);
    // Four cards fill each earlier page. With seven stages and the list on page 1, 7 - 4 = 3
    // remain, and the focus belongs on index 2.
    const int onLastPage = static_cast<int>(list().getList().size()) - 4 * list().getPage();
    EXPECT_EQ(list().getFocus(), onLastPage - 1);
    EXPECT_FALSE(isOpen(MODULE_AREALIST_ITEMINFO));
}

TEST_F(GameArealistTest, FiveSweepsWithTwoFreeCostThirtyDiamondsAndShowLineByLine) {
    openList(veteran(), kSecondStage);
    const int diamonds = LogicHeroData::getSingleton()->diamonds;
    EXPECT_EQ(textOf(kFreeSweeps), "2");
    tap(kSweepFive);
    // Two of the five sweeps are free, which leaves three to pay for at ten diamonds each.
    EXPECT_THAT(texts(dialog()), Contains(HasSubstr("30 diamonds")));
    tap(DialogCommon::kMiddleButton);

    waitUntil([&] { return isOpen(MODULE_AREALIST_SWEEP) && window(MODULE_AREALIST_SWEEP).find(kFirstLine); });
    for (int line = 1; line < 5; ++line) {
        stepSeconds(line == 1 ? 1.8f : 1.5f);
        EXPECT_FALSE(isShown(kFirstLine + line));
        stepSeconds(0.6f);
        EXPECT_TRUE(isShown(kFirstLine + line));
    }
    // Back is pressed before the close button has appeared and must leave the window open, as its
    // last line is tapped below.
    pressBack();
    EXPECT_FALSE(isShown(kSweepClose));
    stepSeconds(2.5f);
    screenshot("sweep");
    tap(window(MODULE_AREALIST_SWEEP).child(kFirstLine + 4).get(kFirstCell));
    EXPECT_TRUE(isOpen(MODULE_SHOW_ITEM));
    tapAt({20, 20});
    tap(kSweepClose);
    settle();
    EXPECT_EQ(LogicHeroData::getSingleton()->diamonds, diamonds - 30);
    EXPECT_TRUE(isShown(kFreeSweeps));
    EXPECT_EQ(textOf(kFreeSweeps), "0");
}

TEST_F(GameArealistTest, ASweepLineShowsItsFirstSevenRewards) {
    // Four pieces, two items and two sundries: one more than a line has cells.
    constexpr int kRichDrop = 1999;
    addContent("csv/drop_rate.csv",
               fmt::format("{},{},20000012,20000013,30000012,20000012,0,0,11,1,11,2,0,0,0,0,1,3,2,1,0,0,0,0,0,250,10,"
                           "0,0,0,0\n",
                           kRichDrop, kSecondStage) +
                   engine::readFile("content/csv/drop_rate.csv").value());
    openList(veteran(), kSecondStage);
    // The prepared answer names this drop alone, which takes chance out of the rewards.
    const std::int32_t drops[] = {kRichDrop};
    server().router().answer<MSG_SWEEP_AREA>(
        MSG_SWEEP_AREA_R{.result = kResultOk, .areaId = kSecondStage}.assign(drops));
    tap(kSweepOnce);
    waitUntil([&] { return isOpen(MODULE_AREALIST_SWEEP) && isShown(kSweepClose); }, 5);
    const Views line = window(MODULE_AREALIST_SWEEP).child(kFirstLine);
    ASSERT_TRUE(line.root());
    // Cells 0 to 3 hold the pieces, 4 and 5 the items and 6 the first sundry; the second sundry
    // gets no cell.
    for (int cell = 0; cell < 7; ++cell) {
        EXPECT_TRUE(line.find(kFirstCell + cell)) << cell;
    }
    EXPECT_FALSE(line.find(kFirstCell + 7));
    stepSeconds(3);
    screenshot("sweep_seven_rewards");

    // A reward's card is of a prop as nobody holds it: no count, no holes, no stars, no place.
    const auto tipsOfCell = [&](int cell) { return tipsOf(line.get(kFirstCell + cell)); };
    const PropTips::Record equipTips = tipsOfCell(0);
    const auto* piece = std::get_if<EquipSaveInfo>(&equipTips);
    ASSERT_TRUE(piece);
    // Starts as all zero bytes and gets two fields, so the comparison of the whole record fails if
    // the card carries anything else. Offset 59 is not aligned for an int, hence memcpy.
    std::array<std::uint8_t, sizeof(EquipSaveInfo)> expected{};
    const int typeId = 20000012;
    const auto& row = *server().tables().findRow<CDatasetEquipData>(typeId);
    // Level and colour share one number: level 50 and colour 4 would give 5000 + 400000 = 405000.
    const std::int32_t code = row.requiredLevel * 100 + row.color * 100000;
    std::memcpy(&expected[16], &typeId, 4);
    std::memcpy(&expected[59], &code, 4);
    EXPECT_EQ(std::memcmp(piece, expected.data(), expected.size()), 0) << "the id at 16 and the code at 59 only";
    screenshot("sweep_reward_tips");
    tapAt({20, 20});
    settle();
    const PropTips::Record itemTips = tipsOfCell(5);
    const auto* potions = std::get_if<ItemSaveInfo>(&itemTips);
    ASSERT_TRUE(potions) << "the sixth reward is two potions";
    EXPECT_EQ(potions->typeId, 11);
    EXPECT_EQ(potions->count, 0);
    tapAt({20, 20});
    settle();
    const PropTips::Record sundryTips = tipsOfCell(6);
    const auto* sundry = std::get_if<SundriesSaveInfo>(&sundryTips);
    ASSERT_TRUE(sundry) << "the seventh reward is a sundry";
    EXPECT_EQ(sundry->count, 0);
}

TEST_F(GameArealistTest, NoAnswerToASweepLocksThePlayerIn) {
    openList(veteran(), kSecondStage);
    // Two failures and a success that brings no drops. After a failure the window has to go away
    // by itself, after the success the player closes it. Three requests at the end prove that the
    // sweep button could be reached again each time.
    for (const int result : {-1, 12022, kResultOk}) {
        server().router().answer<MSG_SWEEP_AREA>(MSG_SWEEP_AREA_R{.result = result, .areaId = kSecondStage});
        tap(kSweepOnce);
        if (result == kResultOk) {
            tap(kSweepClose);
        }
        waitUntil([&] { return !isOpen(MODULE_AREALIST_SWEEP); }, 2);
    }
    EXPECT_EQ(requests<MSG_SWEEP_AREA>().size(), 3u);
}

} // namespace
