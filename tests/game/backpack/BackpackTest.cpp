/*
 * Opens the bag beside the hero in town and checks what its grid shows and what a tap on a cell
 * leads to: using, wearing, selling or enlarging. Tests set the role's bag and attributes on the
 * server before opening the window, then compare the cells, the messages sent and the client's own
 * data. Cells are addressed by index, pieces first, then items, then sundries, so the expected
 * indices depend on what the bag holds.
 */
#include "app/ui/widget/GridView.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/TextView.h"
#include "game/backpack/BagCell.h"
#include "game/backpack/BulkSell.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicHero/LogicHeroData.h"
#include "scene/ModuleManager.h"
#include "tests/game/backpack/BagTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class BackpackTest : public BagTest {
protected:
    void openBag() {
        enterTown(veteran());
        open(MODULE_BACKPACK);
    }

    // Looked up afresh at each call, so the bag has to be open.
    GridView* grid() const { return window(MODULE_BACKPACK).get<GridView>(Backpack::kGrid); }
    // Works for rows that are in view, since the grid does not make views for the others.
    Views cell(int index) const { return Views(grid()->getItemAt(index)); }
    // A picture means a prop or a cell not yet bought; an open cell without a prop has none.
    bool hasPicture(int index) const { return cell(index).get<ImageView>(BagCell::kIcon)->getImage() != nullptr; }
    bool hasMark(int index, BagCell::ViewId mark) const { return isShown(cell(index).get(mark)); }
};

TEST_F(BackpackTest, OpensOnEverythingBesideTheHero) {
    openBag();
    stepSeconds(1);
    screenshot("backpack");

    EXPECT_EQ(textOf(Backpack::kCurrentTab), "Everything");
    EXPECT_EQ(textOf(HeroPane::kLevel), "Lv 50");
    EXPECT_EQ(textOf(HeroPane::kFightPower), std::to_string(veteran().fightPower()));
    // 12 pieces, 12 item stacks and 16 sundry stacks, rounded up to threes.
    EXPECT_EQ(grid()->getAdapter()->getCount(), 42);
    // Index 12 is the first item stack, right after the twelve pieces, and its only text is the
    // count.
    EXPECT_THAT(texts(cell(12)), ElementsAre("24"));

    const int better = 0, worse = 1, otherCareer = 2;
    EXPECT_TRUE(hasMark(better, BagCell::kUpgradeMark));
    EXPECT_FALSE(hasMark(worse, BagCell::kUpgradeMark));
    EXPECT_FALSE(hasMark(worse, BagCell::kUnwearableMark));
    EXPECT_TRUE(hasMark(otherCareer, BagCell::kUnwearableMark));

    tap(Backpack::kTabMenuArrow);
    screenshot("backpack_tabs");
}

TEST_F(BackpackTest, TheGridScrollsInsideItsClipAndKeepsItsPlaceThroughAUse) {
    constexpr int kPurseCell = 15; // after the twelve pieces and three stacks
    openBag();
    GridView& cells = *grid();
    EXPECT_LT(std::ssize(cells.getChildren()), cells.getAdapter()->getCount()) << "only the rows in view are made";

    const engine::Point middle = centerOf(&cells);
    const engine::Point top = centerOf(cells.getItemAt(0));
    // The drag is made in separate steps so that the grid can be looked at while the finger is
    // still down. A lower y is further down the screen, so this pulls the first row below its
    // resting place.
    press(middle);
    moveTo(middle - engine::Point(0, 120), 0.3f);
    EXPECT_LT(centerOf(cells.getItemAt(0)).y, top.y) << "it gives beyond its top";
    release();
    stepSeconds(1);
    EXPECT_EQ(centerOf(cells.getItemAt(0)), top) << "and springs back";
    EXPECT_FALSE(isOpen(MODULE_PROP_CHECK)) << "a drag opens nothing";

    drag(middle, middle + engine::Point(0, 150), 1);
    stepSeconds(1);
    ASSERT_GT(cells.getFirstIndex(), 0);
    EXPECT_EQ(cells.getScrollBar(), nullptr) << "the bag has no scroll bar, though its style gives lists one";
    screenshot("backpack_scrolled");
    // Position and first index are noted after scrolling and before the use. The refresh that
    // follows the use must change the count from 15 to 14 and nothing else.
    const int first = cells.getFirstIndex();
    const engine::Point place = centerOf(cells.getItemAt(kPurseCell));
    EXPECT_THAT(texts(cell(kPurseCell)), ElementsAre("15"));

    tapItem(Backpack::kGrid, kPurseCell);
    ASSERT_TRUE(isOpen(MODULE_PROP_CHECK));
    tap(PropOperateView::kUse);
    stepSeconds(0.5f);
    ModuleManager::getSingleton()->closeModule(MODULE_PROP_CHECK);
    settle();
    EXPECT_THAT(texts(cell(kPurseCell)), ElementsAre("14"));
    EXPECT_EQ(cells.getFirstIndex(), first);
    EXPECT_EQ(centerOf(cells.getItemAt(kPurseCell)), place);
}

TEST_F(BackpackTest, ALockedCellIsBoughtTogetherWithThoseBeforeIt) {
    veteran().set(kAttrItemBagSize, 18);
    veteran().set(kAttrDiamonds, 100);
    openBag();
    chooseTab(Backpack::kEquipTab); // an earlier tab must not take the refresh
    chooseTab(Backpack::kItemTab);
    EXPECT_THAT(textOf(Backpack::kCurrentTab), EndsWith("(12/18)"));
    // With 18 cells open, index 17 is the last open one, empty and without effect when tapped, and
    // index 18 is the first that shows a lock.
    EXPECT_FALSE(hasPicture(17));
    EXPECT_TRUE(hasPicture(18));
    tapItem(Backpack::kGrid, 17);
    EXPECT_FALSE(hasDialog());

    tapItem(Backpack::kGrid, 20);
    // Cells 18, 19 and 20 are bought together, three at four diamonds each. That leaves 100 - 12 =
    // 88.
    EXPECT_THAT(texts(dialog()), Contains("Spend 12 diamonds to enlarge this bag by 3?"));
    screenshot("backpack_open_cells");
    tapText("OK");

    const auto sent = requests<MSG_OPEN_BAG_GRID>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].bag, kPropsItem);
    // The request carries the new size of the bag, 21, not the three cells added.
    EXPECT_EQ(sent[0].openCells, 21);
    EXPECT_FALSE(hasPicture(20));
    EXPECT_TRUE(hasPicture(21));
    EXPECT_THAT(textOf(Backpack::kCurrentTab), EndsWith("(12/21)"));
    EXPECT_EQ(LogicHeroData::getSingleton()->diamonds, 88);
}

TEST_F(BackpackTest, AFullBagTurnsRedAndCellsNeedDiamonds) {
    veteran().set(kAttrItemBagSize, 12);
    veteran().set(kAttrDiamonds, 1);
    openBag();
    chooseTab(Backpack::kItemTab);
    EXPECT_EQ(view<TextView>(Backpack::kCurrentTab)->getFontColor(), (engine::Color3B{0x8f, 0x03, 0x03}));
    screenshot("backpack_full");

    // Index 20 in a bag of twelve means nine more cells, which one diamond does not pay for.
    // Accepting must therefore send nothing and open a further dialog.
    tapItem(Backpack::kGrid, 20);
    tapText("OK");
    EXPECT_THAT(requests<MSG_OPEN_BAG_GRID>(), IsEmpty());
    EXPECT_TRUE(hasDialog()); // the way to the mall
}

TEST_F(BackpackTest, ABetterWeaponIsComparedAndPutOn) {
    openBag();
    const std::string powerBefore = textOf(HeroPane::kFightPower);
    tapItem(Backpack::kGrid, 0);
    // The worn piece takes the first card and the one from the bag the second.
    EXPECT_THAT(texts(window(MODULE_PROP_CHECK).child(PropOperateView::kFirstCard)), Contains("Worn"));
    EXPECT_THAT(texts(window(MODULE_PROP_CHECK).child(PropOperateView::kSecondCard)), Contains("Dragonfall Hammer"));
    stepSeconds(0.3f);
    screenshot("prop_compare");

    tap(PropOperateView::kPutOn);
    EXPECT_THAT(requests<MSG_INSTALL_EQUIP>(), SizeIs(1));
    EXPECT_EQ(LogicHeroData::hero()->getWeaponEquipId(), kLegendaryHammer);
    EXPECT_TRUE(isOpen(MODULE_FIGHT_CHANGE));
    EXPECT_THAT(toasts(), Contains("Put on: Dragonfall Hammer"));
    screenshot("backpack_put_on");
    stepSeconds(3);
    // Read from the backpack's own window after three seconds, when the notice of the changed
    // power has had time to finish.
    EXPECT_NE(window(MODULE_BACKPACK).getText(HeroPane::kFightPower), powerBefore);

    pressBack();
    waitUntilClosed(MODULE_BACKPACK);
    EXPECT_FALSE(hasDialog());
}

TEST_F(BackpackTest, AWornPieceIsTakenOffIntoTheGrid) {
    pack({});
    openBag();
    // An empty bag still shows twelve cells, and a tap on one of them opens nothing.
    EXPECT_EQ(grid()->getAdapter()->getCount(), 12);
    tapItem(Backpack::kGrid, 0);
    EXPECT_FALSE(isOpen(MODULE_PROP_CHECK));

    tap(HeroPane::kFirstSlot);
    tap(PropOperateView::kTakeOff);
    waitUntilClosed(MODULE_PROP_CHECK);
    EXPECT_THAT(requests<MSG_UNINSTALL_EQUIP>(), SizeIs(1));
    EXPECT_EQ(view<ImageView>(HeroPane::kFirstSlot)->getImage(), nullptr);
    // With the slot now bare, the piece counts as an upgrade over nothing. For the same reason its
    // window has no second card to compare with.
    EXPECT_TRUE(hasMark(0, BagCell::kUpgradeMark));

    tapItem(Backpack::kGrid, 0);
    EXPECT_FALSE(isShown(PropOperateView::kSecondCard));
}

TEST_F(BackpackTest, GainsAreAnnouncedWhileItIsOpen) {
    pack({});
    openBag();
    bag().give(veteran(), {kPropsEquip, kPlainRing, 1});
    veteran().add(kAttrDiamonds, 7);
    stepSeconds(0.2f);
    EXPECT_TRUE(isOpen(MODULE_GAIN_PROP_EFFECT));
    // The order is fixed: the prop is announced before the diamonds, as they were given.
    EXPECT_THAT(toasts(), ElementsAre("Gained: Plain Militia Ring", "You receive 7 diamonds."));
    EXPECT_TRUE(hasPicture(0));
}

TEST_F(BackpackTest, TheBulkSaleOpensOnTheMatchingTab) {
    openBag();
    // The sale has no tab for everything, so from there it starts on equipment.
    const std::pair<Backpack::XmlId, BulkSell::ViewId> cases[] = {{Backpack::kSundryTab, BulkSell::kSundryTab},
                                                                  {Backpack::kAllTab, BulkSell::kEquipTab}};
    for (const auto& [bagTab, saleTab] : cases) {
        chooseTab(bagTab);
        tap(Backpack::kBulkSell);
        EXPECT_TRUE(view(saleTab)->isSelected());
        tap(BulkSell::kClose);
        // The next round taps the bag's tabs again, so the sale must be fully closed first.
        waitUntilClosed(MODULE_BULK_SELL);
    }
}

} // namespace

TEST_F(BackpackTest, TheFirstEquipmentChipIsPointedOutUntilItIsSold) {
    constexpr int kRelicFragment = 102;
    constexpr int kMenuSwitchHighlight = 1104;
    // A few frames pass after the gift so that the client can receive it and put up the hint.
    const auto gainChip = [&] {
        bag().give(veteran(), PropStack{kPropsSundry, kRelicFragment, 1});
        step(5);
    };
    // An empty holder counts as not pointed at, and it has to be ruled out before front() is
    // called.
    const auto isPointedAt = [](const ViewGroup* holder) {
        return !holder->getChildren().empty() && isShown(holder->getChildren().front());
    };
    pack({});
    enterTown(veteran());
    gainChip();
    EXPECT_TRUE(isPointedAt(view<ViewGroup>(kMenuSwitchHighlight)));

    open(MODULE_BACKPACK);
    chooseTab(Backpack::kSundryTab);
    EXPECT_TRUE(isPointedAt(cell(0).get<ViewGroup>(BagCell::kHighlight)));
    openDialog(kPropsSundry, kRelicFragment);
    EXPECT_TRUE(isShown(PropOperateView::kChipHint));
    screenshot("prop_chip_hint");
    // Asking to sell is enough to end the hint: it vanishes from the window and the cell while the
    // confirmation is still open.
    tap(PropOperateView::kSell);
    EXPECT_TRUE(hasDialog());
    EXPECT_FALSE(isShown(window(MODULE_PROP_CHECK).get(PropOperateView::kChipHint)));
    EXPECT_FALSE(isPointedAt(cell(0).get<ViewGroup>(BagCell::kHighlight)));

    // The sale is dismissed and a second chip given. The hint must stay off, because the guide is
    // recorded as done for this role.
    pressBack();
    gainChip();
    EXPECT_FALSE(LogicBeginner::getSingleton()->equipChipHint);
    EXPECT_TRUE(UserGuideXml::getInstance()->isEquipChipGuide(veteran().id(), false));
}
