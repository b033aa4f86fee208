/*
 * Drives the prop picker through its window: the fixture opens it in a given mode and records the
 * uids that it announces as a global event, and the tests compare that record with what the hero
 * owns. The bag is filled before the hero enters town, and the picker is opened after that.
 */
#include "game/commodity/GameCommodity.h"

#include "app/Toast.h"
#include "app/ui/base/ViewGroup.h"
#include "logic/GlobalEventSet.h"
#include "tests/game/backpack/BagTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

class GameCommodityTest : public BagTest {
protected:
    void openPicker(GameCommodity::CommodityUseMode mode) {
        auto* picker = dynamic_cast<GameCommodity*>(open(MODULE_COMMODITY));
        picker->setUseMode(mode);
        picker->globalChoice = true;
        // The choice arrives through the event set, so the subscription has to be in place before
        // the confirm button is tapped.
        m_subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kPropChosen,
                            [this](const ULLONGAgrs& uid) { m_chosen.push_back(uid.value); });
        step(3);
    }

    std::vector<std::string> textsIn(int id) const { return texts(window(MODULE_COMMODITY).child(id)); }

    std::vector<std::uint64_t> m_chosen;
    // Declared after m_chosen and so destroyed before it, as the callback added here writes to
    // that vector.
    Subscriptions m_subscriptions;
};

TEST_F(GameCommodityTest, ListsWhatIsNotBoundAndAnnouncesTheChoice) {
    pack({{kPropsEquip, kPlainRing, 1}, {kPropsItem, kPotion, 3}});
    // The ore, given with true, is the one prop that the Unbound list below leaves out.
    bag().give(veteran(), {kPropsSundry, kOre, 1}, true);
    enterTown(veteran());
    openPicker(GameCommodity::CommodityUseMode::Unbound);
    EXPECT_THAT(textsIn(GameCommodity::kGrid),
                testing::UnorderedElementsAre("Plain Militia Ring", "1", "Minor Stamina Potion", "3"));
    EXPECT_THAT(textsIn(GameCommodity::kCard), Contains("Plain Militia Ring"));

    tapItem(GameCommodity::kGrid, 1);
    // A single child means that the potion's card has replaced the ring's instead of joining it.
    EXPECT_THAT(view<ViewGroup>(GameCommodity::kDetails)->getChildren(), SizeIs(1));
    EXPECT_THAT(textsIn(GameCommodity::kCard), Contains("Minor Stamina Potion"));
    tap(GameCommodity::kConfirm);
    waitUntilClosed(MODULE_COMMODITY);
    EXPECT_THAT(m_chosen, ElementsAre(owned().items.front().uid.get()));
}

TEST_F(GameCommodityTest, WornPiecesCountOnlyAmongAllProps) {
    pack({});
    enterTown(veteran());
    openPicker(GameCommodity::CommodityUseMode::Unbound);
    EXPECT_THAT(toasts(), ElementsAre("You have nothing to choose from."));
    EXPECT_FALSE(isShown(GameCommodity::kDetails));
    // With nothing listed, confirming neither closes the window nor announces a uid.
    tap(GameCommodity::kConfirm);
    EXPECT_TRUE(isOpen(MODULE_COMMODITY));
    EXPECT_THAT(m_chosen, IsEmpty());

    openPicker(GameCommodity::CommodityUseMode::All);
    EXPECT_THAT(textsIn(GameCommodity::kCard), Not(IsEmpty()));
    EXPECT_THAT(Toast::getInstance()->getShownTexts(), IsEmpty()) << "there is something to choose now";
    screenshot("picker");
}

} // namespace
