/*
 * Drives the window that sells or breaks down many props in one go, and checks both what it shows
 * and what reaches the server. A test packs the veteran's bag, logs in through openSale, taps
 * cells with choose, presses one of the two action buttons and then reads the grids, the dialog,
 * the toasts or the request log. Cells are addressed by index, so the expectations rest on the
 * order in which the window lays the props out. The choice is shared by the tabs, so a test can
 * collect in one and act from another.
 */
#include "game/backpack/BulkSell.h"

#include "app/ui/widget/GridView.h"
#include "app/ui/widget/ImageView.h"
#include "game/backpack/SellCell.h"
#include "logic/logicHero/LogicHeroData.h"
#include "tests/game/backpack/BagTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class BulkSellTest : public BagTest {
protected:
    void openSale() {
        enterTown(veteran());
        open(MODULE_BULK_SELL);
    }

    // A tap toggles: {0, 1, 2, 4, 1} leaves 0, 2 and 4 chosen. The tab stays open afterwards, so
    // later reads of the candidate grid see its props.
    void choose(BulkSell::ViewId tab, std::initializer_list<int> indexes) {
        tap(tab);
        for (const int index : indexes) {
            tapItem(BulkSell::kCandidateGrid, index);
        }
    }

    // The indexes of the cells in view of which that holds.
    template <class Test>
    std::vector<int> cellsWhere(BulkSell::ViewId gridId, Test test) {
        step(3);
        const auto* grid = window(MODULE_BULK_SELL).get<GridView>(gridId);
        std::vector<int> indexes;
        for (int index = grid->getFirstIndex(); index <= grid->getLastIndex(); ++index) {
            if (test(Views(grid->getItemAt(index)))) {
                indexes.push_back(index);
            }
        }
        return indexes;
    }

    // The grids have empty cells too, so a cell counts as filled only when its icon carries an
    // image.
    std::vector<int> filled(BulkSell::ViewId gridId) {
        return cellsWhere(gridId, [](Views cell) { return cell.get<ImageView>(SellCell::kIcon)->getImage(); });
    }

    std::vector<int> checked() {
        return cellsWhere(BulkSell::kCandidateGrid,
                          [](Views cell) { return cell.get(SellCell::kCheckMark)->isSelected(); });
    }
};

// The gold button of a tab is what its props are for: equipment is broken down, items and sundries are sold.
TEST_F(BulkSellTest, TheTabsOwnActionIsTheGoldButton) {
    openSale();
    const auto isGold = [&](int button) {
        const engine::Color4B colour = pixelAt(centerOf(view(button)) + engine::Point{0, 14});
        return colour.r > colour.b + 60;
    };
    for (const auto& [tab, breakDown] :
         {std::pair{BulkSell::kEquipTab, true}, {BulkSell::kItemTab, false}, {BulkSell::kSundryTab, false}}) {
        tap(tab);
        step(2);
        EXPECT_EQ(isGold(BulkSell::kBreakDownAll), breakDown) << tab;
        EXPECT_EQ(isGold(BulkSell::kSellAll), !breakDown) << tab;
    }
    tap(BulkSell::kEquipTab);
    screenshot("bulk_sell_equipment");
}

TEST_F(BulkSellTest, SellsItemsAndSundriesTogether) {
    // Potion and ore are both type 1, and only the kind tells them apart. They yield 5 × 20 + 10 ×
    // 5 = 150, which is the whole balance because the gold starts at 0.
    pack({{kPropsItem, kPurse, 1}, {kPropsItem, kPotion, 5}, {kPropsSundry, kOre, 10}});
    veteran().set(kAttrGold, 0);
    openSale();
    choose(BulkSell::kItemTab, {0});
    EXPECT_THAT(filled(BulkSell::kCandidateGrid), ElementsAre(0)); // the purse has no price
    choose(BulkSell::kSundryTab, {0});
    tap(BulkSell::kSellAll);
    EXPECT_THAT(texts(dialog()), Contains("Sell everything that you have chosen?"));
    tapText("OK");

    EXPECT_THAT(requests<MSG_SELL_ITEM>(), SizeIs(1));
    EXPECT_THAT(requests<MSG_SELL_SUNDRIES>(), SizeIs(1));
    EXPECT_EQ(LogicHeroData::getSingleton()->gold, 150u);
    EXPECT_THAT(filled(BulkSell::kCandidateGrid), IsEmpty());
    EXPECT_THAT(filled(BulkSell::kChosenGrid), IsEmpty());
}

TEST_F(BulkSellTest, BreakingDownSumsTheReturnAndSkipsPiecesWithGems) {
    pack({{kPropsEquip, kLegendaryHelm, 1}, {kPropsEquip, kPlainRing, 1}, {kPropsEquip, kPlainHelm, 1}});
    piece(kLegendaryHelm).attribute.gamData[0] = kRuby;
    openSale();
    EXPECT_THAT(filled(BulkSell::kCandidateGrid), ElementsAre(0, 1));
    choose(BulkSell::kEquipTab, {0, 1});
    tap(BulkSell::kBreakDownAll);
    // The ring alone returns 150 gold and one ore, so the plain helm adds 350 and two.
    EXPECT_THAT(texts(dialog()), Contains(HasSubstr("500 gold, [Iron Ore] x3.")));
    tapText("OK");

    EXPECT_THAT(requests<MSG_DECOMPOSE_EQUIP>(), SizeIs(2));
    EXPECT_EQ(devserver::Bag::count(veteran(), kPropsSundry, kOre), 3);
    EXPECT_THAT(filled(BulkSell::kCandidateGrid), IsEmpty());
}

TEST_F(BulkSellTest, MarksFollowTheChoiceAndStayOnTheirProps) {
    openSale();
    choose(BulkSell::kItemTab, {0, 1, 2, 4, 1});
    EXPECT_THAT(checked(), ElementsAre(0, 2, 4));
    screenshot("bulk_sell");
    tapItem(BulkSell::kChosenGrid, 0);
    EXPECT_THAT(checked(), ElementsAre(2, 4));
    EXPECT_THAT(filled(BulkSell::kChosenGrid), ElementsAre(0, 1));

    // The potions' stack disappears from ahead of the marked cells, so the props at 2 and 4 move
    // up to 1 and 3 and have to take their marks along.
    bag().take(veteran(), {kPropsItem, kPotion, 24});
    stepSeconds(0.2f);
    EXPECT_THAT(checked(), ElementsAre(1, 3));
}

TEST_F(BulkSellTest, AMixedChoiceIsRefusedEvenBehindSomethingLegendary) {
    const int legendaryGem = 1008;
    pack({{kPropsSundry, legendaryGem, 1}, {kPropsEquip, kPlainRing, 1}});
    openSale();
    tap(BulkSell::kSellAll);
    choose(BulkSell::kSundryTab, {0});
    tap(BulkSell::kSellAll);
    EXPECT_THAT(texts(dialog()), Contains(HasSubstr("legendary")));
    tapText("Cancel");

    // The gem is still chosen after the cancel. With the ring beside it, selling is refused for
    // the ring and breaking down for the gem, and the legendary question is not asked again.
    choose(BulkSell::kEquipTab, {0});
    tap(BulkSell::kSellAll);
    tap(BulkSell::kBreakDownAll);
    EXPECT_THAT(toasts(), ElementsAre("Choose something first.", "Equipment is broken down, not sold.",
                                      "Only equipment can be broken down."));
    EXPECT_FALSE(hasDialog());
    EXPECT_THAT(filled(BulkSell::kChosenGrid), ElementsAre(0, 1));
}

} // namespace
