/*
 * Checks that guide marks reach their XML file and come back from it, and that opening a window
 * leaves a mark for the account. The first test uses objects of its own on a separate path. The
 * others share the UserGuideXml instance, whose marks live in memory until they are written.
 */
#include "logic/logicGuide/UserGuideXml.h"

#include "engine/io/FileSystem.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTest.h"

#include <filesystem>

TEST_F(WorldTest, GuideMarksSurviveARestartAndADamagedFileStartsAfresh) {
    launch();
    const std::string path = engine::FileSystem::instance().writablePath() + "marks.xml";
    // Not well-formed XML, so the first object has to begin with an empty set of marks.
    engine::replaceFile(path, "<<");
    {
        UserGuideXml marks(path);
        marks.setNodeInfoForKey(1, 12, false);
        marks.setNodeInfoForKey(1, UserGuideXml::kKeepStep, true);
        marks.markGemGuide(1, true);
        marks.markHasOpened(77, MODULE_TASK, 0);
    }
    // The first object is gone by now, so these answers come from the file. The second argument of
    // each getter is the default for a missing mark.
    const UserGuideXml marks(path);
    EXPECT_EQ(marks.getStepId(1, 0), 12);
    EXPECT_TRUE(marks.getIsSkip(1, false) && marks.isGemGuide(1, false));
    EXPECT_FALSE(marks.isGemGuide(2, false) || marks.isEquipChipGuide(1, false));
    // Marks are kept per value: 0 was marked for this window, and -1 was not.
    EXPECT_FALSE(marks.isHasOpened(77, MODULE_TASK, -1, false));
    EXPECT_THAT(*engine::readFile(path), testing::HasSubstr(R"(<vornikid77 MODULE_TASK_0="true"/>)"));
}

TEST_F(WorldTest, AGuideFileDeletedWhileRunningIsMadeAgainAndFilledByTheNextFlush) {
    launch();
    const std::string path = writableFolder().path("UserGuide.xml");
    UserGuideXml* marks = UserGuideXml::getInstance();
    marks->markGemGuide(5, true);
    std::filesystem::remove(path);
    UserGuideXml::getInstance();
    // The file is back but lacks the mark, which is still held in memory until the flush below.
    EXPECT_THAT(engine::readFile(path), testing::Optional(testing::Not(testing::HasSubstr("gemguide5"))));
    marks->flush();
    EXPECT_THAT(engine::readFile(path), testing::Optional(testing::HasSubstr("<gemguide5>true</gemguide5>")));
}

TEST_F(WorldTest, OpeningAWindowWithTipsMarksItForTheAccount) {
    addRows("cfg_firstplay", "901,MODULE_BACKPACK|-1,Tip,Tip\n902,MODULE_BACKPACK|0|1,Tip,Tip\n");
    allowFirstPlayTips();
    ASSERT_TRUE(enterTown(veteran()));
    const auto isMarked = [](int value) {
        const std::uint64_t account = LoginLogicAccount::getSingleton()->getAccountId();
        return UserGuideXml::getInstance()->isHasOpened(account, MODULE_BACKPACK, value, false);
    };
    EXPECT_FALSE(isMarked(-1));
    open(MODULE_BACKPACK);
    LogicFirstPlay::getSingleton()->checkFirstPlay(MODULE_BACKPACK, 0);
    EXPECT_TRUE(isMarked(-1));
    // Opening marked the value -1 alone, and the later check with 0 leaves 0 unmarked.
    EXPECT_FALSE(isMarked(0));
}
