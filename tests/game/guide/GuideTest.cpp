#include "tests/game/guide/GuideTest.h"

#include "app/GameScene.h"
#include "game/city/CityViews.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicTask/LogicTask.h"

#include <gmock/gmock.h>

namespace {

constexpr int kFirstTask = 10010;

} // namespace

TEST_F(GuideTest, ANewHeroIsLedFromTheShoreToTheTownAndHisBag) {
    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), LogicMap::kGuideScreenId);
    ASSERT_TRUE(waitForStep(kShipStep));
    EXPECT_TRUE(LogicBattle::getSingleton()->isHolding()) << "the raiders wait for their ship";
    stepSeconds(4);
    screenshot("guide_ship_show");
    ASSERT_TRUE(waitForStep(kWalkStep, 30));
    EXPECT_FALSE(LogicBattle::getSingleton()->isHolding());
    screenshot("guide_walk");
    playTheShore();

    ASSERT_TRUE(waitForStep(kNpcStep));
    // The town fades in from black.
    stepSeconds(2);
    screenshot("guide_town_npc");
    tapAt(centerOf(view(city::kMenuSwitch)));
    stepSeconds(0.5f);
    EXPECT_FALSE(isShown(kBagSlot)) << "the shade swallows a touch outside its holes";
    tap(city::kNavigation);
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_NPCTASK); }, 30));
    ASSERT_TRUE(waitForStep(kTalkStep));
    while (isOpen(MODULE_NPCTASK) && window(MODULE_NPCTASK).find(kNpcList)) {
        tapItem(kNpcList, 0);
        settle();
    }
    ASSERT_TRUE(waitForStep(kBagStep));
    EXPECT_NE(LogicTask::getSingleton()->getTaskByTypeid(kFirstTask), nullptr);
    stepSeconds(2);
    screenshot("guide_town_bag");
    tap(kBagSlot);
    ASSERT_TRUE(waitForStep(kBagOpenStep));
    settle();
    screenshot("guide_bag");
    tap(kBagClose);
    ASSERT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
    EXPECT_FALSE(guide().isRunning());
    EXPECT_FALSE(isOpen(MODULE_GUIDE));
    EXPECT_TRUE(UserGuideXml::getInstance()->getIsSkip(role.id(), false));
}
