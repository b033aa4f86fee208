#include "util/PlayerUtil.h"

#include "tests/support/GameTest.h"

namespace {

TEST_F(GameTest, AHerosPicturesAndAnimationsFollowCareerAndCostume) {
    addContent("csv/fashion.csv", "7,3,Cloak,5,42,0,0,0,0,0,0,0,0,0,0,0,0,0,Warm,0\n");
    launch();
    EXPECT_EQ(PlayerUtil::getFacePicByCareer(2, 2), "qmgui/player/icon_figter_04.png");
    EXPECT_EQ(PlayerUtil::getFacePicByCareer(3, 0), "");
    EXPECT_EQ(PlayerUtil::getFacePicByCareer(1, 3), "");
    EXPECT_EQ(PlayerUtil::getRoleBaseAction(5, 11, 0), 511);
    EXPECT_EQ(PlayerUtil::getRoleWeaponAction(5, 11, 0, 7), 30'420'511);
    EXPECT_EQ(PlayerUtil::getRoleWeaponAction(5, 11, -1, 0), 511);
}

} // namespace
