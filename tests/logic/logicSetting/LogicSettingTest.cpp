/*
 * Steps and sets the player's settings, then reads them back from the logic, the audio engine and
 * the stored settings.
 */
#include "logic/logicSetting/LogicSetting.h"

#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"
#include "tests/support/GameTest.h"

#include <vector>

using testing::ElementsAre;

namespace {

class LogicSettingTest : public GameTest {
protected:
    static LogicSetting& settings() { return *LogicSetting::getSingleton(); }

    static std::vector<int> stepPlayers(bool up, int times) {
        std::vector<int> limits;
        for (int i = 0; i < times; ++i) {
            settings().setShowPlayerNum(up);
            limits.push_back(settings().getShowPlayerNum());
        }
        return limits;
    }
};

TEST_F(LogicSettingTest, ThePlayerLimitStepsBetweenAllAndTwoHundredAndIsStored) {
    launch();
    // The first step up gives 50, so the limit starts at 20. Both ends hold: 200 stays 200 and -1
    // stays -1.
    EXPECT_THAT(stepPlayers(true, 5), ElementsAre(50, 100, 150, 200, 200));
    EXPECT_THAT(stepPlayers(false, 7), ElementsAre(150, 100, 50, 20, 0, -1, -1));
    EXPECT_THAT(stepPlayers(true, 1), ElementsAre(0));
    shutDown();
    // The fallback of 20 differs from the expected 0, so a value that was never stored would fail
    // here.
    EXPECT_EQ(engine::Settings::instance().getInt("show_player", 20), 0);
}

TEST_F(LogicSettingTest, VolumesAreClampedAndOnlyARealChangeIsAnnounced) {
    launch();
    settings().setEffectVolumn(15);
    EXPECT_EQ(engine::Audio::instance().getEffectsVolume(), 1);
    settings().setMusicVolumn(-3);
    EXPECT_EQ(engine::Settings::instance().getInt("music_volumn", 5), 0);

    int changes = 0;
    Subscriptions subscriptions;
    subscriptions.add(&settings(), LogicSetting::kPlayerNameChanged, [&] { ++changes; });
    // The names are shown from the start, so this call changes nothing and the next one gives the
    // single event.
    settings().setDisplayPlayerName(true);
    settings().setDisplayPlayerName(false);
    EXPECT_EQ(changes, 1);
}

} // namespace
