/*
 * Checks the card of a role's properties for the hero and for another role. The role and the kind
 * of query are handed to PropertiesLogic first, then the window is opened and reads them. The same
 * window serves one role after another, so the cases look at what remains from the role before:
 * texts, buttons and a hidden root.
 */
#include "game/properties/GameProperties.h"

#include "logic/logicProp/PropertiesLogic.h"
#include "tests/game/backpack/BagTest.h"

using testing::Contains;
using testing::IsSupersetOf;

namespace {

// A slot's view id is its equipment place times the step. The step is turned into an int first,
// because arithmetic between two different enum types is deprecated.
constexpr int kWeaponSlot = kEquipWeapon * int{GameProperties::kSlotStep};
constexpr int kRingSlot = kEquipRing * int{GameProperties::kSlotStep};

class GamePropertiesTest : public BagTest {
protected:
    void lookAt(std::uint64_t roleId, PropertiesLogic::QuerySetting setting) {
        PropertiesLogic::getSingleton()->setPropRoleID(roleId, setting);
        open(MODULE_PROPERTIES);
        stepSeconds(0.2f);
    }

    // The four buttons belong to the hero's own card, so they are shown or hidden together. The id
    // is printed to tell which one failed.
    void expectHeroButtons(bool shown) const {
        for (const int id :
             {GameProperties::kTitles, GameProperties::kVip, GameProperties::kPets, GameProperties::kFashion}) {
            EXPECT_EQ(isShown(window(MODULE_PROPERTIES).get(id)), shown) << id;
        }
    }
};

TEST_F(GamePropertiesTest, TheHerosCardTakesTheBagsPlaceAndFollowsTheHero) {
    enterTown(veteran());
    open(MODULE_BACKPACK);
    tap(Backpack::kProperties);
    waitUntilClosed(MODULE_BACKPACK);
    stepSeconds(1);
    screenshot("properties");
    const RoleFightAttribute attributes = veteran().fightAttributes();
    EXPECT_THAT(texts(window(MODULE_PROPERTIES)),
                IsSupersetOf<std::string>({"Aldric", "Lv 50", std::to_string(attributes.maxHp.get()),
                                           std::to_string(attributes.attack.get())}));
    expectHeroButtons(true);

    // Changed on the server while the card is open: the text must follow without the window being
    // opened again.
    veteran().set(kAttrLevel, 51);
    stepSeconds(0.2f);
    EXPECT_EQ(textOf(GameProperties::kLevel), "Lv 51");

    tap(GameProperties::kBag);
    waitUntilClosed(MODULE_PROPERTIES);
    EXPECT_TRUE(isOpen(MODULE_BACKPACK));
}

TEST_F(GamePropertiesTest, AnotherRoleShowsItsOwnPiecesAndSet) {
    devserver::Role& other = newHero("Mirelle", kCareerSecond);
    other.set(kAttrLevel, 50);
    // The two pieces put on here are what the set's line counts below: 2 of 6.
    bag().dress(other, 12000504);
    bag().dress(other, kLegendaryHelm);
    enterTown(veteran());
    // Over the hero's own card, of which nothing may stay.
    lookAt(veteran().id(), PropertiesLogic::kQueryHero);
    lookAt(other.id(), PropertiesLogic::kQueryOtherRole);
    // A change to the hero's own attributes arrives while the other role's card is open and must
    // not overwrite it.
    veteran().add(kAttrGold, 1);
    stepSeconds(2);
    screenshot("properties_other");
    EXPECT_EQ(textOf(GameProperties::kName), "Mirelle");
    EXPECT_EQ(textOf(GameProperties::kGuild), "None");
    expectHeroButtons(false);

    tap(GameProperties::kFigure);
    // On another role's card neither the figure nor this slot opens a window. The weapon's slot
    // still shows its piece.
    tap(kRingSlot);
    EXPECT_FALSE(isOpen(MODULE_FASHION));
    EXPECT_FALSE(isOpen(MODULE_SHOW_ITEM));
    tap(kWeaponSlot);
    screenshot("properties_piece");
    EXPECT_THAT(texts(window(MODULE_SHOW_ITEM)), Contains("Dragonfall Regalia(2/6)"));
}

TEST_F(GamePropertiesTest, AfterARefusedQueryItStillServesTheHero) {
    enterTown(veteran());
    // The server has no role with this id. The window stays open but hidden, and the next query
    // must bring it back.
    lookAt(987654, PropertiesLogic::kQueryOtherRole);
    EXPECT_FALSE(isShown(window(MODULE_PROPERTIES).root()));

    lookAt(veteran().id(), PropertiesLogic::kQueryHero);
    expectHeroButtons(true);
}

} // namespace
