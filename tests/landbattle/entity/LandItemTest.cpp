#include "landbattle/entity/LandItem.h"

#include "engine/text/Label.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandItemTips.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicGuide/LogicGuide.h"
#include "tests/support/WorldTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Point;

class LandItemTest : public WorldTest {
protected:
    static constexpr int kHelm = 20'000'103;
    static constexpr int kPotion = 1;
    static constexpr int kOre = 1;
    static constexpr int kLifeOrb = 1;
    static constexpr int kMightOrb = 3;

    void SetUp() override {
        enterTown(veteran());
        enterBattle(firstStageScreen());
    }

    LandItem* drop(MAP_OBJECT_TYPE_ENUM kind, int rowId, Point fromHero) {
        LandItem* item = entities().createItem(++m_lastId, rowId, kind);
        item->setPosition(hero().getPosition() + fromHero);
        LogicBattle::getSingleton()->addDisplayEntity(item);
        return item;
    }

    std::uint64_t m_lastId = 900'000;
};

TEST_F(LandItemTest, EveryKindShowsItsNameAndIcon) {
    EXPECT_EQ(drop(kObjectGoldDrop, 350, {-160, 60})->getItemName(), "350 gold");
    EXPECT_EQ(drop(kObjectSundryDrop, kOre, {140, 70})->getItemName(), "Iron Ore");
    EXPECT_EQ(drop(kObjectItemDrop, kPotion, {330, 70})->getItemName(), "Minor Stamina Potion");
    EXPECT_NE(drop(kObjectEquipDrop, kHelm, {520, 70})->getItemIcon(), "");
    EXPECT_TRUE(drop(kObjectSpiritDrop, kLifeOrb, {220, -70})->hasDisplay());
    EXPECT_FALSE(drop(kObjectSpiritDrop, kMightOrb, {400, -70})->hasDisplay());

    EXPECT_FALSE(LandItemTips::create(kOre, kObjectSundryDrop));
    const auto tips = LandItemTips::create(kHelm, kObjectEquipDrop);
    stepSeconds(1.9f);
    EXPECT_EQ(tips->getParent(), &hero());
    screenshot("drops");
    stepSeconds(0.2f);
    EXPECT_EQ(tips->getParent(), nullptr);

    EXPECT_EQ(entities().createItem(++m_lastId, 1, kObjectEquipDrop), nullptr) << "no such equipment";
    EXPECT_EQ(LandItem::getItemIcon(1, kObjectEquipDrop), "");
}

TEST_F(LandItemTest, ADropIsReportedOnceAndStaysWhenTheServerRefuses) {
    const LandItem* underfoot = drop(kObjectGoldDrop, 5, {0, 0});
    const LandItem* ahead = drop(kObjectSundryDrop, kOre, {150, 0});
    EXPECT_TRUE(underfoot->isPicked());
    EXPECT_FALSE(ahead->isPicked());

    for (const float x : {150.0f, -150.0f, 150.0f}) {
        hero().moveDelta(x, 0, 0);
        step(5);
    }
    const auto reports = requests<MSG_PICKUP_DROP>();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].objectId, ahead->getObjectId());
    EXPECT_EQ(entities().items.size(), 2);
}

TEST_F(LandItemTest, WhileTheGuideRunsTheCaptionsOfDropsThatLandTogetherAreStackedLikeTheirNames) {
    LogicGuide::getSingleton()->setUp();
    const Point place{250, 40};
    drop(kObjectGoldDrop, 350, place);
    drop(kObjectSundryDrop, kOre, place + Point(10, 0));
    drop(kObjectItemDrop, kPotion, place + Point(-10, 5));
    std::vector<engine::Rect> captions;
    for (const LandItem* item : entities().items) {
        const auto arrow = std::ranges::find_if(
            item->getChildren(), [](const auto& child) { return dynamic_cast<LandArrow*>(child.get()) != nullptr; });
        ASSERT_NE(arrow, item->getChildren().end());
        const engine::Label* caption = static_cast<LandArrow&>(**arrow).getCaption();
        ASSERT_EQ(caption->getText(), "Walk over it to pick it up");
        const engine::Rect box = caption->getWorldBoundingBox();
        for (const engine::Rect& other : captions) {
            EXPECT_TRUE(box.intersection(other).isEmpty()) << item->getItemName();
        }
        captions.push_back(box);
    }
}

} // namespace
