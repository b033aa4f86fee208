/*
 * Plays the star soul windows against a test server: souls are drawn on the compass, collected
 * into storage, chosen as food, fed, bought and equipped. Most tests tap views by their numeric
 * ids and then compare what the windows show with the lists held by the LogicDivine singleton,
 * which outlives the windows. Others skip the windows and push server messages straight at the
 * client, to set up answers that normal play would hardly give. A drawn soul waits in the draw
 * list until a collect moves it to storage, and storage takes no more than its open slots.
 */
#include "app/ui/widget/GridView.h"
#include "game/divinestar/GameSwallowExp.h"
#include "logic/logicDivine/LogicDivine.h"
#include "net/messages/StarSoulMessages.h"
#include "tests/support/WorldTest.h"

#include <gmock/gmock.h>

namespace {

// These are view ids inside the windows, so their values have to match the layouts. Two follow
// from their neighbour: kFreeBadge is 7 and kBusy is 13, and an entry put in front of either would
// shift it.
enum CompassViewId { kAutoDraw = 2, kCollect = 4, kVipBadge = 6, kFreeBadge, kClose = 12, kBusy, kFirstStar = 101 };

class StarSoulTest : public WorldTest {
protected:
    static LogicDivine& divine() { return *LogicDivine::getSingleton(); }

    // Puts a soul in the draw list without a compass on screen. It pushes the reply to a draw
    // first and then the soul itself, whose place, Drawn, keeps it out of storage.
    void drawSoul(std::uint64_t id, int type) {
        push(MSG_ASTROLOGY_REQUEST_R{.kind = StarDrawKind::Soul, .soulTypeId = type});
        push(MSG_GAIN_STAR_SOUL{.soul = {.soulId = id, .typeId = type, .place = StarSoulPlace::Drawn, .level = 1}});
    }
};

TEST_F(StarSoulTest, ACollectOutlivesItsWindow) {
    veteran().set(kAttrGold, 1'000'000);
    enterTown(veteran());
    open(MODULE_DIVINE_STAR);
    EXPECT_EQ(requests<MSG_ASTROLOGY_CHECK_IN>().size(), 1u);
    tap(kAutoDraw);
    // A full compass holds 24 stars. The busy view has to be gone as well, because the list can be
    // complete while the window is still occupied.
    waitUntil([&] { return divine().getDrawList().size() == 24 && !isShown(kBusy); });
    stepSeconds(8);
    screenshot("soul_compass");

    // Counted before the collect, since the collect empties the list. If 20 of the 24 stars are
    // souls and 12 slots are open, 12 are stored and 8 stay drawn; the 4 stars that are no souls
    // leave the list too.
    const auto souls = std::ranges::count_if(divine().getDrawList(), &StarParam::isSoul);
    tap(kCollect);
    stepSeconds(0.5f);
    // The window closes half a second into the collect, so the souls have to reach storage without
    // it.
    tap(kClose);
    stepSeconds(1);
    const auto stored = std::ssize(divine().getStarStorageVec());
    EXPECT_EQ(stored, std::min<std::ptrdiff_t>(souls, divine().getStorageSlots()));
    EXPECT_EQ(std::ssize(divine().getDrawList()), souls - stored);

    open(MODULE_SWALLOW_STAR);
    const auto levelMarks = std::ranges::count_if(texts(window(MODULE_SWALLOW_STAR)),
                                                  [](const std::string& text) { return text.starts_with("lv."); });
    EXPECT_EQ(levelMarks, stored);
    constexpr int kStorageGrid = 13;
    // Tapping a closed cell opens the slots up to and including it. With 12 open, slots is 14 and
    // the tap goes to cell 13, as cells count from 0.
    const int slots = divine().getStorageSlots() + 2;
    tapItem(kStorageGrid, slots - 1);
    tapText("Confirm");
    waitUntil([&] { return divine().getStorageSlots() == slots; });
    tap(kClose);
    stepSeconds(1);

    open(MODULE_DIVINE_STAR);
    tap(kFirstStar);
    waitUntil([&] { return !isShown(kBusy); });
    stepSeconds(1);
    // Includes the souls left over from the first collect as well as the new star, if that is a
    // soul.
    const auto waiting = std::ranges::count_if(divine().getDrawList(), &StarParam::isSoul);
    tap(kCollect);
    stepSeconds(4);
    // One request for each tap on collect: closing the window in the middle of the first neither
    // repeated it nor blocked the second.
    EXPECT_EQ(requests<MSG_ASTROLOGY_GET_LOOT>().size(), 2u);
    EXPECT_EQ(std::ssize(divine().getStarStorageVec()), std::min<std::ptrdiff_t>(slots, stored + waiting));
}

TEST_F(StarSoulTest, ChoosingForMeFillsTheHolesAndThenTheEndOfTheList) {
    constexpr int kCandidates = 14;
    constexpr int kGrid = 2;
    constexpr int kOneKey = 3;
    constexpr int kFirstPlace = 1000;
    constexpr int kMark = 10009;
    enterTown(veteran());
    // One soul more than there are candidates: the first in storage is the one to be fed, and it
    // is not offered as its own food.
    for (std::uint64_t id = 1; id <= kCandidates + 1; ++id) {
        push(MSG_GAIN_STAR_SOUL{.soul = {.soulId = id, .typeId = 11, .place = StarSoulPlace::Stored, .level = 1}});
    }
    ASSERT_EQ(divine().getStarStorageVec().size(), kCandidates + 1u);
    ModuleBase::open<GameSwallowExp>(MODULE_SWALLOW_EXP_STAR)->setStarInfo(divine().getStarStorageVec().front());
    settle();
    // Gives the grid cells whose mark is visible, in ascending order, after three frames for the
    // window to catch up. A cell without a view counts as unmarked.
    const auto marked = [&] {
        step(3);
        const auto* grid = window(MODULE_SWALLOW_EXP_STAR).get<GridView>(kGrid);
        std::vector<int> cells;
        for (int cell = 0; cell < kCandidates; ++cell) {
            if (View* shown = grid->getItemAt(cell); shown && isShown(Views(shown).get(kMark))) {
                cells.push_back(cell);
            }
        }
        return cells;
    };
    // Cells 0, 1 and 2 take places 0, 1 and 2. The tap on place 1 below then frees it and unmarks
    // cell 1, which leaves a hole between two taken places.
    for (const int cell : {0, 1, 2}) {
        tapItem(kGrid, cell);
    }
    tap(kFirstPlace + 1);
    EXPECT_EQ(marked(), (std::vector<int>{0, 2}));
    // A soul chosen while the list is short goes to its end, past the hole.
    tapItem(kGrid, 5);
    EXPECT_FALSE(isShown(kFirstPlace + 1));
    EXPECT_TRUE(isShown(kFirstPlace + 3));
    // A second tap on a marked cell gives its place back.
    tapItem(kGrid, 5);
    EXPECT_EQ(marked(), (std::vector<int>{0, 2}));

    // Places 0 and 2 are taken, so eight of the ten are free. The last eight cells, 6 to 13, fill
    // them, and cells 1, 3, 4 and 5 stay out.
    tap(kOneKey);
    EXPECT_EQ(marked(), (std::vector<int>{0, 2, 6, 7, 8, 9, 10, 11, 12, 13}));
    for (int place = 0; place < 10; ++place) {
        EXPECT_TRUE(isShown(kFirstPlace + place)) << place;
    }
    // An eleventh soul is refused with a message. Once cell 13 gives up its place, the same tap on
    // cell 3 succeeds.
    tapItem(kGrid, 3);
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("places are taken")));
    tapItem(kGrid, 13);
    tapItem(kGrid, 3);
    EXPECT_EQ(marked(), (std::vector<int>{0, 2, 3, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(StarSoulTest, TheFreeAutomaticDrawIsUsedUpAlsoWhenAFullCompassStartsItWithACollect) {
    veteran().set(kAttrGold, 1'000'000);
    // One level below the VIP 4 that the message further down names as having no limit.
    veteran().set(kAttrVipLevel, 3);
    enterTown(veteran());
    open(MODULE_DIVINE_STAR);
    const auto full = [&] { return divine().getDrawList().size() == 24 && !isShown(kBusy); };
    // The star to tap depends on the activation level, which a draw may change, so it is read anew
    // each time: level 1 gives view 101, level 4 gives 104. The bound of 40 turns a compass that
    // never fills into a failed assertion instead of an endless loop.
    for (int draw = 0; draw < 40 && !full(); ++draw) {
        tap(kFirstStar + divine().getActivationLevel() - 1);
        waitUntil([&] { return !isShown(kBusy); });
    }
    ASSERT_TRUE(full());
    EXPECT_TRUE(isShown(kFreeBadge));

    tap(kAutoDraw);
    EXPECT_FALSE(isShown(kFreeBadge));
    EXPECT_TRUE(isShown(kVipBadge));
    ASSERT_TRUE(waitUntil([&] { return !requests<MSG_ASTROLOGY_GET_LOOT>().empty(); }));
    EXPECT_TRUE(requests<MSG_AUTO_ASTROLOG_REQ>().empty()) << "the collect comes first";
    ASSERT_TRUE(waitUntil(full, 60));

    // The compass is full again, so a start that was allowed would send another collect first. The
    // request count staying at 1 shows that the tap was turned down before that.
    tap(kAutoDraw);
    stepSeconds(1);
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("VIP 4 has no limit")));
    EXPECT_EQ(requests<MSG_ASTROLOGY_GET_LOOT>().size(), 1u) << "no second free start in the same opening";
    stepSeconds(3);
    screenshot("soul_compass_auto");
}

TEST_F(StarSoulTest, ThePurpleStarIsDrawnAndItsSoulFliesToStorage) {
    constexpr int kPurple = 3;
    constexpr int kPurpleStarButton = 104;
    constexpr int kEmptyCompass = 9;
    enterTown(veteran());
    open(MODULE_DIVINE_STAR);
    settle();
    // These checks apply just when the character starts with nothing drawn; the rounds below work
    // either way.
    if (divine().getDrawList().empty()) {
        EXPECT_TRUE(isShown(kEmptyCompass));
        EXPECT_FALSE(view(kCollect)->isEnabled());
        screenshot("star_compass_empty");
    }
    for (const std::size_t stored : {1u, 2u}) {
        if (divine().getActivationLevel() < 4) {
            tap(kPurple);
        }
        stepSeconds(0.2f);
        // The ids follow the activation level: 104 at level 4, 105 at level 5. Below level 4 the
        // tap on kPurple has to come first.
        tap(kPurpleStarButton + divine().getActivationLevel() - 4);
        stepSeconds(6);
        EXPECT_FALSE(isShown(kEmptyCompass));
        tap(kCollect);
        stepSeconds(3);
        // The soul is stored when its flight ends and not when the collect is sent: in the first
        // round storage holds 0 souls after three seconds and 1 a second later.
        EXPECT_EQ(divine().getStarStorageVec().size(), stored - 1);
        stepSeconds(1);
        EXPECT_EQ(divine().getStarStorageVec().size(), stored);
        EXPECT_FALSE(isShown(kBusy));
    }
}

TEST_F(StarSoulTest, APartlyRefusedCollectKeepsOnlyTheNamedSouls) {
    enterTown(veteran());
    drawSoul(1, 11);
    drawSoul(2, 12);
    drawSoul(3, 777); // of no known type, so it must not take the place of soul 2
    // Keeps the server's own answer back, so that the replies pushed below are the ones the client
    // acts on.
    server().router().withhold<MSG_ASTROLOGY_GET_LOOT>();
    divine().requestLootStar(divine().getDrawList());
    // While one collect waits for its answer, another is turned down.
    EXPECT_FALSE(divine().requestLootStar({}));

    MSG_ASTROLOGY_GET_LOOT_R refusal{.result = kStarStorageFull};
    // The refusal lists what was not picked up. Of souls 1, 2 and 3, soul 1 moves to storage, 2
    // stays drawn, and 3 ends up in neither list.
    refusal.add({.soulId = 2});
    push(refusal);
    ASSERT_EQ(divine().getDrawList().size(), 1u);
    EXPECT_EQ(divine().getDrawList().front().soul.soulId, 2u);
    EXPECT_EQ(divine().getStarStorageVec().size(), 1u);

    // A refusal that names no soul has picked up none, and the next collect may still go out.
    ASSERT_TRUE(divine().requestLootStar(divine().getDrawList()));
    push(MSG_ASTROLOGY_GET_LOOT_R{.result = kStarStorageFull});
    EXPECT_EQ(divine().getDrawList().size(), 1u);
    EXPECT_EQ(divine().getStarStorageVec().size(), 1u);
    // With no answer outstanding an empty collect is accepted, and it does not hold up the real
    // one that follows.
    EXPECT_TRUE(divine().requestLootStar({}));

    // With the compass closed, nothing waits for its animation.
    ASSERT_TRUE(divine().requestLootStar(divine().getDrawList()));
    push(MSG_ASTROLOGY_GET_LOOT_R{});
    EXPECT_TRUE(divine().getDrawList().empty());
    EXPECT_EQ(divine().getStarStorageVec().size(), 2u);
}

// The server keeps the food of a soul it does not know, so the client must not drop it either, and a later feed
// names only its own food.
TEST_F(StarSoulTest, AFeedForASoulTheServerDoesNotKnowLeavesTheFoodForTheNextFeed) {
    constexpr int kType = 31;
    constexpr int kPrice = 60;
    constexpr std::uint64_t kStranger = 999;
    enterTown(veteran());
    for (int bought = 0; bought < 3; ++bought) {
        divine().requestExchangStar(kType, kPrice);
    }
    ASSERT_TRUE(waitUntil([&] { return divine().getStarStorageVec().size() == 3; }));
    // A copy, so the ids and experience from before the feeding remain for comparison while the
    // live list changes.
    const auto souls = divine().getStarStorageVec();
    // Pushed to the client alone: storage there now holds four souls, while the server knows of
    // three.
    push(
        MSG_GAIN_STAR_SOUL{.soul = {.soulId = kStranger, .typeId = kType, .place = StarSoulPlace::Stored, .level = 1}});

    const std::uint64_t food[] = {souls[1].soulId, souls[2].soulId};
    divine().requestTransfer(food, kStranger);
    stepSeconds(1);
    EXPECT_EQ(divine().getStarStorageVec().size(), 4u);

    // Looks the soul up again at each call, because feeding changes the list. A higher level is
    // enough by itself, so the experience need not exceed its old value after a level is gained.
    const auto grown = [&] {
        const auto& now = divine().getStarStorageVec();
        const auto main =
            std::ranges::find(now, souls[0].soulId.get(), [](const auto& held) { return held.soulId.get(); });
        return main != now.end() && (main->level > 1 || main->experience.get() > souls[0].experience.get());
    };
    // Feeds one of the two souls offered before, so storage goes from 4 to 3. The single entry in
    // the request shows that nothing was carried over from the failed feed.
    divine().requestTransfer(std::span(food).first(1), souls[0].soulId);
    ASSERT_TRUE(waitUntil(grown));
    EXPECT_EQ(divine().getStarStorageVec().size(), 3u);
    EXPECT_EQ(requests<MSG_SOUL_TRANSFER>().back().entries().size(), 1u);
}

TEST_F(StarSoulTest, SoulsAreBoughtEquippedFedAndTakenOff) {
    constexpr int kExchange = 1;
    constexpr int kFirstSlot = 1;
    constexpr int kStorageGrid = 13;
    enterTown(veteran());
    open(MODULE_EXCHANGE_STAR);
    // Nothing is selected yet, so this tap must not send a purchase.
    tap(kExchange);
    EXPECT_TRUE(requests<MSG_STAR_STONE_TRANSFER>().empty());
    tapText("Bright Might");
    screenshot("soul_exchange");
    tap(kExchange);
    tap(kExchange);
    waitUntil([&] { return divine().getStarStorageVec().size() == 2; });
    EXPECT_EQ(divine().getStarStones(), 280);
    tap(kClose);
    stepSeconds(6);

    open(MODULE_SWALLOW_STAR);
    // The power without a soul. It has to rise with the soul equipped and return to exactly this
    // value once the soul is taken off, even though it was fed to level 2 in between.
    const int power = veteran().fightPower();
    tapItem(kStorageGrid, 0);
    screenshot("soul_detail");
    tapText("Equip");
    waitUntil([&] { return isOpen(MODULE_FIGHT_CHANGE); });
    EXPECT_GT(veteran().fightPower(), power);
    stepSeconds(4);
    screenshot("soul_slots");
    tapItem(kStorageGrid, 13);
    tapText("Confirm");
    waitUntil([&] { return divine().getStorageSlots() == 14; });

    // The first soul sits in the slot and the second is still in storage, where it is the one
    // piece of food; feeding it leaves storage empty.
    tap(kFirstSlot);
    tapText("Feed");
    stepSeconds(1);
    tapText("Choose for me");
    screenshot("soul_feeding");
    tapText("Feed");
    tapText("Confirm");
    waitUntil([&] { return divine().getSoulInSlot(kFirstSlot)->level == 2; });
    EXPECT_TRUE(divine().getStarStorageVec().empty());

    tap(kClose);
    stepSeconds(4);
    tap(kFirstSlot);
    tapText("Take off");
    waitUntil([&] { return veteran().fightPower() == power; });
}

} // namespace
