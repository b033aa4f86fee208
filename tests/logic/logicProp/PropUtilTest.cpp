/*
 * Compares the words, colours, fight power, prices and marks that PropUtil gives for items with
 * results worked out by hand. Some tests build EquipmentGrid values straight from attributes;
 * others put pieces into the server's bag first and look them up once play() has brought the hero
 * into town. The tests of words and gem holes need no hero in town and stop at launch().
 */
#include "logic/logicProp/PropUtil.h"

#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "tests/logic/logicProp/PropTest.h"
#include "util/CommonTexts.h"

#include <limits>

namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;

constexpr int kStormHammer = 11000404; // attack 252, hit 50
// The code that givePiece() would derive from 11000404: 4 * 100'000 + 40 * 100. The tests add
// forging steps to its last digits.
constexpr int kStormCode = 404000;

EquipmentGrid stormHammer(const EquipAttribute& attribute) {
    return EquipmentGrid({.typeId = kStormHammer, .attribute = attribute});
}

TEST_F(PropTest, UnknownGradesAndPropsHaveNoWordsAndAreWhite) {
    launch();
    EXPECT_EQ(PropUtil::getColorStr(kGradePurple), "||C209C9||");
    EXPECT_EQ(PropUtil::getColorStr(kQualityNone), "");
    EXPECT_EQ(PropUtil::qualityToWord(E_EQUIP_QUALITY{5}), "");
    EXPECT_EQ(PropUtil::qualityToColor3B(kQualityNone), engine::kWhite);
    EXPECT_EQ(PropUtil::equipTypeToWord(kEquipRing, kCareerNone), "Ring");
    EXPECT_EQ(PropUtil::equipTypeToWord(kEquipWeapon, kCareerThird), "Pistol");
    EXPECT_EQ(PropUtil::getPropName(kPropsSundry, kWhetstone), "Whetstone");
    EXPECT_EQ(PropUtil::getPropColor(kPropsItem, 987654), kGradeWhite);
    EXPECT_EQ(PropUtil::getPropIconPath(kPropsNone, kPotion), "");
}

TEST_F(PropTest, FightPowerAddsUpWithinTheRecordsCapacity) {
    play();
    EXPECT_EQ(PropUtil::calculateAttFight(1000, 0, 0, 0, 0, 0, 0, 0), 25);
    EXPECT_EQ(PropUtil::calculateAttFight(0, 0, 0, 3, 0, 0, 0, 0), 1);

    constexpr int kMost = std::numeric_limits<int>::max();
    const ExtraAttributeInfo extras{{{{kAttrMaxMp, 10}, {kAttrGold, 500}, {kAttrCritical, 100}}}};
    // Weights of 0.4 for attack and 0.5 for hit fit these figures, with the fraction dropped: 252
    // and 50 make 125.8, so 125, and 388 and 85 make 197.7, so 197. A count beyond the record
    // takes in just what the record holds, and a negative one adds nothing. In the last case a
    // plain int sum of the two extras would overflow.
    const std::pair<EquipAttribute, int> cases[] = {
        {{.intensifyCode = kStormCode, .starCode = kStormCode}, 125},
        {{.intensifyCode = kStormCode + 10}, 197},                             // attack 388, hit 85
        {{.intensifyCode = kStormCode + 10, .starCode = kStormCode + 4}, 213}, // and 29, 9 more
        {{.extraAttributeCount = 2, .extraAttribute = extras}, 135},
        {{.extraAttributeCount = 99, .extraAttribute = extras}, 235},
        {{.extraAttributeCount = -1, .extraAttribute = extras}, 125},
        {{.openHoles = 1, .gamData = {7002, 4001}}, 143},
        {{.openHoles = 99, .gamData = {7002, 4001}}, 146},
        {{.extraAttributeCount = 2, .extraAttribute = {{{{kAttrMaxMp, kMost}, {kAttrMaxMp, kMost}}}}}, kMost / 2},
    };
    for (const auto& [attribute, fight] : cases) {
        EXPECT_EQ(PropUtil::calculateEquipFight(stormHammer(attribute)), fight);
    }
    EXPECT_EQ(PropUtil::calculateEquipFight(EquipmentGrid({.typeId = 5})), 0);
}

TEST_F(PropTest, PricesFollowTheForgingAndTheGems) {
    play();
    const EquipmentGrid piece =
        stormHammer({.intensifyCode = kStormCode + 2, .starCode = kStormCode + 1, .openHoles = 2, .gamData = {40105}});
    EXPECT_EQ(PropUtil::getUnlockCost(piece), 180 + 2 * 5 + 10 + 250);

    EquipPrice price;
    ASSERT_TRUE(PropUtil::getEquipSellPrice(piece.m_info, price));
    EXPECT_EQ(price.m_gold, 1800 + 900 + 1800 + 1600);
    EXPECT_THAT(price.m_materials, ElementsAre(Pair(kWhetstone, 6 + 1 + 1), Pair(3, 1)));
    EXPECT_FALSE(PropUtil::getUpgradeCost(price, kStormCode + 21));
    // The price still held the materials of the sale, yet material 3 alone is left afterwards, so
    // old entries must not survive into a new cost.
    ASSERT_TRUE(PropUtil::getStarCost(price, kStormCode + 4));
    EXPECT_THAT(price.m_materials, ElementsAre(Pair(3, 2)));
}

TEST_F(PropTest, OnlyTheBestWearablePieceIsMarkedAsAnUpgrade) {
    veteran().set(kAttrLevel, 10);
    const std::uint64_t worn = givePiece(kPlainHammer, PropLocation::Worn);
    const std::uint64_t better = givePiece(kFineHammer);
    const std::uint64_t best = givePiece(11000103);
    // Neither this hammer nor the next piece may take the mark away from the best one, although
    // both lie in the same bag.
    givePiece(kStormHammer);
    givePiece(12000104);
    play();
    for (const std::uint64_t uid : {worn, better, best}) {
        const EquipmentGrid piece(*props().getEquipByID(uid));
        EXPECT_EQ(PropUtil::isFightUpTips(piece), uid == best);
        EXPECT_EQ(PropUtil::isEquipOnBody(piece), uid == worn);
    }
    EXPECT_TRUE(PropUtil::canEquipInstall(kCareerNone, 10, true));
    // Both calls ask for level 11 from a hero of level 10. The tips differ all the same, so the
    // career decides which refusal is told.
    EXPECT_FALSE(PropUtil::canEquipInstall(kCareerSecond, 11, true));
    EXPECT_FALSE(PropUtil::canEquipInstall(kCareerFirst, 11, true));
    EXPECT_THAT(toasts(), ElementsAre(tipText(124), tipText(125)));
}

TEST_F(PropTest, GemHolesShareTheirRow) {
    launch(kDesignScreen);
    auto* row = show(R"(<LinearLayout id="1" orientation="horizontal" width="60" height="30"/>)").get<LinearLayout>(1);
    // Seven holes are claimed, but the row gets two views, each 60 / 2 = 30 wide. A gem id of -1
    // leaves its view without a picture.
    PropUtil::showGemHole(row->getContext(), row, {.attribute = {.openHoles = 7, .gamData = {-1, kRuby}}});
    step(2);
    ASSERT_THAT(row->getChildren(), SizeIs(2));
    EXPECT_EQ(row->getChildren()[1]->getWidth(), 30);
    EXPECT_EQ(dynamic_cast<ImageView*>(row->getChildren()[0])->getImage(), nullptr);
    EXPECT_NE(dynamic_cast<ImageView*>(row->getChildren()[1])->getImage(), nullptr);
}

} // namespace
