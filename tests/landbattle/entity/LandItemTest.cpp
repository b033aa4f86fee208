/*
 * Lays drops on the stage and checks how they are named and drawn, how they are picked up by
 * walking over them, and which one carries the guide's caption. drop() creates an item, moves it
 * onto ground that can be walked on and hands it to the battle, which puts it on show. Picking up
 * shows in the MSG_PICKUP_DROP requests, and the item itself stays on the stage as long as no
 * answer arrives.
 */
#include "landbattle/entity/LandItem.h"

#include "engine/text/Label.h"
#include "landbattle/entity/LandArrow.h"
#include "landbattle/entity/LandItemTips.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicMap/LogicMask.h"
#include "tests/support/WorldTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Point;

class LandItemTest : public WorldTest {
protected:
    // Several ids are 1 because a row id means something only together with the kind of drop it is
    // used with.
    static constexpr int kHelm = 20'000'103;
    static constexpr int kPotion = 1;
    static constexpr int kOre = 1;
    static constexpr int kLifeOrb = 1;
    static constexpr int kMightOrb = 3;

    void SetUp() override {
        enterTown(veteran());
        enterBattle(firstStageScreen());
    }

    // On the lane, as a drop lands.
    LandItem* drop(MAP_OBJECT_TYPE_ENUM kind, int rowId, Point fromHero) {
        // Object ids start above 900000 and go up with each drop, so every item in a test can be
        // told apart. For gold, the row id is the amount: 350 is shown as "350 gold".
        LandItem* item = entities().createItem(++m_lastId, rowId, kind);
        Point place = hero().getPosition() + fromHero;
        LogicMask::getSingleton()->correctByWalkArea(place);
        // The place is set before the item goes on show, since an item under the hero's feet is
        // already picked up when this method returns.
        item->setPosition(place);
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

    // Only the equipment here gets tips; for ore there is nothing to create.
    EXPECT_FALSE(LandItemTips::create(kOre, kObjectSundryDrop));
    const auto tips = LandItemTips::create(kHelm, kObjectEquipDrop);
    // The tips hang on the hero for 2 s: they are still there after 1.9 s and gone after 2.1 s.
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
    // No frame has been stepped yet, so the pick-up happened while the item was being put on show.
    EXPECT_TRUE(underfoot->isPicked());
    EXPECT_FALSE(ahead->isPicked());

    // The hero walks onto the ore, back to the gold and onto the ore again. Each drop is stepped
    // on again after its report, yet only two requests go out.
    for (const float x : {150.0f, -150.0f, 150.0f}) {
        hero().moveDelta(x, 0, 0);
        step(5);
    }
    const auto reports = requests<MSG_PICKUP_DROP>();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].objectId, ahead->getObjectId());
    // Both items remain, because a report alone doesn't remove a drop.
    EXPECT_EQ(entities().items.size(), 2);
}

// Drops often land together: one caption says how to pick them up, and passes on to the next as each is picked up.
TEST_F(LandItemTest, WhileTheGuideRunsOneDropAtATimeSaysHowToPickItUp) {
    LogicGuide::getSingleton()->setUp();
    const Point place{100, 60};
    const LandItem* first = drop(kObjectGoldDrop, 15, place);
    // This one shares the first one's place, so a single walk picks up both and the caption must
    // skip it and pass straight to the last.
    drop(kObjectGoldDrop, 15, place);
    const LandItem* last = drop(kObjectSundryDrop, kOre, place + Point(120, 0));
    // Lists the items that carry an arrow, in stage order. An item with two arrows would appear
    // twice and fail the comparison.
    const auto captions = [] {
        std::vector<const LandItem*> pointed;
        for (const LandItem* item : entities().items) {
            for (const auto& child : item->getChildren()) {
                if (const auto* arrow = dynamic_cast<const LandArrow*>(child.get())) {
                    EXPECT_EQ(arrow->getCaption()->getText(), "Walk over it to pick it up");
                    pointed.push_back(item);
                }
            }
        }
        return pointed;
    };
    EXPECT_THAT(captions(), testing::ElementsAre(first));
    stepSeconds(1); // the stage fades in
    screenshot("drops_in_the_guide");

    // Up to where each lies: one that the camera brought under a control has moved on to where it shows.
    const auto walkOver = [this](const LandItem* item) {
        const Point way = item->getPosition() - hero().getPosition();
        hero().moveDelta(way.x, way.y, 0);
        step(5);
    };
    walkOver(first);
    EXPECT_THAT(captions(), testing::ElementsAre(last));
    walkOver(last);
    EXPECT_THAT(captions(), testing::IsEmpty());
    // Three reports for two walks, as the first walk took two drops.
    EXPECT_EQ(requests<MSG_PICKUP_DROP>().size(), 3u);
}

} // namespace
