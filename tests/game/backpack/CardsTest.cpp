/*
 * Shows single cards for equipment, items and sundries in the otherwise empty tips window and
 * checks their texts, colours and effects. showCard logs in on its first use, builds a card from a
 * record and hangs it in the holder; a test then feeds the same card further records, which also
 * proves that nothing of the previous one lingers. Records are either made up from a plain piece
 * of the catalogue or taken from the server's bag, and that difference matters wherever a card
 * asks whether the piece is worn.
 */
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/LinearLayout.h"
#include "app/ui/widget/ScrollView.h"
#include "app/ui/widget/TextView.h"
#include "data/EquipRules.h"
#include "data/TableSet.h"
#include "game/backpack/checkitem/EquipSetSection.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"
#include "logic/GlobalEventSet.h"
#include "tests/game/backpack/BagTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

namespace {

// View ids inside the equipment card. The enum is unscoped so that its values pass as the int that
// textOf, linesOf and view take.
enum EquipViewId {
    kName = 1001,
    kDifference = 1004,
    kStarRow = 1013,
    kBaseList = 1022,
    kStarList = 1023,
    kExtraList = 1024,
    kGemList = 1025,
    kFlyingStars = 1031,
    kScrollBody = 1053,
};

class CardsTest : public BagTest {
protected:
    void TearDown() override {
        // The fixture's members would otherwise outlive TearDown, and the card with them. It has
        // to go while the game it was built in still stands.
        m_card.reset();
        BagTest::TearDown();
    }

    // In the town, where the hero and its equipment are known. It takes the place of the last card.
    template <class Card, class Record>
    Card& showCard(const Record& record) {
        // Only the first card of a test logs in, so the bag and the hero have to be prepared
        // before it. The window owns the holder; the pointer here is just borrowed.
        if (!m_holder) {
            enterTown(veteran());
            // Without a record, the tips window is an empty holder.
            open(MODULE_SHOW_ITEM);
            m_holder = window(MODULE_SHOW_ITEM).get<ViewGroup>(1);
        }
        const auto card = engine::makeRef<Card>(record);
        // This lets go of the previous card, so a reference returned by an earlier showCard must
        // not be used any more.
        m_card = card;
        m_holder->addChild(card->getViewGroup());
        step(2);
        return *card;
    }

    // The type has to exist in the server's tables, as the row is dereferenced without a check.
    EquipSaveInfo plain(int typeId) {
        return equip_rules::plainPiece(*server().tables().findRow<CDatasetEquipData>(typeId));
    }
    std::vector<std::string> linesOf(int id) const { return texts(Views(view(id))); }
    std::vector<std::string> allTexts() const { return texts(Views(m_holder)); }

private:
    ViewGroup* m_holder = nullptr;
    engine::RefPtr<PropCard> m_card;
};

TEST_F(CardsTest, AForgedPieceListsAllItsAttributes) {
    EquipSaveInfo hammer = plain(kLegendaryHammer);
    hammer.attribute.intensifyCode = hammer.attribute.intensifyCode + 4;
    hammer.attribute.starCode = hammer.attribute.starCode + 10;
    // The count claims nine entries while three are filled in, and the second of them is worth 0.
    // The card is expected to list just the 40 and the 100000.
    hammer.attribute.extraAttributeCount = 9;
    hammer.attribute.extraAttribute.attributes = {{{kAttrAttack, 40}, {kAttrHit, 0}, {kAttrMaxHp, 100000}}};
    hammer.attribute.openHoles = 2;
    // The second gem is of no known type and gets no line: the list below is the heading and one
    // attack line.
    hammer.attribute.gamData = {kRuby, 999999};
    EquipView& card = showCard<EquipView>(hammer);
    screenshot("card_equipment");

    EXPECT_EQ(textOf(kName), "Dragonfall Hammer + 4");
    EXPECT_THAT(linesOf(kBaseList), ElementsAre("Base attributes", "Attack    308    + 65", "Hit    62    + 16"));
    EXPECT_THAT(linesOf(kStarList), ElementsAre("Star bonus", "Attack    87", "Hit    25"));
    EXPECT_THAT(linesOf(kExtraList), ElementsAre("Extra attributes", "Attack    40", "Health    100000"));
    EXPECT_THAT(linesOf(kGemList), ElementsAre("Gems", testing::StartsWith("Attack")));
    // 40 lies in the third band, and the health in none.
    const auto& extras = view<LinearLayout>(kExtraList)->getChildren();
    // Views::textOf keeps the colour mark in front of the text, which linesOf leaves out. Child 0
    // is the heading, so the attributes start at 1.
    EXPECT_EQ(Views::textOf(extras.at(1)), "||C209C9||Attack    40");
    EXPECT_EQ(Views::textOf(extras.at(2)), "Health    100000");

    // A piece that can bear no stars shows none, whatever its record says, and nothing of the last piece stays.
    EquipSaveInfo ring = plain(kPlainRing);
    ring.attribute.starCode = hammer.attribute.starCode;
    card.updateSaveInfo(ring);
    EXPECT_FALSE(isShown(kStarRow));
    EXPECT_FALSE(isShown(EquipSetSection::kSetLink));
    for (const int id : {kStarList, kExtraList, kGemList}) {
        EXPECT_THAT(linesOf(id), IsEmpty());
    }
}

TEST_F(CardsTest, APieceIsComparedOnlyWithAnotherOfItsCareer) {
    EquipView& card = showCard<EquipView>(plain(kWeakHammer));
    EXPECT_TRUE(isShown(kDifference));
    card.updateSaveInfo(plain(kSword));
    EXPECT_FALSE(isShown(kDifference));
    // This is the very piece that the hero wears, so there is nothing to compare it with.
    card.updateSaveInfo(piece(kWornHammer));
    EXPECT_FALSE(isShown(kDifference));
    card.setCompareFight(false);
    // The same piece showed a difference at the start, so only the switch can have hidden it.
    card.updateSaveInfo(plain(kWeakHammer));
    EXPECT_FALSE(isShown(kDifference));
}

TEST_F(CardsTest, TheSetSectionCountsOnlyForAWornPiece) {
    // An empty pack removes the loose pieces but keeps the worn ones. The two pieces dressed next
    // make the 2 of 2/6.
    pack({});
    bag().dress(veteran(), kLegendaryHammer);
    bag().dress(veteran(), kLegendaryHelm);
    EquipView& card = showCard<EquipView>(piece(kLegendaryHelm));
    EXPECT_EQ(textOf(EquipSetSection::kSetHeader), "Dragonfall Regalia(2/6)");
    EXPECT_THAT(allTexts(),
                IsSupersetOf({"Dragonfall Hammer", "Set bonus (2/6)", "Health    1000", "Set bonus (3/6) inactive"}));
    const engine::Color3B present{0xef, 0x9e, 0x01};
    EXPECT_EQ(view<TextView>(EquipSetSection::kFirstPieceName)->getFontColor(), present);
    EXPECT_NE(view<TextView>(EquipSetSection::kFirstPieceName + 2)->getFontColor(), present);

    tapAt(centerOf(view(EquipSetSection::kSetHeader)));
    stepSeconds(1);
    screenshot("card_set");
    // The y axis points up, so the top edge is the centre plus half the height: a centre at 200
    // with a height of 100 gives 250. The tap on the header should have scrolled the set area to
    // the top of the body.
    const auto topOf = [&](int id) { return centerOf(view(id)).y + view(id)->getHeight() / 2; };
    EXPECT_NEAR(topOf(EquipSetSection::kSetArea), topOf(kScrollBody), 1);

    // The same type, but not the worn piece: it counts itself alone, although the hero still wears
    // both.
    card.updateSaveInfo(plain(kLegendaryHelm));
    EXPECT_EQ(textOf(EquipSetSection::kSetHeader), "Dragonfall Regalia(1/6)");
    EXPECT_THAT(allTexts(), Not(Contains("Set bonus (2/6)")));
    EXPECT_NE(view<TextView>(EquipSetSection::kFirstPieceName)->getFontColor(), present);
}

TEST_F(CardsTest, EachForgingEffectAnnouncesItsEndOnce) {
    const EquipSaveInfo hammer = plain(kLegendaryHammer);
    EquipView& card = showCard<EquipView>(hammer);
    int ends = 0;
    // Declared after the counter that its callback refers to, and therefore destroyed before it.
    Subscriptions subscriptions;
    subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kCardEffectEnded, [&] {
        ++ends;
        // Redrawing from inside the announcement must not set off a second one, which the count of
        // 1 would reveal.
        card.updateAll();
    });
    const struct {
        EquipView::IconEffect effect;
        int level;
        std::size_t flyingStars;
        // Seven stars fly for a success at level 8, none at level 7 and none for a downgrade.
        // Level 29 plays nothing, so no end is announced either.
        int ends;
    } cases[] = {
        {EquipView::IconEffect::Success, 1, 0, 1},  {EquipView::IconEffect::Success, 7, 0, 1},
        {EquipView::IconEffect::Success, 8, 7, 1},  {EquipView::IconEffect::Downgrade, 8, 0, 1},
        {EquipView::IconEffect::Success, 29, 0, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.level);
        ends = 0;
        card.playRiseStarEffect(each.effect, hammer.attribute.starCode + each.level);
        EXPECT_EQ(view<ViewGroup>(kFlyingStars)->getChildren().size(), each.flyingStars);
        stepSeconds(3);
        EXPECT_EQ(ends, each.ends);
        EXPECT_THAT(view<ViewGroup>(kFlyingStars)->getChildren(), IsEmpty());
    }
}

TEST_F(CardsTest, StackCardsShowCountAndPriceOrDashes) {
    // The price is that of one potion: 20 for a stack of 7, not 140.
    ItemView& item = showCard<ItemView>(ItemSaveInfo{.typeId = kPotion, .count = 7, .bound = 1});
    EXPECT_THAT(allTexts(), IsSupersetOf({"Minor Stamina Potion", "7", "20", "Bound", "Lv 1", "Any career"}));
    item.setItemSaveInfo({.typeId = kPurse});
    EXPECT_THAT(allTexts(), IsSupersetOf({"Cannot be sold", "Tradable"}));
    // Contains compares whole texts, so this rules out a lone 0 standing in for the missing price,
    // not a 0 within a longer figure.
    EXPECT_THAT(allTexts(), Not(Contains("0")));

    SundryView& sundry = showCard<SundryView>(SundriesSaveInfo{.typeId = kRuby, .count = 2});
    EXPECT_THAT(allTexts(), Contains(testing::StartsWith("Attack    ")));
    sundry.setSundriesSaveInfo({.typeId = 999999});
    // The match is exact: two labels and three dashes are all that a sundry of unknown type may
    // show.
    EXPECT_THAT(allTexts(), testing::UnorderedElementsAre("-", "Requires", "-", "Career", "-"));
}

} // namespace
