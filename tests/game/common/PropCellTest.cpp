/*
 * Shows rewards and a piece of equipment in prop cells, then taps the cells to see which item card
 * opens. One list is filled twice, so the second half proves that a cell forgets what it showed
 * before.
 */
#include "game/common/PropCell.h"

#include "app/RPGGame.h"
#include "app/ui/base/ViewGroup.h"
#include "game/common/RewardList.h"
#include "net/records/ItemRecords.h"
#include "tests/support/GameTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// These have to match the ids 50 and 51 in the layout below.
enum ViewId { kRewards = 50, kCell = 51 };

class PropCellTest : public GameTest {
protected:
    void SetUp() override {
        launch();
        game().init();
        views = show(R"(
            <LinearLayout width="900" height="300">
              <LinearLayout id="50" orientation="horizontal" height="64" margin="20,0,20,20"/>
              <Stub layout="layout/stub/prop_cell.xml" use_params="true" id="51" width="96" height="96" margin_left="20"/>
            </LinearLayout>)");
    }

    Views reward(std::size_t index) const { return Views(views.get<ViewGroup>(kRewards)->getChildren().at(index)); }

    Views views;
};

TEST_F(PropCellTest, ATapShowsTheCardOfWhatTheCellShowsNow) {
    // The empty second stack takes no cell, nor do the zero diamonds below. With gold first, the
    // hammer, potion and ruby are cells 1 to 3.
    const PropStack prizes[] = {{kPropsEquip, 11000504, 1}, {}, {kPropsItem, 2, 3}, {kPropsSundry, 1005, 12}};
    RewardList().addMoney(kAttrGold, 250'000).addMoney(kAttrDiamonds, 0).add(prizes).showIn(views, kRewards);
    PropCell(views.child(kCell)).show(EquipSaveInfo{.typeId = 30000403, .attribute = {.intensifyCode = 304007}});
    step(2);
    // The hammer's count of 1 is not written. The +7 belongs to the single cell and comes from its
    // intensifyCode.
    EXPECT_THAT(texts(views), ElementsAre("250K", "3", "12", "+7"));
    screenshot("prop_cells");

    const std::pair<std::size_t, const char*> cards[] = {
        {1, "Dragonfall Hammer"}, {2, "Stamina Potion"}, {3, "Ruby Lv 5"}};
    for (const auto& [index, name] : cards) {
        tap(reward(index).get(PropCell::kIcon));
        EXPECT_THAT(texts(window(MODULE_SHOW_ITEM)), Contains(name));
        screenshot("prop_tips_" + std::to_string(index));
        tapAt(index == 1 ? engine::Point{620, 595} : engine::Point{20, 20}); // on its head, and beside it
        settle();
        EXPECT_FALSE(isOpen(MODULE_SHOW_ITEM));
    }

    // This list is shorter than the first, and 987654 yields neither a count nor a card.
    RewardList().add(ItemStack{987654, 5}).addMoney(kAttrExperience, 40).showIn(views, kRewards);
    step(2);
    EXPECT_THAT(texts(views.child(kRewards)), ElementsAre("40"));
    // Cell 2 is left from the longer list and must no longer open the potion's card.
    for (const std::size_t index : {0u, 1u, 2u}) {
        tapAt(centerOf(reward(index).root()));
        EXPECT_FALSE(isOpen(MODULE_SHOW_ITEM));
    }
}

} // namespace
